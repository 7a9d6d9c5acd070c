// Target selection: every priority for one and two slots, ties, the pre-damage rule, Slow and
// Acid preferring unaffected enemies, the main target first, and the damage multipliers.
#include <gtest/gtest.h>

#include "CombatFixture.h"

namespace {

using SP = Turret::ShootPriority;

class TargetingTest : public CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        BuildField();
    }

    // Enemies entering an unconfirmed turret's range one frame apart, in the given order;
    // then the turret is confirmed with `priority` and runs one frame.
    struct Foe {
        float health;
        float speed;
    };
    std::vector<Enemy*> Enter(Turret* t, const std::vector<Foe>& foes) {
        std::vector<Enemy*> out;
        for (size_t i = 0; i < foes.size(); ++i) {
            // Spread around the turret, all inside the smallest range.
            Enemy* e =
                Spawn(Dir(40.0f * static_cast<float>(i)) * 1.0f, foes[i].health, ET::SUV, 0.0f);
            // The speed is the selection key only: the enemy must not walk away.
            e->enemyInfo.fSpeed = foes[i].speed;
            e->enabled = false;
            out.push_back(e);
            Step();
        }
        EXPECT_EQ(t->listEnemy.size(), foes.size());
        return out;
    }
};

TEST_F(TargetingTest, EachPriorityOrdersItsSlots) {
    struct Case {
        const char* name;
        TT type;
        SP priority;
        std::vector<Foe> foes;  // in order of entry
        int slot0, slot1;       // indices into foes, -1 for an empty slot
    };
    const std::vector<Case> cases = {
        {"first, one slot", TT::Gun, SP::FirstContact, {{5e4f, 1}, {5e4f, 1}, {5e4f, 1}}, 0, -1},
        {"first, tesla", TT::Tesla, SP::FirstContact, {{5e4f, 1}, {5e4f, 1}, {5e4f, 1}}, 0, 1},
        {"last, tesla", TT::Tesla, SP::LastContact, {{5e4f, 1}, {5e4f, 1}, {5e4f, 1}}, 2, 1},
        {"strongest", TT::Tesla, SP::Strongest, {{5e4f, 1}, {8e4f, 1}, {6e4f, 1}}, 1, 2},
        {"strongest of two", TT::Tesla, SP::Strongest, {{5e4f, 1}, {8e4f, 1}}, 1, 0},
        {"strongest tie", TT::Gun, SP::Strongest, {{7e4f, 1}, {7e4f, 1}}, 0, -1},
        {"weakest", TT::Tesla, SP::Weakest, {{5e4f, 1}, {3e4f, 1}, {4e4f, 1}}, 1, 2},
        {"fastest", TT::Tesla, SP::Fastest, {{5e4f, 1}, {5e4f, 3}, {5e4f, 2}}, 1, 2},
        {"fastest of two fills both", TT::Tesla, SP::Fastest, {{5e4f, 2}, {5e4f, 1}}, 0, 1},
        {"slowest", TT::Gun, SP::Slowest, {{5e4f, 2}, {5e4f, 0.5f}, {5e4f, 1}}, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildField();
        Turret* t = Place(c.type, {0, 0}, 0, false);
        std::vector<Enemy*> foes = Enter(t, c.foes);
        t->shootPriority = c.priority;
        t->Activate();
        Step();
        EXPECT_EQ(t->listTarget[0], foes[static_cast<size_t>(c.slot0)]);
        if (c.type == TT::Tesla) {
            EXPECT_EQ(t->listTarget[1], c.slot1 < 0 ? nullptr : foes[static_cast<size_t>(c.slot1)]);
        }
    }
}

// A busy turret (slot 0 taken) hears an enemy enter. The list goes stale when the newcomer is
// the main target or the priority sorts by health or speed.
TEST_F(TargetingTest, AnEnemyEnteringABusyTurretsRangeIsWeighedByTheRules) {
    struct Case {
        const char* name;
        SP priority;
        Foe busy, newcomer;
        bool marked;  // the newcomer is the main target
        bool newcomerFirst;
    };
    const Case cases[] = {
        {"main target walks in", SP::FirstContact, {5e4f, 1}, {5e4f, 1}, true, true},
        // Not sorted: the newcomer waits for the next change, though it entered last.
        {"last contact", SP::LastContact, {5e4f, 1}, {5e4f, 1}, false, false},
        {"strongest", SP::Strongest, {5e4f, 1}, {8e4f, 1}, false, true},
        {"weakest", SP::Weakest, {5e4f, 1}, {2e4f, 1}, false, true},
        {"fastest", SP::Fastest, {5e4f, 1}, {5e4f, 3}, false, true},
        {"slowest", SP::Slowest, {5e4f, 2}, {5e4f, 0.5f}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildField();
        Turret* t = Place(TT::Gun, {0, 0}, 0, false);
        Enemy* a = Enter(t, {c.busy})[0];
        t->shootPriority = c.priority;
        t->Activate();
        Step(3);
        ASSERT_EQ(t->listTarget[0], a);
        // The newcomer walks in from the left along y = -0.5 at its own speed, the key the
        // speed priorities read.
        Enemy* b = Spawn({-3.0f, -0.5f}, c.newcomer.health, ET::SUV, c.newcomer.speed);
        if (c.marked) field.mainTarget->SelectTarget(b);
        Step(2);
        ASSERT_EQ(t->listEnemy.size(), 1u) << "still outside";
        ASSERT_EQ(t->listTarget[0], a);
        int frames = 0;
        while (t->listEnemy.size() < 2 && frames++ < 400) Step();
        ASSERT_EQ(t->listEnemy.size(), 2u);
        Step();
        EXPECT_EQ(t->listTarget[0], c.newcomerFirst ? b : a);
    }
}

TEST_F(TargetingTest, LaunchedDamageBeyondFullHealthMakesAnEnemyIneligible) {
    for (float pre : {-1.0f, 0.0f}) {
        SCOPED_TRACE(pre);
        BuildField();
        Turret* gun = Place(TT::Gun, {0, 0}, 0, false);
        std::vector<Enemy*> foes = Enter(gun, {{1000, 1}, {1000, 1}});
        foes[0]->fHealthPre = pre;
        gun->Activate();
        Step();
        EXPECT_EQ(gun->listTarget[0], pre < 0 ? foes[1] : foes[0]);
    }
}

TEST_F(TargetingTest, SlowAndAcidPreferEnemiesWithoutTheirEffect) {
    for (TT type : {TT::Slow, TT::Acid}) {
        SCOPED_TRACE(Turret::ToString(type));
        BuildField();
        Turret* t = Place(type, {0, 0}, 0, false);
        std::vector<Enemy*> foes = Enter(t, {{1e5f, 1}, {1e5f, 1}});
        auto affect = [type](Enemy* e) {
            if (type == TT::Slow)
                e->Slow(0.5f, 100.0f);
            else
                e->Acid(1.0f, 100.0f);
        };
        affect(foes[0]);
        t->Activate();
        Step();
        EXPECT_EQ(t->listTarget[0], foes[1]);
        affect(foes[1]);  // all affected: back to the priority among all
        Step();
        EXPECT_EQ(t->listTarget[0], foes[0]);
        field.mainTarget->SelectTarget(foes[1]);  // a main target is chosen all the same
        Step();
        EXPECT_EQ(t->listTarget[0], foes[1]);
    }
}

TEST_F(TargetingTest, MainTargetInRangeComesFirstAndTeslaKeepsItsFormerFirst) {
    Turret* tesla = Place(TT::Tesla, {0, 0}, 0, false);
    Turret* gun = Place(TT::Gun, {0.5f, 0}, 0, false);
    std::vector<Enemy*> foes = Enter(tesla, {{1e5f, 1}, {1e5f, 1}, {1e5f, 1}});
    Enemy* outside = Spawn({8, 0});
    tesla->Activate();
    gun->Activate();
    Step();
    ASSERT_EQ(tesla->listTarget[0], foes[0]);
    ASSERT_EQ(tesla->listTarget[1], foes[1]);

    field.mainTarget->SelectTarget(foes[2]);
    EXPECT_TRUE(tesla->bOrderedListDirty);
    Step();
    EXPECT_EQ(tesla->listTarget[0], foes[2]);
    EXPECT_EQ(tesla->listTarget[1], foes[0]);
    EXPECT_EQ(gun->listTarget[0], foes[2]);

    field.mainTarget->SelectTarget(outside);  // out of range: no effect on the choice
    Step();
    EXPECT_EQ(tesla->listTarget[0], foes[0]);
    EXPECT_EQ(gun->listTarget[0], foes[0]);
}

TEST_F(TargetingTest, DeadOrLeavingTargetIsReplaced) {
    Turret* gun = Place(TT::Gun, {0, 0}, 0, false);
    std::vector<Enemy*> foes = Enter(gun, {{1e5f, 1}, {1e5f, 1}, {1e5f, 1}});
    gun->Activate();
    Step();
    ASSERT_EQ(gun->listTarget[0], foes[0]);
    foes[0]->Damage(1e6f);
    Step();
    EXPECT_EQ(gun->listTarget[0], foes[1]);
    foes[1]->transform->SetPosition({9, 9, 0});
    Step();
    EXPECT_EQ(gun->listTarget[0], foes[2]);
}

TEST(DamageMultTest, ByTurretKindAndEnemyMainType) {
    // Columns: an air, a tank and an other kind.
    const EnemyInfo::EnemyTypes kinds[3] = {EnemyInfo::EnemyTypes::SmallPlaneB,
                                            EnemyInfo::EnemyTypes::TankC,
                                            EnemyInfo::EnemyTypes::BuggyA};
    const float expected[7][3] = {{1, 0.7f, 1},    {1, 1, 1}, {0.6f, 1, 1}, {0.6f, 1, 0.6f},
                                  {0.6f, 0.6f, 1}, {1, 1, 1}, {1, 1, 1}};
    Turret t;
    Enemy e;
    for (int k = 0; k < 7; ++k) {
        t.turretType = static_cast<Turret::TurretTypes>(k);
        for (int m = 0; m < 3; ++m) {
            e.enemyInfo.enemyType = kinds[m];
            EXPECT_FLOAT_EQ(t.GetDamageMult(&e), expected[k][m]) << k << " " << m;
        }
    }
}

}  // namespace
