#pragma once
// The level selection page: one stage of level buttons at a time, stage paging, the
// difficulty choice, the sound switch and the cross-promotion button.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class BtnLevel;
class GameObject;
class Image;
class Text;
struct Sprite;

class MenuLevel : public Component {
  public:
    static inline MenuLevel* ins = nullptr;

    // The buttons of one stage in level order; their count is the stage size.
    std::vector<BtnLevel*> listButtons;
    Image* imgCasualSelected = nullptr;
    Image* imgCasualUnselected = nullptr;
    Image* imgNormalSelected = nullptr;
    Image* imgNormalUnselected = nullptr;
    Image* imgVeteranSelected = nullptr;
    Image* imgVeteranUnselected = nullptr;
    int32_t iLevelStart = -1;  // first level index of the shown stage; -1: none chosen yet
    GameObject* goBtnStagePrev = nullptr;
    GameObject* goBtnStageNext = nullptr;
    Text* txStage = nullptr;
    Text* txLevelClear = nullptr;
    Image* imgSound = nullptr;
    const Sprite* spSoundOn = nullptr;
    const Sprite* spSoundOff = nullptr;
    // Scene content: the plate colour of a level's button (the land of that level), applied
    // to the button's image whenever the page is drawn; unset keeps the plates as built.
    std::function<Color(int32_t iLevel)> levelTint;

    MenuLevel() { receivesUpdate_ = false; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateLevelInf();
    void BtnStageNextClick();
    void BtnStagePrevClick();
    void BtnCasualClick();
    void BtnNormalClick();
    void BtnVeteranClick();
    void BtnSoundClick();
    void BtnDownloadPromoClick();

  private:
    void UpdateSoundImage();
};
