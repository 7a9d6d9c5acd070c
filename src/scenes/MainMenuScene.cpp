/*
 * Assembles the main menu in one pass: shared services first, then camera and canvas, then the
 * pages, and last the controller, the quit question and the settings page. The page builders hang
 * their elements under the canvas and hand back pointers, which the final function wires into the
 * controller. Click handlers either capture a component that already exists or look up a static
 * instance when pressed. That second route is what lets the pages be built before the controller
 * and the settings page they call.
 */
#include "scenes/MainMenuScene.h"

#include "platform/Engine.h"
#include "scenes/ServicesScene.h"
#include "scenes/SoundScene.h"

#include <array>
#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "core/CamUI.h"
#include "core/ScrShoot.h"
#include "core/US.h"
#include "leveldata/StageTheme.h"
#include "menus/BtnLevel.h"
#include "menus/MainMenuController.h"
#include "menus/MenuBack.h"
#include "menus/MenuLevel.h"
#include "menus/MenuSettings.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "presentation/MenuAnim.h"
#include "scenes/MenuWidgets.h"
#include "scenes/Scenes.h"
#include "scenes/SettingsPage.h"
#include "scenes/UiKit.h"
#include "scenes/UpgradePanel.h"
#include "turrets/TurUpgMngr.h"

using namespace MenuWidgets;

namespace {
constexpr Color kGreen = Color::Hex(0x3f9a4a);
constexpr Color kBlue = Color::Hex(0x2f6f9f);
constexpr Color kGrey = Color::Hex(0x4a4f55);
constexpr Color kGold = Color::Hex(0xf2c14e);
constexpr Color kDim{0.45f, 0.45f, 0.45f, 0.85f};
constexpr Color kLabel = Color::Hex(0xa9b6c4);
constexpr Color kBackdrop = Color::Hex(0x1b2a1f);

// Level buttons on one stage; divides the hundred levels evenly.
constexpr int kStageSize = 10;

// A button handler that reaches the controller at click time through its instance.
std::function<void()> Ctrl(void (MainMenuController::*click)()) {
    // The lambda keeps just the member pointer, never a controller pointer, because the pages
    // calling this are built before the controller exists. A press while there is no instance does
    // nothing.
    return [click] {
        if (MainMenuController::Ins) (MainMenuController::Ins->*click)();
    };
}

// The position is measured from the page's top-left corner, so the negative y moves the button
// down: its centre lies 70 right of and 60 below that corner.
Button* BackButton(Transform* page, std::function<void()> onClick) {
    Button* btn = AddButton("BtnBack", page, "ui_round_button", kGrey, kTopLeft, {70, -60},
                            {88, 88}, std::move(onClick));
    AddImage("Icon", btn->transform, "icon_prev", Color::white(), kCentre, {0, 0}, {52, 52});
    return btn;
}

MenuAnim* BuildWelcome(Transform* canvas) {
    MenuAnim* page = AddPage("MenuWelcome", canvas);
    Transform* p = page->transform;
    // The drawn logo carries the name; the lettering stands in while the atlas lacks it.
    if (Sprites::Find("ui_logo"))
        AddImage("Logo", p, "ui_logo", Color::clear(), kCentre, {0, 150}, {640, 260});
    else
        AddText("Title", p, "CORVANTA", 84, kCentre, {0, 150}, {900, 110}, kGold)->bold = true;
    AddButton("BtnPlay", p, "ui_button_green", kGreen, kCentre, {0, -110}, {320, 110},
              Ctrl(&MainMenuController::BtnWelcomePlayClick), "Play", 44);
    AddButton(
        "BtnSettings", p, "ui_button", kBlue, kCentre, {0, -240}, {260, 72},
        [] {
            // Looked up at press time, since the settings page is the last thing
            // BuildMainMenuScene builds.
            if (MenuSettings::ins) MenuSettings::ins->Open();
        },
        "Settings", 30);
    return page;
}

// The neutral plate takes the colour of its level's land; the blue one stands in without it.
const char* LevelPlate() {
    // BuildLevelPage makes the same sprite test before it sets levelTint. Keep the two in step, or
    // the tint would be applied to the blue plate or be missing from the neutral one.
    return Sprites::Find("btn_level_plate") ? "btn_level_plate" : "btn_level";
}

// Builds one level button with all its looks at once (number, four star pictures, lock, "Next"
// frame) and stores them in the BtnLevel. The number "1" is a placeholder text.
BtnLevel* BuildLevelButton(Transform* parent, Vector2 pos) {
    Button* btn =
        AddButton("BtnLevel", parent, LevelPlate(), kBlue, kCentre, pos, {136, 136}, nullptr);
    auto* bl = btn->gameObject->AddComponent<BtnLevel>();
    // Set after creation because the handler needs the BtnLevel, which can be added only once the
    // button's object exists; hence the null handler passed above.
    btn->onClick = [bl] { bl->BtnClick(); };
    bl->button = btn;
    Transform* t = btn->transform;
    bl->txLevel = AddText("Number", t, "1", 46, kCentre, {0, 14}, {120, 64});
    bl->txLevel->bold = true;
    // One picture per star count: n lit stars and the rest dark.
    std::array<Image**, 4> stars = {&bl->imgStar0, &bl->imgStar1, &bl->imgStar2, &bl->imgStar3};
    for (int n = 0; n < 4; ++n) {
        Image* holder = Element("Stars" + std::to_string(n), t, kCentre, {0, -38}, {108, 36})
                            ->AddComponent<Image>();
        // The holder is an Image because BtnLevel keeps an Image pointer per star count. Its clear
        // colour stops it painting a rectangle of its own behind the stars.
        holder->color = Color::clear();
        for (int s = 0; s < 3; ++s) {
            // For n = 2, s = 0 and 1 are lit and s = 2 is dark, at x = -36, 0 and 36. For n = 0
            // all three are dark.
            const bool on = s < n;
            AddImage(on ? "StarOn" : "StarOff", holder->transform, on ? "star_on" : "star_off",
                     on ? kGold : kGrey, kCentre, {-36.0f + 36.0f * s, 0}, {32, 32});
        }
        *stars[static_cast<size_t>(n)] = holder;
    }
    bl->imgLock = AddImage("Lock", t, "icon_lock", kGrey, kCentre, {0, 0}, {64, 64});
    // The level to play next: a gold frame round the button and a tab on its top edge.
    GameObject* next = Element("Next", t, kCentre, {0, 0}, {136, 136});
    // The bars are 4 thick and centred 66 from the middle, so their outer edges fall at 68,
    // exactly half of the 136 button. A change of button size has to change these numbers too.
    for (const auto& [name, pos, size] :
         {std::tuple{"NextTop", Vector2{0, 66}, Vector2{136, 4}},
          std::tuple{"NextBottom", Vector2{0, -66}, Vector2{136, 4}},
          std::tuple{"NextLeft", Vector2{-66, 0}, Vector2{4, 136}},
          std::tuple{"NextRight", Vector2{66, 0}, Vector2{4, 136}}})
        UiKit::MakeImage(name, next->transform, kCentre, kCentre, pos, size, "", kGold);
    // Centred at 62 and 26 high, the tab spans 49 to 75 and so rises 7 above the button's edge at
    // 68.
    Image* tab = UiKit::MakeImage("NextTab", next->transform, kCentre, kCentre, {0, 62}, {80, 26},
                                  "", kGold);
    AddText("NextLabel", tab->transform, "Next", 20, kCentre, {0, 0}, {80, 26},
            Color::Hex(0x16202a))
        ->bold = true;
    next->SetActive(false);
    bl->goNext = next;
    return bl;
}

// A difficulty button: its selected and unselected looks are two plates the page toggles.
// The difficulty's own badge is square, so it stands beside the label at its own aspect
// instead of being squashed into the wide plate.
void BuildDifficulty(Transform* page, const std::string& name, float x,
                     std::function<void()> onClick, Image*& imgSelected, Image*& imgUnselected) {
    const Vector2 size{236, 84};
    GameObject* go = Element("Btn" + name, page, kCentre, {x, -250}, size);
    // A bare element carries the Button, not an AddButton image, because two plates share the same
    // press area and either may be the one on show.
    go->AddComponent<Button>()->onClick = std::move(onClick);
    // These references are the MenuLevel's own fields, so the assignments wire the page directly
    // and nothing needs returning.
    imgSelected =
        AddImage("Selected", go->transform, "ui_button_green", kGreen, kCentre, {0, 0}, size);
    imgUnselected =
        AddImage("Unselected", go->transform, "ui_button", kGrey, kCentre, {0, 0}, size);
    // AddImage turns aspect keeping on for atlas sprites; here the plates must stretch to the full
    // 236 x 84.
    imgSelected->preserveAspect = imgUnselected->preserveAspect = false;
    if (imgUnselected->sprite && imgUnselected->sprite != Sprites::White())
        imgUnselected->color = kDim;
    // The name is also part of the sprite key, as in "btn_difficulty_Casual", so rewording a label
    // changes which badge is looked up. The badge ends at x = -48, about where the label's box
    // begins (-50).
    AddImage("Badge", go->transform, "btn_difficulty_" + name, kGold, kCentre, {-80, 0}, {64, 64});
    Text* label = AddText("Label", go->transform, name, 30, kCentre, {30, 0}, {160, 84});
    label->bold = true;
}

// Builds the level page and fills its MenuLevel. The component is added first because the handlers
// below capture it.
MenuAnim* BuildLevelPage(Transform* canvas) {
    MenuAnim* page = AddPage("MenuLevel", canvas);
    Transform* p = page->transform;
    auto* ml = page->gameObject->AddComponent<MenuLevel>();

    BackButton(p, Ctrl(&MainMenuController::BtnLevelBackClick));
    ml->txStage = AddText("Stage", p, "Stage 1", 52, kTop, {0, -60}, {500, 80}, kGold);
    ml->txStage->bold = true;

    ml->spSoundOn = Sprites::Find("icon_sound_on");
    ml->spSoundOff = Sprites::Find("icon_sound_off");
    Button* sound = AddButton("BtnSound", p, "ui_round_button", kGrey, kTopRight, {-70, -60},
                              {88, 88}, [ml] { ml->BtnSoundClick(); });
    ml->imgSound = AddImage("Icon", sound->transform, "icon_sound_on", Color::white(), kCentre,
                            {0, 0}, {52, 52});

    AddButton(
        "BtnPromo", p, "ui_button", kBlue, kBottomRight, {-130, 60}, {220, 72},
        [ml] { ml->BtnDownloadPromoClick(); }, "More Games", 26);

    // Two rows of five, centred.
    for (int i = 0; i < kStageSize; ++i) {
        // Buttons are stored in reading order, left to right and top row first: i = 7 gives column
        // 2, so x = 0 and y = -60. A step of 160 leaves 24 between plates 136 wide.
        const float x = -320.0f + 160.0f * static_cast<float>(i % 5);
        const float y = i < 5 ? 110.0f : -60.0f;
        ml->listButtons.push_back(BuildLevelButton(p, {x, y}));
    }
    // y = 25 is the middle between the rows at 110 and -60, and the stage arrows stand at the same
    // height.
    ml->txLevelClear = AddText("LevelClear", p, "", 40, kCentre, {0, 25}, {800, 80});
    // Each button wears the colour of its level's land, read from the level file when the page
    // is drawn so an edited file shows at once.
    if (Sprites::Find("btn_level_plate"))
        ml->levelTint = [](int32_t iLevel) {
            // iLevel counts from zero while level files count from one, so index 0 reads the file
            // of level 1.
            return StageThemes::OfLevelFile(Scenes::LevelFilePath(iLevel + 1)).levelButton;
        };

    Button* prev = AddButton("BtnStagePrev", p, "ui_round_button", kGrey, kCentre, {-520, 25},
                             {96, 96}, [ml] { ml->BtnStagePrevClick(); });
    AddImage("Icon", prev->transform, "icon_prev", Color::white(), kCentre, {0, 0}, {56, 56});
    ml->goBtnStagePrev = prev->gameObject;
    Button* next = AddButton("BtnStageNext", p, "ui_round_button", kGrey, kCentre, {520, 25},
                             {96, 96}, [ml] { ml->BtnStageNextClick(); });
    AddImage("Icon", next->transform, "icon_next", Color::white(), kCentre, {0, 0}, {56, 56});
    ml->goBtnStageNext = next->gameObject;

    BuildDifficulty(
        p, "Casual", -260, [ml] { ml->BtnCasualClick(); }, ml->imgCasualSelected,
        ml->imgCasualUnselected);
    BuildDifficulty(
        p, "Normal", 0, [ml] { ml->BtnNormalClick(); }, ml->imgNormalSelected,
        ml->imgNormalUnselected);
    BuildDifficulty(
        p, "Veteran", 260, [ml] { ml->BtnVeteranClick(); }, ml->imgVeteranSelected,
        ml->imgVeteranUnselected);
    return page;
}

// The title goes back through the reference because the controller that will hold it does not
// exist yet.
MenuAnim* BuildGameTypePage(Transform* canvas, Text*& txGameTypeLevel) {
    MenuAnim* page = AddPage("MenuGameType", canvas);
    Transform* p = page->transform;
    BackButton(p, Ctrl(&MainMenuController::BtnGameTypeBackClick));
    txGameTypeLevel = AddText("Title", p, "Level 1", 56, kTop, {0, -90}, {600, 90}, kGold);
    txGameTypeLevel->bold = true;

    struct Choice {
        const char* sprite;
        const char* label;
        const char* note;
        // Kept as a member pointer so the loop can pass it to Ctrl, which finds the controller at
        // click time.
        void (MainMenuController::*click)();
    };
    const std::array<Choice, 3> choices = {{
        {"btn_gametype_Normal", "Normal", "Every life counts down",
         &MainMenuController::BtnGameTypeNormalClick},
        {"btn_gametype_SingleLife", "Single Life", "One life only",
         &MainMenuController::BtnGameTypeSingleLifeClick},
        {"btn_gametype_Endless", "Endless", "Play on and on",
         &MainMenuController::BtnGameTypeEndlessClick},
    }};
    for (size_t i = 0; i < choices.size(); ++i) {
        const Choice c = choices[i];
        const float x = -380.0f + 380.0f * static_cast<float>(i);
        // The plate is square art: kept square, with its name and note beneath it so the
        // label never covers the picture.
        AddButton(std::string("Btn") + c.label, p, c.sprite, kBlue, kCentre, {x, 40}, {240, 240},
                  Ctrl(c.click));
        // The plate's lower edge is at 40 - 120 = -80. The label spans -82 to -138 and the note
        // -140 to -180, so the three stack without overlapping.
        AddText("Label", p, c.label, 38, kCentre, {x, 40 - 150}, {320, 56})->bold = true;
        AddText("Note", p, c.note, 24, kCentre, {x, -160}, {340, 40}, kLabel);
    }
    return page;
}

// The question Back asks on the welcome page, over a dimmer that takes every press.
GameObject* BuildQuitConfirm(Transform* canvas, MenuBack* back) {
    // Box and buttons are children of the dimmer, so switching this one object shows or hides the
    // whole question.
    Image* dim = AddImage("QuitConfirm", canvas, "", Color(0, 0, 0, 0.6f), kCentre, {0, 0},
                          UiKit::CanvasSize());
    dim->raycastTarget = true;
    CoverScreen(dim->gameObject);
    Transform* d = dim->transform;
    Image* box = AddImage("QuitBox", d, "ui_panel", UiKit::kMenuPanel, kCentre, {0, 0}, {560, 300});
    box->preserveAspect = false;
    box->raycastTarget = true;
    AddText("QuitTitle", box->transform, "Quit the game?", 40, kCentre, {0, 70}, {500, 60}, kGold)
        ->bold = true;
    AddButton(
        "BtnQuitStay", box->transform, "ui_button_green", kGreen, kCentre, {-130, -60}, {220, 84},
        [back] { back->BtnQuitStayClick(); }, "Stay", 32);
    AddButton(
        "BtnQuitConfirm", box->transform, "ui_button", kGrey, kCentre, {130, -60}, {220, 84},
        [back] { back->BtnQuitConfirmClick(); }, "Quit", 32);
    dim->gameObject->SetActive(false);
    return dim->gameObject;
}

MenuAnim* BuildLoadingPage(Transform* canvas) {
    MenuAnim* page = AddPage("MenuLoading", canvas);
    // The image sits on the page object itself, so it takes the size AddPage gives the page and
    // covers the screen at any width.
    Image* bg = page->gameObject->AddComponent<Image>();
    bg->color = UiKit::kMenuPanel;
    AddText("Loading", page->transform, "Loading...", 56, kCentre, {0, 0}, {600, 90}, kGold);
    return page;
}
}  // namespace

void BuildMainMenuScene() {
    // No battlefield here: the last level's land gives its texture memory back.
    StageThemes::Release();
    // The profile and the tables come first: every menu component reads them when it starts.
    GameObject::Create("US")->AddComponent<US>();
    GameObject::Create("TurUpgMngr")->AddComponent<TurUpgMngr>();
    EnsureSoundMngr(Engine::config().assetsDir);
    EnsureServices();

    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform->localPosition = Vector3{0, 0, -10};
    cam->AddComponent<Camera>()->backgroundColor = kBackdrop;
    cam->AddComponent<CamUI>();
    GameObject::Create("ScrShoot")->AddComponent<ScrShoot>();

    GameObject* canvasGo = GameObject::CreateUI("Canvas");
    canvasGo->AddComponent<Canvas>();
    Transform* canvas = canvasGo->transform;
    // Created before the pages so that they are drawn over it.
    Image* background = AddImage("Background", canvas, "ui_background", kBackdrop, kCentre, {0, 0},
                                 UiKit::CanvasSize());
    background->preserveAspect = false;
    CoverScreen(background->gameObject);

    MenuAnim* welcome = BuildWelcome(canvas);
    MenuAnim* level = BuildLevelPage(canvas);
    Text* txGameTypeLevel = nullptr;
    MenuAnim* gameType = BuildGameTypePage(canvas, txGameTypeLevel);
    MenuAnim* upgrade = BuildUpgradePanel(canvas)->GetComponent<MenuAnim>();
    MenuAnim* loading = BuildLoadingPage(canvas);

    // Built after its pages: they have started (the level page drawn from the profile) by
    // the time the controller hides all but the welcome page.
    auto* ctrl = GameObject::Create("MainMenuController")->AddComponent<MainMenuController>();
    // These links are set after AddComponent, so the controller's constructor cannot use them.
    ctrl->menuAnimWelcome = welcome;
    ctrl->menuAnimLevel = level;
    ctrl->menuAnimGameType = gameType;
    ctrl->menuAnimGameUpgrade = upgrade;
    ctrl->menuAnimGameLoading = loading;
    ctrl->txGameTypeLevel = txGameTypeLevel;

    auto* back = GameObject::Create("MenuBack")->AddComponent<MenuBack>();
    // The MenuBack has to exist first, as the Stay and Quit handlers capture it; the finished
    // dialog is then handed back to it.
    back->goQuitConfirm = BuildQuitConfirm(canvas, back);
    BuildSettingsPage();
}
