// The level designer in a level scene: the level waits for it, a snapshot of a running level
// comes back in a fresh copy of the level (waves, turrets, coins, experience), snapshot data
// that cannot stand in the level is skipped, and the end of the last wave shows no result.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "battlefield/LevelDesigner.h"
#include "core/GameEnd.h"
#include "enemies/WaveMngr.h"
#include "input/InputFixture.h"
#include "platform/Debug.h"
#include "platform/PlayerPrefs.h"
#include "run/HeadlessRun.h"

namespace {

// Tests drive the designer through its keys and on-screen buttons, and read its work in two
// places: the live level, and the PlayerPrefs entries under "design_". Those entries outlast a
// scene, so a test can save, call OpenForDesign again for a fresh level and load there.
// WriteSnapshot fills the same entries by hand, which lets a test start from data that play could
// not produce.
class LevelDesignerTest : public InputFixture {
  protected:
    // Level N of `dataDir` with the designer in it, after its first frame.
    static void OpenForDesign(const std::string& scene = "Level_001",
                              const std::string& dataDir = std::string(CORVANTA_SOURCE_DIR) +
                                                           "/data/levels") {
        // The scene name must be six characters followed by the number: "Level_002" cut at 6 gives
        // "002", which becomes level 2.
        Scenes::RegisterAll(dataDir);
        Scenes::SetLevelDesigner(true);
        // The profile says which level this is, as the menu would have set it.
        ChooseLevelInProfile(std::stoi(scene.substr(6)), US::LevelDifficulties::Casual,
                             US::GameTypes::Normal);
        // ASSERT_ macros return from the enclosing function, so this helper has to be void; tests
        // reach the designer through D() instead of a return value.
        ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
        Step();
        ASSERT_NE(LevelDesigner::ins, nullptr);
    }
    // D and WM look the instance up on each call, so they follow a reopened scene. Both
    // dereference it, so OpenForDesign has to run first.
    static LevelDesigner& D() { return *LevelDesigner::ins; }
    static WaveMngr& WM() { return *WaveMngr::ins; }
    // The default -99 marks an absent key. No test expects that value, so a key that was not
    // written fails even where 0 is expected.
    static int Key(const std::string& k) { return PlayerPrefs::GetInt("design_" + k, -99); }
    static void SetKey(const std::string& k, int v) { PlayerPrefs::SetInt("design_" + k, v); }
    // Writes a snapshot as an earlier session would have left it.
    struct Tur {
        // Plain ints rather than enums, so that a kind of 7 or a row of -1 can be written.
        // Initialisers depend on this field order.
        int kind, level, priority, x, y;
    };
    // Turrets are numbered from 0, each announced by an iTurretCheck_ entry of 1. Two turrets give
    // checks 0 and 1 set to 1 and check 2 set to 0. Entries with higher numbers from an earlier
    // snapshot are left as they were.
    static void WriteSnapshot(int wave, int coin, int exp, const std::vector<Tur>& turrets) {
        SetKey("wave_no", wave);
        SetKey("iCoin", coin);
        SetKey("iExp", exp);
        for (size_t n = 0; n < turrets.size(); ++n) {
            const std::string t = "tur_" + std::to_string(n);
            SetKey("iTurretCheck_" + std::to_string(n), 1);
            SetKey(t + "iLevel", turrets[n].level);
            SetKey(t + "shootPriority", turrets[n].priority);
            SetKey(t + "turretType", turrets[n].kind);
            SetKey(t + "parcel_x", turrets[n].x);
            SetKey(t + "parcel_y", turrets[n].y);
        }
        // The 0 ends the list. With no turrets it lands on iTurretCheck_0.
        SetKey("iTurretCheck_" + std::to_string(turrets.size()), 0);
    }
    // Returns the number of frames taken, counted from 1, or -1 when max runs out, so callers test
    // for a result above 0. A frame runs before the first check, so a condition that already holds
    // still costs one Step.
    static int StepUntil(const std::function<bool()>& done, int max) {
        for (int i = 1; i <= max; ++i) {
            Step();
            if (done()) return i;
        }
        return -1;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& part) {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(LevelDesignerTest, LevelWaitsPausedUntilStartedByKeyOrButton) {
    // The first level opens its help by itself (which pauses too); the second does not.
    struct Case {
        const char* name;
        const char* scene;
        std::function<void()> start;
    } cases[] = {
        {"Enter, first level", "Level_001",
         [] {
             Input::InjectKey(KeyCode::Return);
             Step();
         }},
        {"button, second level", "Level_002", [] { ASSERT_TRUE(TapButton("BtnDesignStart")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenForDesign(c.scene);
        // The help would start the level when closed; it stays away.
        EXPECT_LT(HelpMngr::ins->iCurScr, 0);
        // 1800 frames is three times the 600 allowed below for the first enemy of a started level,
        // so an empty field here means the level is held, not that the wave is slow.
        Step(60 * 30);
        EXPECT_TRUE(L().bPaused);
        EXPECT_EQ(L().levelState, Level::LevelStates::Game);
        EXPECT_TRUE(L().listEnemyInGame.empty());
        EXPECT_EQ(WM().iWaveNo, 1);
        EXPECT_EQ(L().iLifeRem, L().iLife);
        c.start();
        EXPECT_FALSE(L().bPaused);
        GameObject* confirm = GameObject::Find("DesignerConfirm");
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->GetComponent<Text>()->text, "Started");
        EXPECT_GT(StepUntil([] { return !L().listEnemyInGame.empty(); }, 60 * 10), 0);
        // The line goes after two seconds.
        Step(125);
        EXPECT_EQ(GameObject::Find("DesignerConfirm"), nullptr);
    }
}

TEST_F(LevelDesignerTest, SnapshotOfWaveThreeComesBackWithWaveFourNextTurretsAndCoins) {
    OpenForDesign();
    // Adding the difference brings the target to exactly 400 whatever the level starts with.
    L().AddCoin(400 - L().iCoinTarget);
    Settle();
    // The buying order differs from the saved order checked below, so those checks tell grid order
    // from purchase order.
    BuyFromMenu(6, 5, "Gun");
    BuyFromMenu(12, 5, "Slow");
    BuyFromMenu(4, 3, "Rocket");
    TapParcel(6, 5);
    Settle();
    ASSERT_TRUE(Tap("BtnHvUpdUpgrade"));
    Settle();
    TapParcel(12, 5);
    Settle();
    ASSERT_TRUE(Tap("BtnHvUpdSettings"));
    Settle(40);
    ASSERT_TRUE(Tap("BtnTurSet4"));  // Strongest
    Settle();
    ASSERT_EQ(L().listTurretInGame.size(), 3u);

    Input::InjectKey(KeyCode::Return);
    Step();
    // An enemy on the field is required as well as the number 3, so the save happens while wave 3
    // is under way.
    ASSERT_GT(StepUntil([] { return WM().iWaveNo == 3 && !L().listEnemyInGame.empty(); }, 60 * 300),
              0);
    ASSERT_EQ(L().levelState, Level::LevelStates::Game);
    // Kept in locals because L() is a different level after the reopen, and the restored values
    // are compared with these.
    const int coin = L().iCoin, exp = L().iExp;
    ASSERT_GT(exp, 0);
    Debug::StartCapture();
    Input::InjectKey(KeyCode::F5);
    Step();
    std::vector<std::string> saveLog = Debug::StopCapture();
    EXPECT_EQ(Key("wave_no"), 3);
    EXPECT_EQ(Key("iCoin"), coin);
    EXPECT_EQ(Key("iExp"), exp);
    EXPECT_EQ(Key("iTurretCheck_3"), 0);
    // Rows bottom first, parcels left to right: (4, 3), then (6, 5), then (12, 5).
    EXPECT_EQ(Key("tur_0turretType"), static_cast<int>(Turret::TurretTypes::Rocket));
    EXPECT_EQ(Key("tur_0parcel_x"), 4);
    EXPECT_EQ(Key("tur_0parcel_y"), 3);
    // Levels count from 0, so the Gun upgraded once is stored as 1.
    EXPECT_EQ(Key("tur_1iLevel"), 1);
    EXPECT_EQ(Key("tur_2shootPriority"), static_cast<int>(Turret::ShootPriority::Strongest));
    EXPECT_TRUE(Has(saveLog, "load 2"));

    // A fresh copy of the level, then F9.
    OpenForDesign();
    // Read before F9, since loading shortens listWave.
    const size_t total = WM().listWave.size();
    Debug::StartCapture();
    Input::InjectKey(KeyCode::F9);
    Step();
    std::vector<std::string> loadLog = Debug::StopCapture();
    EXPECT_EQ(WM().iWaveNo, 4);
    // The wave being played at the save counts as done: waves 1 to 3 leave the list and 4 comes
    // next, while the text still shows the full total.
    EXPECT_EQ(WM().listWave.size(), total - 3);
    EXPECT_EQ(L().txWaveNo->text, "Wave 4 of " + std::to_string(total));
    // At once, with nothing counting.
    EXPECT_EQ(L().iCoin, coin);
    EXPECT_EQ(L().iCoinTarget, coin);
    EXPECT_EQ(L().iExp, exp);
    EXPECT_EQ(L().iExpTarget, exp);
    EXPECT_EQ(L().txCoin->text, std::to_string(coin));
    // Turrets 0 to 2 are read, then check 3 holds 0 and ends the loading.
    EXPECT_TRUE(Has(loadLog, "load 3 check : 0"));
    ASSERT_EQ(L().listTurretInGame.size(), 3u);
    struct Want {
        int x, y;
        Turret::TurretTypes kind;
        int level;
        Turret::ShootPriority priority;
    } want[] = {{6, 5, Turret::TurretTypes::Gun, 1, Turret::ShootPriority::FirstContact},
                {12, 5, Turret::TurretTypes::Slow, 0, Turret::ShootPriority::Strongest},
                {4, 3, Turret::TurretTypes::Rocket, 0, Turret::ShootPriority::FirstContact}};
    for (const Want& w : want) {
        SCOPED_TRACE(Turret::ToString(w.kind));
        // Looked up by parcel, so the order in which turrets were restored does not matter.
        Turret* t = P(w.x, w.y)->turret;
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(P(w.x, w.y)->state, ParcelMngr::ParcelStates::Turret);
        EXPECT_EQ(t->turretType, w.kind);
        EXPECT_EQ(t->iLevel, w.level);
        EXPECT_EQ(t->shootPriority, w.priority);
        EXPECT_TRUE(t->bActive);
    }
    // The level still waits; started, wave 4 is the one that comes.
    EXPECT_TRUE(L().bPaused);
    Step(120);
    EXPECT_EQ(L().iCoin, coin);
    ASSERT_TRUE(TapButton("BtnDesignStart"));
    ASSERT_GT(StepUntil([] { return !L().listEnemyInGame.empty(); }, 60 * 20), 0);
    EXPECT_EQ(WM().iWaveNo, 4);
}

TEST_F(LevelDesignerTest, SavingWithoutTurretsWritesTheLevelValuesAndTheTerminatorOnly) {
    OpenForDesign();
    // Cleared once the scene is open, so the design_ entries found below come from this save
    // alone.
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(TapButton("BtnDesignSave"));
    EXPECT_EQ(Key("wave_no"), 1);
    EXPECT_EQ(Key("iCoin"), L().iCoin);
    EXPECT_EQ(Key("iExp"), 0);
    EXPECT_EQ(Key("iTurretCheck_0"), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("design_tur_0turretType"));
    EXPECT_EQ(GameObject::Find("DesignerConfirm")->GetComponent<Text>()->text,
              "Saved: wave 1, " + std::to_string(L().iCoin) + " coins, 0 turrets");

    // Saved during wave 1, the snapshot comes back with wave 2 next.
    OpenForDesign();
    const size_t total = WM().listWave.size();
    ASSERT_TRUE(TapButton("BtnDesignLoad"));
    EXPECT_TRUE(L().listTurretInGame.empty());
    // The level was never started, yet the save records wave 1, so loading drops that wave.
    EXPECT_EQ(WM().listWave.size(), total - 1);
    EXPECT_EQ(WM().iWaveNo, 2);
}

TEST_F(LevelDesignerTest, TwoTurretsOverAnEarlierFiveLeaveTheOldKeysAndLoadReadsTwo) {
    OpenForDesign();
    WriteSnapshot(
        2, 50, 7,
        {{0, 0, 0, 6, 5}, {1, 0, 0, 12, 5}, {2, 0, 0, 4, 3}, {3, 0, 0, 0, 8}, {4, 0, 0, 1, 8}});
    ASSERT_TRUE(TapButton("BtnDesignLoad"));
    ASSERT_EQ(L().listTurretInGame.size(), 5u);
    // Sell three of them as a player does.
    for (auto [x, y] : {std::pair{4, 3}, std::pair{0, 8}, std::pair{1, 8}}) {
        TapParcel(x, y);
        Settle();
        ASSERT_TRUE(Tap("BtnHvUpdDestroy")) << x << "," << y;
        Settle();
    }
    ASSERT_EQ(L().listTurretInGame.size(), 2u);
    ASSERT_TRUE(TapButton("BtnDesignSave"));
    EXPECT_EQ(Key("iTurretCheck_2"), 0);
    // Saving two turrets writes numbers 0 and 1 and the 0 at check 2. Check 3 and turret 4 still
    // hold what the snapshot of five put there.
    EXPECT_EQ(Key("iTurretCheck_3"), 1);
    EXPECT_EQ(Key("tur_4turretType"), 4);

    OpenForDesign();
    ASSERT_TRUE(TapButton("BtnDesignLoad"));
    EXPECT_EQ(L().listTurretInGame.size(), 2u);
    EXPECT_NE(P(6, 5)->turret, nullptr);
    EXPECT_NE(P(12, 5)->turret, nullptr);
    // The leftover entry for turret 3 names this parcel, so a load that read past the 0 at check 2
    // would fill it again.
    EXPECT_EQ(P(0, 8)->turret, nullptr);
}

TEST_F(LevelDesignerTest, SnapshotDataThatCannotStandHereIsLoggedAndSkipped) {
    // Each snapshot holds one good turret at (6, 5) and one bad item; coins stay as saved.
    struct Case {
        const char* name;
        Tur bad;
        // 0 means the bad item is the turret. Any other value makes the wave number the bad item,
        // and -1 stands for the level's total, known only once the level is open.
        int wave;
        int wantWaveNo;  // 0: the level's total
        const char* log;
    } cases[] = {
        {"kind above Tesla", {7, 0, 0, 2, 6}, 0, 1, "has no kind 7"},
        {"kind None", {-1, 0, 0, 2, 6}, 0, 1, "has no kind -1"},
        {"level 3", {0, 3, 0, 2, 6}, 0, 1, "has level 3"},
        {"priority 6", {0, 0, 6, 2, 6}, 0, 1, "priority 6"},
        {"column 16", {0, 0, 0, 16, 6}, 0, 1, "outside the grid"},
        {"row -1", {0, 0, 0, 2, -1}, 0, 1, "outside the grid"},
        {"on the road", {0, 0, 0, 0, 7}, 0, 1, "not empty"},
        {"on a blocked parcel", {0, 0, 0, 8, 9}, 0, 1, "not empty"},
        {"on the first turret", {3, 0, 0, 6, 5}, 0, 1, "not empty"},
        {"more waves than the level", {0, 0, 0, 2, 6}, 99, 1, "waves kept"},
        {"negative wave", {0, 0, 0, 2, 6}, -2, 1, "waves kept"},
        {"the last wave", {0, 0, 0, 2, 6}, -1, 0, "past the"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenForDesign();
        const int total = static_cast<int>(WM().listWave.size());
        const int wave = c.wave == -1 ? total : c.wave;
        WriteSnapshot(wave, 123, 9, {{0, 1, 0, 6, 5}, c.bad});
        Debug::StartCapture();
        ASSERT_TRUE(TapButton("BtnDesignLoad"));
        std::vector<std::string> log = Debug::StopCapture();
        EXPECT_TRUE(Has(log, c.log));
        // With a bad wave number the second turret is a good one at (2, 6), so both stand.
        const bool badTurret = c.wave == 0;
        EXPECT_EQ(L().listTurretInGame.size(), badTurret ? 1u : 2u);
        ASSERT_NE(P(6, 5)->turret, nullptr);
        EXPECT_EQ(P(6, 5)->turret->turretType, Turret::TurretTypes::Gun);
        EXPECT_EQ(L().iCoin, 123);
        EXPECT_EQ(L().iCoinTarget, 123);
        // A snapshot from the last wave has no next wave, so the number stays at the total instead
        // of total + 1. In the other cases no wave is dropped and it stays 1.
        const int wantNo = c.wantWaveNo == 0 ? total : c.wantWaveNo;
        EXPECT_EQ(WM().iWaveNo, wantNo);
        EXPECT_EQ(L().txWaveNo->text,
                  "Wave " + std::to_string(wantNo) + " of " + std::to_string(total));
        // The level runs on from there without a fault.
        ASSERT_TRUE(TapButton("BtnDesignStart"));
        Step(60);
        EXPECT_LE(WM().iWaveNo, total);
    }
}

TEST_F(LevelDesignerTest, LastWaveOverShowsNoResultWhileTheDesignerIsPresent) {
    const std::string dir = ::testing::TempDir() + "/designer_end_" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir);
    std::ifstream in(std::string(CORVANTA_SOURCE_DIR) + "/data/levels/Level_001.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // One quick wave of one buggy on the shipped field.
    const size_t at = text.find("\"waves\"");
    const size_t end = text.find("\"iLevelStartCoin\"");
    ASSERT_NE(at, std::string::npos);
    // Everything from "waves" up to "iLevelStartCoin" is replaced, which relies on that order of
    // keys in the shipped file.
    text = text.substr(0, at) +
           "\"waves\": [{\"fWaitTime\": 6, \"ways\": [{\"way\": 0, \"attacks\": [{\"enemyType\": "
           "\"BuggyA\", \"iCount\": 1, \"fHealth\": 5, \"fSpeed\": 6, \"fDistanceToNext\": 1, "
           "\"iKillCoin\": 1, \"iKillExp\": 1}]}]}],\n  " +
           text.substr(end);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // level reads it.
    std::ofstream(dir + "/Level_001.json") << text;

    OpenForDesign("Level_001", dir);
    ASSERT_TRUE(TapButton("BtnDesignStart"));
    ASSERT_GT(
        StepUntil([] { return WM().waveMngrState == WaveMngr::WaveMngrStates::GameEnd; }, 60 * 60),
        0);
    Step(120);
    EXPECT_EQ(L().levelState, Level::LevelStates::Game);
    // No turret was built, so the buggy gets through and costs one life.
    EXPECT_EQ(L().iLifeRem, L().iLife - 1);
    // Holds both when there is no result screen at all and when one exists but is hidden.
    EXPECT_FALSE(L().gameEndScr && L().gameEndScr->gameObject->activeInHierarchy());
    std::filesystem::remove_all(dir);
}

TEST_F(LevelDesignerTest, OperationsDoNothingWithoutALevel) {
    LoadScene("Bare", [] { GameObject::Create("LevelDesigner")->AddComponent<LevelDesigner>(); });
    Step();
    ASSERT_NE(LevelDesigner::ins, nullptr);
    EXPECT_EQ(D().sKey, "design_");
    D().SaveState();
    EXPECT_FALSE(PlayerPrefs::HasKey("design_wave_no"));
    // Announces a turret, so LoadState has something to read while there is no level to place it
    // in.
    SetKey("iTurretCheck_0", 1);
    D().LoadState();
    D().StartGame();
    EXPECT_EQ(Level::ins, nullptr);
}

}  // namespace
