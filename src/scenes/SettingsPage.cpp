/*
 * Lays out the settings page and wires its controls to a MenuSettings component, which it returns
 * with the page hidden. Positions are measured from the panel's centre: labels on the left,
 * controls from kControlX rightwards, one row per setting and the Close button as the last row.
 * The component gets pointers to the parts it redraws, and the buttons only call it, so no
 * setting's value is held here.
 */
#include "scenes/SettingsPage.h"

#include <functional>
#include <string>

#include "core/AidSettings.h"
#include "menus/MenuSettings.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "scenes/UiKit.h"

namespace {
using UiKit::MakeButton;
using UiKit::MakeImage;
using UiKit::MakeRect;
using UiKit::MakeText;

// Above the result screen, the help pages and the pause menu.
constexpr int kSettingsCanvasOrder = 40;
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kLeft{0.0f, 0.5f};
constexpr float kPanelWidth = 900.0f;
// Rows a finger's hit area (UiKit::kFingerSide) and a little more apart.
constexpr float kRowHeight = 84.0f;
constexpr float kRowTop = 176.0f;
constexpr float kControlX = -80.0f;  // where the controls begin, from the panel centre
const Color kButton = Color::Hex(0x3b6ea5);
const Color kButtonOn = Color::Hex(0x3f9b4f);

// Row 0 is centred at 176 and each later row 84 lower, so row 4 lands at 176 - 336 = -160.
float RowY(int row) {
    return kRowTop - kRowHeight * static_cast<float>(row);
}

// The whole row's height up to the controls: enlarged, a long label ("Colour-blind palette")
// takes two lines rather than falling back to its plain size.
void Label(Transform* panel, const std::string& name, const std::string& text, int row) {
    // Starts at -420 and is 334 wide, so it ends at -86, 6 units short of the controls at
    // kControlX.
    MakeText(name + "Label", panel, kCentre, kLeft, {-420, RowY(row)}, {334, kRowHeight - 4}, text,
             28, TextAnchor::MiddleLeft);
}

// Builds the slider as it looks at full volume: the fill as wide as the track, the knob at its
// right end, the value at 100 %. The menu moves the parts later through the pointers returned.
MenuSettings::Slider MakeSlider(Transform* panel, const std::string& name, int row,
                                MenuSettings* menu) {
    MenuSettings::Slider s;
    s.fWidth = 340.0f;
    // The whole strip around the track takes the press, so the thin bar is easy to hit.
    GameObject* hit = MakeRect(name, panel, kCentre, kLeft, {kControlX, RowY(row)}, {s.fWidth, 60});
    s.btnTrack = hit->AddComponent<Button>();
    s.btnTrack->minHitSize = {UiKit::kFingerSide, UiKit::kFingerSide};
    // The value follows the held pointer (MenuSettings::Update); the release only redraws.
    s.btnTrack->onClick = [menu] { menu->UpdateScr(); };
    MakeImage(name + "Track", hit->transform, kLeft, kLeft, {0, 0}, {s.fWidth, 12}, "",
              Color::Hex(0x0e151c));
    // Anchored and pivoted on the left, so a change of width moves only the right end.
    s.rtFill =
        static_cast<RectTransform*>(MakeImage(name + "Fill", hit->transform, kLeft, kLeft, {0, 0},
                                              {s.fWidth, 12}, "", Color::Hex(0x56b4e9))
                                        ->transform);
    // Pivoted on its centre, so its x is the point on the track itself: 0 at the left end, fWidth
    // at the right.
    s.rtKnob = static_cast<RectTransform*>(MakeImage(name + "Knob", hit->transform, kLeft, kCentre,
                                                     {s.fWidth, 0}, {30, 30}, "ui_round_button",
                                                     Color::Hex(0xd8e4ee))
                                               ->transform);
    // -80 + 340 + 30 puts the text at 290, and its 150 units end at 440, just inside the panel's
    // half width of 450.
    s.txValue =
        MakeText(name + "Value", panel, kCentre, kLeft, {kControlX + s.fWidth + 30.0f, RowY(row)},
                 {150, 60}, "100 %", 28, TextAnchor::MiddleLeft);
    return s;
}

// Returns the button's picture so the menu can restyle the choice; `label` is passed only for
// choices whose caption the menu has to rewrite.
Image* Choice(Transform* panel, const std::string& name, const std::string& text, float x,
              float width, int row, std::function<void()> onClick, Text** label = nullptr) {
    Button* b = MakeButton(name, panel, kCentre, kLeft, {x, RowY(row)}, {width, 58}, "ui_button",
                           kButton, "", std::move(onClick));
    Text* t = MakeText(name + "Label", b->transform, kCentre, kCentre, {0, 0}, {width - 12, 54},
                       text, 26);
    if (label) *label = t;
    return b->gameObject->GetComponent<Image>();
}
}  // namespace

MenuSettings* BuildSettingsPage() {
    GameObject* canvas = UiKit::MakeCanvas("CanvasSettings", kSettingsCanvasOrder);
    GameObject* holder =
        MakeRect("Settings", canvas->transform, kCentre, kCentre, {0, 0}, {kPanelWidth, 660});
    // Sits on the holder, outside the cover, so hiding the page does not switch the component off.
    auto* menu = holder->AddComponent<MenuSettings>();

    // The page: a dim cover over whatever lies beneath, and the panel.
    Image* cover = MakeImage("SettingsPage", holder->transform, kCentre, kCentre, {0, 0},
                             {4000, 1200}, "", Color(0, 0, 0, 0.6f));
    cover->raycastTarget = true;
    menu->goPage = cover->gameObject;
    // The panel art is see-through; a dark layer inside its rim keeps the page beneath from
    // showing through the rows.
    MakeImage("SettingsShade", cover->transform, kCentre, kCentre, {0, 0}, {kPanelWidth - 40, 620},
              "", Color::Hex(0x0e151c, 0.88f));
    Image* panel = MakeImage("SettingsBox", cover->transform, kCentre, kCentre, {0, 0},
                             {kPanelWidth, 660}, "ui_panel", UiKit::PanelColor(0.97f));
    panel->raycastTarget = true;
    Transform* p = panel->transform;
    MakeText("SettingsTitle", p, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -26}, {700, 60}, "Settings", 40)
        ->bold = true;

    // Stops one short of iRowCount because the last row is the Close button, whose highlight is
    // made with it below. These come before the labels and controls so that they lie behind them.
    for (int row = 0; row < MenuSettings::iRowCount - 1; ++row) {
        Image* hl =
            MakeImage("SettingsRow" + std::to_string(row), p, kCentre, kCentre, {0, RowY(row)},
                      {kPanelWidth - 40, kRowHeight - 6}, "", Color(1, 1, 1, 0.07f));
        menu->listImgRow[static_cast<size_t>(row)] = hl;
    }

    Label(p, "SettingsMusic", "Music volume", 0);
    menu->sliderMusic = MakeSlider(p, "SliderMusic", 0, menu);
    Label(p, "SettingsEffects", "Effects volume", 1);
    menu->sliderEffects = MakeSlider(p, "SliderEffects", 1, menu);

    Label(p, "SettingsTextSize", "Text size", 2);
    // Buttons 136 wide at a pitch of 150 begin at -80, 70 and 220, leaving gaps of 14 and ending
    // at 356.
    for (int i = 0; i < 3; ++i) {
        const int32_t size = AidSettings::kTextSizes[i];
        menu->listImgTextSize[static_cast<size_t>(i)] =
            Choice(p, "BtnTextSize" + std::to_string(size), std::to_string(size) + " %",
                   kControlX + 150.0f * static_cast<float>(i), 136, 2,
                   [menu, size] { menu->SetTextSize(size); });
    }

    Label(p, "SettingsColourSafe", "Colour-blind palette", 3);
    menu->imgColourSafe = Choice(
        p, "BtnColourSafe", "Off", kControlX, 136, 3, [menu] { menu->BtnColourSafeClick(); },
        &menu->txColourSafe);
    Label(p, "SettingsReducedFlashes", "Reduced flashes", 4);
    menu->imgReducedFlashes = Choice(
        p, "BtnReducedFlashes", "Off", kControlX, 136, 4,
        [menu] { menu->BtnReducedFlashesClick(); }, &menu->txReducedFlashes);

    Button* close =
        MakeButton("BtnSettingsClose", p, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 34}, {280, 64},
                   "ui_button_green", kButtonOn, "", [menu] { menu->Close(); });
    MakeText("BtnSettingsCloseLabel", close->transform, kCentre, kCentre, {0, 0}, {260, 60},
             "Close", 28);
    // A child of the button, made after its caption, so it lies over both and has to stay mostly
    // transparent.
    Image* closeRow = MakeImage("SettingsRow5", close->transform, kCentre, kCentre, {0, 0},
                                {300, 76}, "", Color(1, 1, 1, 0.18f));
    // Follows rows 0 to 4 above; another setting row would take index 5 and push the Close row on.
    menu->listImgRow[5] = closeRow;

    Color tint = kButton;
    // The tint is read only after each call, so a change SpriteOr makes to it is kept, and it is
    // set afresh before the second call so the first result does not carry over.
    menu->spChoice = UiKit::SpriteOr("ui_button", tint);
    menu->colorChoice = tint;
    tint = kButtonOn;
    menu->spChoiceOn = UiKit::SpriteOr("ui_button_green", tint);
    menu->colorChoiceOn = tint;

    cover->gameObject->SetActive(false);
    return menu;
}
