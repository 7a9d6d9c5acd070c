// The input manager's routing: bar buttons and their bounds, presses that fall through to the
// grid, drags onto parcels, touch mode, pause, keys and resizing.

#include <string>

#include "InputFixture.h"
#include "core/US.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace {
class InputMngrTest : public InputFixture {};
using States = HoverTouch::HoverTouchStates;

// Finds a bar item by the name of its button object, skipping items without a sprite, and gives
// null when none matches. The pointer reaches into the manager's own list, so look it up again
// after StartLevel has loaded a new scene.
HoverItem* Item(const std::string& button) {
    for (HoverItem& it : InputMngr::ins->listHoverItems)
        if (it.spriteRendererButton && it.spriteRendererButton->gameObject->name == button)
            return &it;
    return nullptr;
}

// Starting a drag switches the preview object on and ending it switches it off, so its active flag
// tells whether a drag is running.
bool PreviewShown() {
    return InputMngr::ins->hoverTurret->gameObject->activeSelf();
}
}  // namespace

// Writes the position straight into hoverTouch and calls CheckBottomClick itself, so no camera
// rounding blurs steps of 0.001. The sides are exclusive: a press at exactly bx + h misses, one
// 0.001 nearer hits. The top is inclusive: a press at the top itself still hits.
TEST_F(InputMngrTest, BarHitZonesAreStrictAndReachDownFromTheBarTop) {
    StartLevel(60);
    const float bx = BarButton("BarBtnGun").x;
    struct Case {
        const char* name;
        float x, y;
        bool hit;
    };
    // The limits come from the manager, so the cases follow the bar's layout; only the fixed
    // height of -4.5 has to stay below the top.
    const float top = IM().fBottomMenuTopY;
    const float h = IM().fBtnHalfWidth;
    const Case cases[] = {
        {"left edge", bx - h, -4.5f, false},
        {"just inside left", bx - h + 0.001f, -4.5f, true},
        {"just inside right", bx + h - 0.001f, -4.5f, true},
        {"right edge", bx + h, -4.5f, false},
        {"at the bar's top", bx, top, true},
        {"just above it", bx, top + 0.001f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A hit leaves its item in hoverCurrent. Without this reset a miss that follows a hit
        // would still seem to hold the Gun.
        IM().hoverCurrent = nullptr;
        IM().hoverTouch.state = States::Began;
        IM().hoverTouch.fWorldX = c.x;
        IM().hoverTouch.fWorldY = c.y;
        EXPECT_EQ(IM().CheckBottomClick(), c.hit);
        EXPECT_EQ(IM().hoverCurrent == Item("BarBtnGun"), c.hit);
    }
    // No release follows these direct calls, so what the hits started is closed by hand.
    IM().HideAll();
}

TEST_F(InputMngrTest, OfTwoButtonsCloserThanAZoneTheEarlierInTheListWins) {
    StartLevel(60);
    Transform* slow = GameObject::Find("BarBtnSlow")->transform;
    const Vector2 gun = BarButton("BarBtnGun");
    slow->SetPosition({gun.x + 0.5f, gun.y, slow->position().z});
    // The press is 0.3 from Gun's centre and only 0.2 from Slow's, inside both zones. Gun still
    // gets it: the order in the list decides, not the distance.
    Press(ScreenOfWorld(gun.x + 0.3f, gun.y));
    ASSERT_TRUE(PreviewShown());
    EXPECT_EQ(IM().hoverTurret->turretType, Turret::TurretTypes::Gun);
    Release(ScreenOfWorld(gun.x + 0.3f, gun.y));
    EXPECT_FALSE(PreviewShown()) << "letting go on the bar cancels";
    EXPECT_EQ(L().iCoin, 60);
}

TEST_F(InputMngrTest, ADimmedButtonLetsThePressThroughToTheParcelBeneath) {
    StartLevel(9);  // a Gun costs 10
    HoverItem* gun = Item("BarBtnGun");
    ASSERT_FALSE(gun->bBtnEnabled);
    EXPECT_FLOAT_EQ(gun->spriteRendererButton->color.a, 0.5f);
    // The bar covers the blocked bottom row; free the parcel under the Gun button.
    const Vector2 b = BarButton("BarBtnGun");
    const int col = InputMngr::WorldToCell(b.x, 16);
    // A blocked parcel opens no New menu, so without this change a press that fell through could
    // not be told from one that was swallowed.
    P(col, 0)->state = ParcelMngr::ParcelStates::Empty;
    Click(ScreenOfWorld(b.x, b.y));
    EXPECT_FALSE(PreviewShown());
    EXPECT_EQ(HM().hoverMenuType, HoverMenuMngr::HoverMenuTypes::New);
    EXPECT_EQ(HM().iParcelX, col);
    EXPECT_EQ(HM().iParcelY, 0);
    // With a coin more the button takes the press and the grid hears nothing.
    HM().HideMenu(HoverMenuMngr::HoverMenuTypes::All);
    // This makes 10 coins, exactly the Gun's price, so it also pins that having just enough
    // enables the button.
    L().AddCoin(1);
    Settle();
    EXPECT_TRUE(gun->bBtnEnabled);
    EXPECT_FLOAT_EQ(gun->spriteRendererButton->color.a, 1.0f);
    Press(ScreenOfWorld(b.x, b.y));
    EXPECT_TRUE(PreviewShown());
    // A parcel column of -1 means that no hover menu belongs to a parcel.
    EXPECT_EQ(HM().iParcelX, -1);
}

TEST_F(InputMngrTest, ADragPlacesOnAnEmptyParcelOnlyAndCancelsElsewhere) {
    struct Case {
        const char* name;
        int x, y;
        bool placed;
    };
    const Case cases[] = {
        {"empty parcel", 6, 5, true},
        {"way", 5, 4, false},
        {"turret", 6, 5, false},
        {"disabled parcel", 13, 5, false},
        {"beyond the top row", 12, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads the level anew, so the turret placed by the first case does not occupy
        // (6, 5) in the later ones.
        StartLevel(100);
        if (std::string(c.name) == "turret") {
            HM().BuyNewTurret(Turret::TurretTypes::Gun, 6, 5);
            Settle();
        }
        // Both counts are taken after the Gun of the "turret" case is bought, so the comparisons
        // at the end see only what the drag changed.
        const int32_t coins = L().iCoin;
        const size_t turrets = L().listTurretInGame.size();
        const Vector2 b = BarButton("BarBtnSlow");
        const Vector2 d = DropPointFor(c.x, c.y);
        Press(ScreenOfWorld(b.x, b.y));
        // With no release in between, a second press at another point counts as the held pointer
        // moving.
        Press(ScreenOfWorld(d.x, d.y));
        // The information panel stands in for the game panel while dragging.
        EXPECT_TRUE(TurretPreInfMngr::ins->gameObject->activeSelf());
        EXPECT_FALSE(L().goMenuGame->activeSelf());
        const Vector3 pv = IM().hoverTurret->transform->position();
        const Vector3 centre = ScrMngr::ins->ParcelToWorld(c.x, c.y);
        // The preview snaps to the cell's centre even where nothing may be built, including row 10
        // above the grid; only its colour tells the player the difference.
        EXPECT_FLOAT_EQ(pv.x, centre.x);
        EXPECT_FLOAT_EQ(pv.y, centre.y);
        // Both the sprite and the tint must be the green ones. The colour has to agree with what
        // the drop then does, so it is compared with the same flag as the purchase.
        const bool green = IM().hoverTurret->srRow->sprite == IM().hoverTurret->spriteGreenBg &&
                           IM().hoverTurret->srRow->color.g == IM().hoverTurret->colorGreen.g;
        EXPECT_EQ(green, c.placed);
        Release(ScreenOfWorld(d.x, d.y));
        Settle();
        EXPECT_FALSE(PreviewShown());
        EXPECT_FALSE(IM().hoverTurret->srRow->gameObject->activeSelf());
        EXPECT_TRUE(L().goMenuGame->activeSelf());
        EXPECT_EQ(L().listTurretInGame.size(), turrets + (c.placed ? 1 : 0));
        // A Slow costs 25 coins, and a refused drop costs nothing.
        EXPECT_EQ(L().iCoin, coins - (c.placed ? 25 : 0));
        if (c.placed) {
            ASSERT_EQ(P(c.x, c.y)->state, ParcelMngr::ParcelStates::Turret);
            EXPECT_EQ(P(c.x, c.y)->turret->turretType, Turret::TurretTypes::Slow);
            EXPECT_TRUE(P(c.x, c.y)->turret->bActive);
        }
    }
}

TEST_F(InputMngrTest, ThePreviewStandsHalfACellLeftOfAndOneCellAboveThePointer) {
    StartLevel(100);
    struct Case {
        float wx, wy, px, py;
    };
    // The shift is applied before snapping to a cell. For (0.3, 2.2) the shifted point is (-0.2,
    // 3.2), whose cell centre is (-0.5, 3.5). For (0.5, 2.0) it is (0.0, 3.0), exactly on a cell's
    // corner, which belongs to the cell right of and above it: (0.5, 3.5).
    for (const Case& c : {Case{0.3f, 2.2f, -0.5f, 3.5f}, Case{0.5f, 2.0f, 0.5f, 3.5f},
                          Case{-7.9f, -1.0f, -8.5f, 0.5f}}) {
        IM().hoverTurret->StartGame(Turret::TurretTypes::Gun);
        // With false as the last argument the preview only moves; true, as used after the loop,
        // also lets go.
        IM().hoverTurret->UpdatePos(c.wx, c.wy, false);
        const Vector3 p = IM().hoverTurret->transform->position();
        EXPECT_FLOAT_EQ(p.x, c.px);
        EXPECT_FLOAT_EQ(p.y, c.py);
        // The row band follows the preview only in height and the column band only sideways, so
        // each is checked on its one moving axis.
        EXPECT_FLOAT_EQ(IM().hoverTurret->srRow->transform->position().y, c.py);
        EXPECT_FLOAT_EQ(IM().hoverTurret->srCol->transform->position().x, c.px);
    }
    // Left half of the first column: the preview stands outside the grid; the drop buys nothing.
    IM().hoverTurret->UpdatePos(-7.9f, -1.0f, true);
    EXPECT_EQ(L().listTurretInGame.size(), 0u);
    EXPECT_FALSE(PreviewShown());
}

// A phone may end a touch with a cancelled phase, or drop it with no end phase at all; either
// way the drag ends where the finger last was, in the frame the touch is gone.
TEST_F(InputMngrTest, TouchModeEndsADragWhoseTouchWasLost) {
    config.touchMode = true;
    // The touch setting is read when the engine starts, so it takes a restart to reach the input
    // manager.
    Restart();
    for (bool cancelled : {true, false}) {
        SCOPED_TRACE(cancelled ? "cancelled phase" : "no end phase");
        StartLevel(100);
        ASSERT_TRUE(IM().bTouchScreen);
        const Vector2 b = BarButton("BarBtnSlow");
        const Vector2 d = DropPointFor(6, 5);
        Press(ScreenOfWorld(b.x, b.y));
        Press(ScreenOfWorld(d.x, d.y));
        ASSERT_TRUE(PreviewShown());
        if (cancelled)
            Input::InjectTouchCancel();
        else
            Input::InjectTouchLost();
        Step();
        if (!cancelled) {
            // Here no touch is left to report an end, so the manager has to conclude it from the
            // touch being absent.
            EXPECT_EQ(Input::touchCount(), 0);
        }
        // End lasts for one frame. The drop is carried out in that same frame, and the next Step
        // brings the state back to None.
        EXPECT_EQ(IM().hoverTouch.state, States::End);
        EXPECT_EQ(IM().hoverCurrent, nullptr);
        EXPECT_FALSE(PreviewShown());
        // Losing the touch is a drop, not a cancel: the Slow is bought on the parcel under the
        // preview.
        EXPECT_EQ(P(6, 5)->state, ParcelMngr::ParcelStates::Turret);
        Step();
        EXPECT_EQ(IM().hoverTouch.state, States::None);
    }
}

// A quick flick: the press and the first moves reach the game within one frame. The press
// belongs where the pointer came down, on the bar, so the drag starts there and follows;
// no build menu opens where the pointer has got to.
TEST_F(InputMngrTest, AFlickFromTheBarStartsADragFromWhereThePressCameDown) {
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "mouse");
        config.touchMode = touch;
        Restart();
        StartLevel(100);
        const Vector2 b = BarButton("BarBtnSlow");
        const Vector2 d = DropPointFor(6, 5);
        // No Step runs between these three events, so the game sees them all in one frame. If it
        // took the newest position as the place of the press, the bar would miss it.
        Input::BackendPointer(ScreenOfWorld(b.x, b.y), true);
        Input::BackendPointer(ScreenOfWorld((b.x + d.x) * 0.5f, (b.y + d.y) * 0.5f), true);
        Input::BackendPointer(ScreenOfWorld(d.x, d.y), true);
        Step();
        EXPECT_EQ(IM().hoverTouch.state, States::Began);
        EXPECT_NE(IM().hoverCurrent, nullptr) << "the press went to the bar";
        EXPECT_TRUE(PreviewShown());
        EXPECT_EQ(HM().iParcelX, -1) << "no build menu";
        Step();
        // The moves made in the first frame are not lost: the press is handled first as Began, and
        // the held pointer counts as Move a frame later.
        EXPECT_EQ(IM().hoverTouch.state, States::Move);
        Input::BackendPointer(ScreenOfWorld(d.x, d.y), false);
        Step();
        Settle();
        EXPECT_EQ(HM().iParcelX, -1);
        ASSERT_EQ(P(6, 5)->state, ParcelMngr::ParcelStates::Turret);
        EXPECT_EQ(P(6, 5)->turret->turretType, Turret::TurretTypes::Slow);
    }
}

TEST_F(InputMngrTest, PressesMenusAndDragsWorkWhilePaused) {
    StartLevel(100);
    L().BtnPauseClick();
    ASSERT_TRUE(L().bPaused);
    // Buying waits for menus to grow and coins to count, so it works here only because neither
    // stands still while the game is paused.
    BuyFromMenu(6, 5, "Gun");
    EXPECT_EQ(P(6, 5)->state, ParcelMngr::ParcelStates::Turret);
    DragToParcel("BarBtnSlow", 12, 5);
    EXPECT_EQ(P(12, 5)->state, ParcelMngr::ParcelStates::Turret);
    Settle();
    // The Gun takes 10 and the Slow 25 from the 100 coins.
    EXPECT_EQ(L().iCoin, 65);
}

TEST_F(InputMngrTest, RechargeBarsGrowWhileUnpausedAndFreeTheButtonWhenDone) {
    StartLevel(100);
    // Plenty of stored experience makes the bomb affordable, so from here on only the recharge can
    // disable its button.
    US::ins->iExp = 1000;
    IM().UpdateMenuButtons();
    HoverItem* bomb = Item("BarBtnBomb");
    ASSERT_TRUE(bomb->bBtnEnabled);
    // Sets up a recharge of one second by hand instead of firing a bomb. After 30 frames, half a
    // second, the bar stands at half its width.
    IM().fBombUseTotal = 1.0f;
    IM().fBombUseRem = 1.0f;
    IM().UpdateMenuButtons();
    EXPECT_FALSE(bomb->bBtnEnabled);
    Step(30);
    GameObject* bar = IM().srBombTime->gameObject;
    ASSERT_TRUE(bar->activeSelf());
    EXPECT_NEAR(bar->transform->localScale.x, 0.5f, 0.02f);
    L().BtnPauseClick();
    const float rem = IM().fBombUseRem;
    Step(30);
    // The remaining time must not move at all during the pause, hence the exact comparison.
    EXPECT_FLOAT_EQ(IM().fBombUseRem, rem);
    L().BtnPauseClick();
    // With the 30 frames before the pause this makes 70, ten more than the second needs.
    Step(40);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_TRUE(bomb->bBtnEnabled);
}

TEST_F(InputMngrTest, KeysPauseChangeSpeedAndOpenThePauseMenu) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        bool paused;
        int32_t speed;
        Level::LevelStates state;
    };
    const Case cases[] = {
        {"space pauses", {KeyCode::Space}, true, 1, Level::LevelStates::Game},
        {"space twice resumes",
         {KeyCode::Space, KeyCode::Space},
         false,
         1,
         Level::LevelStates::Game},
        {"2 doubles", {KeyCode::Alpha2}, false, 2, Level::LevelStates::Game},
        {"1 after 2", {KeyCode::Alpha2, KeyCode::Alpha1}, false, 1, Level::LevelStates::Game},
        {"escape", {KeyCode::Escape}, true, 1, Level::LevelStates::PauseMenu},
        {"escape twice", {KeyCode::Escape, KeyCode::Escape}, false, 1, Level::LevelStates::Game},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel(100);
        // Each key gets a frame of its own, so pressing the same key twice counts as two presses.
        for (KeyCode k : c.keys) {
            Input::InjectKey(k);
            Step();
        }
        EXPECT_EQ(L().bPaused, c.paused);
        EXPECT_EQ(L().iSpeed, c.speed);
        EXPECT_EQ(L().levelState, c.state);
    }
}

// Back (Escape, Android's Back key) goes one step: what is open closes first, then the pause
// menu opens, then it closes again.
TEST_F(InputMngrTest, BackClosesWhatIsOpenOneStepAtATime) {
    StartLevel(100);
    auto back = [] {
        Input::InjectKey(KeyCode::Escape);
        Step();
    };
    TapParcel(6, 5);
    ASSERT_EQ(HM().iParcelX, 6);
    back();
    EXPECT_EQ(HM().iParcelX, -1) << "the build menu closed";
    EXPECT_EQ(L().levelState, Level::LevelStates::Game);

    const Vector2 gun = BarButton("BarBtnGun");
    // The pointer stays down while Back is pressed, so the drag is dropped with its release still
    // to come.
    Press(ScreenOfWorld(gun.x, gun.y));
    ASSERT_TRUE(PreviewShown());
    back();
    EXPECT_FALSE(PreviewShown()) << "the drag was dropped";
    EXPECT_EQ(L().levelState, Level::LevelStates::Game);
    // That late release over a free parcel must neither build nor open a menu. An open menu would
    // also swallow the next Back, and the pause menu expected below would not appear.
    Release(ScreenOfParcel(6, 5));
    Settle();
    EXPECT_EQ(P(6, 5)->state, ParcelMngr::ParcelStates::Empty);
    EXPECT_EQ(L().iCoin, 100);

    back();
    EXPECT_EQ(L().levelState, Level::LevelStates::PauseMenu);
    back();
    EXPECT_EQ(L().levelState, Level::LevelStates::Game);
    EXPECT_FALSE(L().bPaused);
}

TEST_F(InputMngrTest, AResizedWindowRefitsTheCameraAndTheOpenMenuFollowsItsParcel) {
    StartLevel(100);
    TapParcel(6, 5);
    ASSERT_EQ(HM().iParcelX, 6);
    const float before = Camera::main->orthographicSize;
    Screen::Set(1000, 720);  // narrower than the field: the width must fit
    Step();
    // orthographicSize is half the visible height. The field is 16 units wide, so its half width
    // of 8 needs 8 * 720 / 1000 = 5.76.
    EXPECT_NEAR(Camera::main->orthographicSize, 8.0f * 720.0f / 1000.0f, 1e-4f);
    EXPECT_NE(Camera::main->orthographicSize, before);
    // The menu stays open over the same parcel, where that parcel is now.
    ASSERT_EQ(HM().iParcelX, 6);
    const Vector2 at = ScreenOfParcel(6, 5);
    const Vector3 menu = HM().goMenu->transform->position();
    EXPECT_NEAR(menu.x, at.x, 0.5f);
    EXPECT_NEAR(menu.y, at.y, 0.5f);
    Settle();
    // Tapping a button shows that the areas that take taps moved along with the picture of the
    // menu.
    ASSERT_TRUE(TapButton("BtnNewGun"));
    EXPECT_EQ(HM().hoverMenuType, HoverMenuMngr::HoverMenuTypes::NewConfirm);
}
