// Enemies in a level scene: movement with slowing, the effect rules, acid, damage, leaving
// play at either end, colours and what they tell the turrets and the main target.

#include <vector>

#include "WaveFixture.h"
#include "battlefield/Way.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "turrets/MainTarget.h"
#include "turrets/Turret.h"

namespace {

class EnemyTest : public WaveFixture {
  protected:
    void SetUp() override {
        WaveFixture::SetUp();
        LoadQuietLevel();
    }
};

Color ColorOf(const Enemy* e) {
    return e->StatusColor();
}

TEST_F(EnemyTest, SlowedEnemyMovesSlowerUntilTheSlowRunsOut) {
    Enemy* e = Spawn(2.0f, 100.0f);
    // Waypoint 0 of the road is parcel (0, 5): world x -7.5.
    EXPECT_FLOAT_EQ(X(e), -7.5f);
    EXPECT_EQ(e->vForward, Vector3(1, 0, 0));
    EXPECT_EQ(e->spriteRenderer->sprite, e->listSpriteSet[3].spriteRight);

    e->Slow(0.25f, 1.0f);
    EXPECT_EQ(ColorOf(e), Enemy::kColorSlow);
    EXPECT_FLOAT_EQ(e->GetCurrentSpeed(), 1.5f);
    StepSeconds(0.5f);
    EXPECT_NEAR(X(e), -7.5f + 0.75f, 1e-3f);

    StepSeconds(0.5f);
    Step();  // the slow's second is over
    EXPECT_EQ(e->fSlowPer, 0.0f);
    EXPECT_EQ(ColorOf(e), Color::white());
    float x0 = X(e);
    StepSeconds(1.0f);
    EXPECT_NEAR(X(e) - x0, 2.0f, 1e-3f);

    // Acid that outlasts a slow leaves the enemy green when the slow ends.
    e->Slow(0.5f, 0.25f);
    e->Acid(1.0f, 2.0f);
    StepSeconds(0.5f);
    EXPECT_EQ(e->fSlowSec, 0.0f);
    EXPECT_EQ(ColorOf(e), Enemy::kColorAcid);
}

// On each run of its way an enemy shows the picture of its heading; a run up and a run down
// show different pictures.
TEST_F(EnemyTest, EachRunShowsThePictureOfItsHeading) {
    GameObject* wayGo = GameObject::Create("SquareWay");
    wayGo->SetActive(false);  // a way takes its measure when it first wakes
    auto* way = wayGo->AddComponent<Way>();
    for (Vector2 p :
         {Vector2{-2, -2}, Vector2{2, -2}, Vector2{2, 2}, Vector2{-2, 2}, Vector2{-2, -1}}) {
        GameObject* point = GameObject::Create("P", wayGo->transform);
        point->transform->localPosition = {p.x, p.y, 0};
        way->listPoints.push_back(point);
    }
    wayGo->SetActive(true);
    EnemyInfo info;
    info.enemyType = EnemyInfo::EnemyTypes::SUV;
    info.fSpeed = 4.0f;
    info.fHealth = 100.0f;
    GameObject* go = Level::ins->poolerEnemy->GetGo();
    go->SetActive(true);
    Enemy* e = go->GetComponent<Enemy>();
    // Four pictures of its own, so that each heading can be told apart.
    static Sprite pictures[4];
    EnemySpriteSet& set = e->listSpriteSet[static_cast<size_t>(info.enemyType)];
    set.spriteRight = &pictures[0];
    set.spriteTop = &pictures[1];
    set.spriteLeft = &pictures[2];
    set.spriteBottom = &pictures[3];
    e->StartGame(info, way);
    struct Run {
        const char* name;
        float at;  // seconds from the start, inside the run
        const Sprite* sprite;
    };
    const Run runs[] = {{"right", 0.5f, set.spriteRight},
                        {"up", 1.5f, set.spriteTop},
                        {"left", 2.5f, set.spriteLeft},
                        {"down", 3.4f, set.spriteBottom}};
    float t = 0.0f;
    for (const Run& r : runs) {
        SCOPED_TRACE(r.name);
        StepSeconds(r.at - t);
        t = r.at;
        ASSERT_TRUE(InPlay(e));
        EXPECT_EQ(e->spriteRenderer->sprite, r.sprite);
    }
}

TEST_F(EnemyTest, NewEffectsNeverShortenOrWeakenARunningOne) {
    struct Case {
        float per0, sec0, per1, sec1, perWant, secWant;
    } cases[] = {
        {0.5f, 1.0f, 0.2f, 3.0f, 0.5f, 3.0f},  // weaker but longer: keeps strength, takes time
        {0.2f, 3.0f, 0.5f, 1.0f, 0.5f, 3.0f},  // stronger but shorter
        {0.2f, 1.0f, 0.5f, 3.0f, 0.5f, 3.0f},  // both larger
    };
    for (const Case& c : cases) {
        Enemy* e = Spawn(1.0f, 100.0f);
        e->Slow(c.per0, c.sec0);
        e->Slow(c.per1, c.sec1);
        EXPECT_FLOAT_EQ(e->fSlowPer, c.perWant);
        EXPECT_FLOAT_EQ(e->fSlowSec, c.secWant);
        e->Acid(c.per0 * 10, c.sec0);
        e->Acid(c.per1 * 10, c.sec1);
        EXPECT_FLOAT_EQ(e->fDamagePerSecAcid, c.perWant * 10);
        EXPECT_FLOAT_EQ(e->fAcidEffectTime, c.secWant);
    }
}

TEST_F(EnemyTest, AcidBurnsOverItsTimeAndNotWhilePaused) {
    Enemy* e = Spawn(0.5f, 100.0f);
    e->Acid(10.0f, 3.0f);
    StepSeconds(1.0f);
    EXPECT_NEAR(e->fHealth, 90.0f, 0.05f);

    Level::ins->BtnPauseClick();
    float x = X(e), health = e->fHealth, left = e->fAcidEffectTime;
    StepSeconds(2.0f);
    EXPECT_EQ(e->fHealth, health);
    EXPECT_EQ(e->fAcidEffectTime, left);
    EXPECT_EQ(X(e), x);
    Level::ins->BtnPauseClick();

    StepSeconds(2.5f);
    EXPECT_NEAR(e->fHealth, 70.0f, 0.2f);
    EXPECT_EQ(e->fAcidEffectTime, 0.0f);
    EXPECT_EQ(e->fDamagePerSecAcid, 0.0f);
    EXPECT_EQ(ColorOf(e), Color::white());
    // The bar shows what is left.
    EXPECT_NEAR(e->srHealthBarGreen->transform->localScale.x, e->fHealth / 100.0f, 1e-5f);
}

TEST_F(EnemyTest, DamageToExactlyZeroKillsPaysAndExplodes) {
    int coin = Level::ins->iCoinTarget, exp = Level::ins->iExpTarget;
    Enemy* e = Spawn(1.0f, 20.0f);
    e->enemyInfo.iKillCoin = 7;
    e->enemyInfo.iKillExp = 4;
    e->Damage(19.5f);
    EXPECT_TRUE(InPlay(e));
    EXPECT_FLOAT_EQ(e->srHealthBarGreen->transform->localScale.x, 0.025f);
    e->Damage(0.5f);
    EXPECT_FALSE(InPlay(e));
    EXPECT_EQ(EnemiesInPlay(), 0u);
    EXPECT_EQ(Level::ins->iCoinTarget, coin + 7);
    EXPECT_EQ(Level::ins->iExpTarget, exp + 4);
    EXPECT_EQ(Level::ins->iLifeRem, 10);

    GameObject* pool = GameObject::Find("PoolEnemyExplosion");
    ASSERT_NE(pool, nullptr);
    std::vector<GameObject*> booms;
    for (GameObject* m : pool->GetComponent<Pooler>()->list)
        if (m->activeSelf()) booms.push_back(m);
    ASSERT_EQ(booms.size(), 1u);
    EXPECT_FLOAT_EQ(booms[0]->transform->position().x, e->transform->position().x);
    StepSeconds(1.0f);
    EXPECT_FALSE(booms[0]->activeSelf());  // a one-shot that returns to its pool

    // A late hit on an enemy that has left play pays nothing more.
    e->Damage(5.0f);
    EXPECT_EQ(Level::ins->iCoinTarget, coin + 7);
}

TEST_F(EnemyTest, EndOfWayCostsOneLifeAndPaysNothing) {
    int coin = Level::ins->iCoinTarget;
    Enemy* e = Spawn(15.0f, 50.0f);  // the 15-unit road in a second
    StepSeconds(1.0f);
    EXPECT_TRUE(InPlay(e));
    Step(2);  // moves away from the last waypoint: passed
    EXPECT_FALSE(InPlay(e));
    EXPECT_EQ(Level::ins->iLifeRem, 9);
    EXPECT_EQ(Level::ins->iCoinTarget, coin);
    EXPECT_EQ(EnemiesInPlay(), 0u);

    // Once the level is no longer played, the end of the way costs nothing.
    Enemy* late = Spawn(1.0f, 50.0f);
    Level::ins->ChangeLevelState(Level::LevelStates::GameEnd);
    late->RemoveFromGame(true);
    EXPECT_EQ(Level::ins->iLifeRem, 9);
}

TEST_F(EnemyTest, AcidKillOnTheLastWaypointPaysAndCostsNoLife) {
    int coin = Level::ins->iCoinTarget;
    // One unit at 60 units per second: on the end point after one frame, past it in the
    // second, the frame in which the acid takes its last health.
    Enemy* e = Spawn(60.0f, 1.0f, kHop);
    e->Acid(31.0f, 5.0f);
    Step();
    EXPECT_TRUE(InPlay(e));
    Step();
    EXPECT_FALSE(InPlay(e));
    EXPECT_EQ(Level::ins->iLifeRem, 10);
    EXPECT_EQ(Level::ins->iCoinTarget, coin + e->enemyInfo.iKillCoin);
}

TEST_F(EnemyTest, MainTargetIsRedOverEveryEffectAndIsClearedWhenItDies) {
    Enemy* e = Spawn(1.0f, 50.0f);
    struct Case {
        bool main, acid, slow;
        Color want;
    } cases[] = {
        {true, true, true, Enemy::kColorMainTarget}, {false, true, true, Enemy::kColorAcid},
        {false, false, true, Enemy::kColorSlow},     {false, true, false, Enemy::kColorAcid},
        {false, false, false, Color::white()},
    };
    for (const Case& c : cases) {
        Level::ins->enemyMainTarget = c.main ? e : nullptr;
        e->fAcidEffectTime = c.acid ? 1.0f : 0.0f;
        e->fSlowSec = c.slow ? 1.0f : 0.0f;
        e->UpdateColor();
        EXPECT_EQ(ColorOf(e), c.want) << c.main << c.acid << c.slow;
    }

    ASSERT_NE(MainTarget::ins, nullptr);
    Level::ins->enemyMainTarget = nullptr;
    e->fAcidEffectTime = e->fSlowSec = 0.0f;
    MainTarget::ins->SelectTarget(e);
    EXPECT_EQ(ColorOf(e), Enemy::kColorMainTarget);
    e->Damage(100.0f);
    EXPECT_EQ(Level::ins->enemyMainTarget, nullptr);
    EXPECT_EQ(ColorOf(e), Color::white());  // a pooled object must not come back red

    // Without a marker in the scene the level still lets go of it.
    MainTarget::ins->gameObject->SetActive(false);
    DestroyImmediate(MainTarget::ins->gameObject);
    Step();
    ASSERT_EQ(MainTarget::ins, nullptr);
    Enemy* other = Spawn(1.0f, 50.0f);
    Level::ins->enemyMainTarget = other;
    other->Damage(100.0f);
    EXPECT_EQ(Level::ins->enemyMainTarget, nullptr);
}

TEST_F(EnemyTest, TurretsInRangeForgetTheEnemyWhenItLeaves) {
    // Two turrets standing by, switched off so that only their range lists matter here.
    auto turret = [] {
        GameObject* go = GameObject::Create("TestTurret");
        go->SetActive(false);
        return go->AddComponent<Turret>();
    };
    Turret* ta = turret();
    Turret* tb = turret();
    Enemy* e = Spawn(1.0f, 50.0f);
    Enemy* bystander = Spawn(1.0f, 50.0f);
    for (Turret* t : {ta, tb}) {
        t->listEnemy = {e, bystander};
        e->OnTurretCollide(t);
    }
    e->OnTurretCollide(ta);
    e->OnTurrectDisable(ta);  // removes the first entry only
    EXPECT_EQ(e->listTurretCollide, (std::vector<Turret*>{tb, ta}));

    e->Damage(50.0f);
    EXPECT_EQ(ta->listEnemy, std::vector<Enemy*>{bystander});
    EXPECT_EQ(tb->listEnemy, std::vector<Enemy*>{bystander});

    // A new life knows no turrets and has its full pre-health again.
    e->gameObject->SetActive(true);
    e->StartGame(e->enemyInfo, WayAt(kRoad));
    EXPECT_TRUE(e->listTurretCollide.empty());
    EXPECT_FLOAT_EQ(e->fHealthPre, 50.0f);
    e->DamagePre(20.0f);
    e->Damage(10.0f);
    EXPECT_FLOAT_EQ(e->fHealthPre, 30.0f);  // direct damage leaves it alone
}

}  // namespace
