// Firing: the shot clock, withheld shots, the gun's flash and sound, rocket barrels, the flame
// and acid area pass, tesla beams, and sound registrations released when a turret is sold.
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "turrets/Bullet.h"
#include "turrets/TeslaBolt.h"

namespace {

class FiringTest : public CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        BuildField();
    }
};

TEST_F(FiringTest, FirstShotLeavesAfterATenthAndAnUpgradeWaitsAFullInterval) {
    Turret* slow = Place(TT::Slow, {0, 0}, 0, false);
    Enemy* e = Spawn({1, 0}, 1e5f);
    Step();
    slow->Activate();
    Step(5);  // 0.083 s
    EXPECT_FLOAT_EQ(e->fHealthPre, 1e5f);
    Step(2);                                       // 0.117 s
    EXPECT_FLOAT_EQ(e->fHealthPre, 1e5f - 24.0f);  // committed at launch, dealt on hit
    EXPECT_EQ(Live(field.weapons.poolerBulletIce).size(), 1u);

    slow->iLevel = 1;  // as the hover menu upgrades
    slow->SetLevelValues();
    const float pre = e->fHealthPre;
    Step(62);  // 1.03 s of the 1.05 s interval
    EXPECT_FLOAT_EQ(e->fHealthPre, pre);
    Step(3);
    EXPECT_FLOAT_EQ(e->fHealthPre, pre - 38.85f);
}

TEST_F(FiringTest, ShotsAtAnOverkilledMainTargetAreWithheldUntilItIsUnmarked) {
    Turret* gun = Place(TT::Gun, {0, 0}, 0, false);
    Turret* tesla = Place(TT::Tesla, {0.2f, 0}, 0, false);
    Enemy* a = Spawn({0, -1}, 1000);
    Step();
    Enemy* b = Spawn({-0.3f, -1}, 1000);
    Step();
    a->fHealthPre = -1.0f;
    field.mainTarget->SelectTarget(a);
    gun->Activate();
    tesla->Activate();
    Step(30);
    EXPECT_EQ(gun->listTarget[0], a);
    EXPECT_LT(gun->fShotSecRem, 0.0f);  // due all along
    // Only the tesla's beam touched it.
    EXPECT_NEAR(a->fHealth, 1000 - 150.0f * 30 / 60, 0.5f);
    const float bBefore = b->fHealth;
    field.mainTarget->SelectTarget(a);  // unmarked: a is no longer eligible
    Step();
    EXPECT_EQ(gun->listTarget[0], b);
    // The clock ran out long ago, so the shot leaves in this very frame.
    EXPECT_LT(b->fHealth, bBefore - 3.9f);
}

TEST_F(FiringTest, GunFlashBlinksAndTheLoopFollowsTheAimedTarget) {
    Turret* gun = Place(TT::Gun, {0, 0});
    Enemy* e = Spawn({0, -1}, 1e5f);  // straight below: no turn needed
    std::vector<bool> shown;
    for (int i = 0; i < 60; ++i) {
        Step();
        shown.push_back(gun->goGunShoot->activeSelf());
    }
    // Hidden in the first firing frame, then 0.05 s on and 0.05 s off in turn.
    EXPECT_FALSE(shown[0]);
    EXPECT_TRUE(shown[1]);
    EXPECT_TRUE(shown[2]);
    EXPECT_FALSE(shown[4]);
    EXPECT_FALSE(shown[5]);
    const auto on = std::count(shown.begin(), shown.end(), true);
    EXPECT_GE(on, 27);
    EXPECT_LE(on, 33);
    EXPECT_EQ(machineGunCount, 1);
    // At the level-0 muzzle for the body's frame, facing down.
    EXPECT_NEAR(gun->goGunShoot->transform->position().y, -0.36f, 1e-3f);

    Turret* other = Place(TT::Gun, {0, -0.5f});
    Step(20);
    EXPECT_EQ(machineGunCount, 2);
    e->transform->SetPosition({0, -1.9f, 0});  // out of the first gun's range only
    Step();
    EXPECT_EQ(gun->listTarget[0], nullptr);
    EXPECT_FALSE(gun->goGunShoot->activeSelf());
    EXPECT_EQ(machineGunCount, 1);  // the other gun still fires
    other->gameObject->SetActive(false);
    EXPECT_EQ(machineGunCount, 0);
}

TEST_F(FiringTest, SellingFiringTurretsReleasesEachSoundOnce) {
    Turret* gun = Place(TT::Gun, {0, 0});
    Turret* coil = Place(TT::Tesla, {1, 0});
    Spawn({0.5f, -0.9f}, 1e6f);
    Spawn({0.6f, 0.9f}, 1e6f);
    Step(40);
    EXPECT_EQ(machineGunCount, 1);
    EXPECT_EQ(teslaCount, 2);
    gun->gameObject->SetActive(false);
    coil->gameObject->SetActive(false);
    EXPECT_EQ(machineGunCount, 0);
    EXPECT_EQ(teslaCount, 0);
    // A tesla put back on the field and sold again also balances.
    coil->gameObject->SetActive(true);
    coil->StartGame(0);
    coil->Activate();
    Step(5);
    EXPECT_EQ(teslaCount, 2);
    coil->gameObject->SetActive(false);
    EXPECT_EQ(teslaCount, 0);
}

TEST_F(FiringTest, LevelTwoRocketsAlternateBarrels) {
    for (int level : {0, 2}) {
        SCOPED_TRACE(level);
        BuildField();
        Place(TT::Rocket, {0, 0}, level);
        Spawn({0, -3}, 1e6f);  // straight below: the barrels sit left and right of the muzzle
        std::vector<float> launchX;
        std::vector<GameObject*> seen;
        for (int i = 0; i < 800 && launchX.size() < 3; ++i) {
            Step();
            for (GameObject* go : Live(field.weapons.poolerRocket)) {
                if (std::find(seen.begin(), seen.end(), go) != seen.end()) continue;
                seen.push_back(go);
                launchX.push_back(go->transform->position().x);
            }
            // Each rocket is recorded at its launch position, before its first flight step.
            for (size_t k = 0; k < seen.size(); ++k)
                if (!seen[k]->activeSelf()) seen.erase(seen.begin() + static_cast<long>(k--));
        }
        ASSERT_EQ(launchX.size(), 3u);
        const float side = level == 2 ? 0.25f : 0.0f;
        // Facing down, the rocket's up direction is +x.
        EXPECT_NEAR(launchX[0], -side, 1e-3f);
        EXPECT_NEAR(launchX[1], side, 1e-3f);
        EXPECT_NEAR(launchX[2], -side, 1e-3f);
    }
}

TEST_F(FiringTest, FlameAreaHitsEveryEnemyNearTheTargetOnceEvenAfterAKill) {
    Turret* flame = Place(TT::Flame, {0, 0}, 0, false);
    // Entry order: target, a weak one that dies in the pass, one near, one too far.
    Enemy* target = Spawn({0, -1}, 1000, ET::TankA);
    Step();
    Enemy* weak = Spawn({0.9f, -1}, 5, ET::TankA);
    Step();
    Enemy* near = Spawn({-0.5f, -1}, 1000, ET::TankA);
    Step();
    Enemy* far = Spawn({-1.1f, -1}, 1000, ET::TankA);
    Step();
    ASSERT_EQ(flame->listEnemy.size(), 4u);
    flame->Activate();
    Step(7);  // facing down already; the first shot leaves at 0.1 s
    EXPECT_EQ(Live(field.weapons.poolerFlame).size(), 1u);
    EXPECT_FALSE(On(weak));
    EXPECT_FLOAT_EQ(target->fHealth, 1000 - 18.0f);
    EXPECT_FLOAT_EQ(near->fHealth, 1000 - 18.0f);
    EXPECT_FLOAT_EQ(far->fHealth, 1000.0f);
    EXPECT_EQ(flame->listEnemy.size(), 3u);
}

TEST_F(FiringTest, AcidAreaNeverWeakensAStrongerAcidAlreadyThere) {
    Turret* acid = Place(TT::Acid, {0, 0}, 0, false);
    Enemy* fresh = Spawn({0, -1}, 1e5f, ET::TankA);
    Step();
    Enemy* soaked = Spawn({0.3f, -1}, 1e5f, ET::SUV);
    Step();
    soaked->Acid(1000, 100);
    acid->Activate();
    Step(7);
    EXPECT_EQ(acid->listTarget[0], fresh);
    // 65 per second times 0.6 against a tank, for 3 s.
    EXPECT_NEAR(fresh->fDamagePerSecAcid, 39.0f, 1e-3f);
    EXPECT_NEAR(fresh->fAcidEffectTime, 3.0f, 0.05f);
    EXPECT_EQ(fresh->StatusColor(), Enemy::kColorAcid);
    EXPECT_FLOAT_EQ(soaked->fDamagePerSecAcid, 1000.0f);
    EXPECT_GT(soaked->fAcidEffectTime, 99.0f);
    EXPECT_LT(soaked->fHealth, 1e5f - 9.7f);  // hit by the area all the same
}

TEST_F(FiringTest, TeslaBeamsDealRatePerFrameToBothTargetsFromTheFirstFrame) {
    Turret* tesla = Place(TT::Tesla, {0, 0});
    Enemy* a = Spawn({1, 0}, 1000);
    Step();
    Enemy* b = Spawn({-1, 0}, 1000, ET::TankB);
    Step();
    // The first beam left in the first frame with a target, without the shot clock.
    EXPECT_FLOAT_EQ(a->fHealth, 1000 - 2 * 2.5f);
    EXPECT_FLOAT_EQ(b->fHealth, 1000 - 2.5f);
    Step(58);
    EXPECT_NEAR(a->fHealth, 1000 - 150.0f, 0.01f);
    ASSERT_TRUE(tesla->teslaBolt_0->gameObject->activeSelf());
    ASSERT_TRUE(tesla->teslaBolt_1->gameObject->activeSelf());
    const Vector3 end0 = tesla->teslaBolt_0->vEnd;
    EXPECT_GE(end0.x, 1.0f);
    EXPECT_LE(end0.x, 1.2f);
    EXPECT_LE(tesla->teslaBolt_0->vBegin.magnitude(), 0.5f);
    // Its first target gone, the tesla keeps beaming at what is left.
    a->transform->SetPosition({9, 9, 0});
    Step();
    Step();
    EXPECT_EQ(tesla->listTarget[0], b);
    EXPECT_FALSE(tesla->teslaBolt_1->gameObject->activeSelf());
    EXPECT_EQ(teslaCount, 1);
}

}  // namespace
