#pragma once
// A level scene from the shipped files, played through the pointer as a player does: presses
// and drags on parcels and bar buttons, taps on the hover menus' buttons.

#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "HelpSupport.h"
#include "battlefield/Parcel.h"
#include "battlefield/ParcelMngr.h"
#include "core/Level.h"
#include "core/ScrMngr.h"
#include "input/HoverMenuMngr.h"
#include "input/HoverTurret.h"
#include "input/InputMngr.h"
#include "input/TurretPreInfMngr.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "scenes/Scenes.h"
#include "turrets/Turret.h"

class InputFixture : public EngineFixture {
  protected:
    // Level_001: row 0 is blocked under the bar, row 7 and others carry the way.
    void StartLevel(int32_t coins, const std::string& scene = "Level_001") {
        Scenes::RegisterAll(std::string(CORVANTA_SOURCE_DIR) + "/data/levels");
        ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
        Step();
        ASSERT_NE(Level::ins, nullptr);
        // The first level opens its help, which holds the field; a player closes it first
        // and lets the page slide away.
        ASSERT_TRUE(CloseHelpIfOpen());
        // Coins arrive as from kills: the level counts them and the buttons follow.
        Level::ins->AddCoin(coins - Level::ins->iCoinTarget);
        Step(60);
        ASSERT_EQ(Level::ins->iCoin, coins);
    }

    static Level& L() { return *Level::ins; }
    static HoverMenuMngr& HM() { return *HoverMenuMngr::ins; }
    static InputMngr& IM() { return *InputMngr::ins; }
    static Parcel* P(int x, int y) { return ParcelMngr::ins->GetParcel(x, y); }

    static Vector2 ScreenOfWorld(float x, float y) {
        Vector3 s = Camera::main->WorldToScreenPoint({x, y, 0});
        return {s.x, s.y};
    }
    static Vector2 ScreenOfParcel(int x, int y) {
        Vector3 w = ScrMngr::ins->ParcelToWorld(x, y);
        return ScreenOfWorld(w.x, w.y);
    }
    static void TapParcel(int x, int y) { Click(ScreenOfParcel(x, y)); }

    // Lets menus grow and panels slide, and the shown coins settle.
    static void Settle(int frames = 60) { Step(frames); }

    // The bar button's world centre.
    static Vector2 BarButton(const std::string& name) {
        Vector3 p = GameObject::Find(name)->transform->position();
        return {p.x, p.y};
    }

    // Drags from a bar button and lets go with the pointer at world (wx, wy).
    static void DragFromBar(const std::string& button, float wx, float wy) {
        Vector2 b = BarButton(button);
        Press(ScreenOfWorld(b.x, b.y));
        Press(ScreenOfWorld((b.x + wx) * 0.5f, (b.y + wy) * 0.5f));
        Press(ScreenOfWorld(wx, wy));
        Release(ScreenOfWorld(wx, wy));
    }
    // The pointer point that stands the drag preview on parcel (x, y): half a cell right of
    // its centre and one cell below.
    static Vector2 DropPointFor(int x, int y) {
        Vector3 c = ScrMngr::ins->ParcelToWorld(x, y);
        return {c.x + 0.7f, c.y - 1.0f};
    }
    static void DragToParcel(const std::string& button, int x, int y) {
        Vector2 d = DropPointFor(x, y);
        DragFromBar(button, d.x, d.y);
    }

    // Opens the New menu on an empty parcel and buys `kind` through its buttons.
    void BuyFromMenu(int x, int y, const std::string& kind) {
        TapParcel(x, y);
        Settle();
        ASSERT_TRUE(Tap("BtnNew" + kind)) << kind;
        Settle();
        ASSERT_TRUE(Tap("BtnHvNewConfConfirm"));
        Settle();
    }
};
