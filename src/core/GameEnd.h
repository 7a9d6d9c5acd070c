#pragma once
// The result screen of a won level. It scores the level from the lives, experience and coins
// left, compares the score with three star thresholds worked out from the level's totals,
// merges the stars into the profile, credits the experience, unlocks and selects the next
// level, saves, and then brings its panels in one after another. It also offers rate and
// share buttons.

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "presentation/MenuAnimCallBack.h"

class GameObject;
class MenuAnim;
class Text;

class GameEnd : public Component, public MenuAnimCallBack {
  public:
    int32_t iLife = 0;
    int32_t iExp = 0;
    int32_t iCoin = 0;
    int32_t iLifeMult = 250;
    int32_t iExpMult = 5;
    int32_t iCoinMult = 1;
    int32_t iStarOnePoint = 0;
    int32_t iStarTwoPoint = 0;
    int32_t iStarThreePoint = 0;
    Text* txTotal = nullptr;
    Text* txLife = nullptr;
    Text* txExp = nullptr;
    Text* txCoin = nullptr;
    Text* txStarPointOne = nullptr;
    Text* txStarPointTwo = nullptr;
    Text* txStarPointThree = nullptr;
    GameObject* goImgOneStar = nullptr;
    GameObject* goImgOneStarDis = nullptr;
    GameObject* goImgTwoStar = nullptr;
    GameObject* goImgTwoStarDis = nullptr;
    GameObject* goImgThreeStar = nullptr;
    GameObject* goImgThreeStarDis = nullptr;
    std::vector<MenuAnim*> listMenuAnim;  // panels in the order they appear
    GameObject* goBtnRate = nullptr;
    int32_t iTotalPoint = 0;
    int32_t iAnimNo = -1;

    // Scores the won level, stores the outcome in the profile and starts the panels.
    // Called once, with the counts shown at the moment the level ended.
    void StartGame(int32_t iLifeTotal, int32_t iLifeRem, int32_t iExpTotal, int32_t iExpRem,
                   int32_t iCoinRem);
    int32_t GetTotalPoint(int32_t iL, int32_t iE, int32_t iC) const;
    int32_t GetTotalPointWithoutMult(int32_t iL, int32_t iE, int32_t iC) const;
    // 0 to 3 against the current thresholds, tested from the top.
    int32_t GetStarCount(int32_t iP) const;
    void UpdateScrTexts();
    Routine WaitAndStartAnim();
    void MenuAnimFinished() override;
    void BtnRateClick();
    void Share();
};
