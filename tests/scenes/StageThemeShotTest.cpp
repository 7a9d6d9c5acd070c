// The lands as a player sees them: one shipped level of each theme drawn off screen, with the
// land's own tiles loaded (and no other), and the things that must read on every ground
// measured on the drawn frame: a half-spent health bar over free ground and over the road,
// and a turret's range disc. Contrast is the ratio of relative luminances, (L1 + 0.05) /
// (L2 + 0.05), and 3:1 is asked of every mark that tells the player something.
// Frames are saved under screenshots/<w>x<h>/themes/ in the working folder for review.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "battlefield/Parcel.h"
#include "battlefield/ParcelMngr.h"
#include "core/Level.h"
#include "core/ScrMngr.h"
#include "core/US.h"
#include "input/HoverMenuMngr.h"
#include "leveldata/LevelFile.h"
#include "leveldata/StageTheme.h"
#include "menus/BtnLevel.h"
#include "menus/MenuLevel.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "scenes/Scenes.h"
#include "scenes/ShotFixture.h"
#include "turrets/Turret.h"

namespace {

namespace fs = std::filesystem;
using Kind = Turret::TurretTypes;

constexpr double kReadable = 3.0;

double Linear(uint32_t c8) {
    double c = c8 / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance of a 0xRRGGBBAA pixel.
double Luminance(uint32_t px) {
    return 0.2126 * Linear(px >> 24 & 0xFF) + 0.7152 * Linear(px >> 16 & 0xFF) +
           0.0722 * Linear(px >> 8 & 0xFF);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Frame {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    // Mean luminance over the screen rectangle [x0, x1) x [y0, y1), y up from the bottom.
    double Mean(float x0, float y0, float x1, float y1) const {
        double sum = 0;
        int n = 0;
        for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1)); ++y)
            for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1));
                 ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                sum += Luminance(px[static_cast<size_t>((h - 1 - y) * w + x)]);
                ++n;
            }
        return n ? sum / n : 0.0;
    }
    double At(float x, float y) const { return Mean(x, y, x + 1, y + 1); }
};

Vector2 Screen2(Vector3 world) {
    Vector3 s = Camera::main->WorldToScreenPoint(world);
    return {s.x, s.y};
}

class StageThemeShotTest : public ShotFixture {
  protected:
    void SetUp() override {
        ShotFixture::SetUp();
        Scenes::RegisterAll(std::string(CORVANTA_SOURCE_DIR) + "/data/levels");
        themeDir_ = dir_ / "themes";
        fs::create_directories(themeDir_);
    }

    // The level with the profile just past the one before, so no help page opens.
    static void LoadLevel(int number) {
        ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
        Step();
        US::ins->iLevel = number - 1;
        US::ins->iLevelUserMax = number - 1;
        US::ins->SaveSettings();
        ASSERT_TRUE(SceneManager::LoadSceneNow(Scenes::LevelSceneName(number)));
        Step();
    }

    static ParcelMngr::ParcelStates State(int x, int y) {
        if (x < 0 || y < 1 || x > 15 || y > 9) return ParcelMngr::ParcelStates::Disable;
        return ParcelMngr::ins->GetParcel(x, y)->state;
    }
    // A parcel of `state` whose eight neighbours are free ground, nearest the field's middle,
    // at least three parcels from (awayX, awayY).
    static bool FindParcel(ParcelMngr::ParcelStates state, bool freeAround, int& px, int& py,
                           int awayX = -10, int awayY = -10) {
        int best = 1000;
        for (int y = 2; y <= 8; ++y)
            for (int x = 1; x <= 14; ++x) {
                if (State(x, y) != state) continue;
                if (std::abs(x - awayX) + std::abs(y - awayY) < 3) continue;
                bool ok = true;
                for (int dy = -1; dy <= 1 && freeAround; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if ((dx || dy) && State(x + dx, y + dy) != ParcelMngr::ParcelStates::Empty)
                            ok = false;
                const int d = std::abs(x - 7) + std::abs(y - 5);
                if (ok && d < best) {
                    best = d;
                    px = x;
                    py = y;
                }
            }
        return best < 1000;
    }

    // A health bar as enemies carry it, half spent, its left end at `world`.
    static void PutHealthBar(Vector3 world) {
        for (const char* sprite : {"healthbar_bg", "healthbar_green"}) {
            GameObject* go = GameObject::Create(sprite);
            go->transform->localPosition = {world.x, world.y, -5.0f};
            auto* sr = go->AddComponent<SpriteRenderer>();
            sr->sprite = Sprites::Find(sprite);
            ASSERT_NE(sr->sprite, nullptr) << sprite;
            if (std::string(sprite) == "healthbar_green") {
                go->transform->localScale = {0.5f, 1, 1};
                go->transform->localPosition.z = -5.1f;
            }
        }
    }

    // The bar's two halves against each other and against the ground around it.
    static void ExpectBarReads(const Frame& f, Vector3 left, const std::string& where) {
        const Vector2 a = Screen2(left);
        const Vector2 b = Screen2({left.x + 0.6f, left.y, 0});
        const float len = b.x - a.x;
        const float half = (Screen2({left.x, left.y + 0.04f, 0}).y - a.y);
        const double green =
            f.Mean(a.x + len * 0.1f, a.y - half * 0.3f, a.x + len * 0.4f, a.y + half * 0.3f);
        const double empty =
            f.Mean(a.x + len * 0.6f, a.y - half * 0.3f, a.x + len * 0.9f, a.y + half * 0.3f);
        const float gap = std::max(3.0f, half);
        const double ground = (f.Mean(a.x, a.y + half + gap, b.x, a.y + half + gap * 2) +
                               f.Mean(a.x, a.y - half - gap * 2, b.x, a.y - half - gap)) /
                              2;
        EXPECT_GE(Contrast(green, empty), kReadable) << where << ": the spent part";
        EXPECT_GE(std::max(Contrast(green, ground), Contrast(empty, ground)), kReadable)
            << where << ": green " << green << ", spent " << empty << ", ground " << ground;
    }

    // Along the rim of a range disc: at each angle the most contrasting pixel of the rim
    // against the ground just outside it; most of the rim must read.
    static void ExpectRimReads(const Frame& f, Vector3 centre, float radiusWorld,
                               const std::string& where) {
        const Vector2 c = Screen2(centre);
        const float r = Screen2({centre.x + radiusWorld, centre.y, 0}).x - c.x;
        std::vector<double> best;
        for (int k = 0; k < 72; ++k) {
            const float t = static_cast<float>(k) * 6.2831853f / 72.0f;
            const float cx = std::cos(t), sy = std::sin(t);
            const double ground = f.At(c.x + (r + 11) * cx, c.y + (r + 11) * sy);
            double m = 1.0;
            for (float d = -6; d <= 6; d += 0.5f)
                m = std::max(m, Contrast(f.At(c.x + (r + d) * cx, c.y + (r + d) * sy), ground));
            best.push_back(m);
        }
        std::nth_element(best.begin(), best.begin() + best.size() / 4, best.end());
        EXPECT_GE(best[best.size() / 4], kReadable) << where << ": three quarters of the rim";
    }

    Frame Capture(const std::string& name) {
        Frame f;
        const std::string file = (themeDir_ / name).string();
        Step();
        EXPECT_TRUE(ScreenCapture::SaveLastFrame(file)) << file;
        EXPECT_TRUE(ScreenCapture::ReadPng(file, f.w, f.h, f.px)) << file;
        return f;
    }

    fs::path themeDir_;
};

TEST_P(StageThemeShotTest, EveryLandLoadsAloneAndKeepsBarsAndRangesReadable) {
    // A level of each land's stage whose middle is open ground (Level_011's is under its air
    // lane).
    const struct {
        int level;
        const char* theme;
    } lands[] = {
        {6, "grassland"}, {13, "desert"}, {21, "snowfield"}, {31, "industrial"}, {41, "volcanic"}};
    for (const auto& land : lands) {
        SCOPED_TRACE(land.theme);
        LoadLevel(land.level);
        ASSERT_NE(Level::ins, nullptr);
        EXPECT_EQ(StageThemes::InUse(), land.theme);
        // The tiles come from this land's atlas only: one theme's worth of texture.
        for (const StageTheme& other : StageThemes::All()) {
            const bool loaded = Sprites::IsAtlasLoaded(StageThemes::AtlasPath(other.name));
            EXPECT_EQ(loaded, other.name == std::string(land.theme)) << other.name;
        }

        int gx = 0, gy = 0, rx = 0, ry = 0, tx = 0, ty = 0;
        ASSERT_TRUE(FindParcel(ParcelMngr::ParcelStates::Empty, true, gx, gy));
        ASSERT_TRUE(FindParcel(ParcelMngr::ParcelStates::Way, false, rx, ry, gx, gy));
        ASSERT_TRUE(FindParcel(ParcelMngr::ParcelStates::Empty, false, tx, ty, gx, gy));
        const Vector3 ground = ScrMngr::ins->ParcelToWorld(gx, gy);
        const Vector3 road = ScrMngr::ins->ParcelToWorld(rx, ry);
        PutHealthBar({ground.x - 0.3f, ground.y + 0.3f, 0});
        PutHealthBar({road.x - 0.3f, road.y + 0.3f, 0});

        // A slow turret's disc, shown as when the player selects it.
        Level::ins->AddCoin(500);
        Step(30);
        HoverMenuMngr::ins->BuyNewTurret(Kind::Slow, tx, ty);
        Turret* t = ParcelMngr::ins->GetParcel(tx, ty)->turret;
        ASSERT_NE(t, nullptr);
        t->ShowRadius();
        Step(2);
        const Frame f = Capture(std::string(land.theme) + "_measured.png");
        ExpectBarReads(f, {ground.x - 0.3f, ground.y + 0.3f, 0}, "bar on the ground");
        ExpectBarReads(f, {road.x - 0.3f, road.y + 0.3f, 0}, "bar on the road");
        // The disc's sprite is one unit across at scale 1, its rim 61 of 64 px out.
        ASSERT_NE(t->srTurRadius, nullptr);
        const float rim = t->srTurRadius->transform->lossyScale().x * 0.5f * 61.0f / 64.0f;
        ExpectRimReads(f, t->transform->position(), rim, "range disc");
    }
}

// A moment of play on each land for review: turrets standing, the first enemies on the way.
TEST_P(StageThemeShotTest, AMomentOfPlayOnEachLand) {
    // Level_006's first enemies are gone before the shot; Level_007's are still walking.
    for (int level : {7, 11, 21, 31, 41}) {
        LoadLevel(level);
        ASSERT_NE(Level::ins, nullptr);
        Level::ins->AddCoin(2000);
        Step(30);
        const Kind kinds[] = {Kind::Gun,  Kind::Slow,   Kind::Plasma, Kind::Flame,
                              Kind::Acid, Kind::Rocket, Kind::Tesla};
        int placed = 0;
        for (int y = 8; y >= 1 && placed < 7; y -= 2)
            for (int x = 1 + y % 3; x <= 14 && placed < 7; x += 4)
                if (ParcelMngr::ins->GetParcel(x, y)->state == ParcelMngr::ParcelStates::Empty)
                    HoverMenuMngr::ins->BuyNewTurret(kinds[placed++], x, y);
        // Double speed until the first wave is a few seconds out on the way.
        Level::ins->BtnPlayForwardClick();
        for (int i = 0; i < 3600 && GameObject::FindGameObjectsWithTag("Enemy").empty(); ++i)
            Step();
        Step(240);
        Shot("themes/" + StageThemes::InUse() + ".png");
        EXPECT_FALSE(GameObject::FindGameObjectsWithTag("Enemy").empty()) << level;
    }
}

// The level buttons of a stage wear its land's colour, read from the level files.
TEST_P(StageThemeShotTest, LevelButtonsWearTheColourOfTheirLand) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    Step();
    for (int i = 0; i < 16; ++i) {
        LevelSaveObj lso = US::ins->GetLevelSaveObj(i, US::LevelDifficulties::Casual);
        lso.bLocked = false;
        lso.iStarCount = i < 15 ? 1 + i % 3 : 0;
        US::ins->SaveLevelSaveObj(&lso);
    }
    US::ins->iLevel = 0;
    US::ins->iLevelUserMax = 60;
    US::ins->SaveSettings();
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    Step();
    Tap(Named("BtnPlay"));
    Step(40);
    MenuLevel* page = MenuLevel::ins;
    ASSERT_NE(page, nullptr);
    const char* lands[] = {"grassland",  "desert",   "snowfield",
                           "industrial", "volcanic", "grassland"};
    for (int stage = 0; stage < 6; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage + 1));
        const Color want = StageThemes::Find(lands[stage])->levelButton;
        for (BtnLevel* b : page->listButtons) {
            const Image* plate = b->GetComponent<Image>();
            ASSERT_NE(plate, nullptr);
            EXPECT_EQ(plate->sprite, Sprites::Find("btn_level_plate"));
            EXPECT_FLOAT_EQ(plate->color.r, want.r);
            EXPECT_FLOAT_EQ(plate->color.g, want.g);
            EXPECT_FLOAT_EQ(plate->color.b, want.b);
        }
        if (stage == 1) Shot("themes/stage2_buttons.png");
        Tap(page->goBtnStageNext);
        Step(5);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, StageThemeShotTest,
                         ::testing::Values(ShotSize{1280, 720}, ShotSize{2400, 1080}), SizeName);

}  // namespace
