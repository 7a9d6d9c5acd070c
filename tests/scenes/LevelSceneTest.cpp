/*
 * Loads level scenes through the scene manager and checks what stands in them against the level
 * data read separately from the same file. Scenes are registered for a folder, one is loaded, and
 * a frame is run before its objects are looked up by name, tag or static instance. A broken or
 * absent file must lead to an error text instead of a level. The last part turns rendering on and
 * compares the picture saved by the S key with the frame drawn in that same step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "battlefield/Parcel.h"
#include "battlefield/ParcelMngr.h"
#include "battlefield/ParcelRow.h"
#include "battlefield/Way.h"
#include "core/CamUI.h"
#include "core/Level.h"
#include "core/Pooler.h"
#include "leveldata/LevelFile.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Debug.h"
#include "platform/PlayerPrefs.h"
#include "platform/Screen.h"
#include "platform/ScreenCapture.h"
#include "platform/Sprite.h"
#include "scenes/LevelFixture.h"
#include "scenes/LevelScene.h"

namespace {

using LevelSceneTest = LevelFixture;

TEST_F(LevelSceneTest, FirstLevelBuildsItsGridWaysPanelsAndPools) {
    StartScene("Level_001");
    CloseHelpIfOpen();  // the wave waits while the first level's help is open
    ASSERT_NE(Level::ins, nullptr);
    EXPECT_TRUE(Scenes::LastLoadError().empty());
    EXPECT_EQ(Level::ins->levelState, Level::LevelStates::Game);

    std::string error;
    // A second, independent reading of the file gives the expected states, points and number of
    // ways.
    auto data = LoadLevelFile(ShippedLevels() + "/Level_001.json", error);
    ASSERT_TRUE(data) << error;
    ParcelMngr* grid = ParcelMngr::ins;
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->listParcelRow.size(), 10u);
    int parcels = 0;
    for (int y = 0; y < 10; ++y) {
        ASSERT_EQ(grid->listParcelRow[static_cast<size_t>(y)]->listParcel.size(), 16u);
        for (int x = 0; x < 16; ++x) {
            ++parcels;
            EXPECT_EQ(grid->GetParcel(x, y)->state,
                      data->grid[static_cast<size_t>(y)][static_cast<size_t>(x)]);
            // Each parcel stands at its own centre, behind what moves over it.
            Vector3 p = grid->GetParcel(x, y)->transform->position();
            // Parcels are one unit wide and the field is centred on the origin: column 0 stands at
            // -7.5 and column 15 at 7.5, row 0 at -4.5 and row 9 at 4.5.
            EXPECT_FLOAT_EQ(p.x, x - 7.5f);
            EXPECT_FLOAT_EQ(p.y, y - 4.5f);
            EXPECT_GT(p.z, 0.5f);
        }
    }
    EXPECT_EQ(parcels, 160);

    std::vector<GameObject*> ways = GameObject::FindGameObjectsWithTag("Way");
    ASSERT_EQ(ways.size(), 1u);
    Way* way = ways[0]->GetComponent<Way>();
    ASSERT_EQ(way->listPoints.size(), data->ways[0].points.size());
    EXPECT_FLOAT_EQ(way->listPoints[0]->transform->position().x, -7.5f);  // parcel (0, 7)
    // Row 7 less 4.5 gives 2.5, the same shift as for the parcels.
    EXPECT_FLOAT_EQ(way->listPoints[0]->transform->position().y, 2.5f);
    EXPECT_FLOAT_EQ(way->fWayMult, 1.2f);  // 36 units long

    for (Pooler* p : {Level::ins->poolerEnemy, Level::ins->poolerWayArrow,
                      Level::ins->poolerBulletIce, Level::ins->poolerRocket,
                      Level::ins->poolerPlasma, Level::ins->poolerFlame, Level::ins->poolerAcid}) {
        ASSERT_NE(p, nullptr);
        // A pool holds its full count of objects from the start, and those not in use are
        // inactive.
        EXPECT_EQ(p->list.size(), static_cast<size_t>(p->iPoolCount)) << p->gameObject->name;
        // The first wave is announced in the first frame: one arrow runs along each way.
        size_t active = 0;
        for (GameObject* m : p->list) active += m->activeSelf() ? 1 : 0;
        // With one way in this level, one arrow is active, and the enemy, bullet and other effect
        // pools are still at rest.
        EXPECT_EQ(active, p == Level::ins->poolerWayArrow ? ways.size() : 0u)
            << p->gameObject->name;
    }

    for (const char* shown : {"MenuGame", "BtnPause", "BtnPlay", "BtnPlayForward", "BtnMenu",
                              "CoinIcon", "ExpIcon", "LifeIcon", "WaveNo", "WaveSec", "MenuBottom"})
        EXPECT_TRUE(Shown(shown)) << shown;
    for (const char* hidden : {"MenuPaused", "MenuFailed", "MenuUpgrade", "MenuBg", "MenuLoading"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    EXPECT_EQ(Level::ins->txLife->text, "10");
}

TEST_F(LevelSceneTest, PlayScreenHoldsOnToTheScreenCornersAtEverySize) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // Each size needs a fresh start: the registered scenes are dropped, the new size goes into
        // the config, and Restart comes after that so the engine runs with it.
        SceneManager::ClearRegistry();
        config.width = w;
        config.height = h;
        Restart();
        StartScene("Level_001");
        auto* game = static_cast<RectTransform*>(GameObject::Find("MenuGame")->transform);
        // The canvas stays 720 units high and its width follows the shape of the screen: 1280x720
        // gives 1280 units, 2400x1080 gives 2400 * 720 / 1080 = 1600.
        EXPECT_FLOAT_EQ(game->sizeDelta.x, w * 720.0f / h);
        EXPECT_FLOAT_EQ(game->sizeDelta.y, 720.0f);
        auto* menu = static_cast<RectTransform*>(GameObject::Find("BtnMenu")->transform);
        // Anchor (1, 1) is the top right corner and (0, 1) the top left, so both groups keep to
        // their corners when the width changes.
        EXPECT_EQ(menu->anchor, (Vector2{1, 1}));
        auto* counters = static_cast<RectTransform*>(GameObject::Find("Counters")->transform);
        EXPECT_EQ(counters->anchor, (Vector2{0, 1}));
    }
}

TEST_F(LevelSceneTest, EveryShippedLevelBuildsAScene) {
    Scenes::RegisterAll(ShippedLevels());
    for (int n = 1; n <= 5; ++n) {
        ASSERT_TRUE(SceneManager::LoadSceneNow(Scenes::LevelSceneName(n)));
        Step();
        EXPECT_NE(Level::ins, nullptr) << n;
        EXPECT_TRUE(Scenes::LastLoadError().empty()) << Scenes::LastLoadError();
    }
    // Asks only whether the name is known. Registering a scene does not need its file, as the
    // broken-level test shows with Level_002.
    EXPECT_TRUE(SceneManager::IsRegistered("Level_100"));
    EXPECT_TRUE(SceneManager::IsRegistered("MainMenu"));
}

TEST_F(LevelSceneTest, ABrokenLevelShowsWhyAndLeadsBackToTheMenu) {
    auto dir = TempFolder("broken_levels");
    std::ifstream in(ShippedLevels() + "/Level_001.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string broken = text;
    // The text replaced is 11 characters long, quotes included. The search stops at the first
    // match, which is why the error path names the first attack of the first wave.
    broken.replace(broken.find("\"iCount\": 5"), 11, "\"iCount\": 0");
    std::ofstream(dir / "Level_001.json") << broken;

    // Capturing begins before the load, since the message is logged while the scene is being
    // built.
    Debug::StartCapture();
    StartScene("Level_001", dir.string());
    std::vector<std::string> log = Debug::StopCapture();
    const std::string expected = "Level_001.json: waves[0].ways[0].attacks[0].iCount: must be >= 1";
    EXPECT_EQ(Scenes::LastLoadError(), expected);
    // The fault is logged exactly once, and the same text appears in LastLoadError and on screen.
    EXPECT_EQ(std::count(log.begin(), log.end(), expected), 1);
    // No level object is left behind for other code to find.
    EXPECT_EQ(Level::ins, nullptr);
    GameObject* msg = GameObject::Find("ErrorText");
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->GetComponent<Text>()->text, expected);

    ASSERT_TRUE(Click("BtnMainMenu"));
    Step();
    EXPECT_TRUE(Shown("BtnPlay"));  // the main menu
    // A missing file is a broken level too.
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level_002"));
    // rfind from position 0 is a test for the beginning of the text, so whatever follows the fixed
    // part of the message may vary.
    EXPECT_EQ(Scenes::LastLoadError().rfind("Level_002.json: cannot open the file", 0), 0u);
    std::filesystem::remove_all(dir);
}

// The four flags are bits of one number: the first adds 1, the second and fourth together 10, and
// the third the remaining 4, so four neighbours give 15.
TEST(LevelTiles, RoadNeighbourMask) {
    EXPECT_EQ(NeighbourMask(false, false, false, false), 0);
    EXPECT_EQ(NeighbourMask(true, false, false, false), 1);
    EXPECT_EQ(NeighbourMask(false, true, false, true), 10);
    EXPECT_EQ(NeighbourMask(true, true, true, true), 15);
}

}  // namespace

namespace {

// The S key in the menu and in a level saves the frame on screen as s_<n>.png in the save
// folder, n counting on from the stored number.
class ScreenshotKeyTest : public LevelFixture {
  protected:
    // Set while the fixture is constructed, so the path is ready when Configure passes it on as
    // the save folder.
    std::filesystem::path dir = TempFolder("s_key");
    // Rendering has to be on for there to be a frame to save, and the small size is checked again
    // in the picture.
    void Configure(EngineConfig& c) override {
        c.render = true;
        c.width = 640;
        c.height = 360;
        c.saveDir = dir.string();
    }
};

TEST_F(ScreenshotKeyTest, TheSKeySavesTheFrameOnScreenInEachScene) {
    Sprites::LoadFolder(std::string(CORVANTA_SOURCE_DIR) + "/assets/sprites");
    StartScene("MainMenu");
    // Starting from 7 shows that numbering goes on from the stored value: the menu gives s_7.png
    // and the level s_8.png.
    PlayerPrefs::SetInt("iScrShotNo", 7);
    int32_t n = 7;
    for (const char* scene : {"MainMenu", "Level_001"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
        Step(5);
        ASSERT_NE(CamUI::ins, nullptr);
        EXPECT_EQ(CamUI::ins->cam, Camera::main);
        const std::string name = "s_" + std::to_string(n) + ".png";
        EXPECT_FALSE(std::filesystem::exists(dir / name));
        Input::InjectKey(KeyCode::S);
        Step();
        // Must come before the next Step, while the last frame is still the one the key was
        // pressed in.
        ASSERT_TRUE(ScreenCapture::SaveLastFrame((dir / "frame.png").string()));
        EXPECT_EQ(PlayerPrefs::GetInt("iScrShotNo", 0), n + 1);

        int w = 0, h = 0, fw = 0, fh = 0;
        std::vector<uint32_t> shot, frame;
        ASSERT_TRUE(ScreenCapture::ReadPng((dir / name).string(), w, h, shot)) << name;
        ASSERT_TRUE(ScreenCapture::ReadPng((dir / "frame.png").string(), fw, fh, frame));
        EXPECT_EQ(w, 640);
        EXPECT_EQ(h, 360);
        EXPECT_TRUE(shot == frame) << "the picture is the frame on screen";
        // Two blank pictures would also be equal, so the number of different colours shows that a
        // scene was drawn.
        std::set<uint32_t> colours(shot.begin(), shot.end());
        EXPECT_GT(colours.size(), 50u) << "a drawn scene, not a blank";
        // A further frame without a new key must leave the stored number as it is.
        Step();
        EXPECT_EQ(PlayerPrefs::GetInt("iScrShotNo", 0), n + 1) << "one key, one picture";
        ++n;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
