// A scripted session through the real input path, and pictures of the menus and the drag
// preview for review.

#include <filesystem>
#include <string>
#include <vector>

#include "InputFixture.h"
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

// Pictures of the New menu, the Update menu, the settings panel and the drag preview (green
// over a free parcel, red over a way) in screenshots/ beside the suite, drawn with the shipped
// atlases.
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
        int w = 0, h = 0;
        std::vector<uint32_t> px;
        EXPECT_TRUE(ScreenCapture::ReadPng(path, w, h, px)) << path;
        EXPECT_EQ(w, 1280);
    };

    StartLevel(300);
    BuyFromMenu(6, 5, "Gun");
    TapParcel(9, 5);
    Settle();
    shoot("new_menu");
    TapParcel(1, 1);  // outside: closes it
    TapParcel(6, 5);
    Settle();
    shoot("update_menu");
    ASSERT_TRUE(Tap("BtnHvUpdSettings"));
    Settle(40);
    shoot("settings_panel");
    Click(ScreenOfParcel(2, 8));
    Settle(50);

    const Vector2 b = BarButton("BarBtnRocket");
    Press(ScreenOfWorld(b.x, b.y));
    const Vector2 free = DropPointFor(12, 5);
    Press(ScreenOfWorld(free.x, free.y));
    shoot("drag_green");
    const Vector2 way = DropPointFor(5, 4);
    Press(ScreenOfWorld(way.x, way.y));
    shoot("drag_red");
    Release(ScreenOfWorld(way.x, way.y));
}
