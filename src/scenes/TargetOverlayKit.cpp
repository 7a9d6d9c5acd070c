/*
 * Prebuilds hidden sprite renderers for the targeting overlay and attaches its click handler to an
 * eye button on the play screen. BuildTargetOverlay fills the TargetOverlay component's lists
 * once, for the numbers of turrets and enemies it is given. BuildOverlayEyeButton takes that same
 * overlay, so it runs second; it also hands over the two eye images.
 */
#include "scenes/TargetOverlayKit.h"

#include <string>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "scenes/LevelScene.h"
#include "scenes/UiKit.h"
#include "turrets/TargetOverlay.h"

namespace {
// By ShootPriority value.
constexpr const char* kPriorityNames[6] = {"FirstContact", "LastContact", "Fastest",
                                           "Slowest",      "Strongest",   "Weakest"};

SpriteRenderer* Piece(const std::string& name, Transform* parent, const std::string& sprite,
                      Color tint) {
    // MakeSprite turns the colour white when an atlas has the sprite, so the tint is written again
    // below to colour real art too.
    SpriteRenderer* sr = UiKit::MakeSprite(name, parent, {}, sprite, tint);
    sr->color = tint;
    sr->enabled = false;
    return sr;
}
}  // namespace

TargetOverlay* BuildTargetOverlay(int32_t iTurretRoom, int32_t iEnemyRoom) {
    GameObject* go = GameObject::Create("TargetOverlay");
    auto* overlay = go->AddComponent<TargetOverlay>();
    GameObject* root = GameObject::Create("TargetOverlayPieces", go->transform);
    overlay->goRoot = root;
    Transform* r = root->transform;
    const Color ring = Color::Hex(0xe8f4ff, 0.7f);
    // Index i adds one ring, one badge and two lines, A then B. With lists that start empty,
    // turret 3 owns listRing[3], listBadge[3], listLine[6] and listLine[7].
    for (int32_t i = 0; i < iTurretRoom; ++i) {
        const std::string n = std::to_string(i);
        overlay->listRing.push_back(Piece("AidRing" + n, r, "aid_ring", ring));
        overlay->listBadge.push_back(
            Piece("AidBadge" + n, r, "aid_priority_FirstContact", Color::white()));
        overlay->listLine.push_back(Piece("AidLineA" + n, r, "aid_line", overlay->colorLine));
        overlay->listLine.push_back(Piece("AidLineB" + n, r, "aid_line", overlay->colorLine));
    }
    for (int32_t i = 0; i < iEnemyRoom; ++i) {
        const std::string n = std::to_string(i);
        overlay->listBarBack.push_back(Piece("AidBarBack" + n, r, "aid_line", Color::black()));
        overlay->listBarFill.push_back(Piece("AidBarFill" + n, r, "aid_line", Color::white()));
    }
    overlay->srMainTarget = Piece("AidMainTarget", r, "aid_target", overlay->colorLineMain);
    for (int32_t p = 0; p < 6; ++p) {
        const std::string name = std::string("aid_priority_") + kPriorityNames[p];
        // Indexed by the ShootPriority value, so this order must follow kPriorityNames; a missing
        // badge falls back to the white square.
        overlay->listSpritePriority[static_cast<size_t>(p)] =
            Sprites::Find(name) ? Sprites::Find(name) : Sprites::White();
    }
    // Only the pieces' root is switched off; the overlay component sits on its parent object. A
    // piece shows once both this root and its own renderer are on.
    root->SetActive(false);
    return overlay;
}

void BuildOverlayEyeButton(TargetOverlay* overlay, Transform* playScreen) {
    // The play screen's top strip keeps a slot for it; without one it stands on its own.
    Transform* face = nullptr;
    Button* btn = UiKit::FindSlot(playScreen, PlayScreenButtons::kOverlay, face);
    // FindSlot leaves face null when it finds nothing, so this branch must set it before the eyes
    // are parented to it.
    if (!btn) {
        btn = UiKit::MakeButton(PlayScreenButtons::kOverlay, playScreen, {1, 1}, {1, 1}, {-360, -8},
                                {60, 60}, "ui_round_button", Color::Hex(0x2a3644), "", nullptr);
        face = btn->transform;
    }
    btn->onClick = [overlay] { overlay->BtnOverlayClick(); };
    overlay->imgEyeOff = UiKit::MakeImage("OverlayEyeOff", face, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                          {42, 42}, "icon_aid_eye", Color::Hex(0x8894a0));
    // The colour is set again because MakeImage leaves real art white, and both eyes use the same
    // icon.
    overlay->imgEyeOff->color = Color::Hex(0x8894a0, 0.6f);
    overlay->imgEyeOn = UiKit::MakeImage("OverlayEyeOn", face, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                         {48, 48}, "icon_aid_eye", Color::Hex(0xffd84d));
    overlay->imgEyeOn->color = Color::Hex(0xffd84d);
    // Both eyes are centred on the face; the yellow one starts hidden, so the grey one shows
    // first.
    overlay->imgEyeOn->enabled = false;
}
