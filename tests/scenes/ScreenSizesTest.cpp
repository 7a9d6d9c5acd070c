// Every page a player meets, at landscape screens from 4:3 to 21:9 and from 800x600 to
// 3200x1440, checked from what the canvases show: buttons on screen and apart, texts inside
// their panels and apart (LayoutCheck); on the 2400x1080 phone also every button's hit area
// a finger wide. Then the same after the window is resized mid-level with a hover menu, the
// priority panel and the pause menu open.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "LayoutCheck.h"
#include "battlefield/Parcel.h"
#include "battlefield/ParcelMngr.h"
#include "battlefield/Way.h"
#include "core/AidSettings.h"
#include "core/Level.h"
#include "core/ScrMngr.h"
#include "core/US.h"
#include "enemies/EnemyInfo.h"
#include "enemies/LeakReport.h"
#include "input/HoverMenuMngr.h"
#include "input/InputMngr.h"
#include "menus/BtnLevel.h"
#include "menus/MainMenuController.h"
#include "menus/MenuLevel.h"
#include "platform/Camera.h"
#include "platform/DesktopRewardedVideo.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/Screen.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiDump.h"
#include "scenes/Scenes.h"
#include "scenes/ServicesScene.h"
#include "turrets/TurUpgMngr.h"
#include "turrets/Turret.h"

namespace {

struct Size {
    int width;
    int height;
    int textSize = 100;  // the player's text size, percent
};

std::string SizeName(const ::testing::TestParamInfo<Size>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
           (info.param.textSize != 100 ? "_text" + std::to_string(info.param.textSize) : "");
}

class ScreenSizesTest : public ::testing::TestWithParam<Size> {
  protected:
    void SetUp() override { Open(GetParam().width, GetParam().height); }
    void TearDown() override {
        StopEngine();
        DesktopRewardedVideo::fDefaultLoadSeconds = 1.0f;
        DesktopRewardedVideo::fDefaultVideoSeconds = 5.0f;
    }

    // The engine drawing off screen (so texts are measured as drawn) with the shipped art, and
    // the row's text size stored as the settings page stores it.
    static void Open(int w, int h) {
        EngineConfig c = HeadlessConfig();
        c.render = true;
        c.width = w;
        c.height = h;
        ASSERT_TRUE(Engine::Init(c));
        PlayerPrefs::SetInt(AidSettings::kKeyTextSize, GetParam().textSize);
        AidSettings::Load();
        Sprites::LoadFolder(std::string(CORVANTA_SOURCE_DIR) + "/assets/sprites");
        Scenes::RegisterAll(std::string(CORVANTA_SOURCE_DIR) + "/data/levels");
    }

    static void Step(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::Step();
    }
    static void Tap(Vector2 at) {
        Input::InjectPointer(at, true);
        Step();
        Input::InjectPointer(at, false);
        Step();
    }
    static void TapNamed(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        Tap(ScreenCentre(go->transform));
    }
    static void TapParcel(int x, int y) {
        const Vector3 s = Camera::main->WorldToScreenPoint(ScrMngr::ins->ParcelToWorld(x, y));
        Tap({s.x, s.y});
    }

    // What the page shows now must pass every check.
    static void ExpectClean(const std::string& page) {
        const std::vector<std::string> p = LayoutCheck::Problems(UiDump::Collect());
        EXPECT_TRUE(p.empty()) << page << " at " << Screen::width << "x" << Screen::height << ":\n"
                               << LayoutCheck::Join(p);
        // A 6.5-inch 2400x1080 phone (about 405 dpi): 48 dp, what a finger needs, is about
        // 121 px there.
        if (Screen::width == 2400 && Screen::height == 1080) {
            const std::vector<std::string> small =
                LayoutCheck::SmallTargets(UiDump::Collect(), 121.0f);
            EXPECT_TRUE(small.empty()) << page << ":\n" << LayoutCheck::Join(small);
        }
    }

    // Enemies of several kinds got through on every way in the first waves, as the leak
    // report records them: its longest lines.
    static void RecordLeaks() {
        using Kind = EnemyInfo::EnemyTypes;
        LeakReport* r = LeakReport::ins;
        ASSERT_NE(r, nullptr);
        ASSERT_FALSE(r->listWay.empty());
        for (int32_t wave = 1; wave <= 2; ++wave)
            for (const Way* way : r->listWay)
                for (Kind k : {Kind::TankB, Kind::CombatVehicle, Kind::SmallPlaneA, Kind::SUV})
                    r->OnEnemyLeak(k, way, wave, 1);
    }

    // A profile some way in, so levels open without their first-level help.
    static void SeedProfile(int levelsWon) {
        ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
        Step();
        US* us = US::ins;
        for (int i = 0; i <= levelsWon; ++i) {
            LevelSaveObj lso = us->GetLevelSaveObj(i, US::LevelDifficulties::Casual);
            lso.bLocked = false;
            lso.iStarCount = i < levelsWon ? 1 + i % 3 : 0;
            us->SaveLevelSaveObj(&lso);
        }
        us->iLevel = levelsWon;
        us->iLevelUserMax = levelsWon;
        us->iExp = 12500;
        us->SaveSettings();
    }

    // Level 5 with coins to spend and a Gun on (9, 4), once the preview of the first wave
    // has slid away (a menu opened over it would stand on its texts).
    static void StartLevel(int number = 5) {
        SeedProfile(number - 1);
        ASSERT_TRUE(SceneManager::LoadSceneNow(Scenes::LevelSceneName(number)));
        Step(2);
        ASSERT_NE(Level::ins, nullptr);
        Level::ins->AddCoin(900);
        for (int i = 0; i < 1200 && GameObject::Find("NextWavePanel"); ++i) Step();
        ASSERT_EQ(GameObject::Find("NextWavePanel"), nullptr);
        HoverMenuMngr::ins->BuyNewTurret(Turret::TurretTypes::Gun, 9, 4);
        Step();
    }
};

// Waits (in real time: the desktop video counts its seconds on a clock of its own) until
// `done`, stepping frames.
bool StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 3000 && !done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Engine::Step();
    }
    return done();
}

TEST_P(ScreenSizesTest, MainMenuPages) {
    DesktopRewardedVideo::fDefaultLoadSeconds = 0.0f;
    DesktopRewardedVideo::fDefaultVideoSeconds = 0.3f;
    SeedProfile(6);
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    EnsureServices();
    Step(2);
    ExpectClean("welcome");
    TapNamed("BtnSettings");
    Step(30);
    ExpectClean("settings");
    TapNamed("BtnSettingsClose");
    Step(30);
    TapNamed("BtnPlay");
    Step(30);
    ExpectClean("level selection");
    Tap(ScreenCentre(MenuLevel::ins->listButtons[2]->transform));
    Step(30);
    ExpectClean("game type");
    TapNamed("BtnNormal");
    Step(30);
    ExpectClean("upgrade screen");

    // The video offered on the upgrade screen, then the panel that hands out its reward.
    ASSERT_TRUE(StepUntil([] {
        const GameObject* b = GameObject::Find("BtnVideoAds");
        return b && b->activeInHierarchy();
    }));
    TapNamed("BtnVideoAds");
    ASSERT_NE(GameObject::Find("RewardedVideoOverlay"), nullptr);
    ExpectClean("video overlay");
    ASSERT_TRUE(StepUntil([] {
        const GameObject* p = GameObject::Find("VideoFinished");
        return !GameObject::Find("RewardedVideoOverlay") && p && p->activeInHierarchy();
    }));
    Step(40);
    ExpectClean("video reward");
    TapNamed("BtnVideoFinishedClose");
    Step(40);

    // The loading page once it has slid in, before the level replaces it (the upgrade
    // screen, gone off the left edge by then, is left out).
    TapNamed("BtnPlay");
    auto centred = [] {
        const GameObject* go = GameObject::Find("MenuLoading");
        if (!go || !MainMenuController::Ins) return false;
        const Rect r = static_cast<const RectTransform*>(go->transform)->ScreenRect();
        return std::abs(r.x + r.width * 0.5f - static_cast<float>(Screen::width) * 0.5f) < 1.0f;
    };
    for (int i = 0; i < 120 && MainMenuController::Ins && !centred(); ++i) Step();
    ASSERT_TRUE(centred());
    std::vector<UiElement> shown;
    for (const UiElement& e : UiDump::Collect())
        if (e.path.rfind("Canvas/MenuUpgrade/", 0) != 0) shown.push_back(e);
    const std::vector<std::string> p = LayoutCheck::Problems(shown);
    EXPECT_TRUE(p.empty()) << "loading:\n" << LayoutCheck::Join(p);
}

TEST_P(ScreenSizesTest, PlayScreenWithItsMenusAndPanels) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level_005"));
    Step(30);
    ExpectClean("play screen with the wave preview");
    StartLevel();
    ExpectClean("play screen");
    HoverMenuMngr* hm = HoverMenuMngr::ins;

    // The build ring in the field and on parcels by the field's edges and corners (the rows
    // by the bottom bar aside: the ring stands over the bar there).
    struct Spot {
        int x, y;
    };
    for (Spot s : {Spot{5, 5}, Spot{0, 9}, Spot{0, 8}, Spot{15, 7}, Spot{15, 4}, Spot{0, 4}}) {
        if (ParcelMngr::ins->GetParcel(s.x, s.y)->state != ParcelMngr::ParcelStates::Empty)
            continue;
        TapParcel(s.x, s.y);
        Step(20);
        ASSERT_EQ(hm->iParcelX, s.x);
        ExpectClean("build ring at " + std::to_string(s.x) + "," + std::to_string(s.y));
        TapNamed("BtnHvNewClose");
    }
    TapParcel(5, 5);
    Step(20);
    TapNamed("BtnNewGun");
    Step(20);
    ExpectClean("confirmation with the turret information");
    TapNamed("BtnHvNewConfClose");

    TapParcel(9, 4);
    Step(20);
    ExpectClean("turret menu");
    TapNamed("BtnHvUpdSettings");
    Step(30);
    ExpectClean("priority panel");
    TapNamed("BtnTurSet1");
    Step(60);

    TapNamed("BtnMenu");
    Step(5);
    ExpectClean("pause menu");
    TapNamed("BtnPausedSettings");
    Step(30);
    ExpectClean("settings over the pause menu");
    TapNamed("BtnSettingsClose");
    Step(30);
    TapNamed("BtnPausedPlay");
    Step(5);

    RecordLeaks();
    Level::ins->LifeLose(Level::ins->iLifeRem);
    Step(5);
    ExpectClean("failure panel with its leak report");
    TapNamed("FailedLeakWave2");
    Step(2);
    ExpectClean("failure panel with a wave's detail");

    // Replay goes through the level's own upgrade screen.
    TapNamed("BtnFailedReplay");
    Step(30);
    ExpectClean("the level's upgrade screen");
}

TEST_P(ScreenSizesTest, HelpAndResultScreen) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level_001"));
    Step(62);
    ExpectClean("help page 1");
    TapNamed("BtnHelpNext0");
    Step(62);
    ExpectClean("help page 2");
    TapNamed("BtnHelp");
    Step(62);

    Level::ins->AddExp(215);
    Level::ins->AddCoin(15);
    RecordLeaks();
    Step(30);
    Level::ins->LevelEnd();
    Step(3 * 42 + 10);
    ExpectClean("result screen");
    TapNamed("BtnGameEndLeaks");
    Step(2);
    ExpectClean("result's leak report");
    TapNamed("GameEndLeakWave1");
    Step(2);
    ExpectClean("result's leak report with a wave's detail");
}

// Started at 1280x720, resized mid-level to the size of the row: what is open stays open and
// lies right on the new screen, and everything can still be pressed.
TEST_P(ScreenSizesTest, AResizeMidLevelLaysEverythingOutAgain) {
    StopEngine();
    Open(1280, 720);
    StartLevel();
    HoverMenuMngr* hm = HoverMenuMngr::ins;
    const int w = GetParam().width, h = GetParam().height;

    TapParcel(14, 7);
    Step(20);
    ASSERT_EQ(hm->iParcelX, 14);
    Screen::Set(w, h);
    Step(20);
    EXPECT_EQ(hm->iParcelX, 14) << "the build ring stays open";
    ExpectClean("build ring after the resize");
    TapNamed("BtnHvNewClose");
    Screen::Set(1280, 720);
    Step();

    TapParcel(9, 4);
    Step(20);
    TapNamed("BtnHvUpdSettings");
    Step(10);  // still sliding in
    Screen::Set(w, h);
    Step(30);
    ExpectClean("priority panel after a resize during its slide");
    TapNamed("BtnTurSet2");
    Step(60);
    Screen::Set(1280, 720);
    Step();

    TapNamed("BtnMenu");
    Step(5);
    Screen::Set(w, h);
    Step(5);
    EXPECT_EQ(Level::ins->levelState, Level::LevelStates::PauseMenu);
    ExpectClean("pause menu after the resize");
    TapNamed("BtnPausedPlay");
    Step(5);
    EXPECT_EQ(Level::ins->levelState, Level::LevelStates::Game);
    ExpectClean("play screen after the resize");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenSizesTest,
                         ::testing::Values(Size{800, 600}, Size{960, 720}, Size{1280, 800},
                                           Size{1280, 720}, Size{1440, 720}, Size{2340, 1080},
                                           Size{2400, 1080}, Size{2520, 1080}, Size{3200, 1440}),
                         SizeName);

// The same shapes with the largest text size, and the middle one where room is scarcest.
INSTANTIATE_TEST_SUITE_P(LargeText, ScreenSizesTest,
                         ::testing::Values(Size{800, 600, 150}, Size{960, 720, 150},
                                           Size{1280, 800, 150}, Size{1280, 720, 150},
                                           Size{1440, 720, 150}, Size{2340, 1080, 150},
                                           Size{2400, 1080, 150}, Size{2520, 1080, 150},
                                           Size{3200, 1440, 150}, Size{800, 600, 125},
                                           Size{2520, 1080, 125}),
                         SizeName);

}  // namespace

namespace {

// On a 6.5-inch 2400x1080 phone (about 405 dpi) a finger needs 48 dp, about 121 px, on each
// side of what it presses: the build ring, the bottom bar and the top strip's buttons.
class PhoneTargetsTest : public ScreenSizesTest {};

TEST_P(PhoneTargetsTest, TheRingTheBarAndTheTopButtonsFitAFinger) {
    StartLevel();
    TapParcel(5, 5);
    Step(20);
    ASSERT_EQ(HoverMenuMngr::ins->iParcelX, 5);
    std::vector<UiElement> targets;
    for (const UiElement& e : UiDump::Collect()) {
        const bool ring = e.path.find("HoverMenuNew/BtnNew") != std::string::npos;
        const bool bar = e.world;
        const bool top = e.path.find("TopBar/TopButtons/") != std::string::npos;
        if (e.kind == "button" && (ring || bar || top)) targets.push_back(e);
    }
    // The ring, the top buttons and at least the bar's turret, gas and bomb buttons.
    EXPECT_GE(targets.size(), 7u + 6u + 10u);
    const std::vector<std::string> small = LayoutCheck::SmallTargets(targets, 121.0f);
    EXPECT_TRUE(small.empty()) << LayoutCheck::Join(small);
}

INSTANTIATE_TEST_SUITE_P(Phone, PhoneTargetsTest, ::testing::Values(Size{2400, 1080}), SizeName);

}  // namespace

namespace {

// The next-wave panel stands where the ways neither start nor end, on every level's map.
class NextWaveCornerTest : public ScreenSizesTest {};

TEST_P(NextWaveCornerTest, ThePreviewLeavesTheEndsOfEveryWayInSight) {
    for (int level = 2; level <= 11; ++level) {  // the first opens its help instead
        SCOPED_TRACE("Level " + std::to_string(level));
        SeedProfile(level - 1);
        ASSERT_TRUE(SceneManager::LoadSceneNow(Scenes::LevelSceneName(level)));
        Step(150);  // the first page has slid in and stays
        GameObject* box = GameObject::Find("NextWaveBox");
        ASSERT_NE(box, nullptr);
        const Rect r = static_cast<RectTransform*>(box->transform)->ScreenRect();
        const Vector3 lo = Camera::main->ScreenToWorldPoint({r.xMin(), r.yMin(), 0});
        const Vector3 hi = Camera::main->ScreenToWorldPoint({r.xMax(), r.yMax(), 0});
        for (GameObject* go : GameObject::FindGameObjectsWithTag("Way")) {
            const Way* way = go->GetComponent<Way>();
            for (const GameObject* end : {way->listPoints.front(), way->listPoints.back()}) {
                const Vector3 p = end->transform->position();
                // Half a parcel around the end, where the enemies come in or leave.
                const bool hidden = p.x + 0.5f > lo.x && p.x - 0.5f < hi.x && p.y + 0.5f > lo.y &&
                                    p.y - 0.5f < hi.y;
                EXPECT_FALSE(hidden) << go->name << " ends at " << p.x << "," << p.y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, NextWaveCornerTest,
                         ::testing::Values(Size{960, 720}, Size{1280, 720}, Size{2520, 1080}),
                         SizeName);

}  // namespace

namespace {

// The bar tells what each button costs, and a used power shows its recharge on a bar a player
// can see: at least 6 px thick on a 720 px high screen and, full, as wide as its button.
class BarPricesTest : public ScreenSizesTest {};

TEST_P(BarPricesTest, PricesOnEveryButtonAndARechargeBarOneCanSee) {
    StartLevel();
    InputMngr& im = *InputMngr::ins;
    for (const HoverItem& item : im.listHoverItems) {
        int32_t price = -1;
        if (item.type == HoverItem::HoverItemTypes::Turret)
            price = TurUpgMngr::ins->GetBuyPrice(item.turretType, 0);
        else if (item.type == HoverItem::HoverItemTypes::GasSlow)
            price = US::ins->iGasSlowExp;
        else if (item.type == HoverItem::HoverItemTypes::GasAcid)
            price = US::ins->iGasAcidExp;
        else if (item.type == HoverItem::HoverItemTypes::Bomb)
            price = US::ins->iBombExp;
        const std::string name = item.spriteRendererButton->gameObject->name;
        GameObject* label = GameObject::Find(name + "Price");
        if (price < 0) {
            EXPECT_EQ(label, nullptr) << name;
            continue;
        }
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->GetComponent<Text>()->text, std::to_string(price)) << name;
        // The label stands on its button.
        const Vector2 at = ScreenCentre(label->transform);
        const Vector3 w = Camera::main->ScreenToWorldPoint({at.x, at.y, 0});
        EXPECT_NEAR(w.x, item.spriteRendererButton->transform->position().x, 0.05f) << name;
        EXPECT_LT(std::abs(w.y + 4.5f), 0.45f) << name;
    }

    // A bomb on the first enemies, bought with the player's experience as a player does.
    for (int i = 0; i < 1800 && Level::ins->listEnemyInGame.empty(); ++i) Step();
    ASSERT_FALSE(Level::ins->listEnemyInGame.empty());
    US::ins->iExp = 1000;
    im.UpdateMenuButtons();
    const Vector3 b =
        Camera::main->WorldToScreenPoint(GameObject::Find("BarBtnBomb")->transform->position());
    Tap({b.x, b.y});
    Step(5);
    SpriteRenderer* bar = im.srBombTime;
    ASSERT_TRUE(bar->gameObject->activeInHierarchy()) << "the bomb is recharging";
    const float ppu = Camera::main->WorldToScreenPoint({1, 0, 0}).x -
                      Camera::main->WorldToScreenPoint({0, 0, 0}).x;
    const Transform* holder = bar->transform->parent();
    const Vector2 size = bar->sprite->worldSize();
    const float thick = size.y * holder->localScale.y * bar->transform->localScale.y * ppu;
    const float full = size.x * holder->localScale.x * ppu;
    const SpriteRenderer* button = GameObject::Find("BarBtnBomb")->GetComponent<SpriteRenderer>();
    const float buttonWidth = button->sprite->worldSize().x * button->transform->localScale.x * ppu;
    EXPECT_GE(thick * 720.0f / static_cast<float>(Screen::height), 6.0f);
    EXPECT_NEAR(full, buttonWidth, 1.0f);

    // The prices go with the bar when the pause menu takes the screen, and come back.
    auto priceShown = [] {
        const GameObject* go = GameObject::Find("BarBtnGunPrice");
        return go && go->activeInHierarchy();
    };
    EXPECT_TRUE(priceShown());
    TapNamed("BtnMenu");
    Step(2);
    EXPECT_FALSE(priceShown());
    TapNamed("BtnPausedPlay");
    Step(2);
    EXPECT_TRUE(priceShown());
}

INSTANTIATE_TEST_SUITE_P(Shapes, BarPricesTest,
                         ::testing::Values(Size{960, 720}, Size{1280, 720}, Size{2400, 1080}),
                         SizeName);

}  // namespace

namespace {

// A build ring opened over the next-wave preview: the preview's box steps aside while the
// ring is open, so neither the ring's prices nor the preview's lines run into each other,
// and it is back as soon as the ring closes.
class MenuOverPreviewTest : public ScreenSizesTest {};

TEST_P(MenuOverPreviewTest, ThePreviewStepsAsideForAMenuOverIt) {
    SeedProfile(4);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level_005"));
    Step(150);  // the first page has slid in and stays
    GameObject* box = GameObject::Find("NextWaveBox");
    ASSERT_NE(box, nullptr);
    const Rect r = static_cast<RectTransform*>(box->transform)->ScreenRect();
    // The empty parcel nearest the box's centre.
    const Vector3 c =
        Camera::main->ScreenToWorldPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0});
    int bx = -1, by = -1;
    float best = 1e9f;
    for (int x = 0; x < 16; ++x)
        for (int y = 1; y < 10; ++y) {
            if (ParcelMngr::ins->GetParcel(x, y)->state != ParcelMngr::ParcelStates::Empty)
                continue;
            const Vector3 p = ScrMngr::ins->ParcelToWorld(x, y);
            const float d = (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y);
            if (d < best) best = d, bx = x, by = y;
        }
    ASSERT_GE(bx, 0);
    TapParcel(bx, by);
    Step(20);
    ASSERT_EQ(HoverMenuMngr::ins->iParcelX, bx);
    EXPECT_EQ(GameObject::Find("NextWaveBox"), nullptr) << "the box steps aside";
    ExpectClean("build ring over the preview");
    TapNamed("BtnHvNewClose");
    Step();
    EXPECT_NE(GameObject::Find("NextWaveBox"), nullptr) << "and is back once the ring closes";
    ExpectClean("the preview again");
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuOverPreviewTest,
                         ::testing::Values(Size{960, 720}, Size{1280, 720}, Size{2400, 1080}),
                         SizeName);

}  // namespace

namespace {

// Every empty parcel above the bar keeps a spot a press reaches: nothing of the play screen
// that takes presses (its top buttons above all) covers it whole, and a press there opens its
// build ring. On screens wider than the field the top buttons stand down the margin.
class ReachableParcelsTest : public ScreenSizesTest {};

TEST_P(ReachableParcelsTest, EveryEmptyParcelOpensItsRing) {
    StartLevel();
    HoverMenuMngr* hm = HoverMenuMngr::ins;
    const std::vector<UiElement> shown = UiDump::Collect();
    auto free = [&shown](Vector2 p) {
        for (const UiElement& e : shown)
            if (e.blocks && !e.world && e.rect.Contains(p)) return false;
        return true;
    };
    int checked = 0;
    for (int y = 1; y < 10; ++y)
        for (int x = 0; x < 16; ++x) {
            if (ParcelMngr::ins->GetParcel(x, y)->state != ParcelMngr::ParcelStates::Empty)
                continue;
            // The parcel's spots, from its centre outward, that nothing on the canvas covers.
            const Vector3 c = Camera::main->WorldToScreenPoint(ScrMngr::ins->ParcelToWorld(x, y));
            const float half = (Camera::main->WorldToScreenPoint({1, 0, 0}).x -
                                Camera::main->WorldToScreenPoint({0, 0, 0}).x) *
                               0.45f;
            bool found = false;
            Vector2 at{};
            for (float fy : {0.0f, 0.5f, -0.5f, 1.0f, -1.0f})
                for (float fx : {0.0f, -0.5f, 0.5f, -1.0f, 1.0f})
                    if (!found && free({c.x + fx * half, c.y + fy * half}))
                        found = true, at = {c.x + fx * half, c.y + fy * half};
            EXPECT_TRUE(found) << "parcel " << x << "," << y << " lies under the play screen";
            if (!found) continue;
            Tap(at);
            Step();
            EXPECT_EQ(hm->iParcelX, x) << "parcel " << x << "," << y;
            EXPECT_EQ(hm->iParcelY, y) << "parcel " << x << "," << y;
            hm->HideMenu(HoverMenuMngr::HoverMenuTypes::All);
            ++checked;
        }
    EXPECT_GT(checked, 20);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ReachableParcelsTest,
                         ::testing::Values(Size{960, 720}, Size{1280, 720}, Size{1440, 720},
                                           Size{2400, 1080}, Size{2520, 1080}),
                         SizeName);

}  // namespace
