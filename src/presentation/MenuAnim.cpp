/*
 * Moves a panel along a straight path between the screen centre and a point beyond one edge, over
 * a set time. StartAnim works out both end points in screen pixels, switches the object on and
 * puts it at the start; Update then counts the time down, moves the panel and finishes the slide.
 * The current point lives in the fAnim fields, not in the panel, and SetPos copies it to the
 * rectangle. Both ends belong to the screen size held in slideW_ and slideH_, so the points and
 * that size must change together.
 */
#include "presentation/MenuAnim.h"

#include "platform/Canvas.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "presentation/SoundMngr.h"

std::string MenuAnim::ToString(MenuAnimTypes t) {
    switch (t) {
        case MenuAnimTypes::CenterToLeft:
            return "CenterToLeft";
        case MenuAnimTypes::RightToCenter:
            return "RightToCenter";
        case MenuAnimTypes::BottomToCenter:
            return "BottomToCenter";
        case MenuAnimTypes::CenterToTop:
            return "CenterToTop";
        case MenuAnimTypes::CenterToRight:
            return "CenterToRight";
        case MenuAnimTypes::LeftToCenter:
            return "LeftToCenter";
        case MenuAnimTypes::TopToCenter:
            return "TopToCenter";
    }
    return std::to_string(static_cast<int32_t>(t));
}

void MenuAnim::FetchRectTr() {
    if (rectTr != nullptr) return;
    // The cast gives null on an object that is not on a canvas. Null is not remembered as an
    // answer, so each later call tries and logs again, while the slide still runs its time and
    // ends.
    rectTr = dynamic_cast<RectTransform*>(transform);
    if (rectTr == nullptr) Debug::Log("MenuAnim : not a canvas object : " + gameObject->name);
}

void MenuAnim::StartAnim(MenuAnimTypes menuAnimType, MenuAnimCallBack* menuAnimCallBack_) {
    StartAnim(menuAnimType, menuAnimCallBack_, 0.4f);
}

void MenuAnim::StartAnim(MenuAnimTypes menuAnimType, MenuAnimCallBack* menuAnimCallBack_,
                         float fAnimTimeTotal_) {
    fAnimTimeTotal = fAnimTimeTotal_;
    // A call during a running slide replaces it, and the earlier listener is not told. Null means
    // nobody is told.
    menuAnimCallBack = menuAnimCallBack_;
    gameObject->SetActive(true);
    FetchRectTr();
    fAnimTimeRem = fAnimTimeTotal_;
    bAnimating = true;

    const int W = Screen::width;
    const int H = Screen::height;
    slideW_ = W;
    slideH_ = H;
    // The extra tenth clears the edge: on a screen 1000 wide the offset is 1100, so the right-hand
    // point is 500 + 1100 = 1600, and a screen-wide panel centred there begins at 1100.
    const float fW = static_cast<float>(W) * 1.1f;
    const float fH = static_cast<float>(H) * 1.1f;
    const float fNegW = static_cast<float>(-W) * 1.1f;
    const float fNegH = static_cast<float>(-H) * 1.1f;
    const float fCX = static_cast<float>(W) / 2.0f;
    const float fCY = static_cast<float>(H) / 2.0f;

    // Offsets from the screen centre; a pair left at zero means the centre itself.
    float sx = 0, sy = 0, ex = 0, ey = 0;
    switch (menuAnimType) {
        case MenuAnimTypes::CenterToLeft:
            ex = fNegW;
            bObjectActiveOnAnimEnd = false;
            break;
        case MenuAnimTypes::RightToCenter:
            sx = fW;
            bObjectActiveOnAnimEnd = true;
            break;
        case MenuAnimTypes::BottomToCenter:
            sy = fNegH;
            bObjectActiveOnAnimEnd = true;
            break;
        case MenuAnimTypes::CenterToTop:
            ey = fH;
            bObjectActiveOnAnimEnd = false;
            break;
        case MenuAnimTypes::CenterToRight:
            ex = fW;
            bObjectActiveOnAnimEnd = false;
            break;
        case MenuAnimTypes::LeftToCenter:
            sx = fNegW;
            bObjectActiveOnAnimEnd = true;
            break;
        case MenuAnimTypes::TopToCenter:
            sy = fH;
            bObjectActiveOnAnimEnd = true;
            break;
        default:
            Debug::Log("MenuAnim:StartAnim : mising anim type " + ToString(menuAnimType));
            // An unknown kind keeps the panel where it stands and leaves it on: start and end
            // are its current position.
            if (rectTr != nullptr) {
                // The centre is taken off here because it is added back to every offset below.
                const Vector3 p = rectTr->position();
                sx = ex = p.x - fCX;
                sy = ey = p.y - fCY;
            }
            bObjectActiveOnAnimEnd = true;
            break;
    }
    fAnimStartX = sx + fCX;
    fAnimStartY = sy + fCY;
    // A page coming in sounds once; the one it replaces leaves quietly.
    switch (menuAnimType) {
        case MenuAnimTypes::RightToCenter:
        case MenuAnimTypes::BottomToCenter:
        case MenuAnimTypes::LeftToCenter:
        case MenuAnimTypes::TopToCenter:
            SoundMngr::PlaySlide();
            break;
        default:
            break;
    }
    fAnimEndX = ex + fCX;
    fAnimEndY = ey + fCY;
    fAnimX = fAnimStartX;
    fAnimY = fAnimStartY;
    SetPos(fAnimStartX, fAnimStartY);
}

// During a slide the next Update overwrites a position set here, since it steps on from fAnimX and
// fAnimY.
void MenuAnim::SetPos(float fX, float fY) {
    FetchRectTr();
    if (rectTr != nullptr) rectTr->SetPosition(Vector3{fX, fY, 0.0f});
}

void MenuAnim::SetCenterPos() {
    SetPos(static_cast<float>(Screen::width) / 2.0f, static_cast<float>(Screen::height) / 2.0f);
}

void MenuAnim::FollowScreenSize() {
    // The size is zero until the first StartAnim, and this test keeps it out of the divisions
    // below.
    if (slideW_ <= 0 || slideH_ <= 0 || (slideW_ == Screen::width && slideH_ == Screen::height))
        return;
    // From 1000 to 2000 wide the factor is 2, so a centre end point at 500 becomes 1000.
    const float sx = static_cast<float>(Screen::width) / static_cast<float>(slideW_);
    const float sy = static_cast<float>(Screen::height) / static_cast<float>(slideH_);
    fAnimStartX *= sx;
    fAnimEndX *= sx;
    fAnimX *= sx;
    fAnimStartY *= sy;
    fAnimEndY *= sy;
    fAnimY *= sy;
    slideW_ = Screen::width;
    slideH_ = Screen::height;
}

void MenuAnim::Update() {
    if (!bAnimating) return;
    FollowScreenSize();
    fAnimTimeRem -= Time::deltaTime;
    // A total time of zero ends here on the first Update, before the division by it below.
    if (fAnimTimeRem <= 0.0f) {
        // Cleared before the listener runs, so a slide it starts on this panel stays marked as
        // running.
        bAnimating = false;
        fAnimTimeRem = 0.0f;
        fAnimX = fAnimEndX;
        fAnimY = fAnimEndY;
        SetPos(fAnimEndX, fAnimEndY);
        // The listener runs while the panel is still on; it is kept for a later slide.
        if (menuAnimCallBack != nullptr) menuAnimCallBack->MenuAnimFinished();
        gameObject->SetActive(bObjectActiveOnAnimEnd);
        return;
    }
    // With a total of 0.4 and frames of 0.1, t is 0.25 and then 0.5: from 1600 towards 500 the
    // panel goes to 1325, then 912.5. The steps compound, so the curve depends on the frame rate,
    // and the exact end point is set only by the branch above.
    const float t = Mathf::Clamp01((fAnimTimeTotal - fAnimTimeRem) / fAnimTimeTotal);
    // A fraction of what is left, not of the whole path: fast at first, easing out.
    fAnimX += (fAnimEndX - fAnimX) * t;
    fAnimY += (fAnimEndY - fAnimY) * t;
    SetPos(fAnimX, fAnimY);
}
