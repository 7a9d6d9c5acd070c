// Projectiles, sprays, bolts and frame animations as they fly, hit and end.
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "platform/Audio.h"
#include "turrets/Bullet.h"
#include "turrets/FlameAnim.h"
#include "turrets/SpriteAnim.h"
#include "turrets/TeslaBolt.h"

namespace {

AudioSource* gRocketSound = nullptr;

class ProjectileTest : public CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        BuildField();
    }

    // A pooled object switched on at `at`, as a turret launches it.
    template <class T>
    static T* Take(Pooler* pool, Vector2 at) {
        GameObject* go = pool->GetGo();
        go->transform->SetPosition({at.x, at.y, 0});
        go->SetActive(true);
        return go->GetComponent<T>();
    }
};

TEST_F(ProjectileTest, PlasmaPassesThroughOtherEnemiesAndHitsOnlyItsTarget) {
    Turret* plasma = Place(TT::Plasma, {0, 0}, 0, false);
    Enemy* target = Spawn({0, -1.7f}, 1000);
    Step();
    Enemy* between = Spawn({0, -0.9f}, 1000);  // entered later: first contact stays the target
    Step();
    plasma->Activate();
    Step(7);
    EXPECT_FLOAT_EQ(target->fHealthPre, 900.0f);
    Step(40);
    EXPECT_FLOAT_EQ(target->fHealth, 900.0f);
    EXPECT_FLOAT_EQ(between->fHealth, 1000.0f);
    EXPECT_TRUE(Live(field.weapons.poolerPlasma).empty());
    // The hit left an explosion where the ball burst.
    ASSERT_EQ(Live(field.weapons.poolerExp).size(), 1u);
    EXPECT_NEAR(Live(field.weapons.poolerExp)[0]->transform->position().y, -1.7f, 0.4f);
}

TEST_F(ProjectileTest, IceKeepsTheStrongerSlowThenDamages) {
    Enemy* e = Spawn({2, 0}, 100);
    e->Slow(0.5f, 3.0f);
    auto* ice = Take<Bullet>(field.weapons.poolerBulletIce, {0, 0});
    ice->StartGameIce(e->gameObject, 0.4f, 2.5f, 10.0f);
    Step(20);
    EXPECT_FALSE(ice->gameObject->activeSelf());
    EXPECT_FLOAT_EQ(e->fSlowPer, 0.5f);
    EXPECT_GT(e->fSlowSec, 2.5f);
    EXPECT_FLOAT_EQ(e->fHealth, 90.0f);
    EXPECT_TRUE(Live(field.weapons.poolerExp).empty());  // ice leaves no explosion
}

TEST_F(ProjectileTest, RocketAcceleratesFor38FramesThenCruises) {
    Enemy* e = Spawn({7, 0}, 1e6f);
    auto* rocket = Take<Bullet>(field.weapons.poolerRocket, {-7, 0});
    rocket->StartGameRocket(e->gameObject, 50);
    Step(38);
    const float cruise = rocket->fSpeed;
    EXPECT_NEAR(cruise, 10.47f, 0.02f);  // about 21 times its launch speed
    Step(5);
    EXPECT_FLOAT_EQ(rocket->fSpeed, cruise);
}

TEST_F(ProjectileTest, RocketWhoseTargetDiesExplodesInTheAirAndStopsItsSound) {
    GameObject* sourceGo = GameObject::Create("RocketSound");
    gRocketSound = sourceGo->AddComponent<AudioSource>();
    WeaponSoundHooks::playRocket = [] { return gRocketSound; };
    Enemy* e = Spawn({5, 0}, 1000);
    auto* rocket = Take<Bullet>(field.weapons.poolerRocket, {-5, 0});
    rocket->StartGameRocket(e->gameObject, 50);
    EXPECT_EQ(rocket->audioRocket, gRocketSound);
    Step(10);
    const float x = rocket->transform->position().x;
    e->Damage(5000);
    const size_t explosions = Live(field.weapons.poolerExp).size();  // the enemy's own: none here
    Step();
    EXPECT_FALSE(rocket->gameObject->activeSelf());
    EXPECT_EQ(rocket->audioRocket, nullptr);
    auto live = Live(field.weapons.poolerExp);
    ASSERT_EQ(live.size(), explosions + 1);
    EXPECT_NEAR(live.back()->transform->position().x, x, 1e-4f);
}

TEST_F(ProjectileTest, SprayLivesItsFramesSquaredOverFpsAndDrifts) {
    struct Case {
        Vector3 forward;
        float driftX;
    };
    // Ten frames at 30: a third of a second each, 3.33 s in all, 4 units at 1.2 per second.
    const Case cases[] = {{{0.5f, 0, 0}, 4.0f}, {{0, 0, 0}, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driftX);
        BuildField();
        auto* spray = Take<FlameAnim>(field.weapons.poolerFlame, {0, 0});
        ASSERT_EQ(spray->listSprite.size(), 10u);
        spray->fFps = 30.0f;  // the default rate; the level's puffs run faster
        spray->fSpriteChangeTime = 10.0f / 30.0f;
        spray->StartGameFlame(c.forward, 30.0f);
        EXPECT_EQ(sprayCount, 1);
        EXPECT_FLOAT_EQ(spray->spriteRenderer->color.a, 0.9f);
        Step(198);
        EXPECT_TRUE(spray->gameObject->activeSelf());
        EXPECT_NEAR(spray->transform->position().x, c.driftX * 198 / 200, 0.03f);
        Step(4);
        EXPECT_FALSE(spray->gameObject->activeSelf());
        EXPECT_EQ(sprayCount, 0);
    }
}

TEST_F(ProjectileTest, AcidSprayBurnsWhatItTouchesAndKeepsStrongerAcid) {
    Enemy* touched = Spawn({0.2f, 0}, 1000);
    Enemy* soaked = Spawn({-0.2f, 0}, 1000);
    Enemy* away = Spawn({3, 3}, 1000);
    soaked->Acid(500, 50);
    auto* spray = Take<FlameAnim>(field.weapons.poolerAcid, {0, 0});
    spray->StartGameAcid({}, 60.0f, 20.0f, 2.0f);
    Step(31);  // touching from the first pass on: 31 frames of burning, each leaving acid
    EXPECT_NEAR(touched->fHealth, 1000 - 60.0f * 31 / 60 - 20.0f * 31 / 60, 0.01f);
    EXPECT_EQ(touched->StatusColor(), Enemy::kColorAcid);
    EXPECT_FLOAT_EQ(soaked->fDamagePerSecAcid, 500.0f);
    EXPECT_GT(soaked->fAcidEffectTime, 49.0f);
    EXPECT_FLOAT_EQ(away->fHealth, 1000.0f);
}

TEST_F(ProjectileTest, ExplosionPlaysOnceAndSwitchesItselfOff) {
    static std::array<Sprite, 8> eight;
    GameObject* go = GameObject::Create("Blast");
    go->AddComponent<SpriteRenderer>();
    auto* anim = go->AddComponent<SpriteAnim>();
    for (Sprite& s : eight) anim->listSprite.push_back(&s);
    anim->Awake();  // creation ran before the frames were set
    anim->StartGame(true);
    // Eight frames at 30: 8/30 s each, 2.13 s in all.
    Step(126);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(anim->iSprite, 7);
    EXPECT_EQ(anim->spriteRenderer->sprite, &eight[7]);
    Step(4);
    EXPECT_FALSE(go->activeSelf());
    // Looping, it comes round to the first frame again.
    go->SetActive(true);
    anim->StartGame(false);
    Step(140);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(anim->iSprite, 0);
}

// Pause is a flag each moving part reads, not the time scale: while it is set a turret neither
// turns nor fires, projectiles and sprays hang where they are and a bolt is not redrawn; all of
// it goes on once the pause ends.
TEST_F(ProjectileTest, PauseFreezesTurretsProjectilesSpraysAndBolts) {
    Turret* gun = Place(TT::Gun, {-5, 0});
    Spawn({-5, 1.0f}, 1e6f);  // straight above: the gun needs half a turn
    Turret* tesla = Place(TT::Tesla, {5, 0});
    Enemy* beamed = Spawn({5, 1.0f}, 1e6f);
    Enemy* far = Spawn({0, 4}, 1e6f);
    auto* rocket = Take<Bullet>(field.weapons.poolerRocket, {0, -4});
    rocket->StartGameRocket(far->gameObject, 10.0f);
    auto* flame = Take<FlameAnim>(field.weapons.poolerFlame, {-2, -2});
    flame->StartGameFlame({1, 0, 0}, 50.0f);
    Step(10);
    TeslaBolt* bolt = tesla->teslaBolt_0;
    ASSERT_TRUE(bolt->gameObject->activeSelf());
    ASSERT_TRUE(rocket->gameObject->activeSelf());
    ASSERT_TRUE(flame->gameObject->activeSelf());

    field.level->BtnPauseClick();
    ASSERT_TRUE(field.level->bPaused);
    const float rot = gun->fRot, shotRem = gun->fShotSecRem, beamedHealth = beamed->fHealth;
    const Vector3 rocketAt = rocket->transform->position();
    const float fly = rocket->fFlyTime, speed = rocket->fSpeed;
    const Vector3 flameAt = flame->transform->position();
    const int32_t frame = flame->iSprite;
    const float frameTime = flame->fSpriteTime;
    const Vector3 boltScale = bolt->goBolt->transform->localScale;
    bolt->vEnd = bolt->vEnd + Vector3{0.5f, 0, 0};  // an end moves: redrawn only while running
    Step(30);
    EXPECT_EQ(gun->fRot, rot);
    EXPECT_EQ(gun->fShotSecRem, shotRem);
    EXPECT_EQ(beamed->fHealth, beamedHealth) << "no beam damage while paused";
    EXPECT_EQ(rocket->transform->position(), rocketAt);
    EXPECT_EQ(rocket->fFlyTime, fly);
    EXPECT_EQ(rocket->fSpeed, speed);
    EXPECT_EQ(flame->transform->position(), flameAt);
    EXPECT_EQ(flame->iSprite, frame);
    EXPECT_EQ(flame->fSpriteTime, frameTime);
    EXPECT_EQ(bolt->goBolt->transform->localScale, boltScale);

    field.level->BtnPauseClick();
    Step(3);
    EXPECT_NE(gun->fRot, rot);
    EXPECT_LT(beamed->fHealth, beamedHealth);
    EXPECT_NE(rocket->transform->position(), rocketAt);
    EXPECT_NE(flame->transform->position(), flameAt);
}

TEST_F(ProjectileTest, BoltIsRedrawnOnlyWhenAnEndMoved) {
    GameObject* go = GameObject::Create("Bolt");
    GameObject* picture = GameObject::Create("Picture", go->transform);
    auto* bolt = go->AddComponent<TeslaBolt>();
    bolt->goBolt = picture;
    bolt->vBegin = {1, 1, 0};
    bolt->vEnd = {1, 4, 0};
    Step();
    EXPECT_FLOAT_EQ(picture->transform->localScale.x, 1.5f);
    EXPECT_FLOAT_EQ(picture->transform->rotation(), 90.0f);
    EXPECT_FLOAT_EQ(picture->transform->position().y, 1.0f);
    picture->transform->localScale = {7, 1, 1};  // would be undone by a redraw
    Step();
    EXPECT_FLOAT_EQ(picture->transform->localScale.x, 7.0f);
    bolt->vEnd = {-1, 1, 0};
    Step();
    EXPECT_FLOAT_EQ(picture->transform->localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(picture->transform->rotation(), 180.0f);
}

}  // namespace
