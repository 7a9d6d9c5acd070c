/*
 * Builds the help pages of a level on a canvas of their own, together with the button that opens
 * them. Each entry of kPages becomes one hidden page with a shade, panel, icon, texts and one or
 * two buttons. The buttons do no paging themselves; they pass page indices to HelpMngr, which
 * holds the pages in the same order. The help button is taken from the play screen if that offers
 * a slot, and made here otherwise.
 */
#include "scenes/HelpPages.h"

#include <array>
#include <string>

#include "core/Level.h"
#include "menus/HelpMngr.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "presentation/MenuAnim.h"
#include "scenes/LevelScene.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiKit.h"

using namespace MenuWidgets;

namespace {
// Above the play screen and its panels, below the result screen.
constexpr int kHelpCanvasOrder = 10;
constexpr Color kShade = Color::Hex(0x0e151c, 0.7f);
constexpr Color kGreen = Color::Hex(0x3f9a4a);
constexpr Color kBlue = Color::Hex(0x2f6f9f);
constexpr Color kGold = Color::Hex(0xf2c14e);

// The fields point to string literals, which live as long as the program, so pages can use them
// without owning a copy. To add a page, extend the table and its array size; the loop takes the
// count from there.
struct PageText {
    const char* title;
    const char* icon;
    const char* body;
};

// What a new player needs before the first wave arrives, one idea per page.
constexpr std::array<PageText, 5> kPages = {{
    {"Hold the line", "icon_life",
     "Enemies come along the roads and air lanes. Each one that reaches the end of its way "
     "costs a life. Survive every wave to win the level; keep lives, experience and coins for "
     "a better score and up to three stars."},
    {"Placing turrets", "icon_coin",
     "Tap a free parcel to open the build menu and pick a turret. It stands there as a "
     "preview with its range: tap the check mark to confirm and pay its price in coins. "
     "Or drag a turret from the bottom bar straight onto a free parcel."},
    {"Upgrades and priorities", "icon_next",
     "Tap a placed turret to raise it to level 1 and 2, to sell it for half of what it cost, "
     "or to open its settings and choose whom it shoots first: the first or last in range, "
     "the fastest, the slowest, the strongest or the weakest."},
    {"The main target", "icon_check",
     "Tap an enemy on a road, or press the target button on the bar, to mark it as the main "
     "target: every turret that has it in range shoots it first. The arrow buttons move the "
     "mark to the enemy before or after it."},
    {"Bombs and gas", "icon_exp",
     "The bomb sends a rocket onto every enemy on the field, slow gas halves their speed and "
     "acid gas eats at them for a few seconds. Each costs experience and then recharges: "
     "watch the bar under its button. Kills pay coins for this level and experience you "
     "keep."},
}};

// A help button look: one of two images under the button, switched by enabling them.
Image* ButtonLook(const std::string& name, Transform* btn, Color color, float size) {
    return AddImage(name, btn, "icon_help", color, kCentre, {0, 0}, {size, size});
}
}  // namespace

// The level must not be null, since its play screen is looked up without a check; the play screen
// itself may be missing.
HelpMngr* BuildHelpPages(Level* level) {
    GameObject* canvas = UiKit::MakeCanvas("CanvasHelp", kHelpCanvasOrder);
    GameObject* root = Element("Help", canvas->transform, kCentre, {0, 0}, UiKit::CanvasSize());
    CoverScreen(root);
    auto* help = root->AddComponent<HelpMngr>();

    const auto count = static_cast<int32_t>(kPages.size());
    // The index is also the page's place in listMenuAnim. For i = 2 of five pages the number reads
    // "3 / 5", Back passes 1 and Next passes 3.
    for (int32_t i = 0; i < count; ++i) {
        const PageText& t = kPages[static_cast<size_t>(i)];
        const std::string n = std::to_string(i);
        MenuAnim* page = AddPage("HelpPage" + n, root->transform);
        Transform* p = page->gameObject->transform;
        // The panel art is see-through; a dim layer inside its rim keeps the roads and
        // trees of the field from showing through the text.
        Image* shade =
            Element("HelpShade" + n, p, kCentre, {0, 0}, {860, 480})->AddComponent<Image>();
        shade->color = kShade;
        // Larger than the shade by 20 on each side ((900 - 860) / 2 and (520 - 480) / 2), which
        // leaves the rim of the panel art clear of it.
        Image* box = AddImage("HelpBox" + n, p, "ui_panel", UiKit::MenuPanelColor(0.95f), kCentre,
                              {0, 0}, {900, 520});
        // Lets the panel art stretch to the full 900 by 520 whatever its own proportions are.
        box->preserveAspect = false;
        // The panel itself catches taps, so a tap beside the buttons does not fall through to what
        // lies behind the page.
        box->raycastTarget = true;
        AddImage("HelpIcon" + n, p, t.icon, kGold, kCentre, {-360, 190}, {64, 64});
        AddText("HelpTitle" + n, p, t.title, 42, kCentre, {0, 190}, {600, 60})->bold = true;
        Text* body = AddText("HelpBody" + n, p, t.body, 28, kCentre, {0, 20}, {760, 240});
        body->alignment = TextAnchor::UpperLeft;
        AddText("HelpPageNo" + n, p, std::to_string(i + 1) + " / " + std::to_string(count), 22,
                kCentre, {0, -200}, {160, 30}, Color::Hex(0xa9b6c4));
        // The first page has no Back button, so the index passed on is never below 0.
        if (i > 0)
            AddButton(
                "BtnHelpBack" + n, p, "ui_button", kBlue, kCentre, {-300, -200}, {200, 64},
                [help, i] { help->PrevScrClick(i - 1); }, "Back");
        // The last page gets Play in the place of Next. It passes its own index, as the page to
        // close, where Next passes the index of the page to show.
        if (i + 1 < count)
            AddButton(
                "BtnHelpNext" + n, p, "ui_button_green", kGreen, kCentre, {300, -200}, {200, 64},
                [help, i] { help->ShowScr(i + 1); }, "Next");
        else
            AddButton(
                "BtnHelpDone" + n, p, "ui_button_green", kGreen, kCentre, {300, -200}, {200, 64},
                [help, i] { help->CloseScr(i); }, "Play");
        // Pages are appended in index order, which the indices captured by the buttons depend on.
        // Reordering the list or skipping a page would make them open the wrong one.
        help->listMenuAnim.push_back(page);
        // Pages start switched off and stay so until the manager shows one.
        page->gameObject->SetActive(false);
    }

    // The help button has its slot among the play screen's buttons in the top strip; without
    // a play screen it stands alone in the top-right corner.
    Transform* face = nullptr;
    // The face starts as null and is handed to the lookup along with the slot's name. A missing
    // play screen is passed as null, and a null result leads to the button made below.
    Button* btn = UiKit::FindSlot(level->goMenuGame ? level->goMenuGame->transform : nullptr,
                                  PlayScreenButtons::kHelp, face);
    if (!btn) {
        btn = AddButton(PlayScreenButtons::kHelp, root->transform, "ui_round_button",
                        Color::Hex(0x2a3644), kTopRight, {-322, -38}, {60, 60}, nullptr);
    }
    // With no separate face, as for the button made here, the two help images go straight onto the
    // button.
    if (!face) face = btn->transform;
    // Set after both branches, so a slot button and a newly made one, which was created without an
    // action, behave alike.
    btn->onClick = [help] { help->BtnHelpClick(); };
    // Both looks sit at the centre of the same face: a grey one of size 40, dimmed to 0.6, and a
    // gold one of size 48. The gold one starts disabled, so the button first appears unselected.
    help->imgHelpUnsel = ButtonLook("HelpUnsel", face, Color::Hex(0x8894a0), 40);
    help->imgHelpUnsel->color.a = 0.6f;
    help->imgHelpSel = ButtonLook("HelpSel", face, kGold, 48);
    help->imgHelpSel->enabled = false;
    return help;
}
