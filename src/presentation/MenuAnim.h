#pragma once
// Slides one canvas panel into the screen centre from an edge, or out past an edge. A panel
// that slides out is switched off when it arrives; one that slides in stays on.

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "presentation/MenuAnimCallBack.h"

class RectTransform;

class MenuAnim : public Component {
  public:
    enum class MenuAnimTypes : int32_t {
        CenterToLeft = 0,
        RightToCenter = 1,
        BottomToCenter = 2,
        CenterToTop = 3,
        CenterToRight = 4,
        LeftToCenter = 5,
        TopToCenter = 6
    };
    // The value name; the number for a value without one.
    static std::string ToString(MenuAnimTypes t);

    float fAnimTimeTotal = 0.4f;
    float fAnimTimeRem = 0.0f;
    bool bAnimating = false;
    float fAnimStartX = 0.0f;
    float fAnimStartY = 0.0f;
    float fAnimEndX = 0.0f;
    float fAnimEndY = 0.0f;
    float fAnimX = 0.0f;
    float fAnimY = 0.0f;
    bool bObjectActiveOnAnimEnd = false;
    // The panel's rectangle on the canvas, fetched from its own object on first need.
    RectTransform* rectTr = nullptr;
    MenuAnimCallBack* menuAnimCallBack = nullptr;

    void StartAnim(MenuAnimTypes menuAnimType, MenuAnimCallBack* menuAnimCallBack);
    void StartAnim(MenuAnimTypes menuAnimType, MenuAnimCallBack* menuAnimCallBack,
                   float fAnimTimeTotal);
    // Screen pixels; leaves the slide state alone.
    void SetPos(float fX, float fY);
    void SetCenterPos();

    void Update() override;

  private:
    void FetchRectTr();
    // A slide measured on a screen of another size goes on between the same points of the
    // new screen: its path is scaled with the screen.
    void FollowScreenSize();

    int slideW_ = 0;  // the screen size the slide's points were measured on
    int slideH_ = 0;
};
