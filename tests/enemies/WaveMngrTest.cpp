// The wave manager in a level scene: waits, spacing, lock-step across ways, countdown and
// wave texts, the level's end or failure, the designer's stop, difficulty scaling and the
// announcement.

#include <functional>
#include <set>

#include "WaveFixture.h"
#include "battlefield/LevelDesigner.h"
#include "battlefield/WayArrow.h"
#include "platform/Debug.h"

namespace {

class WaveMngrTest : public WaveFixture {
  protected:
    // Frames stepped until `done` holds (checked after each frame), or -1 after `max`.
    static int StepUntil(const std::function<bool()>& done, int max = 60 * 120) {
        for (int i = 1; i <= max; ++i) {
            Step();
            if (done()) return i;
        }
        return -1;
    }
    static void KillAll() {
        // Killing takes the enemy out of the level's list; walk a copy.
        std::vector<Enemy*> all = Level::ins->listEnemyInGame;
        for (Enemy* e : all) e->Damage(e->fHealth);
    }
    static int CountOf(EnemyInfo::EnemyTypes kind) {
        int n = 0;
        for (Enemy* e : Level::ins->listEnemyInGame) n += e->enemyInfo.enemyType == kind;
        return n;
    }
    static WaveMngr::WaveMngrStates State() { return WaveMngr::ins->waveMngrState; }
};

TEST_F(WaveMngrTest, FirstWaveWaitsAtLeastFiveSecondsLaterWavesTheirOwn) {
    struct Case {
        float designed, waited;
    } cases[] = {{2.0f, 5.3f}, {8.0f, 8.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.designed);
        LoadLevel("[" + Wave(c.designed, WaveWay(kRoad, Attack("SUV", 1, 10, 1, 0))) + "," +
                  Wave(2.0f, WaveWay(kRoad, Attack("SUV", 1, 10, 1, 0))) + "]");
        int first = StepUntil([] { return EnemiesInPlay() > 0; });
        EXPECT_NEAR(first, Frames(c.waited), 1);
        KillAll();
        // One frame finishes the wave, one finds the field clear, then the next is announced.
        int second = StepUntil([] { return EnemiesInPlay() > 0; });
        EXPECT_NEAR(second, Frames(2.0f) + 2, 1);
    }
}

TEST_F(WaveMngrTest, AttackSpacesItsEnemiesByDistanceOverBaseSpeed) {
    // Veteran level index 3 makes them 1.2 times faster; the spacing stays at base speed.
    LoadLevel("[" + Wave(6.0f, WaveWay(kRoad, Attack("SUV", 3, 10, 0.5f, 1.5f))) + "]", 3,
              US::LevelDifficulties::Veteran);
    std::vector<int> spawned;
    int frame = 0;
    size_t seen = 0;
    while (State() == WaveMngr::WaveMngrStates::Active && frame < 60 * 30) {
        Step();
        ++frame;
        if (EnemiesInPlay() > seen) {
            seen = EnemiesInPlay();
            spawned.push_back(frame);
        }
    }
    ASSERT_EQ(spawned.size(), 3u);
    EXPECT_NEAR(spawned[1] - spawned[0], 180, 1);
    EXPECT_NEAR(spawned[2] - spawned[1], 180, 1);
    // The attack is over once the spacing after its last enemy has run out.
    EXPECT_NEAR(frame - spawned[2], 180, 1);
    EXPECT_EQ(State(), WaveMngr::WaveMngrStates::End);
    EXPECT_FLOAT_EQ(Level::ins->listEnemyInGame[0]->enemyInfo.fSpeed, 0.6f);
}

TEST_F(WaveMngrTest, WaysRunTheirAttacksInLockStep) {
    // Spacing 0.2 s. The road's first attack has 10 enemies, the air lane's only 2: the air
    // lane's second attack waits for the road's first to finish.
    LoadLevel(
        "[" +
        Wave(
            6.0f,
            WaveWay(kRoad, Attack("SUV", 10, 10, 5, 1) + "," + Attack("TankA", 2, 10, 5, 1)) + "," +
                WaveWay(kAir, Attack("DronA", 2, 10, 5, 1) + "," + Attack("DronB", 10, 10, 5, 1))) +
        "]");
    using K = EnemyInfo::EnemyTypes;
    ASSERT_GT(StepUntil([] { return EnemiesInPlay() > 0; }), 0);
    EXPECT_EQ(CountOf(K::SUV), 1);
    EXPECT_EQ(CountOf(K::DronA), 1);  // one enemy per way per frame, side by side
    int tenth = StepUntil([] { return CountOf(K::SUV) == 10; });
    EXPECT_EQ(CountOf(K::DronB), 0);
    int second = StepUntil([] { return CountOf(K::DronB) > 0; });
    EXPECT_EQ(CountOf(K::TankA), 1);  // both ways start their second attack together
    // The road's last SUV still has its 0.2 s of spacing to wait out (12 or 13 frames as
    // the frame times add up), then the next frame starts the second attacks.
    EXPECT_GE(second, 13);
    EXPECT_LE(second, 14);
    EXPECT_GT(tenth, 9 * 12 - 1);
}

TEST_F(WaveMngrTest, CountdownShowsWholeSecondsAndNeverAShortWait) {
    LoadLevel("[" + Wave(2.0f, WaveWay(kRoad, Attack("SUV", 1, 10, 1, 1))) + "," +
              Wave(1.0f, WaveWay(kRoad, Attack("SUV", 1, 10, 1, 1))) + "]");
    std::vector<std::string> texts;
    int shownFrames = 0;
    StepUntil([&] {
        if (Shown("WaveSec")) {
            ++shownFrames;
            if (texts.empty() || texts.back() != TextOf("WaveSec"))
                texts.push_back(TextOf("WaveSec"));
        }
        return EnemiesInPlay() > 0;
    });
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Wave starts in 5", "Wave starts in 4", "Wave starts in 3",
                                        "Wave starts in 2", "Wave starts in 1"}));
    // Gone one second before the attacks start.
    EXPECT_NEAR(shownFrames, Frames(4.3f), 1);

    KillAll();
    bool shown = false;
    StepUntil([&] {
        shown = shown || Shown("WaveSec");
        return EnemiesInPlay() > 0;
    });
    EXPECT_FALSE(shown);
}

TEST_F(WaveMngrTest, NextWaveWaitsForAClearFieldAndTheTextStaysWithinTheTotal) {
    LoadLevel("[" + Wave(5.0f, WaveWay(kRoad, Attack("SUV", 1, 10, 0.5f, 1))) + "," +
              Wave(3.0f, WaveWay(kRoad, Attack("SUV", 1, 10, 1, 1))) + "]");
    Step();
    EXPECT_EQ(TextOf("WaveNo"), "Wave 1 of 2");
    StepUntil([] { return EnemiesInPlay() > 0; });
    StepSeconds(5.0f);  // the enemy of the first wave is still walking
    EXPECT_EQ(State(), WaveMngr::WaveMngrStates::WaitingWaveEnd);
    EXPECT_EQ(TextOf("WaveNo"), "Wave 1 of 2");
    EXPECT_FALSE(WaveMngr::ins->listWave.front().bWaveInfoShown);
    EXPECT_FLOAT_EQ(WaveMngr::ins->listWave.front().fWaitTime, 3.0f);

    KillAll();
    Step();
    EXPECT_EQ(TextOf("WaveNo"), "Wave 2 of 2");
    StepUntil([] { return EnemiesInPlay() > 0; });
    KillAll();
    StepSeconds(2.0f);
    EXPECT_EQ(Level::ins->levelState, Level::LevelStates::GameEnd);
    EXPECT_EQ(Level::ins->txWaveNo->text, "Wave 2 of 2");
}

TEST_F(WaveMngrTest, LevelEndsWhenTheLastWaveIsClearedByKills) {
    LoadLevel("[" + Wave(5.0f, WaveWay(kRoad, Attack("SUV", 2, 10, 1, 1))) + "," +
              Wave(2.0f, WaveWay(kRoad, Attack("TankA", 2, 40, 1, 1)) + "," +
                             WaveWay(kAir, Attack("DronA", 1, 20, 1, 1))) +
              "]");
    using K = EnemyInfo::EnemyTypes;
    int coin = 100;
    // Everything is shot down at once except the tanks, which are left walking.
    ASSERT_GT(StepUntil([] {
                  std::vector<Enemy*> all = Level::ins->listEnemyInGame;
                  for (Enemy* e : all)
                      if (e->enemyInfo.enemyType != K::TankA) e->Damage(e->fHealth);
                  return State() == WaveMngr::WaveMngrStates::End;
              }),
              0);
    Step();
    EXPECT_EQ(CountOf(K::TankA), 2);
    EXPECT_EQ(Level::ins->levelState, Level::LevelStates::Game);
    KillAll();
    EXPECT_EQ(Level::ins->levelState, Level::LevelStates::Game);
    Step();  // the first frame with the field clear ends the level
    EXPECT_EQ(Level::ins->levelState, Level::LevelStates::GameEnd);
    EXPECT_EQ(State(), WaveMngr::WaveMngrStates::GameEnd);
    EXPECT_EQ(Level::ins->iLifeRem, 10);
    EXPECT_EQ(Level::ins->iCoinTarget, coin + 5 * 3);
    EXPECT_EQ(WaveMngr::ins->iTotalExp, 5 * 2);
}

TEST_F(WaveMngrTest, LosingTheLastLifeFirstFailsTheLevelForGood) {
    LoadLevel("[" + Wave(5.0f, WaveWay(kRoad, Attack("SUV", 2, 10, 15, 1))) + "]", 8,
              US::LevelDifficulties::Casual, 1);
    int frames = StepUntil([] { return Level::ins->levelState != Level::LevelStates::Game; });
    ASSERT_GT(frames, 0);
    EXPECT_EQ(Level::ins->levelState, Level::LevelStates::GameFailed);
    EXPECT_EQ(Level::ins->iLifeRem, 0);
    KillAll();
    StepSeconds(3.0f);
    EXPECT_EQ(Level::ins->levelState, Level::LevelStates::GameFailed);
}

TEST_F(WaveMngrTest, LevelOpenedForDesignStopsAtTheEndWithoutAResult) {
    LoadLevel("[" + Wave(5.0f, WaveWay(kRoad, Attack("SUV", 1, 10, 1, 1))) + "]");
    GameObject::Create("LevelDesigner")->AddComponent<LevelDesigner>();
    Step();
    EXPECT_TRUE(Level::ins->bPaused);  // a level opened for design starts frozen
    Level::ins->BtnPlayClick();
    StepUntil([] { return EnemiesInPlay() > 0; });
    KillAll();
    StepSeconds(2.0f);
    EXPECT_EQ(State(), WaveMngr::WaveMngrStates::GameEnd);
    EXPECT_EQ(Level::ins->levelState, Level::LevelStates::Game);
}

TEST_F(WaveMngrTest, EnemiesAreScaledByDifficultyAndLevel) {
    LoadQuietLevel();
    using D = US::LevelDifficulties;
    struct Case {
        D dif;
        int32_t level;
        float speed, health;
    } cases[] = {
        {D::Casual, 0, 0.95f * 0.95f, 0.95f * 0.9f},
        {D::Casual, 1, 0.95f * 0.95f, 0.95f * 0.9f},
        {D::Casual, 2, 0.95f, 0.95f},
        {D::Casual, 7, 0.95f, 0.95f},
        {D::Casual, 8, 1.0f, 1.0f},
        {D::Casual, 24, 1.0f, 1.0f},
        {D::Casual, 25, 1.1f, 1.1f},
        {D::Casual, 29, 1.1f, 1.1f},
        {D::Casual, 30, 1.1f, 1.2f},
        {D::Casual, 99, 1.1f, 1.2f},
        {D::Normal, 0, 1.1f, 1.15f},
        {D::Normal, 9, 1.1f, 1.15f},
        {D::Normal, 10, 1.15f, 1.2f},
        {D::Veteran, 3, 1.2f, 1.25f},
        {D::Veteran, 5, 1.2f, 1.25f},
        {D::Veteran, 4, 1.15f, 1.3f},
        {D::Veteran, 0, 1.15f, 1.3f},
        {D::Veteran, 7, 1.15f, 1.3f},
        {D::Veteran, 8, 1.15f, 1.2f},
    };
    WaveAttack a;
    a.enemyType = EnemyInfo::EnemyTypes::TankB;
    a.fSpeed = 1.0f;
    a.fHealth = 100.0f;
    a.iKillCoin = 9;
    a.iKillExp = 4;
    for (const Case& c : cases) {
        US::ins->levelDifficulty = c.dif;
        US::ins->iLevel = c.level;
        EnemyInfo info = WaveMngr::ins->GetEnemyInfo(a);
        SCOPED_TRACE(US::ToString(c.dif) + " " + std::to_string(c.level));
        EXPECT_NEAR(info.fSpeed, c.speed, 1e-5f);
        EXPECT_NEAR(info.fHealth, 100.0f * c.health, 1e-3f);
        EXPECT_EQ(info.enemyType, a.enemyType);
        EXPECT_EQ(info.iKillCoin, 9);  // rewards are never scaled
        EXPECT_EQ(info.iKillExp, 4);
        EXPECT_FLOAT_EQ(info.fDistanceForNext, 1.5f);
    }
}

TEST_F(WaveMngrTest, AnnouncementRunsAnArrowPerWayAndTotalsScaledHealthPerKind) {
    // Casual level index 0: health 101 becomes 86.355, counted as 86 per enemy.
    LoadLevel("[" +
                  Wave(5.0f, WaveWay(kRoad, Attack("SUV", 3, 101, 1, 1) + "," +
                                                Attack("SUV", 1, 101, 1, 1)) +
                                 "," + WaveWay(kAir, Attack("DronB", 12, 300, 1, 1))) +
                  "]",
              0);
    // A panel that knows pictures only for the first three kinds leaves SUVs out.
    MenuNextWave::ins->listSpriteEnemy.resize(3);
    Debug::StartCapture();
    Step();
    std::vector<std::string> log = Debug::StopCapture();
    EXPECT_EQ(
        std::count(log.begin(), log.end(), "WaveMngr:ShowWaveInfo : missing enemy tyep : SUV"), 2);

    int arrows = 0;
    for (GameObject* m : Level::ins->poolerWayArrow->list) arrows += m->activeSelf();
    EXPECT_EQ(arrows, 2);
    EXPECT_EQ(TextOf("NextWaveRow0Count"), "Count : 12");
    EXPECT_EQ(TextOf("NextWaveRow0Hp"),
              "T.HP:" + std::to_string(12 * static_cast<int>(300 * 0.95f * 0.9f)));
    EXPECT_FALSE(Shown("NextWaveRow1"));

    // With every picture the SUVs are listed: 86 × 3 + 86 × 1.
    MenuNextWave::ins->listSpriteEnemy.resize(EnemyInfo::iEnemyTypeCount);
    WaveMngr::ins->ShowWaveInfo(WaveMngr::ins->listWave.front());
    EXPECT_EQ(TextOf("NextWaveRow0Count"), "Count : 12");  // DronB comes first in kind order
    EXPECT_EQ(TextOf("NextWaveRow1Count"), "Count : 4");
    EXPECT_EQ(TextOf("NextWaveRow1Hp"), "T.HP:344");

    // Both kinds still spawn.
    StepUntil([] { return CountOf(EnemyInfo::EnemyTypes::SUV) > 0; });
    EXPECT_EQ(CountOf(EnemyInfo::EnemyTypes::DronB), 1);
}

}  // namespace
