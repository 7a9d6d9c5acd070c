/*
 * Sets up one button of the level selection and handles its press. The press stores the level
 * first and then opens the game type page, whose heading reads that stored level.
 */
#include "menus/BtnLevel.h"

#include <string>

#include "core/US.h"
#include "menus/MainMenuController.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"

namespace {
// A widget that is not wired is skipped.
void ShowIf(Component* c, bool bShow) {
    if (c) c->gameObject->SetActive(bShow);
}
}  // namespace

void BtnLevel::SetButtonInf(int32_t iLevel_, int32_t iStarCount, bool bLocked) {
    iLevel = iLevel_;
    ShowIf(txLevel, !bLocked);
    // A star count outside 0..3 (a hand-edited store) shows no star picture at all.
    ShowIf(imgStar0, !bLocked && iStarCount == 0);
    ShowIf(imgStar1, !bLocked && iStarCount == 1);
    ShowIf(imgStar2, !bLocked && iStarCount == 2);
    ShowIf(imgStar3, !bLocked && iStarCount == 3);
    ShowIf(imgLock, bLocked);
    if (button) button->interactable = !bLocked;
    // iLevel counts from zero, so level 0 is labelled "1". The text is set even while the lock
    // hides it.
    if (txLevel) txLevel->text = std::to_string(iLevel + 1);
}

void BtnLevel::BtnClick() {
    if (!US::ins) return;
    US::ins->iLevel = iLevel;
    US::ins->SaveSettings();
    if (MainMenuController::Ins) MainMenuController::Ins->ShowGameType();
}
