/*
 * Builds the panel at the canvas's top left corner, with the picture at its left edge and the text
 * beside it, and hands both to the manager along with one sprite per turret kind.
 */
#include "scenes/TurretInfoPanel.h"

#include "input/TurretPreInfMngr.h"
#include "platform/GameObject.h"
#include "scenes/TurretLook.h"
#include "scenes/UiKit.h"

TurretPreInfMngr* BuildTurretInfoPanel(Transform* canvas) {
    Image* panel = UiKit::MakeImage("TurretPreInf", canvas, {0, 1}, {0, 1}, {12, -8}, {640, 84},
                                    "ui_panel_small", Color::Hex(0x1d2733, 0.92f));
    auto* mngr = panel->gameObject->AddComponent<TurretPreInfMngr>();
    mngr->imgTurret = UiKit::MakeImage("TurretPreInfImg", panel->transform, {0, 0.5f}, {0, 0.5f},
                                       {10, 0}, {68, 68}, "", Color::white());
    // Entry k belongs to the kind numbered k, so each pass must push exactly one sprite.
    for (int k = 0; k < TurretLook::kKinds; ++k) {
        auto kind = static_cast<Turret::TurretTypes>(k);
        Color tint;
        const Sprite* s = Sprites::Find(TurretLook::IconSprite(kind));
        // Without an icon the body is used, then the white square. The tint is dropped, as the
        // list holds sprites only.
        if (!s) s = UiKit::SpriteOr(TurretLook::BodySprite(kind), tint);
        mngr->listTurretSprite.push_back(s);
    }
    mngr->txInf = UiKit::MakeText("TurretPreInfText", panel->transform, {0, 0.5f}, {0, 0.5f},
                                  {90, 0}, {540, 70}, "", 24, TextAnchor::MiddleLeft);
    return mngr;
}
