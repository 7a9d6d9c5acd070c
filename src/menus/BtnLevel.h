#pragma once
// One level button of the level selection: the level's number, its best stars at the chosen
// difficulty, or the lock of a level not reached yet.

#include <cstdint>

#include "platform/Component.h"

class Button;
class GameObject;
class Image;
class Text;

class BtnLevel : public Component {
  public:
    Button* button = nullptr;
    Text* txLevel = nullptr;
    Image* imgStar0 = nullptr;
    Image* imgStar1 = nullptr;
    Image* imgStar2 = nullptr;
    Image* imgStar3 = nullptr;
    Image* imgLock = nullptr;
    // The mark of the level the profile has chosen (after a win, the one it unlocked): the
    // level to play next. Shown by the page, on an unlocked button only.
    GameObject* goNext = nullptr;
    int32_t iLevel = 0;  // zero-based

    BtnLevel() { receivesUpdate_ = false; }

    void SetButtonInf(int32_t iLevel, int32_t iStarCount, bool bLocked);
    // Chooses this level and moves on to the game type page.
    void BtnClick();
};
