#include "scenes/ResultScreen.h"

#include <array>
#include <string>

#include "core/GameEnd.h"
#include "core/Level.h"
#include "core/WatchReplay.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "presentation/CloseOnEscape.h"
#include "presentation/MenuAnim.h"
#include "scenes/LeakPanel.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiKit.h"

using namespace MenuWidgets;

namespace {
// Above the play screen, its panels and the help.
constexpr int kResultCanvasOrder = 20;
constexpr Color kGreen = Color::Hex(0x3f9a4a);
constexpr Color kBlue = Color::Hex(0x2f6f9f);
constexpr Color kGold = Color::Hex(0xf2c14e);
constexpr Color kStarOff = Color::Hex(0x4a4f55);
constexpr Color kLabel = Color::Hex(0xa9b6c4);

// One score line: a caption, a small icon and the product written by the screen.
Text* ScoreLine(Transform* box, const std::string& name, const std::string& caption,
                const std::string& icon, Color iconColor, float y) {
    AddImage(name + "Icon", box, icon, iconColor, kCentre, {-230, y}, {40, 40});
    Text* cap = AddText(name + "Caption", box, caption, 28, kCentre, {-110, y}, {180, 44}, kLabel);
    cap->alignment = TextAnchor::MiddleLeft;
    Text* tx = AddText(name, box, "", 30, kCentre, {150, y}, {300, 44});
    tx->alignment = TextAnchor::MiddleRight;
    return tx;
}
}  // namespace

GameEnd* BuildResultScreen(Level* level, int32_t iWaveCount) {
    GameObject* canvas = UiKit::MakeCanvas("CanvasGameEnd", kResultCanvasOrder);
    GameObject* root = Element("GameEnd", canvas->transform, kCentre, {0, 0}, UiKit::CanvasSize());
    CoverScreen(root);
    auto* ge = root->AddComponent<GameEnd>();

    // Panel 1: the backdrop with the title and the score lines.
    MenuAnim* score = AddPage("GameEndScore", root->transform);
    Transform* p0 = score->gameObject->transform;
    // The panel art is see-through; a dim layer inside its rim keeps the field from showing
    // through the score lines.
    Element("GameEndShade", p0, kCentre, {0, 0}, {780, 620})->AddComponent<Image>()->color =
        Color::Hex(0x0e151c, 0.7f);
    Image* box = AddImage("GameEndBox", p0, "ui_panel", UiKit::MenuPanelColor(0.94f), kCentre,
                          {0, 0}, {820, 660});
    box->preserveAspect = false;
    box->raycastTarget = true;  // presses on the screen never reach the field underneath
    AddText("GameEndTitle", p0, "Level complete", 48, kCentre, {0, 280}, {700, 64})->bold = true;
    ge->txLife = ScoreLine(p0, "GameEndLife", "Lives", "icon_life", Color::Hex(0xff5566), -10);
    ge->txExp = ScoreLine(p0, "GameEndExp", "Experience", "icon_exp", Color::Hex(0x66ccff), -60);
    ge->txCoin = ScoreLine(p0, "GameEndCoin", "Coins", "icon_coin", Color::Hex(0xffcc33), -110);
    ge->txTotal = AddText("GameEndTotal", p0, "", 40, kCentre, {0, -170}, {600, 56}, kGold);
    ge->txTotal->bold = true;

    // Panel 2: three stars, each with the score it needs underneath.
    MenuAnim* stars = AddPage("GameEndStars", root->transform);
    Transform* p1 = stars->gameObject->transform;
    std::array<GameObject**, 3> on = {&ge->goImgOneStar, &ge->goImgTwoStar, &ge->goImgThreeStar};
    std::array<GameObject**, 3> off = {&ge->goImgOneStarDis, &ge->goImgTwoStarDis,
                                       &ge->goImgThreeStarDis};
    std::array<Text**, 3> points = {&ge->txStarPointOne, &ge->txStarPointTwo,
                                    &ge->txStarPointThree};
    for (size_t i = 0; i < 3; ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * 150.0f;
        // The middle star stands a little higher and larger, as on a podium.
        const float y = i == 1 ? 160.0f : 140.0f;
        const float s = i == 1 ? 130.0f : 110.0f;
        const std::string n = std::to_string(i + 1);
        *off[i] =
            AddImage("StarOff" + n, p1, "star_off", kStarOff, kCentre, {x, y}, {s, s})->gameObject;
        *on[i] = AddImage("StarOn" + n, p1, "star_on", kGold, kCentre, {x, y}, {s, s})->gameObject;
        *points[i] =
            AddText("StarPoint" + n, p1, "", 22, kCentre, {x, y - s / 2 - 16}, {150, 30}, kLabel);
    }

    // Panel 3: the way out and the two social buttons.
    MenuAnim* buttons = AddPage("GameEndButtons", root->transform);
    Transform* p2 = buttons->gameObject->transform;
    // One row: share, the leak report, watching the game again, the way out and rating. 84
    // units stay a finger's width (121 px) on the smallest phone canvas.
    constexpr float kRowY = -255.0f;
    constexpr Vector2 kRound{84, 84};
    constexpr Vector2 kWide{190, 84};
    AddButton(
        "BtnGameEndFinish", p2, "ui_button_green", kGreen, kCentre, {200, kRowY}, kWide,
        [level] { level->BtnGameEndFinishClick(); }, "Continue");
    AddButton(
        "BtnGameEndWatchReplay", p2, "ui_button", kBlue, kCentre, {0, kRowY}, kWide,
        [] { WatchReplay::Ask(); }, "Watch replay", 26);
    Button* share = AddButton("BtnShare", p2, "ui_round_button", kBlue, kCentre, {-356, kRowY},
                              kRound, [ge] { ge->Share(); });
    AddImage("ShareIcon", share->transform, "icon_share", Color::white(), kCentre, {0, 0},
             {52, 52});
    Button* rate = AddButton("BtnRate", p2, "ui_round_button", kBlue, kCentre, {356, kRowY}, kRound,
                             [ge] { ge->BtnRateClick(); });
    AddImage("RateIcon", rate->transform, "icon_rate", Color::white(), kCentre, {0, 0}, {52, 52});
    ge->goBtnRate = rate->gameObject;

    // The leak report on a sheet of its own over the panels: the score panel has no room for
    // a chart, and a won level often lost nothing. A dim layer over the whole screen keeps
    // the panels' texts and buttons, which stick out past the sheet, from showing through
    // it or taking presses while it is open.
    GameObject* sheetGo =
        Element("GameEndLeaks", root->transform, kCentre, {0, 0}, UiKit::CanvasSize());
    CoverScreen(sheetGo);
    Image* dim = sheetGo->AddComponent<Image>();
    dim->color = Color::Hex(0x000000, 0.55f);
    dim->raycastTarget = true;
    Image* sheet = AddImage("GameEndLeaksSheet", sheetGo->transform, "ui_panel",
                            UiKit::MenuPanelColor(0.94f), kCentre, {0, 0}, {820, 560});
    sheet->preserveAspect = false;
    sheet->raycastTarget = true;
    AddText("GameEndLeaksTitle", sheet->transform, "Leak report", 40, kTop, {0, -44}, {700, 56})
        ->bold = true;
    BuildLeakChart("GameEndLeak", sheet->transform, {0, -90}, {740, 330}, iWaveCount);
    AddButton(
        "BtnGameEndLeaksClose", sheet->transform, "ui_button", kBlue, {0.5f, 0.0f}, {0, 66},
        {300, 64}, [sheetGo] { sheetGo->SetActive(false); }, "Close");
    sheetGo->AddComponent<CloseOnEscape>();
    sheetGo->SetActive(false);
    AddButton(
        "BtnGameEndLeaks", p2, "ui_button", kBlue, kCentre, {-200, kRowY}, kWide,
        [sheetGo] { sheetGo->SetActive(true); }, "Leak report", 26);

    ge->listMenuAnim = {score, stars, buttons};
    level->gameEndScr = ge;
    root->SetActive(false);
    return ge;
}
