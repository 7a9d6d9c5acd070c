// A placed turret: level values from the tables, the range it keeps from trigger events, and
// its aiming (the shorter turn, the wrap through 0°, the readiness test and the frame shown).
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "turrets/ShootPoint.h"

namespace {

// Builds a field before each test; tests that loop over cases call BuildField again so that a case
// does not meet the turrets and enemies of the last one.
class TurretTest : public CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        BuildField();
    }
};

// A frame turns the gun by 6°, so 8 frames make 48° (270 to 318 or 222) and 15 frames make 90°.
// For the target at 0° that ends exactly on the wrap, where the angle has to read 0 and not 360.
// The initialisers follow the field order, in which the quarter second comes before the eight
// frames.
TEST_F(TurretTest, GunTurnsTheShorterWayAndWrapsThroughZero) {
    struct Case {
        float targetDeg;
        float afterOneFrame;
        float afterQuarterSecond;
        float afterEightFrames;
    };
    // Starting down (270°) at 360°/s: right (0°) turns up through 360, left (180°) through 225.
    const Case cases[] = {{0.0f, 276.0f, 0.0f, 318.0f}, {180.0f, 264.0f, 180.0f, 222.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targetDeg);
        BuildField();
        Turret* gun = Place(TT::Gun, {0, 0});
        // At distance 1.2 the enemy stands inside the Gun's level 0 radius of 1.5, so it is in
        // range without moving.
        Spawn(Dir(c.targetDeg) * 1.2f);
        EXPECT_FLOAT_EQ(gun->fRot, 270.0f);
        Step();
        EXPECT_NEAR(gun->fRot, c.afterOneFrame, 1e-3f);
        Step(7);
        EXPECT_NEAR(gun->fRot, c.afterEightFrames, 1e-3f);
        Step(7);
        EXPECT_NEAR(gun->fRot, c.afterQuarterSecond, 1e-3f);
        EXPECT_TRUE(gun->bRotReady);
    }
}

// A foe straight above a turret that faces down needs half a turn, 0.5 s at 360 degrees a
// second, and no kind that turns may hurt it before its body points at it.
TEST_F(TurretTest, ATurningTurretFiresOnlyOnceItFacesItsTarget) {
    for (TT type : {TT::Gun, TT::Plasma, TT::Flame, TT::Acid, TT::Rocket}) {
        SCOPED_TRACE(Turret::ToString(type));
        BuildField();
        Turret* t = Place(type, {0, 0});
        Enemy* e = Spawn({0, 1.0f}, 1e6f);
        ASSERT_FLOAT_EQ(t->fRot, 270.0f);
        int firstHurt = -1;
        for (int f = 1; f <= 60 && firstHurt < 0; ++f) {
            Step();
            if (e->fHealth < 1e6f || e->fHealthPre < 1e6f) firstHurt = f;
        }
        // 165 of the 180 degrees bring the body within one frame's sector of the target.
        EXPECT_GE(firstHurt, 28);
        EXPECT_LE(firstHurt, 30);
        EXPECT_NEAR(t->fRot, 90.0f, t->fAnglePerSprite);
    }
}

// Flame and acid aim where the enemy will be a quarter of a second on, at the speed it really
// walks (slowed or not); a gun aims at the enemy itself.
TEST_F(TurretTest, FlameAndAcidAimAQuarterSecondAheadOfAWalkingEnemy) {
    struct Case {
        const char* name;
        TT type;
        float slow;
        float leadSeconds;
    };
    const Case cases[] = {{"flame", TT::Flame, 0.0f, 0.25f},
                          {"acid", TT::Acid, 0.0f, 0.25f},
                          {"flame at a slowed enemy", TT::Flame, 0.5f, 0.25f},
                          {"gun", TT::Gun, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildField();
        Turret* t = Place(c.type, {0, 0});
        // Walking right along y = 1 at 1.2 units a second, from straight above on.
        Enemy* e = Spawn({-0.3f, 1.0f}, 1e6f, ET::SUV, 1.2f);
        if (c.slow > 0.0f) e->Slow(c.slow, 100.0f);
        Step(40);  // turned round to it and tracking
        const Vector3 before = e->transform->position();
        Step();
        const Vector3 now = e->transform->position();
        const Vector3 v = (now - before) * 60.0f;  // the speed it really walks
        const Vector3 aim = now + v * c.leadSeconds;
        // A lead of 0.3 units at this distance turns the aim by about 15 degrees; a frame's
        // walk, whichever of the two steps ran first this frame, by about one.
        EXPECT_NEAR(t->fRot, Mathf::AngleDeg(aim.x, aim.y), 2.0f);
    }
}

TEST_F(TurretTest, ReadinessComparesWithoutWrapping) {
    Turret* gun = Place(TT::Gun, {0, 0});
    // Set by hand to start just short of the wrap; from the initial 270° the gun would need many
    // frames to get here.
    gun->fRot = 352.0f;
    Spawn(Dir(2.0f) * 1.2f);
    Step();  // 352 + 6 = 358: 4° off the target, but 356 by the plain difference
    EXPECT_NEAR(gun->fRot, 358.0f, 1e-3f);
    EXPECT_FALSE(gun->bRotReady);
    Step();  // carried past 0 to 2 (the turn step is capped by the remaining difference)
    EXPECT_TRUE(gun->bRotReady);
    // A small angle shows that the gun went through 0 and did not keep counting beyond 360.
    EXPECT_LT(gun->fRot, 15.0f);
}

// Frames are 15° apart, judging by frame 18 for a turret facing 270°. An angle rounded up to 360
// would then give 24, one more than the last frame, so the index has to stop at 23 while
// fRotSprite keeps the full 360.
TEST_F(TurretTest, FrameAt359IsTheLastWhileTheMuzzleUses360) {
    Turret* gun = Place(TT::Gun, {0, 0});
    gun->fRot = 359.0f;
    Spawn(Dir(359.0f) * 1.2f);
    Step();
    EXPECT_FLOAT_EQ(gun->fRotSprite, 360.0f);
    EXPECT_EQ(gun->iSpriteCur, 23);
    EXPECT_EQ(gun->spriteRenderer->sprite->name, "L0_23");
}

TEST_F(TurretTest, SlowAndTeslaNeverTurnAndAreAlwaysReady) {
    for (TT type : {TT::Slow, TT::Tesla}) {
        BuildField();
        Turret* t = Place(type, {0, 0});
        EXPECT_FALSE(t->bRotEnable);
        // Straight below, where a turning turret would show frame 18; staying on frame 0 after ten
        // steps proves that the target is ignored for aiming.
        Spawn({0, -1.2f});
        Step(10);
        EXPECT_TRUE(t->bRotReady);
        EXPECT_EQ(t->iSpriteCur, 0);
        EXPECT_EQ(t->spriteRenderer->sprite->name, "L0_0");
    }
}

// The list holds points for 0° to 90° in 15° steps, and the angle is rounded down to a step. For
// example, 200° is 13 whole steps, one past 180°, so entry 1 is used with both axes mirrored.
TEST(ShootPointTest, MirrorsTheFirstQuadrantIntoTheOthers) {
    ShootPoint sp;
    // Mirroring about the centre is twice the centre minus the value, hence the 0.2 and 0.4 in the
    // helpers below.
    sp.vCenter = {0.1f, 0.2f, 0};
    // Every x and y differs, so a wrong index or a swapped axis cannot pass by chance.
    for (int i = 0; i < 7; ++i)
        sp.vList[static_cast<size_t>(i)] = {1.0f + static_cast<float>(i), 10.0f + i, 0.5f};
    auto mx = [&](int i) { return 0.2f - sp.vList[static_cast<size_t>(i)].x; };
    auto my = [&](int i) { return 0.4f - sp.vList[static_cast<size_t>(i)].y; };
    auto x = [&](int i) { return sp.vList[static_cast<size_t>(i)].x; };
    auto y = [&](int i) { return sp.vList[static_cast<size_t>(i)].y; };
    struct Case {
        float rot;
        float ex, ey;
    };
    const Case cases[] = {
        {0, x(0), y(0)},
        {44, x(2), y(2)},
        {90, x(6), y(6)},
        {100, mx(6), y(6)},
        {179, mx(1), y(1)},
        {180, mx(0), my(0)},
        {200, mx(1), my(1)},
        {270, x(6), my(6)},
        {300, x(4), my(4)},
        {359, x(1), my(1)},
        {360, x(0), my(0)},
        // Outside 0..360 the nearest stored point stands in instead of reading past the list.
        {400, x(0), my(0)},
        {-10, mx(6), y(6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rot);
        const Vector3 p = sp.GetShootPoint(c.rot);
        EXPECT_FLOAT_EQ(p.x, c.ex);
        EXPECT_FLOAT_EQ(p.y, c.ey);
        // Depth is not mirrored; reflected about the centre's z of 0 it would be -0.5.
        EXPECT_FLOAT_EQ(p.z, 0.5f);
    }
}

// Shot damage is damage per second times interval: Rocket at level 1 gives 185 * 2.5 = 462.5, Acid
// at level 1 gives 120.25 * 0.15 = 18.0375.
TEST_F(TurretTest, LevelValuesComeFromTheTables) {
    struct Case {
        TT type;
        int level;
        float radius, shotDamage, interval, slow, effect;
    };
    const Case cases[] = {
        {TT::Gun, 0, 1.5f, 4.0f, 0.2f, 0.3f, 0.0f},
        {TT::Slow, 2, 2.5f, 52.2f, 0.9f, 0.5f, 3.5f},
        {TT::Rocket, 1, 4.5f, 462.5f, 2.5f, 0.4f, 0.0f},
        {TT::Acid, 1, 1.5f, 18.0375f, 0.15f, 0.4f, 3.5f},
        {TT::Tesla, 2, 3.0f, 435.0f, 1.0f, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Turret::ToString(c.type) + " " + std::to_string(c.level));
        Turret* t = Place(c.type, {0, 0}, c.level, false);
        EXPECT_NEAR(t->cirCol2d->radius, c.radius, 1e-4f);
        EXPECT_NEAR(t->srTurRadius->transform->localScale.x, 2 * c.radius + 0.5f, 1e-4f);
        EXPECT_NEAR(t->fShotDamage, c.shotDamage, 1e-3f);
        EXPECT_NEAR(t->fShotSecMax, c.interval, 1e-5f);
        // A new turret has its whole interval still to wait before the first shot.
        EXPECT_NEAR(t->fShotSecRem, c.interval, 1e-5f);
        EXPECT_NEAR(t->fSlowPer, c.slow, 1e-6f);
        EXPECT_NEAR(t->fEffectTime, c.effect, 1e-5f);
        EXPECT_EQ(t->iTargetCount, c.type == TT::Tesla ? 2 : 1);
        // The disc shows while the purchase waits for confirmation.
        EXPECT_TRUE(t->srTurRadius->enabled);
        // The cases share one field and one cell, so each turret is switched off before the next
        // is placed there.
        t->gameObject->SetActive(false);
    }
}

TEST_F(TurretTest, UpgradeResetsPriorityShowsNewFramesAndWaitsAFullInterval) {
    Turret* rocket = Place(TT::Rocket, {0, 0});
    EXPECT_FALSE(rocket->srTurRadius->enabled);
    // Moved off the default first, otherwise the reset by UpgradeLevel could not be seen.
    rocket->shootPriority = Turret::ShootPriority::Strongest;
    Step();
    rocket->UpgradeLevel();
    EXPECT_EQ(rocket->iLevel, 1);
    EXPECT_EQ(rocket->shootPriority, Turret::ShootPriority::FirstContact);
    EXPECT_FLOAT_EQ(rocket->fShotSecRem, 2.5f);
    // Twice the new radius plus 0.5, so 2 * 4.5 + 0.5; the collider checked below keeps the bare
    // 4.5.
    EXPECT_FLOAT_EQ(rocket->srTurRadius->transform->localScale.x, 9.5f);
    EXPECT_EQ(rocket->spriteRenderer->sprite->name, "L1_18");
    EXPECT_FLOAT_EQ(rocket->cirCol2d->worldRadius(), 4.5f);
}

TEST_F(TurretTest, EnemyEnteringBeforeActivationIsTargetedOnTheFirstActiveFrame) {
    Turret* slow = Place(TT::Slow, {0, 0}, 0, false);
    Enemy* e = Spawn({1, 0});
    Step(3);
    ASSERT_EQ(slow->listEnemy.size(), 1u);
    EXPECT_EQ(slow->listTarget[0], nullptr);  // unconfirmed: no aiming, no choice
    EXPECT_TRUE(field.level->listTurretInGame.empty());
    // The enemy is already inside, so no new entry event can be counted on; the choice has to come
    // from the list filled while the turret was waiting.
    slow->Activate();
    Step();
    EXPECT_EQ(slow->listTarget[0], e);
    EXPECT_EQ(field.level->listTurretInGame.size(), 1u);
}

TEST_F(TurretTest, RangeListFollowsEntriesExitsAndDeaths) {
    Turret* gun = Place(TT::Gun, {0, 0}, 0, false);
    Enemy* a = Spawn({1, 0});
    Enemy* b = Spawn({0, 1});
    Step();
    ASSERT_EQ(gun->listEnemy.size(), 2u);
    // The link is kept on both sides, so that either the enemy or the turret can undo it when it
    // goes away.
    EXPECT_EQ(a->listTurretCollide.size(), 1u);
    b->transform->SetPosition({5, 5, 0});  // walks out of range
    Step();
    ASSERT_EQ(gun->listEnemy.size(), 1u);
    EXPECT_EQ(gun->listEnemy[0], a);
    a->Damage(5000);  // killed: the enemy tells its turrets at once
    // Checked without a Step in between: the list must not hold a dead enemy even until the next
    // frame.
    EXPECT_TRUE(gun->listEnemy.empty());
    // Sold: the enemies still in range forget the turret.
    Enemy* c = Spawn({-1, 0});
    Step();
    ASSERT_EQ(c->listTurretCollide.size(), 1u);
    gun->gameObject->SetActive(false);
    EXPECT_TRUE(c->listTurretCollide.empty());
}

}  // namespace
