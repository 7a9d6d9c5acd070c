/*
 * Plays the three powers of the bottom bar, the bomb and the two gases, by tapping their buttons
 * in a running Level_001. A test first sets the level's and the profile's experience, then places
 * motionless enemies and taps, because a power with no enemy on the field does nothing. The
 * results are read from the rocket pool, the enemies' effect fields, both experience counters and
 * the recharge bars. Experience has to be settled before the tap unless the test is about the
 * counting itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battlefield/Way.h"
#include "core/Level.h"
#include "core/Pooler.h"
#include "core/US.h"
#include "enemies/Enemy.h"
#include "input/InputMngr.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "scenes/LevelFixture.h"
#include "turrets/Bullet.h"

namespace {

class PowersTest : public LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        StartScene("Level_001");
        CloseHelpIfOpen();  // the first wave is still seconds away
        ASSERT_NE(InputMngr::ins, nullptr);
    }
    static Level& L() { return *Level::ins; }
    static InputMngr& IM() { return *InputMngr::ins; }

    // An enemy standing at `at` on a way of its own.
    static Enemy* Spawn(Vector2 at, float health = 500.0f) {
        GameObject* wayGo = GameObject::Create("TestWay");
        wayGo->SetActive(false);  // a way takes its measure when it first wakes
        auto* way = wayGo->AddComponent<Way>();
        for (int i = 0; i < 2; ++i) {
            GameObject* p = GameObject::Create("P", wayGo->transform);
            // The first point is the spawn position and the second lies 30 units to its right:
            // Spawn({-3, 1}) gives a way from (-3, 1) to (27, 1).
            p->transform->localPosition = {at.x + 30.0f * static_cast<float>(i), at.y, 0};
            way->listPoints.push_back(p);
        }
        wayGo->SetActive(true);
        GameObject* go = L().poolerEnemy->GetGo();
        go->SetActive(true);
        auto* e = go->GetComponent<Enemy>();
        EnemyInfo info;
        info.enemyType = EnemyInfo::EnemyTypes::TankA;
        info.fHealth = health;
        // At speed zero the enemy stays on the first point, so tests can rely on its position.
        info.fSpeed = 0.0f;
        e->StartGame(info, way);
        return e;
    }

    // The player taps a bottom-bar button.
    static void Tap(const std::string& button) {
        // The ASSERT below leaves only this helper, not the calling test, which runs on after a
        // missing button.
        GameObject* go = GameObject::Find(button);
        ASSERT_NE(go, nullptr) << button;
        Vector3 s = Camera::main->WorldToScreenPoint(go->transform->position());
        // Press and release each take a frame, so two frames of game time have passed when a test
        // reads its results. The tolerances on times and positions allow for that.
        Input::InjectPointer({s.x, s.y}, true);
        Step();
        Input::InjectPointer({s.x, s.y}, false);
        Step();
    }

    // Level experience and stored experience as the bar sees them once the counters settle.
    static void HaveExp(int32_t level, int32_t stored) {
        US::ins->iExp = stored;
        // Saving now makes the stored profile match memory, so a later difference shows whether
        // the power itself saved.
        US::ins->SaveSettings();
        // The difference is taken from the target, not from the counter still running towards it,
        // so experience on its way is not added twice. The loop ends after 240 frames without
        // reporting a failure.
        L().AddExp(level - L().iExpTarget);
        for (int i = 0; i < 240 && L().iExp != L().iExpTarget; ++i) Step();
    }
    static bool BarShown(const char* name) { return Shown(name); }
    static int LiveRockets() {
        int n = 0;
        // The pool's list also holds rockets that are parked for reuse, so only the active ones
        // count.
        for (GameObject* go : L().poolerRocket->list) n += go->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(PowersTest, BombPaysFromLevelThenStoredExperience) {
    struct Case {
        int32_t level, stored;
        bool used;
        int32_t levelAfter, storedAfter;
        bool profileSaved;
    };
    // The bomb costs 200. From 150 + 100 it takes all 150 of the level and 50 of the stored,
    // leaving 0 and 50. 120 + 79 is one short and changes nothing, while 120 + 80 is just enough.
    // The profile is saved only when stored experience was spent.
    const Case cases[] = {
        {250, 100, true, 50, 100, false},
        {150, 100, true, 0, 50, true},
        {120, 79, false, 120, 79, false},
        {120, 80, true, 0, 0, true},
    };
    // Every case gets a new marker, so a value saved by an earlier case cannot pass for a save in
    // this one.
    int32_t marker = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " + " + std::to_string(c.stored));
        ++marker;
        // A fresh scene also drops the recharge and the enemy of the case before.
        SceneManager::LoadSceneNow("Level_001");
        Step();
        CloseHelpIfOpen();
        HaveExp(c.level, c.stored);
        Spawn({0, 0});
        // A change the profile holds only in memory shows whether the press saved it.
        US::ins->iVideoWatchCount = marker;
        Tap("BarBtnBomb");
        EXPECT_EQ(LiveRockets(), c.used ? 1 : 0);
        EXPECT_EQ(L().iExp, c.levelAfter);
        EXPECT_EQ(L().iExpTarget, c.levelAfter);
        EXPECT_EQ(US::ins->iExp, c.storedAfter);
        EXPECT_EQ(PlayerPrefs::GetInt("Slot_98_iVideoWatchCount") == marker, c.profileSaved);
        EXPECT_EQ(BarShown("BarBombTime"), c.used);
        EXPECT_EQ(L().txExp->text,
                  std::to_string(c.storedAfter) + "+" + std::to_string(c.levelAfter));
    }
}

// A kill's experience counts up over a few frames; a power pressed meanwhile is paid from what
// was earned, and the experience still on its way is not lost with the payment.
TEST_F(PowersTest, ExperienceStillCountingUpIsKeptWhenAPowerIsPaid) {
    HaveExp(300, 0);
    Spawn({0, 0});
    L().AddExp(100);  // a kill, just now
    Step();
    ASSERT_LT(L().iExp, 400);
    Tap("BarBtnBomb");
    EXPECT_EQ(LiveRockets(), 1);
    EXPECT_EQ(L().iExpTarget, 400 - 200);
    // The payment also ends the counting: 300 plus the 100 on its way, less 200, stands in the
    // counter at once.
    EXPECT_EQ(L().iExp, 400 - 200);
    EXPECT_EQ(US::ins->iExp, 0);
}

TEST_F(PowersTest, NoEnemyOnTheFieldCostsNothing) {
    // 500 covers any of the three powers, so a lack of experience cannot be the reason that
    // nothing happens.
    HaveExp(500, 0);
    for (const char* b : {"BarBtnBomb", "BarBtnGasSlow", "BarBtnGasAcid"}) {
        Tap(b);
        EXPECT_EQ(L().iExp, 500) << b;
    }
    EXPECT_FALSE(BarShown("BarBombTime"));
    EXPECT_FALSE(BarShown("BarGasSlowTime"));
    EXPECT_FALSE(BarShown("BarGasAcidTime"));
    EXPECT_EQ(LiveRockets(), 0);
}

TEST_F(PowersTest, BombHitsOnlyTheEnemiesPresentAtThePress) {
    HaveExp(200, 0);
    std::vector<Enemy*> present = {Spawn({-3, 1}), Spawn({0, -1}), Spawn({4, 2})};
    Tap("BarBtnBomb");
    ASSERT_EQ(LiveRockets(), 3);
    for (GameObject* go : L().poolerRocket->list) {
        if (!go->activeSelf()) continue;
        auto* b = go->GetComponent<Bullet>();
        auto* target = b->goTarget->GetComponent<Enemy>();
        // Half a unit of tolerance covers the flight during the two frames of the tap.
        EXPECT_NEAR(go->transform->position().y, 7.0f, 0.5f) << "comes in from above the grid";
        EXPECT_NEAR(go->transform->position().x, target->transform->position().x - 4.0f, 0.5f);
    }
    // This enemy arrives while the rockets are in flight. It must neither become a target nor lose
    // health to the hits on the others.
    Enemy* late = Spawn({1, 3});
    Step(5 * 60);
    for (Enemy* e : present) EXPECT_FALSE(e->gameObject->activeSelf()) << "one rocket each";
    EXPECT_TRUE(late->gameObject->activeSelf());
    EXPECT_FLOAT_EQ(late->fHealth, 500.0f);
    EXPECT_EQ(LiveRockets(), 0);
}

TEST_F(PowersTest, GasesTakeTheirValuesFromTheUpgradeLevelsAndKeepStrongerEffects) {
    HaveExp(1000, 0);
    US::ins->iGasLevelUpg = {10, 0};
    Enemy* fresh = Spawn({-2, 0});
    Enemy* slowed = Spawn({2, 0});
    // This effect is both stronger and longer than the gas's own 0.5 for 6 seconds, so the gas
    // must leave both values as they are.
    slowed->Slow(0.6f, 8.0f);
    Tap("BarBtnGasSlow");
    EXPECT_FLOAT_EQ(fresh->fSlowPer, 0.5f);
    EXPECT_NEAR(fresh->fSlowSec, 6.0f, 0.05f);
    EXPECT_FLOAT_EQ(slowed->fSlowPer, 0.6f);
    EXPECT_NEAR(slowed->fSlowSec, 8.0f, 0.05f);
    EXPECT_EQ(L().iExp, 1000 - 75);

    Tap("BarBtnGasAcid");
    for (Enemy* e : {fresh, slowed}) {
        // Neither enemy had acid on it before, so both take the gas's full values.
        EXPECT_FLOAT_EQ(e->fDamagePerSecAcid, 20.0f);
        EXPECT_NEAR(e->fAcidEffectTime, 4.0f, 0.05f);
    }
    EXPECT_EQ(L().iExp, 1000 - 75 - 125);
    const float before = fresh->fHealth;
    // One second lies well within the 4 seconds of acid, so the whole of it does damage.
    Step(60);
    EXPECT_NEAR(before - fresh->fHealth, 20.0f, 1.0f) << "20 damage per second";
}

TEST_F(PowersTest, RechargeStandsStillWhilePausedAndRunsTwiceAsFastAtDoubleSpeed) {
    HaveExp(1000, 0);
    Spawn({0, 0});
    Tap("BarBtnGasSlow");  // 10 s to recharge
    GameObject* bar = GameObject::Find("BarGasSlowTime");
    ASSERT_NE(bar, nullptr);
    Step(60);
    ASSERT_TRUE(Click("BtnPause"));
    const float grown = bar->transform->localScale.x;
    // About one of the ten seconds has passed, so the bar stands near a tenth; the wide limits
    // leave room for the frames used by the taps.
    EXPECT_GT(grown, 0.05f);
    EXPECT_LT(grown, 0.2f);
    const float rem = IM().fGasSlowUseRem;
    Step(120);
    EXPECT_FLOAT_EQ(IM().fGasSlowUseRem, rem);
    EXPECT_FLOAT_EQ(bar->transform->localScale.x, grown);

    // This button also ends the pause, so the recharge runs on at double speed.
    ASSERT_TRUE(Click("BtnPlayForward"));
    EXPECT_FLOAT_EQ(Time::timeScale, 2.0f);
    // What is left of the 10 s takes half as long in frames.
    const int frames = static_cast<int>(rem / 2.0f * 60.0f);
    // Stops three frames before the expected end, with the bar almost full. The six frames after
    // that carry it past the end: at double speed a frame is worth a thirtieth of a second.
    Step(frames - 3);
    EXPECT_TRUE(BarShown("BarGasSlowTime"));
    EXPECT_GT(bar->transform->localScale.x, 0.95f);
    Step(6);
    EXPECT_FALSE(BarShown("BarGasSlowTime"));
    EXPECT_LE(IM().fGasSlowUseRem, 0.0f);
    // Ready again: a second press works at once.
    Tap("BarBtnGasSlow");
    EXPECT_TRUE(BarShown("BarGasSlowTime"));
}

}  // namespace
