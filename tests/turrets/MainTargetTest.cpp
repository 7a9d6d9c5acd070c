// The main target: marking by the set button, stepping with next and previous, the buttons
// shown with two enemies or more, the pulsing marker, and the mark cleared when the enemy goes.
#include <gtest/gtest.h>

#include "CombatFixture.h"

namespace {

class MainTargetTest : public CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        BuildField();
    }
    static Enemy* Marked() { return field.level->enemyMainTarget; }
    static bool MarkerShown() { return field.mainTarget->spriteRenderer->enabled; }
};

TEST_F(MainTargetTest, SetMarksTheHighestPreHealthAndClearsOnASecondPress) {
    Enemy* a = Spawn({-3, 3}, 40);
    Enemy* b = Spawn({0, 3}, 90);
    Spawn({3, 3}, 90);
    Step();
    EXPECT_FALSE(MarkerShown());
    field.mainTarget->BtnTargetSetClick();
    EXPECT_EQ(Marked(), b);  // the tie goes to the earlier
    EXPECT_EQ(b->StatusColor(), Enemy::kColorMainTarget);
    Step();
    EXPECT_TRUE(MarkerShown());
    field.mainTarget->BtnTargetSetClick();
    EXPECT_EQ(Marked(), nullptr);
    EXPECT_EQ(b->StatusColor(), Color::white());
    Step();
    EXPECT_FALSE(MarkerShown());
    a->DamagePre(-100);  // pre-health only counts launched damage; raised here to steer the pick
    field.mainTarget->BtnTargetSetClick();
    EXPECT_EQ(Marked(), a);
}

TEST_F(MainTargetTest, NextAndPreviousWalkTheSpawnOrderAndWrap) {
    Enemy* a = Spawn({-3, 3});
    Enemy* b = Spawn({0, 3});
    Enemy* c = Spawn({3, 3});
    struct Case {
        Enemy* from;
        bool next;
        Enemy* to;
    };
    const Case cases[] = {{b, true, a}, {b, false, c}, {a, true, c}, {c, false, a}};
    for (const Case& k : cases) {
        field.level->enemyMainTarget = k.from;
        if (k.next)
            field.mainTarget->BtnTargetNextClick();
        else
            field.mainTarget->BtnTargetPrevClick();
        EXPECT_EQ(Marked(), k.to);
    }
}

TEST_F(MainTargetTest, ASingleEnemyHidesTheButtonsButCanStillBeMarked) {
    Enemy* only = Spawn({0, 3});
    Step();
    for (SpriteRenderer* btn : field.targetButtons) EXPECT_FALSE(btn->enabled);
    field.mainTarget->BtnTargetNextClick();
    EXPECT_EQ(Marked(), nullptr);  // nothing marked: next does nothing
    field.mainTarget->BtnTargetSetClick();
    EXPECT_EQ(Marked(), only);
    field.mainTarget->BtnTargetNextClick();
    field.mainTarget->BtnTargetPrevClick();
    EXPECT_EQ(Marked(), only);
    Spawn({2, 3});
    Step();
    for (SpriteRenderer* btn : field.targetButtons) EXPECT_TRUE(btn->enabled);
}

TEST_F(MainTargetTest, MarkerPulsesWithinItsBoundsAboveTheWalkingEnemy) {
    Enemy* e = Spawn({-5, 2}, 1000, ET::SUV, 1.0f);
    field.mainTarget->SelectTarget(e);
    float lo = 10, hi = 0;
    for (int i = 0; i < 200; ++i) {
        Step();
        const float s = field.mainTarget->transform->localScale.x;
        lo = std::min(lo, s);
        hi = std::max(hi, s);
        const Vector3 m = field.mainTarget->transform->position();
        const Vector3 p = e->transform->position();
        // Within one frame of the enemy's walk: the marker may update before it moves.
        ASSERT_NEAR(m.x, p.x, 0.02f);
        ASSERT_NEAR(m.y, p.y + 0.25f, 1e-4f);
    }
    EXPECT_GE(lo, 0.7f);
    EXPECT_LE(hi, 1.2f);
    EXPECT_LT(lo, 0.8f);  // it really pulses
    EXPECT_GT(hi, 1.1f);
}

TEST_F(MainTargetTest, KilledMainTargetClearsTheMarkAndEveryTurretChoosesAgain) {
    Turret* gun = Place(TT::Gun, {0, 0});
    Enemy* a = Spawn({0, -1});
    Enemy* b = Spawn({0.3f, -1});
    Step();
    field.mainTarget->SelectTarget(b);
    Step();
    ASSERT_EQ(gun->listTarget[0], b);
    b->Damage(1e6f);
    EXPECT_EQ(Marked(), nullptr);
    EXPECT_TRUE(gun->bOrderedListDirty);
    Step();
    EXPECT_EQ(gun->listTarget[0], a);
    EXPECT_FALSE(MarkerShown());
}

}  // namespace
