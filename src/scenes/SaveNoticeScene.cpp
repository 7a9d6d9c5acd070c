#include "scenes/SaveNoticeScene.h"

#include "core/SaveNotice.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "scenes/UiKit.h"

namespace {
// Above the menus, the result screen and the services' panels.
constexpr int kSaveNoticeCanvasOrder = 40;
}  // namespace

void EnsureSaveNotice() {
    if (SaveNotice::ins) return;
    Instantiate([](Transform* /*parent*/) {
        GameObject* canvas = UiKit::MakeCanvas("CanvasSaveNotice", kSaveNoticeCanvasOrder);
        // Top centre, below the level's counters and above the menu's title.
        Image* plate =
            UiKit::MakeImage("SaveNoticePanel", canvas->transform, {0.5f, 1.0f}, {0.5f, 1.0f},
                             {0.0f, -90.0f}, {920.0f, 44.0f}, "", Color{0.55f, 0.1f, 0.08f, 0.92f});
        Text* text = UiKit::MakeText("TxSaveNotice", plate->transform, {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {0.0f, 0.0f}, {900.0f, 40.0f}, SaveNotice::kText, 19);
        // Set before Awake runs, which hides the panel.
        SaveNotice* notice = canvas->AddComponent<SaveNotice>();
        notice->goPanel = plate->gameObject;
        notice->txNotice = text;
        return canvas;
    });
}
