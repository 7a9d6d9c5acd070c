// The level editor driven only through presses and keys, as a designer uses it: a level built
// from a blank field is saved, loads in the game's loader and is won by the autoplay player;
// faults show their field path and block saving; undo and redo; test play and back.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "EngineFixture.h"
#include "TempFolder.h"
#include "battlefield/LevelDesigner.h"
#include "core/Level.h"
#include "enemies/WaveMngr.h"
#include "platform/Canvas.h"
#include "run/Autoplay.h"
#include "scenes/LevelEditor.h"
#include "scenes/Scenes.h"

namespace fs = std::filesystem;

namespace {

// Runs the editor in a temporary level folder named after the running test, so that tests don't
// share files. The static helpers reach the editor through LevelEditor::ins and LevelEditor::S(),
// so a test calls OpenEditor before it uses them.
class LevelEditorTest : public EngineFixture {
  protected:
    std::string dir;

    void SetUp() override {
        EngineFixture::SetUp();
        dir =
            TempFolder("editor_" +
                       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))
                .string();
    }
    // The engine is torn down first and the folder is deleted after it, so the scene is gone
    // before its files are.
    void TearDown() override {
        EngineFixture::TearDown();
        fs::remove_all(dir);
    }

    // Points the registered scenes and the editor at the same folder, so a saved level is found by
    // both. Number 0 starts from a blank field, 1 opens Level_001.json. The assertions here return
    // from this helper, not from the test that called it.
    void OpenEditor(int number = 0) {
        Scenes::RegisterAll(dir);
        LevelEditor::Open(number, dir);
        ASSERT_TRUE(SceneManager::LoadSceneNow("LevelEditor"));
        Step();
        ASSERT_NE(LevelEditor::ins, nullptr);
    }
    static LevelEditor& E() { return *LevelEditor::ins; }
    // This is the live document, which changes with each edit. Tests that compare two states keep
    // the ToText() string of the earlier one.
    static const EditorLevel& Doc() { return LevelEditor::S().level; }

    // The screen point of parcel (x, y) on the editor's field, or of a point in parcel units.
    static Vector2 OnField(float x, float y) {
        // The field is 16 parcels wide and 10 high, and the half added puts whole numbers on
        // parcel centres. So x = 2 lands 2.5/16 of the width in, x = -0.5 exactly on the left edge
        // and x = 15.5 on the right edge.
        const Rect r = E().rtField->ScreenRect();
        return {r.x + (x + 0.5f) * r.width / 16.0f, r.y + (y + 0.5f) * r.height / 10.0f};
    }
    static void PressCell(float x, float y) { Click(OnField(x, y)); }
    static void Tap(const std::string& button, int times = 1) {
        for (int i = 0; i < times; ++i) ASSERT_TRUE(TapButton(button)) << button;
    }
    // The key is injected first and the frame run after it, so its effect can be checked as soon
    // as this returns.
    static void Key(KeyCode k) {
        Input::InjectKey(k);
        Step();
    }
    static std::string Status() {
        return GameObject::Find("EditorStatus")->GetComponent<Text>()->text;
    }

    // Blocked parcels, a ground way with one turn, an air lane, two waves; more coins.
    void BuildSmallLevel() {
        Tap("BtnEdBlock");
        // A drag paints every parcel it crosses.
        Press(OnField(2, 8));
        // The drag covers (2, 8), (3, 8) and (4, 8). The release on the last parcel ends the
        // stroke, which the undo history counts as one edit.
        Press(OnField(3, 8));
        Press(OnField(4, 8));
        Release(OnField(4, 8));
        Tap("BtnEdNewGround");
        // The presses give corner points, and the road fills in the parcels between them: (5, 6)
        // and (9, 4) become road without being pressed.
        for (auto [x, y] : {std::pair{0, 6}, {9, 6}, {9, 3}, {15, 3}}) PressCell(x, y);
        Tap("BtnEdNewAir");
        // Air points may lie off the parcel centres. This lane runs from the left edge of the
        // field to the right edge, and the fractions must survive saving.
        PressCell(-0.5f, 8.5f);
        PressCell(15.5f, 7.0f);
        // A new wave goes on the way selected at that moment, so the ground way is chosen before
        // the first wave and the air lane before the second. The selection left at the end, second
        // wave and air lane, is what later tests act on.
        Tap("BtnEdWayMinus");  // back to the ground way
        Tap("BtnEdAddWave");
        Tap("BtnEdCountPlus", 2);  // 7 buggies
        Tap("BtnEdWayPlus");       // the air lane
        Tap("BtnEdAddWave");
        Tap("BtnEdKindPlus");  // DronB
        Tap("BtnEdCoinPlus", 14);
    }
};

TEST_F(LevelEditorTest, LevelBuiltFromBlankSavesLoadsAndIsWonByTheAutoplayPlayer) {
    OpenEditor();
    EXPECT_EQ(E().FileName(), "Level_001.json");
    BuildSmallLevel();
    EXPECT_EQ(Status(), "The level loads: ready to save");
    Key(KeyCode::F5);
    const fs::path file = fs::path(dir) / "Level_001.json";
    ASSERT_TRUE(fs::exists(file));

    std::string error;
    std::optional<LevelData> data = LoadLevelFile(file.string(), error);
    ASSERT_TRUE(data) << error;
    // The grid is indexed row first, so [8][3] is parcel (3, 8), the middle of the dragged stroke.
    EXPECT_EQ(data->grid[8][3], ParcelMngr::ParcelStates::Disable);
    EXPECT_EQ(data->grid[6][5], ParcelMngr::ParcelStates::Way);
    EXPECT_EQ(data->grid[4][9], ParcelMngr::ParcelStates::Way);
    EXPECT_EQ(data->grid[5][5], ParcelMngr::ParcelStates::Empty);
    // Nothing was painted here: the bottom row is already blocked on a blank field.
    EXPECT_EQ(data->grid[0][7], ParcelMngr::ParcelStates::Disable);
    ASSERT_EQ(data->ways.size(), 2u);
    EXPECT_EQ(data->ways[0].points, (std::vector<Vector2>{{0, 6}, {9, 6}, {9, 3}, {15, 3}}));
    EXPECT_EQ(data->ways[1].wayType, Way::WayTypes::WayAir);
    EXPECT_EQ(data->ways[1].points, (std::vector<Vector2>{{-0.5f, 8.5f}, {15.5f, 7}}));
    ASSERT_EQ(data->waves.size(), 2u);
    EXPECT_EQ(data->waves[0].listWaveWays[0].listWaveAtack[0].iCount, 7);
    // The second wave refers to way 1, the air lane, counted from 0 in the order the ways were
    // drawn.
    EXPECT_EQ(data->waveWayIndex[1][0], 1);
    EXPECT_EQ(data->waves[1].listWaveWays[0].listWaveAtack[0].enemyType,
              EnemyInfo::EnemyTypes::DronB);
    EXPECT_EQ(data->iLevelStartCoin, 200);
    // Pretty-printed as the shipped files: the grid top row first, one row per line.
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Row 8 is the stroke: two free parcels, three blocked, eleven free. The line breaks in the
    // pattern prove that the row has a line to itself.
    EXPECT_NE(text.find("\n    \"..###...........\",\n"), std::string::npos) << text;

    // The autoplay run is started with the test's own engine stopped, and that engine is brought
    // up again at the end for TearDown.
    StopEngine();
    RunOptions run;
    run.level = 1;
    run.seed = 3;
    run.dataDir = dir;
    std::ostringstream out;
    ASSERT_EQ(RunAutoplay(run, out), 0);
    // With exceptions turned off, unreadable output gives a discarded value, so the next check
    // fails and prints the text instead of throwing.
    nlohmann::json j = nlohmann::json::parse(out.str(), nullptr, false);
    ASSERT_TRUE(j.is_object()) << out.str();
    EXPECT_EQ(j["result"], "won") << out.str();
    EXPECT_EQ(j["waves"], 2);
    ASSERT_TRUE(Engine::Init(config));
}

TEST_F(LevelEditorTest, TouchesBuildTheSameLevelAsTheMouse) {
    OpenEditor();
    BuildSmallLevel();
    // A copy of the text, taken before the engine stops. Nothing was saved in this pass, so the
    // second one starts from the same empty folder.
    const std::string byMouse = Doc().ToText();
    StopEngine();
    // The mode is set before Init, which receives the config.
    config.touchMode = true;
    ASSERT_TRUE(Engine::Init(config));
    OpenEditor();
    BuildSmallLevel();
    EXPECT_EQ(Doc().ToText(), byMouse);
}

TEST_F(LevelEditorTest, FaultShowsItsFieldPathAndSavingWaitsUntilItIsMended) {
    OpenEditor();
    // Blank: no way yet.
    EXPECT_EQ(Status(), "Level_001.json: ways: must have at least 1 entry");
    Key(KeyCode::F5);
    EXPECT_FALSE(fs::exists(fs::path(dir) / "Level_001.json"));
    EXPECT_NE(Status().find("Not saved: Level_001.json: ways"), std::string::npos);

    BuildSmallLevel();
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        const char* fault;
    } cases[] = {
        {"an attack-less way", [] { Tap("BtnEdRemoveAttack"); },
         "waves[1].ways: the wave has no attack"},
        {"a one-point way", [] { Tap("BtnEdBackPoint"); }, "ways[1].points"},
        {"a wave on no way", [] { Tap("BtnEdRemoveWaveWay"); }, "waves[1].ways"},
    };
    // Each case breaks the level with one press, sees that F5 writes no file, and mends it with
    // one undo. The next case needs that undo, as it starts from the sound level again. Taking a
    // point from the air lane, for instance, leaves one of its two, hence the fault at
    // ways[1].points.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt();
        EXPECT_NE(Status().find(c.fault), std::string::npos) << Status();
        Key(KeyCode::F5);
        EXPECT_FALSE(fs::exists(fs::path(dir) / "Level_001.json"));
        Key(KeyCode::Z);
        EXPECT_EQ(E().Fault(), "");
    }
    // The same key now writes the file, so it was the fault that held saving back.
    Key(KeyCode::F5);
    EXPECT_TRUE(fs::exists(fs::path(dir) / "Level_001.json"));
}

TEST_F(LevelEditorTest, UndoAndRedoWalkEveryEditBackAndForth) {
    OpenEditor();
    const std::string blank = Doc().ToText();
    BuildSmallLevel();
    const std::string built = Doc().ToText();
    // Counted before the first undo, because undoing takes entries off this list.
    const size_t edits = LevelEditor::S().undo.size();
    EXPECT_GE(edits, 10u);
    for (size_t i = 0; i < edits; ++i) Key(KeyCode::Z);
    EXPECT_EQ(Doc().ToText(), blank);
    Key(KeyCode::Z);  // nothing left to undo
    EXPECT_EQ(Doc().ToText(), blank);
    for (size_t i = 0; i < edits; ++i) Tap("BtnEdRedo");
    EXPECT_EQ(Doc().ToText(), built);
    // A drag is one edit, even one that starts on a parcel that already has the paint.
    Tap("BtnEdBlock");
    // Parcel (0, 0) is blocked from the start, so the first press changes nothing and the stroke
    // takes effect from (0, 1) on.
    Press(OnField(0, 0));
    Press(OnField(0, 1));
    Press(OnField(0, 2));
    Release(OnField(0, 2));
    EXPECT_EQ(Doc().grid[2][0], ParcelMngr::ParcelStates::Disable);
    // One undo takes back the whole stroke, and the text is that of the built level again.
    Key(KeyCode::Z);
    EXPECT_EQ(Doc().grid[1][0], ParcelMngr::ParcelStates::Empty);
    EXPECT_EQ(Doc().ToText(), built);
    // A new edit after an undo drops what could be redone.
    Key(KeyCode::Z);
    Tap("BtnEdLifePlus");
    Key(KeyCode::Y);
    EXPECT_TRUE(LevelEditor::S().redo.empty());
}

TEST_F(LevelEditorTest, OpensALevelFileAndSavingAnotherNumberAsksBeforeReplacing) {
    fs::copy_file(fs::path(CORVANTA_SOURCE_DIR) / "data/levels/Level_001.json",
                  fs::path(dir) / "Level_001.json");
    fs::copy_file(fs::path(CORVANTA_SOURCE_DIR) / "data/levels/Level_002.json",
                  fs::path(dir) / "Level_002.json");
    OpenEditor(1);
    EXPECT_EQ(Doc().waves.size(), 8u);
    EXPECT_EQ(Status(), "The level loads: ready to save");
    // The same level written back loads the same.
    std::string error;
    auto before = LoadLevelFile(dir + "/Level_001.json", error);
    // One field is changed on purpose, so the grid, the points and the theme must come back as
    // they were.
    Tap("BtnEdLifePlus");
    Key(KeyCode::F5);
    auto after = LoadLevelFile(dir + "/Level_001.json", error);
    ASSERT_TRUE(after) << error;
    EXPECT_EQ(after->iLevelStartLife, before->iLevelStartLife + 1);
    EXPECT_EQ(after->grid, before->grid);
    EXPECT_EQ(after->ways[0].points, before->ways[0].points);
    EXPECT_EQ(after->theme, before->theme);
    // The land is the file's too.
    Tap("BtnEdThemePlus");
    Key(KeyCode::F5);
    EXPECT_EQ(LoadLevelFile(dir + "/Level_001.json", error)->theme, "desert");

    // Kept to show that the first F5 under the new number leaves the other file untouched.
    const std::string two = [&] {
        std::ifstream in(dir + "/Level_002.json");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    // This changes the number the level is saved under, not the level: the document is still the
    // edited first level.
    Tap("BtnEdNumberPlus");
    Key(KeyCode::F5);
    EXPECT_EQ(Status(), "Level_002.json exists: save again to replace it");
    std::ifstream in(dir + "/Level_002.json");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              two);
    // The second F5 in a row confirms the replacement, and Level_002.json then holds the first
    // level with its one extra life.
    Key(KeyCode::F5);
    auto replaced = LoadLevelFile(dir + "/Level_002.json", error);
    ASSERT_TRUE(replaced) << error;
    EXPECT_EQ(replaced->iLevelStartLife, before->iLevelStartLife + 1);
}

TEST_F(LevelEditorTest, TestPlayOpensTheLevelWithTheDesignerAndComesBack) {
    OpenEditor();
    BuildSmallLevel();
    Key(KeyCode::T);
    Step();
    ASSERT_NE(Level::ins, nullptr);
    ASSERT_NE(LevelDesigner::ins, nullptr);
    EXPECT_TRUE(Level::ins->bPaused);
    // F5 was not pressed in this test, so the two waves come from the document being edited.
    EXPECT_EQ(WaveMngr::ins->iWaveTotalCount, 2);
    Tap("BtnDesignEditor");
    Step();
    ASSERT_NE(LevelEditor::ins, nullptr);
    EXPECT_EQ(Doc().waves.size(), 2u);
    // The undo history outlives the change of scene, so editing goes on where it stopped.
    EXPECT_FALSE(LevelEditor::S().undo.empty());
    // Levels opened afterwards play without the designer.
    EXPECT_FALSE(Scenes::LevelDesignerOn());
}

TEST_F(LevelEditorTest, WaveGeneratorFillsWavesThatTheLoaderTakes) {
    OpenEditor();
    BuildSmallLevel();
    Tap("BtnEdGenWavesPlus", 2);
    Tap("BtnEdFill");
    EXPECT_EQ(Doc().waves.size(), 10u);
    EXPECT_EQ(E().Fault(), "");
    // Adds up what killing the generated enemies pays: an attack of 7 enemies at 10 coins each
    // would add 70.
    int coins = 0;
    for (const EditorWave& w : Doc().waves)
        for (const EditorWaveWay& ww : w.ways)
            for (const WaveAttack& a : ww.attacks) coins += a.iKillCoin * a.iCount;
    EXPECT_GT(coins, 500);
    // Then adjusted by hand.
    Tap("BtnEdCountPlus");
    EXPECT_EQ(E().Fault(), "");
    // The first undo takes back the count press, the second the whole fill as one edit, which
    // leaves the two waves built by hand.
    Key(KeyCode::Z);
    Key(KeyCode::Z);
    EXPECT_EQ(Doc().waves.size(), 2u);
}

}  // namespace
