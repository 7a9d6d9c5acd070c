// The hover menus as a player meets them: New over an empty parcel, the confirmation, the
// Update menu's upgrade and sale, the settings panel's priorities.

#include <string>
#include <vector>

#include "InputFixture.h"
#include "core/Pooler.h"
#include "core/US.h"
#include "enemies/WaveMngr.h"
#include "platform/Debug.h"
#include "platform/Screen.h"
#include "presentation/MenuAnim.h"

namespace {
// Drives the hover menus through taps on parcels and named buttons, then reads the outcome from
// the menu manager, the level and the parcel. Each scenario starts its own level with a given
// number of coins, taps a parcel, lets frames pass with Settle, and taps a button of the menu that
// opened. A parcel index of -1 in the menu manager stands for "no menu holds a parcel". Checks
// made right after a tap read iCoinTarget, while checks on iCoin come after a Settle.
class HoverMenuTest : public InputFixture {};

// The checks count on Find passing over inactive objects, so a hidden menu comes back as null. An
// unknown name gives false too, which is why each menu expected to be gone is also expected to be
// present in some other check.
bool Active(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    return go != nullptr;
}
}  // namespace

TEST_F(HoverMenuTest, KindThenConfirmPaysAndActivatesTheTurret) {
    StartLevel(60);
    TapParcel(6, 5);
    EXPECT_TRUE(Active("HoverMenuNew"));
    EXPECT_EQ(HM().iParcelX, 6);
    EXPECT_EQ(HM().iParcelY, 5);
    Settle();
    ASSERT_TRUE(Tap("BtnNewGun"));
    // A Gun stands on the parcel, not yet bought and not working.
    Turret* t = HM().turretNew;
    // ASSERT rather than EXPECT, because the lines below dereference the pointer.
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->gameObject->activeSelf());
    EXPECT_FALSE(t->bActive);
    EXPECT_EQ(P(6, 5)->state, ParcelMngr::ParcelStates::Empty);
    // Choosing a kind commits nothing: the price is taken at the confirmation, so even the coin
    // target still holds the full 60 here.
    EXPECT_EQ(L().iCoinTarget, 60);
    EXPECT_TRUE(Active("HoverMenuNewConfirm"));
    EXPECT_FALSE(Active("MenuGame")) << "the information panel takes the game panel's place";
    Settle();
    ASSERT_TRUE(Tap("BtnHvNewConfConfirm"));
    Settle();
    EXPECT_EQ(L().iCoin, 50);
    EXPECT_EQ(P(6, 5)->state, ParcelMngr::ParcelStates::Turret);
    // The previewed object itself becomes the bought turret (60 - 10 = 50 coins). A second one
    // taken from the pool would fail here and in the list check below.
    EXPECT_EQ(P(6, 5)->turret, t);
    EXPECT_TRUE(t->bActive);
    EXPECT_EQ(L().listTurretInGame, std::vector<Turret*>{t});
    EXPECT_EQ(HM().iParcelX, -1);
    EXPECT_TRUE(Active("MenuGame"));
}

TEST_F(HoverMenuTest, AnUnconfirmedTurretGoesBackToItsPoolAndCostsNothing) {
    struct Case {
        const char* name;
        bool viaCloseButton;
    };
    for (const Case& c : {Case{"close button", true}, Case{"press outside", false}}) {
        SCOPED_TRACE(c.name);
        StartLevel(60);
        TapParcel(6, 5);
        Settle();
        ASSERT_TRUE(Tap("BtnNewGun"));
        Turret* t = HM().turretNew;
        ASSERT_NE(t, nullptr);
        Settle();
        // Parcel (9, 5) lies three columns from the menu's own, far enough for the press to count
        // as outside.
        if (c.viaCloseButton)
            ASSERT_TRUE(Tap("BtnHvNewConfClose"));
        else
            TapParcel(9, 5);
        Settle();
        // The pointer saved before closing is still readable because the turret is deactivated for
        // reuse, not destroyed; only the menu manager's reference to it is cleared.
        EXPECT_FALSE(t->gameObject->activeSelf());
        EXPECT_EQ(HM().turretNew, nullptr);
        EXPECT_EQ(P(6, 5)->state, ParcelMngr::ParcelStates::Empty);
        EXPECT_EQ(L().iCoin, 60);
        EXPECT_EQ(HM().iParcelX, -1);
        EXPECT_FALSE(Active("HoverMenuNewConfirm"));
    }
}

TEST_F(HoverMenuTest, PressesNearAnOpenMenuBelongToItAndFartherOnesCloseIt) {
    struct Case {
        const char* name;
        bool update;  // the Update menu (one cell around) instead of New (two cells)
        int dx, dy;
        bool staysOpen;
    };
    // The reach is counted per axis, so it forms a square: (2, 2) is about 2.8 cells away in a
    // straight line yet still belongs to New. The same offset of two cells that New keeps is
    // already outside for Update, whose reach is one.
    const Case cases[] = {
        {"New, two cells diagonally", false, 2, 2, true},
        {"New, three cells right", false, 3, 0, false},
        {"New, two cells left", false, -2, 0, true},
        {"Update, one cell diagonally", true, 1, 1, true},
        {"Update, two cells right", true, 2, 0, false},
        {"Update, two cells down", true, 0, -2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel(60);
        // What stands on the parcel picks the menu: a tap on an empty one opens New, a tap on a
        // turret opens Update, so the Update cases have to buy first.
        if (c.update) BuyFromMenu(6, 5, "Gun");
        TapParcel(6, 5);
        Settle();
        ASSERT_EQ(HM().iParcelX, 6);
        TapParcel(6 + c.dx, 5 + c.dy);
        // No Settle comes between the press and these two checks, so the parcel index and the menu
        // object must both have reacted by the time TapParcel returns.
        EXPECT_EQ(HM().iParcelX >= 0, c.staysOpen);
        EXPECT_EQ(Active(c.update ? "HoverMenuUpdate" : "HoverMenuNew"), c.staysOpen);
    }
}

TEST_F(HoverMenuTest, NewButtonsFollowTheShownCoinsAlsoWhileOpen) {
    StartLevel(10);
    TapParcel(6, 5);
    Settle();
    auto interactable = [](const char* name) {
        return GameObject::Find(name)->GetComponent<Button>()->interactable;
    };
    EXPECT_TRUE(interactable("BtnNewGun")) << "exactly the price";
    EXPECT_FALSE(interactable("BtnNewSlow"));
    EXPECT_FLOAT_EQ(HM().imgNewSlow->color.a, 0.5f);
    // 10 + 15 = 25 coins: enough for Slow, still too few for Plasma. The menu stays open
    // throughout, so the buttons have to be refreshed by the change of coins and not just on
    // opening.
    L().AddCoin(15);
    Settle();
    EXPECT_TRUE(interactable("BtnNewSlow"));
    EXPECT_FLOAT_EQ(HM().imgNewSlow->color.a, 1.0f);
    EXPECT_FALSE(interactable("BtnNewPlasma"));
    // 25 - 16 = 9, one below the Gun's price of 10.
    L().AddCoin(-16);
    Settle();
    EXPECT_FALSE(interactable("BtnNewGun")) << "one coin short";
    // Whether a tap on a disabled button reports a hit is left open; what must not happen is a
    // turret appearing. The operands keep this order so that turretNew is read after the tap.
    EXPECT_FALSE(Tap("BtnNewGun") && HM().turretNew != nullptr);
}

TEST_F(HoverMenuTest, UpgradesToLevelTwoThenSellsForHalfOfWhatWasPaid) {
    StartLevel(60);
    // No wave comes: a kill by the armed turret would pay coins in the middle of the sums.
    WaveMngr::ins->enabled = false;
    BuyFromMenu(6, 5, "Gun");
    Turret* t = P(6, 5)->turret;
    ASSERT_NE(t, nullptr);
    // Within this test the struct hides the fixture's Step() function: writing Step() here would
    // build an empty struct and advance no frame. Let frames pass with Settle.
    struct Step {
        int32_t level;
        const char* upgradeLabel;
        const char* refundLabel;
        // The Gun leaves 60 - 10 = 50 coins, the first upgrade 50 - 9 = 41, the second 41 - 8 =
        // 33.
        int32_t coinsAfterUpgrade;
    };
    // Gun prices 10, 9, 8: refunds 5, 10 (half of 19 rounded up), 14.
    const Step steps[] = {{0, "9", "-5", 41}, {1, "8", "-10", 33}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.level);
        TapParcel(6, 5);
        Settle();
        EXPECT_TRUE(t->srTurRadius->enabled) << "range disc shown while the menu is open";
        EXPECT_EQ(HM().txUpdUpgrade->text, s.upgradeLabel);
        EXPECT_EQ(HM().txUpdDestroy->text, s.refundLabel);
        // Moves the priority off its starting value before each upgrade; otherwise the check for
        // FirstContact below would pass even if the upgrade left the priority alone.
        t->shootPriority = Turret::ShootPriority::Strongest;
        ASSERT_TRUE(Tap("BtnHvUpdUpgrade"));
        Settle();
        EXPECT_EQ(t->iLevel, s.level + 1);
        EXPECT_EQ(L().iCoin, s.coinsAfterUpgrade);
        EXPECT_EQ(t->shootPriority, Turret::ShootPriority::FirstContact);
        EXPECT_FALSE(t->srTurRadius->enabled);
    }
    TapParcel(6, 5);
    Settle();
    // Level index 2 is the last, as the three prices cover indices 0 to 2: the label is empty and
    // the button is dimmed and disabled.
    EXPECT_EQ(HM().txUpdUpgrade->text, "");
    EXPECT_FALSE(HM().btnUpdUpgrade->interactable);
    EXPECT_FLOAT_EQ(HM().imgUpdUpgrade->color.a, 0.5f);
    EXPECT_EQ(HM().txUpdDestroy->text, "-14");
    EXPECT_FALSE(Tap("BtnHvUpdUpgrade") && t->iLevel > 2);
    EXPECT_EQ(t->iLevel, 2);

    ASSERT_TRUE(Tap("BtnHvUpdDestroy"));
    Settle();
    // 33 + 14 = 47, the refund being half of 10 + 9 + 8 = 27, or 13.5 rounded up.
    EXPECT_EQ(L().iCoin, 47);
    EXPECT_FALSE(t->gameObject->activeSelf());
    EXPECT_EQ(P(6, 5)->state, ParcelMngr::ParcelStates::Empty);
    EXPECT_EQ(P(6, 5)->turret, nullptr);
    EXPECT_TRUE(L().listTurretInGame.empty());
    // The freed parcel takes a new turret at once.
    BuyFromMenu(6, 5, "Gun");
    EXPECT_EQ(P(6, 5)->state, ParcelMngr::ParcelStates::Turret);
}

TEST_F(HoverMenuTest, PriorityRadiosAndTwoQuickChoicesRestartTheSlideOut) {
    StartLevel(60);
    BuyFromMenu(6, 5, "Gun");
    Turret* t = P(6, 5)->turret;
    TapParcel(6, 5);
    Settle();
    ASSERT_TRUE(Tap("BtnHvUpdSettings"));
    EXPECT_EQ(HM().iParcelX, -1) << "the Update menu closes";
    Settle(40);
    ASSERT_TRUE(Active("HoverSettings"));
    // Writes one digit per radio mark, so a single comparison proves both that the chosen one is
    // lit and that the others are dark: "000010" is the fifth choice alone.
    auto marks = [] {
        std::string s;
        for (GameObject* go : HM().listGoImgRadioRedShootPriority)
            s += go->activeSelf() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(marks(), "100000");

    // Taken while the panel is showing, since a lookup by name finds nothing once it is hidden and
    // the loop below has to watch it up to that moment.
    GameObject* panel = HM().animHoverSettings->gameObject;
    auto x = [panel] { return panel->transform->position().x; };
    const float centre = static_cast<float>(Screen::width) / 2.0f;
    // Also a precondition for the loop below, which compares with the centre exactly: the slide-in
    // must have ended on this very value.
    ASSERT_FLOAT_EQ(x(), centre);

    ASSERT_TRUE(Tap("BtnTurSet4"));  // release frame: the first hide routine starts
    EXPECT_EQ(t->shootPriority, Turret::ShootPriority::Strongest);
    EXPECT_EQ(marks(), "000010");
    Step(3);  // the second choice lands 0.1 s after the first
    ASSERT_TRUE(Tap("BtnTurSet2"));
    EXPECT_EQ(t->shootPriority, Turret::ShootPriority::Fastest);
    EXPECT_EQ(marks(), "001000");

    // 0.3 s after the first choice the panel slides out; 0.3 s after the second it is back
    // at the centre and slides out again, then goes.
    bool movedOut = false, backAtCentre = false;
    // The panel starts at the centre, so being there counts only after it has moved more than one
    // unit to the right. The loop ends when the panel hides; if it never does, the cap of 60
    // frames stops it and the last check on the panel fails.
    for (int f = 0; f < 60 && panel->activeSelf(); ++f) {
        Step();
        if (!movedOut && x() > centre + 1.0f) movedOut = true;
        if (movedOut && x() == centre) backAtCentre = true;
    }
    EXPECT_TRUE(movedOut);
    EXPECT_TRUE(backAtCentre);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(HM().turretSettings, t) << "kept after the panel closed";
}

TEST_F(HoverMenuTest, ThePanelsTwoColumnsIgnoreGridPressesAndTheRestHidesIt) {
    struct Case {
        int col;
        bool hides;
    };
    // Columns 14 and 15 belong to the panel, 13 is the first one outside and pins the border, and
    // 2 stands for the far side of the field.
    for (const Case& c : {Case{15, false}, Case{14, false}, Case{13, true}, Case{2, true}}) {
        SCOPED_TRACE(c.col);
        StartLevel(60);
        BuyFromMenu(6, 5, "Gun");
        TapParcel(6, 5);
        Settle();
        ASSERT_TRUE(Tap("BtnHvUpdSettings"));
        Settle(40);
        // Row 8 meets the panel at its title, away from its radio buttons.
        Click(ScreenOfParcel(c.col, 8));
        Settle(50);
        EXPECT_EQ(!Active("HoverSettings"), c.hides);
    }
}

// A priority starts the panel's hide 0.3 s later. A bar press or Escape inside that time
// closes everything at once, and the pending hide must not bring the panel back for its
// slide-out, nor the play screen's top panel over the pause menu.
TEST_F(HoverMenuTest, APendingSettingsHideStaysStoppedOnceEverythingIsClosed) {
    struct Case {
        const char* name;
        bool escape;
    };
    for (const Case& c : {Case{"bar button", false}, Case{"escape", true}}) {
        SCOPED_TRACE(c.name);
        StartLevel(60);
        BuyFromMenu(6, 5, "Gun");
        TapParcel(6, 5);
        Settle();
        ASSERT_TRUE(Tap("BtnHvUpdSettings"));
        Settle(40);
        ASSERT_TRUE(Tap("BtnTurSet4"));
        if (c.escape) {
            // Back closes the panel, one step, and leaves the level playing.
            Input::InjectKey(KeyCode::Escape);
            Step();
            ASSERT_EQ(L().levelState, Level::LevelStates::Game);
        } else {
            const Vector2 b = BarButton("BarBtnTargetSet");
            Click(ScreenOfWorld(b.x, b.y));
        }
        ASSERT_FALSE(Active("HoverSettings")) << "closed at once";
        int framesShown = 0;
        for (int f = 0; f < 60; ++f) {
            Step();
            framesShown += Active("HoverSettings") ? 1 : 0;
        }
        EXPECT_EQ(framesShown, 0);
        EXPECT_TRUE(Active("MenuGame"));
        EXPECT_FALSE(Active("MenuPaused"));
    }
}

TEST_F(HoverMenuTest, AKindOutsideTheSevenBuysNothingAndLogs) {
    StartLevel(60);
    Debug::StartCapture();
    // Both calls bypass the buttons, since no button offers this kind. GetTurretGo runs first, and
    // just the first captured line is compared, so later messages are free to change.
    EXPECT_EQ(HM().GetTurretGo(Turret::TurretTypes::None, 6, 5), nullptr);
    HM().BuyNewTurret(Turret::TurretTypes::None, 6, 5);
    const std::vector<std::string> lines = Debug::StopCapture();
    EXPECT_EQ(L().iCoinTarget, 60);
    EXPECT_EQ(P(6, 5)->state, ParcelMngr::ParcelStates::Empty);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "HoverMenuMngr : invalid turret game object");
}

// Buttons follow the shown coins, which go on counting down for a while after a purchase. A
// payment the real balance cannot cover is refused on each road to it: the confirmation, the
// upgrade and the drag from the bar.
TEST_F(HoverMenuTest, APaymentBeyondTheRealBalanceIsRefusedWhileTheShownCoinsStillCount) {
    StartLevel(210);
    Input::InjectKey(KeyCode::Space);  // paused: no kill pays in between
    Step();
    // A player in a hurry: each tap follows the last within a few frames.
    auto buyFast = [&](int x, int y, const std::string& kind) {
        TapParcel(x, y);
        Step(2);
        ASSERT_TRUE(Tap("BtnNew" + kind)) << kind;
        Step(2);
        ASSERT_TRUE(Tap("BtnHvNewConfConfirm")) << kind;
    };
    buyFast(6, 5, "Gun");
    buyFast(9, 5, "Rocket");
    ASSERT_EQ(L().iCoinTarget, 0);
    Turret* gun = P(6, 5)->turret;
    ASSERT_NE(gun, nullptr);

    Debug::StartCapture();
    buyFast(12, 5, "Gun");
    EXPECT_EQ(P(12, 5)->state, ParcelMngr::ParcelStates::Empty);
    EXPECT_EQ(HM().turretNew, nullptr);
    DragToParcel("BarBtnSlow", 12, 5);
    EXPECT_EQ(P(12, 5)->state, ParcelMngr::ParcelStates::Empty);
    TapParcel(6, 5);
    Step(2);
    ASSERT_GE(L().iCoin, 9) << "the shown coins still afford the upgrade";
    ASSERT_TRUE(Tap("BtnHvUpdUpgrade"));
    const std::vector<std::string> lines = Debug::StopCapture();

    EXPECT_EQ(gun->iLevel, 0);
    EXPECT_EQ(L().iCoinTarget, 0);
    EXPECT_EQ(L().listTurretInGame.size(), 2u);
    int lit = 0;
    for (GameObject* go : HM().poolerTurGun->list) lit += go->activeSelf() ? 1 : 0;
    EXPECT_EQ(lit, 1) << "the refused Gun went back to its pool";
    const std::vector<std::string> want = {
        "HoverMenuMngr : purchase refused, it costs 10 and the balance is 0",
        "HoverMenuMngr : purchase refused, it costs 25 and the balance is 0",
        "HoverMenuMngr : upgrade refused, it costs 9 and the balance is 0",
    };
    EXPECT_EQ(lines, want);
    Settle(120);
    EXPECT_EQ(L().iCoin, 0);
    EXPECT_EQ(L().txCoin->text, "0");
}

namespace {

// The hover menus at the sizes players meet most: a 16:9 laptop and a 20:9 phone.
class HoverMenuEdgeTest : public InputFixture {
  protected:
    void StartAt(int w, int h, int32_t coins, const std::string& scene = "Level_001") {
        SceneManager::ClearRegistry();
        config.width = w;
        config.height = h;
        Restart();
        StartLevel(coins, scene);
        // No wave comes: kills would pay coins in the middle of the sums.
        WaveMngr::ins->enabled = false;
    }

    // A missing or hidden object gives an empty rectangle, which OnScreen rejects through its
    // width test instead of accepting it as a point at the origin. The cast is unchecked: pass
    // names of UI objects only.
    static Rect RectOf(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        return go ? static_cast<RectTransform*>(go->transform)->ScreenRect() : Rect{};
    }
    static bool OnScreen(const Rect& r) {
        // Half a pixel is allowed for rounding: on a 1280 wide screen a right edge at 1280.4
        // passes and one at 1280.6 fails.
        constexpr float kSlack = 0.5f;
        return r.width > 0.0f && r.xMin() >= -kSlack && r.yMin() >= -kSlack &&
               r.xMax() <= static_cast<float>(Screen::width) + kSlack &&
               r.yMax() <= static_cast<float>(Screen::height) + kSlack;
    }
    // Dereferences the lookup without a check, so the menu has to be open when this is called.
    static Vector3 MenuAt(const char* menu) {
        return GameObject::Find(menu)->transform->position();
    }
};

struct ScreenSize {
    int w, h;
};
const ScreenSize kSizes[] = {{1280, 720}, {2400, 1080}};

}  // namespace

TEST_F(HoverMenuEdgeTest, CornerMenusLieOnScreenAndEveryKindBuysUpgradesAndSells) {
    // Free parcels of Level_001 on the top two rows, at both ends; the top right corner
    // itself lies under the play screen's buttons, which take presses there.
    struct Corner {
        int x, y;
    };
    const Corner corners[] = {{0, 9}, {0, 8}, {15, 8}};
    const std::vector<std::string> kinds = {"Gun",  "Slow",   "Plasma", "Flame",
                                            "Acid", "Rocket", "Tesla"};
    // The level starts once per size, so three corners times seven kinds, 21 purchases, share its
    // 5000 coins and its parcels. Each round must therefore leave its parcel empty for the next.
    for (const ScreenSize& s : kSizes) {
        StartAt(s.w, s.h, 5000);
        for (const Corner& c : corners) {
            SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " parcel " +
                         std::to_string(c.x) + "," + std::to_string(c.y));
            ASSERT_EQ(P(c.x, c.y)->state, ParcelMngr::ParcelStates::Empty);
            TapParcel(c.x, c.y);
            Settle();
            ASSERT_EQ(HM().iParcelX, c.x);
            EXPECT_TRUE(OnScreen(RectOf("HoverMenuNew")));
            for (const std::string& k : kinds) EXPECT_TRUE(OnScreen(RectOf("BtnNew" + k))) << k;
            TapParcel(8, 4);  // far from the corner, on no button: closes it as before
            EXPECT_EQ(HM().iParcelX, -1);

            for (const std::string& k : kinds) {
                SCOPED_TRACE(k);
                // Read anew for each kind, because every round ends with fewer coins than it
                // began.
                const int32_t coins = L().iCoinTarget;
                TapParcel(c.x, c.y);
                Settle();
                // Near a corner a menu need not stand on its parcel, so the confirmation is
                // compared with the place New really took, and right after the tap, before any
                // frames settle.
                const Vector3 newAt = MenuAt("HoverMenuNew");
                ASSERT_TRUE(Tap("BtnNew" + k));
                ASSERT_NE(HM().turretNew, nullptr);
                EXPECT_EQ(Turret::ToString(HM().turretNew->turretType), k);
                EXPECT_EQ(MenuAt("HoverMenuNewConfirm"), newAt) << "opens where New stood";
                Settle();
                ASSERT_TRUE(Tap("BtnHvNewConfConfirm"));
                Settle();
                Turret* t = P(c.x, c.y)->turret;
                ASSERT_NE(t, nullptr);
                EXPECT_TRUE(t->bActive);
                const int32_t paid = coins - L().iCoinTarget;
                EXPECT_GT(paid, 0);

                // The Update menu on the same parcel: upgrade, then sell.
                TapParcel(c.x, c.y);
                Settle();
                for (const char* b : {"BtnHvUpdUpgrade", "BtnHvUpdDestroy", "BtnHvUpdSettings"})
                    EXPECT_TRUE(OnScreen(RectOf(b))) << b;
                ASSERT_TRUE(Tap("BtnHvUpdUpgrade"));
                Settle();
                EXPECT_EQ(t->iLevel, 1);
                TapParcel(c.x, c.y);
                Settle();
                ASSERT_TRUE(Tap("BtnHvUpdDestroy"));
                Settle();
                EXPECT_EQ(P(c.x, c.y)->state, ParcelMngr::ParcelStates::Empty);
                EXPECT_FALSE(t->gameObject->activeSelf());
                // For the Gun: 10 to buy and 9 to upgrade make 19, the refund is 10, so the round
                // ends 9 coins down.
                EXPECT_LT(L().iCoinTarget, coins) << "the refund is less than was paid";
                EXPECT_EQ(HM().iParcelX, -1);
            }
        }
    }
}

// Over a parcel of the lowest free row (Level_099 has one at column 11) the build menu's lower
// items lie over the bottom bar. A press on an item is the item's, even where an enabled bar
// button lies under it.
TEST_F(HoverMenuEdgeTest, ItemsOverTheBottomBarTakeTheirPressBeforeTheBar) {
    const std::vector<std::string> kinds = {"Gun",  "Slow",   "Plasma", "Flame",
                                            "Acid", "Rocket", "Tesla"};
    // A point of the item's face that lies over an enabled bar button, if it has one.
    auto pointOverTheBar = [](const Rect& r, Vector2& out) {
        for (int i = 1; i < 10; ++i)
            for (int j = 1; j < 10; ++j) {
                const Vector2 p{r.x + r.width * (0.1f + 0.08f * static_cast<float>(i)),
                                r.y + r.height * (0.1f + 0.08f * static_cast<float>(j))};
                const Vector3 w = Camera::main->ScreenToWorldPoint({p.x, p.y, 0});
                if (w.y > IM().fBottomMenuTopY) continue;
                for (const HoverItem& it : IM().listHoverItems) {
                    const float bx = it.spriteRendererButton->transform->position().x;
                    if (it.bBtnEnabled && w.x > bx - 0.55f && w.x < bx + 0.55f) {
                        out = p;
                        return true;
                    }
                }
            }
        return false;
    };
    for (const ScreenSize& s : kSizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        StartAt(s.w, s.h, 5000, "Level_099");
        US::ins->iExp = 5000;  // the powers are enabled too
        IM().UpdateMenuButtons();
        ASSERT_EQ(P(11, 1)->state, ParcelMngr::ParcelStates::Empty);
        int overTheBar = 0;
        for (const std::string& k : kinds) {
            SCOPED_TRACE(k);
            TapParcel(11, 1);
            Settle();
            ASSERT_EQ(HM().iParcelX, 11);
            Vector2 at;
            if (!pointOverTheBar(RectOf("BtnNew" + k), at)) continue;
            ++overTheBar;
            Click(at);
            ASSERT_NE(HM().turretNew, nullptr) << "the menu closed";
            EXPECT_EQ(Turret::ToString(HM().turretNew->turretType), k);
            EXPECT_EQ(IM().hoverCurrent, nullptr) << "no bar button took the press";
            Settle();
            ASSERT_TRUE(Tap("BtnHvNewConfClose"));
            Settle();
        }
        EXPECT_GT(overTheBar, 0) << "some item lies over a bar button";
    }
}

TEST_F(HoverMenuEdgeTest, AMenuInTheFieldStandsExactlyAtItsParcel) {
    for (const ScreenSize& s : kSizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        StartAt(s.w, s.h, 60);
        // Computed after StartAt, since the canvas point of a parcel depends on the screen size.
        // Parcel (6, 5) is far enough from the edges for its menus to need no shift, hence the
        // exact comparison.
        const Vector3 parcel = ScrMngr::ins->WorldPointToUICanvasPoint(
            {ScrMngr::ins->ParcelToWorld(6, 5).x, ScrMngr::ins->ParcelToWorld(6, 5).y, 0.0f});
        TapParcel(6, 5);
        Settle();
        EXPECT_FLOAT_EQ(MenuAt("HoverMenuNew").x, parcel.x);
        EXPECT_FLOAT_EQ(MenuAt("HoverMenuNew").y, parcel.y);
        // Buying the Gun turns the same parcel into one that opens Update, so both menus are
        // measured against a single expected point.
        ASSERT_TRUE(Tap("BtnNewGun"));
        Settle();
        ASSERT_TRUE(Tap("BtnHvNewConfConfirm"));
        Settle();
        TapParcel(6, 5);
        Settle();
        EXPECT_FLOAT_EQ(MenuAt("HoverMenuUpdate").x, parcel.x);
        EXPECT_FLOAT_EQ(MenuAt("HoverMenuUpdate").y, parcel.y);
    }
}
