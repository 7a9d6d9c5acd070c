/*
 * Builds a camera and a canvas holding a fixed 1600 x 720 backdrop, a title and one button. The
 * button's handler captures nothing and loads "Level_001" directly, with no level or game type
 * selection in between, and no profile or sound objects are created here.
 */
#include "scenes/PlaceholderMainMenu.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "scenes/UiKit.h"

void BuildPlaceholderMainMenu() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform->localPosition = {0, 0, -10};
    cam->AddComponent<Camera>();
    GameObject* canvas = UiKit::MakeCanvas("Canvas");
    UiKit::MakeImage("Background", canvas->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                     {1600, 720}, "ui_background", Color::Hex(0x16202b));
    UiKit::MakeText("Title", canvas->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 140}, {800, 120},
                    "CORVANTA", 84);
    UiKit::MakeButton("BtnPlay", canvas->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {320, 72},
                      "ui_button_green", Color::Hex(0x3f9b4f), "Play",
                      [] { SceneManager::LoadScene("Level_001"); });
}
