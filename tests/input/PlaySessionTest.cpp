// A scripted session through the real input path, and pictures of the menus and the drag
// preview for review.

#include <filesystem>
#include <string>
#include <vector>

#include "InputFixture.h"
#include "enemies/MenuNextWave.h"
#include "platform/ScreenCapture.h"
#include "platform/Sprite.h"
#include "presentation/MenuAnim.h"

namespace {
class PlaySessionTest : public InputFixture {};
}  // namespace

TEST_F(PlaySessionTest, BuyDragUpgradePrioritiseAndSellEndAsAPlayerExpects) {
    StartLevel(100);
    // The player pauses to build, so no kill pays coins in between.
    Input::InjectKey(KeyCode::Space);
    Step();
    ASSERT_TRUE(L().bPaused);
    BuyFromMenu(6, 5, "Gun");  // 10
    Turret* gun = P(6, 5)->turret;
    ASSERT_NE(gun, nullptr);
    DragToParcel("BarBtnSlow", 12, 5);  // 25
    Turret* slow = P(12, 5)->turret;
    ASSERT_NE(slow, nullptr);
    for (int i = 0; i < 2; ++i) {  // 9, then 8
        TapParcel(6, 5);
        Settle();
        ASSERT_TRUE(Tap("BtnHvUpdUpgrade"));
        Settle();
    }
    TapParcel(6, 5);
    Settle();
    ASSERT_TRUE(Tap("BtnHvUpdSettings"));
    Settle(40);
    ASSERT_TRUE(Tap("BtnTurSet5"));  // Weakest
    Settle();
    TapParcel(12, 5);
    Settle();
    ASSERT_TRUE(Tap("BtnHvUpdDestroy"));  // refund 13
    Settle();

    EXPECT_EQ(L().iCoin, 100 - 10 - 25 - 9 - 8 + 13);
    EXPECT_EQ(L().iCoinTarget, L().iCoin);
    EXPECT_EQ(P(6, 5)->state, ParcelMngr::ParcelStates::Turret);
    EXPECT_EQ(gun->iLevel, 2);
    EXPECT_EQ(gun->shootPriority, Turret::ShootPriority::Weakest);
    EXPECT_EQ(P(12, 5)->state, ParcelMngr::ParcelStates::Empty);
    EXPECT_FALSE(slow->gameObject->activeSelf());
    EXPECT_EQ(L().listTurretInGame, std::vector<Turret*>{gun});
    EXPECT_EQ(HM().iParcelX, -1);
    EXPECT_FALSE(HM().animHoverSettings->gameObject->activeSelf());
}

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;  // 0xRRGGBBAA, top row first
    // The mean of f(red, green, blue) over the screen rectangle r (pixels from the bottom left).
    template <typename F>
    float Mean(const Rect& r, F f) const {
        double sum = 0;
        int n = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const uint32_t c = px[static_cast<size_t>((h - 1 - y) * w + x)];
                sum +=
                    f(static_cast<double>((c >> 24) & 0xff), static_cast<double>((c >> 16) & 0xff),
                      static_cast<double>((c >> 8) & 0xff));
                ++n;
            }
        return n ? static_cast<float>(sum / n) : 0.0f;
    }
    float RedOverGreen(const Rect& r) const {
        return Mean(r, [](double red, double green, double) { return red - green; });
    }
    // The mean of red, green and blue over r, 0 to 255.
    float Light(const Rect& r) const {
        return Mean(
            r, [](double red, double green, double blue) { return (red + green + blue) / 3.0; });
    }
    // The share of pixels in r that differ from `other`.
    float Changed(const Picture& other, const Rect& r) const {
        int changed = 0, n = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const size_t i = static_cast<size_t>((h - 1 - y) * w + x);
                changed += px[i] != other.px[i] ? 1 : 0;
                ++n;
            }
        return n ? static_cast<float>(changed) / static_cast<float>(n) : 0.0f;
    }
};

Rect ScreenRectOf(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    return go ? static_cast<RectTransform*>(go->transform)->ScreenRect() : Rect{};
}

}  // namespace

// Pictures of the New menu, the Update menu, the settings panel and the drag preview (green
// over a free parcel, red over a way) in screenshots/ beside the suite, drawn with the shipped
// atlases. Each picture must show its menu where the menu stands, and the preview's row band
// must lean green over the free parcel and red over the way, against the same field without.
TEST_F(PlaySessionTest, ScreenshotsOfTheMenusAndTheDragPreview) {
    config.render = true;
    config.width = 1280;
    config.height = 720;
    Restart();
    Sprites::LoadFolder(std::string(CORVANTA_SOURCE_DIR) + "/assets/sprites");
    // Relative to where the suite runs (the build folder under ctest).
    const std::string dir = std::filesystem::absolute("screenshots").string();
    std::filesystem::create_directories(dir);
    auto shoot = [&](const std::string& name) {
        const std::string path = dir + "/input_" + name + ".png";
        std::filesystem::remove(path);
        ScreenCapture::CaptureScreenshot(path);
        Step();
        Picture p;
        EXPECT_TRUE(ScreenCapture::ReadPng(path, p.w, p.h, p.px)) << path;
        EXPECT_EQ(p.w, 1280);
        return p;
    };

    StartLevel(300);
    Input::InjectKey(KeyCode::Space);  // paused: the field stands still between the pictures
    Step();
    BuyFromMenu(6, 5, "Gun");
    const Picture field = shoot("field");
    TapParcel(9, 5);
    Settle();
    const Picture newMenu = shoot("new_menu");
    for (const char* b : {"BtnNewGun", "BtnNewTesla", "BtnHvNewClose"})
        EXPECT_GT(newMenu.Changed(field, ScreenRectOf(b)), 0.5f) << b;
    TapParcel(1, 1);  // outside: closes it
    TapParcel(6, 5);
    Settle();
    const Picture updateMenu = shoot("update_menu");
    EXPECT_GT(updateMenu.Changed(field, ScreenRectOf("BtnHvUpdUpgrade")), 0.5f);
    ASSERT_TRUE(Tap("BtnHvUpdSettings"));
    Settle(40);
    const Picture settings = shoot("settings_panel");
    EXPECT_GT(settings.Changed(field, ScreenRectOf("BtnTurSet0")), 0.5f);
    Click(ScreenOfParcel(2, 8));
    Settle(50);

    // The row band of each preview, away from the preview's own parcel.
    auto rowBand = [&](int row) {
        const Vector2 a = ScreenOfParcel(0, row), b = ScreenOfParcel(3, row);
        const float half = (b.x - a.x) / 6.0f;
        return Rect{a.x - half, a.y - half * 0.5f, b.x - a.x, half};
    };
    const Vector2 b = BarButton("BarBtnRocket");
    Press(ScreenOfWorld(b.x, b.y));
    const Vector2 free = DropPointFor(12, 5);
    Press(ScreenOfWorld(free.x, free.y));
    const Picture green = shoot("drag_green");
    const Vector2 way = DropPointFor(5, 4);
    Press(ScreenOfWorld(way.x, way.y));
    const Picture red = shoot("drag_red");
    Release(ScreenOfWorld(way.x, way.y));
    EXPECT_LT(green.RedOverGreen(rowBand(5)) - field.RedOverGreen(rowBand(5)), -5.0f)
        << "greener than the field";
    EXPECT_GT(red.RedOverGreen(rowBand(4)) - field.RedOverGreen(rowBand(4)), 5.0f)
        << "redder than the field";
}

// The next-wave preview is part of the play screen: the shade of the pause menu, like every
// panel and menu, draws over it.
TEST_F(PlaySessionTest, ThePauseMenuShadesTheNextWavePreview) {
    config.render = true;
    config.width = 1280;
    config.height = 720;
    Restart();
    Sprites::LoadFolder(std::string(CORVANTA_SOURCE_DIR) + "/assets/sprites");
    const std::string path =
        (std::filesystem::absolute("screenshots") / "input_preview_shaded.png").string();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    auto shoot = [&] {
        std::filesystem::remove(path);
        ScreenCapture::CaptureScreenshot(path);
        Step();
        Picture p;
        EXPECT_TRUE(ScreenCapture::ReadPng(path, p.w, p.h, p.px)) << path;
        return p;
    };

    StartLevel(10, "Level_005");
    // The first wave's preview slides in and stays a while.
    for (int i = 0;
         i < 600 && !(MenuNextWave::ins->bMenuVisible && !MenuNextWave::ins->menuAnim->bAnimating);
         ++i)
        Step();
    ASSERT_TRUE(MenuNextWave::ins->bMenuVisible);
    const Rect box = ScreenRectOf("NextWaveBox");
    const Picture shown = shoot();
    ASSERT_TRUE(Tap("BtnMenu"));
    const Picture paused = shoot();
    ASSERT_EQ(ScreenRectOf("NextWaveBox").x, box.x);  // it stands still under the shade
    // The shade lets 45 % of the light through; a preview drawn over it would keep nearly
    // all of its own.
    EXPECT_LT(paused.Light(box), 0.6f * shown.Light(box));
}
