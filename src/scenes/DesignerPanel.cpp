/*
 * Gives a level scene opened for design its save, load and start controls, and the line that
 * confirms each of them. BuildLevelDesigner puts the designer and the panel on one object, then
 * hangs buttons and text on the play screen, or on the canvas if there is none. Keys and buttons
 * end in the same click methods, which pass the work to LevelDesigner and report through Confirm.
 * Update counts down the time that Confirm sets and then hides the line.
 */
#include "scenes/DesignerPanel.h"

#include <cstdio>

#include "battlefield/LevelDesigner.h"
#include "core/Level.h"
#include "enemies/WaveMngr.h"
#include "menus/HelpMngr.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/ScreenLayout.h"
#include "platform/Time.h"
#include "scenes/LevelEditor.h"
#include "scenes/LevelScene.h"
#include "scenes/UiKit.h"

// The confirm text is built active with an empty string, so it is switched off here until the
// first action needs it.
void DesignerPanel::Start() {
    if (HelpMngr::ins) HelpMngr::ins->HideAll();
    if (txConfirm) txConfirm->gameObject->SetActive(false);
}

void DesignerPanel::Update() {
    if (Input::GetKeyDown(KeyCode::F5)) BtnSaveClick();
    if (Input::GetKeyDown(KeyCode::F9)) BtnLoadClick();
    if (Input::GetKeyDown(KeyCode::Return)) BtnStartClick();
    // Real seconds: the line stays as long at double speed and while paused.
    if (fConfirmRem_ > 0.0f) {
        // The text is hidden once, in the frame where the rest crosses zero. After that the outer
        // test skips the block until Confirm sets a new time.
        fConfirmRem_ -= Time::unscaledDeltaTime;
        if (fConfirmRem_ <= 0.0f && txConfirm) txConfirm->gameObject->SetActive(false);
    }
}

// Without a designer or a running level the key or button does nothing and shows no line. A
// missing wave manager just makes the wave read 0.
void DesignerPanel::BtnSaveClick() {
    if (!designer || !Level::ins) return;
    designer->SaveState();
    char buf[96];
    std::snprintf(buf, sizeof buf, "Saved: wave %d, %d coins, %d turrets",
                  WaveMngr::ins ? WaveMngr::ins->iWaveNo : 0, Level::ins->iCoin,
                  static_cast<int>(Level::ins->listTurretInGame.size()));
    Confirm(buf);
}

void DesignerPanel::BtnLoadClick() {
    if (!designer || !Level::ins) return;
    // Loading comes before the message is put together, so the wave, coins and turret count shown
    // are those after the restore.
    designer->LoadState();
    char buf[96];
    std::snprintf(buf, sizeof buf, "Loaded: wave %d next, %d coins, %d turrets",
                  WaveMngr::ins ? WaveMngr::ins->iWaveNo : 0, Level::ins->iCoin,
                  static_cast<int>(Level::ins->listTurretInGame.size()));
    Confirm(buf);
}

void DesignerPanel::BtnStartClick() {
    if (!designer || !Level::ins) return;
    designer->StartGame();
    Confirm("Started");
}

void DesignerPanel::BtnEditorClick() {
    SceneManager::LoadScene("LevelEditor");
}

void DesignerPanel::Confirm(const std::string& line) {
    if (!txConfirm) return;
    txConfirm->text = line;
    txConfirm->gameObject->SetActive(true);
    // Each call restarts the full time, so a second action soon after the first replaces the text
    // and does not inherit a nearly spent timer.
    fConfirmRem_ = fConfirmSec;
}

LevelDesigner* BuildLevelDesigner(const LevelSceneParts& parts) {
    GameObject* go = GameObject::Create("LevelDesigner");
    auto* designer = go->AddComponent<LevelDesigner>();
    auto* panel = go->AddComponent<DesignerPanel>();
    panel->designer = designer;

    // Under the speed and menu buttons at the top right, over the field's top corner.
    const Color kTool = Color::Hex(0x6a4fa5);
    // The play screen is preferred as parent, so the bar belongs to it. Without one, parts.canvas
    // must be set, as it is used unchecked.
    Transform* screen = parts.level && parts.level->goMenuGame ? parts.level->goMenuGame->transform
                                                               : parts.canvas->transform;
    // The width holds three buttons of 112 with two gaps of 6: 3 * 112 + 12 = 348. That is why the
    // buttons below start at 0, 118 and 236.
    GameObject* bar = UiKit::MakeRect("DesignerBar", screen, {1, 1}, {1, 1}, {-12, -76}, {348, 76});
    auto button = [&](const std::string& name, Vector2 pos, const std::string& label,
                      void (DesignerPanel::*click)()) {
        Button* b =
            UiKit::MakeButton(name, bar->transform, {0, 1}, {0, 1}, pos, {112, 36}, "ui_button",
                              kTool, "", [panel, click] { (panel->*click)(); });
        // A developer's tool for the mouse: presses on the picture alone, clear of its row.
        b->minHitSize = {0, 0};
        UiKit::MakeText(name + "Label", b->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {112, 36},
                        label, 18);
    };
    button("BtnDesignSave", {0, 0}, "Save F5", &DesignerPanel::BtnSaveClick);
    button("BtnDesignLoad", {118, 0}, "Load F9", &DesignerPanel::BtnLoadClick);
    button("BtnDesignStart", {236, 0}, "Start Enter", &DesignerPanel::BtnStartClick);
    // A level opened for test play from the editor leads back to it.
    if (LevelEditor::S().bOpen)
        button("BtnDesignEditor", {0, -74}, "Editor", &DesignerPanel::BtnEditorClick);
    // Lies between the button row, which ends at 36, and the editor button, which starts at 74. At
    // 520 the text is wider than the bar; being anchored and aligned right, it grows to the left.
    panel->txConfirm = UiKit::MakeText("DesignerConfirm", bar->transform, {1, 1}, {1, 1}, {0, -40},
                                       {520, 30}, "", 20, TextAnchor::MiddleRight);
    panel->txConfirm->color = Color::Hex(0xffe07a);
    // Where the play screen's buttons stand in a column down the right margin, the bar stands
    // left of them.
    const Transform* buttons = nullptr;
    // Looks exactly two levels below the screen, and the last match wins. If there is no such
    // object the pointer stays null, the cast below gives null, and the bar keeps its built
    // position.
    for (const Transform* t : screen->children())
        for (const Transform* ch : t->children())
            if (ch->gameObject->name == "TopButtons") buttons = ch;
    auto* barRt = static_cast<RectTransform*>(bar->transform);
    if (const auto* buttonsRt = dynamic_cast<const RectTransform*>(buttons))
        ScreenLayout::Add(bar->transform, [barRt, buttonsRt] {
            const Rect b = buttonsRt->ScreenRect();
            // Turns screen pixels into units of a 720 high canvas; the test avoids a division by
            // zero while the height is not known.
            const float unit =
                Screen::height > 0 ? 720.0f / static_cast<float>(Screen::height) : 1.0f;
            // Taller than wide means a column. On a screen 1440 high the factor is 0.5, so a
            // column whose left edge is 200 pixels from the right gives 100, and the bar moves to
            // x -112. A row gives 0 and leaves the bar at -12.
            const float left =
                b.height > b.width ? (static_cast<float>(Screen::width) - b.xMin()) * unit : 0.0f;
            barRt->SetAnchoredPosition({-12.0f - left, -76.0f});
        });
    return designer;
}
