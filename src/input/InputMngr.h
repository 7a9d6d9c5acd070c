#pragma once
// The level scene's only reader of the pointer. Each frame it turns the first touch (touch
// mode) or the left mouse button into a HoverTouch and routes a new press, in this order, to
// the bottom bar, to the surroundings of an open hover menu or settings panel, or to the
// parcel grid. It carries a turret drag from the bar until release and keeps the bar's
// buttons enabled or dimmed by coins, experience and cooldowns. On desktop it also reads the
// keys for pause, speed and the pause menu, and refits the camera when the window is resized
// (an open hover menu moves with its parcel).

#include <cstdint>
#include <vector>

#include "input/HoverItem.h"
#include "input/HoverTouch.h"
#include "platform/Component.h"

class HoverTurret;
struct UiElement;
class SpriteRenderer;

class InputMngr : public Component {
  public:
    static inline InputMngr* ins = nullptr;

    std::vector<HoverItem> listHoverItems;  // hit-test order; never resized after the build
    HoverTurret* hoverTurret = nullptr;
    bool bTouchScreen = false;
    HoverItem* hoverCurrent = nullptr;
    float fBottomMenuTopY = -3.0f;
    // Half the width of a bar button's press zone in world units; a scene setting, so the
    // zones can fill the bar's spacing and fit a finger.
    float fBtnHalfWidth = 0.55f;
    HoverTouch hoverTouch;
    float fBombUseRem = 0.0f;
    float fBombUseTotal = 30.0f;
    float fGasAcidUseRem = 0.0f;
    float fGasAcidUseTotal = 20.0f;
    float fGasSlowUseRem = 0.0f;
    float fGasSlowUseTotal = 10.0f;
    SpriteRenderer* srBombTime = nullptr;
    SpriteRenderer* srGasSlowTime = nullptr;
    SpriteRenderer* srGasAcidTime = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Drops the drag preview, the turret information panel and the bar press.
    void HideAll();
    // Enables or dims the turret, gas and bomb buttons by what the shown coins and experience
    // afford and by the cooldowns; the main-target buttons are left alone.
    void UpdateMenuButtons();

    void UpdateHoverTouch();
    void CheckMovement();
    // True when the press went to an enabled bar button.
    bool CheckBottomClick();
    void CheckGameClick();

    // The powers of the bar (bomb, slow gas, acid gas).
    void BtnBombClick();
    void BtnGasSlowClick();
    void BtnGasAcidClick();

    // Parcel column or row of a world coordinate: floor as int32 (a floor that int32 cannot
    // hold becomes its smallest value) plus half the count, integer halves.
    static int32_t WorldToCell(float v, int32_t count);
    // The press zones of the bar's shown buttons on screen, for layout checks.
    void BarZones(std::vector<UiElement>& out) const;

  private:
    void UpdateCooldowns();
    void CheckKeys();
    void Back();
    void CheckHelpKeys();
    void CheckScreenSize();

    int screenW_ = 0;
    int screenH_ = 0;
};
