/*
 * Draws one stage of level buttons from the saved progress in US. The paging and difficulty
 * handlers change only iLevelStart or the stored difficulty and then call UpdateLevelInf, which
 * corrects the start index and redraws the whole page. Handlers therefore need no range checks of
 * their own.
 */
#include "menus/MenuLevel.h"

#include <string>

#include "core/US.h"
#include "menus/BtnLevel.h"
#include "platform/Canvas.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "presentation/SoundMngr.h"

namespace {
void ShowIf(Component* c, bool bShow) {
    if (c) c->gameObject->SetActive(bShow);
}
void ShowIf(GameObject* go, bool bShow) {
    if (go) go->SetActive(bShow);
}
}  // namespace

void MenuLevel::Awake() {
    ins = this;
}

void MenuLevel::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void MenuLevel::Start() {
    UpdateSoundImage();
    UpdateLevelInf();
}

void MenuLevel::UpdateLevelInf() {
    if (!US::ins) return;
    const int32_t L = static_cast<int32_t>(listButtons.size());
    if (L < 1) {
        // Stage arithmetic divides by the stage size.
        Debug::Log("MenuLevel:UpdateLevelInf : no level buttons");
        return;
    }
    US& us = *US::ins;
    // A negative start, as on the first draw, selects the stage holding the currently chosen
    // level.
    if (iLevelStart < 0) iLevelStart = us.iLevel;
    if (iLevelStart > US::iLevelCount - 1) iLevelStart = US::iLevelCount - 1;
    // Rounds down to the first level of a stage: with 10 buttons, level index 13 gives 10. The
    // upper limit is applied before this, so the result is still a stage start.
    iLevelStart = (iLevelStart / L) * L;

    // The first index past the stage that holds iLevelUserMax. With 10 buttons and iLevelUserMax 7
    // the limit is 10, so the stage starting at 0 is open and the one starting at 10 is out of
    // reach.
    const bool bOutOfReach = iLevelStart >= (us.iLevelUserMax / L) * L + L;
    ShowIf(goBtnStagePrev, iLevelStart > 0);
    // Paging may go one stage beyond the reachable ones, where the hint replaces the buttons; from
    // there only the way back is offered.
    ShowIf(goBtnStageNext, !bOutOfReach && iLevelStart + L < US::iLevelCount);
    if (txLevelClear) {
        // The zero-based start equals the one-based number of the level just before it: a stage
        // starting at index 10 asks for Level 10, whose index is 9.
        txLevelClear->text = "Please clear Level " + std::to_string(iLevelStart) + " first";
        txLevelClear->gameObject->SetActive(bOutOfReach);
    }

    for (int32_t i = 0; i < L; ++i) {
        BtnLevel* btn = listButtons[static_cast<size_t>(i)];
        if (!btn) continue;
        const int32_t iLevel = iLevelStart + i;
        // A stage size that does not divide the level count would offer levels that have
        // no scene on the last stage: those buttons stay hidden.
        if (bOutOfReach || iLevel >= US::iLevelCount) {
            btn->gameObject->SetActive(false);
            continue;
        }
        // Needed because an earlier draw of another stage may have hidden this button.
        btn->gameObject->SetActive(true);
        // Stars and lock are looked up per difficulty, which is why a change of difficulty redraws
        // the page.
        LevelSaveObj lso = us.GetLevelSaveObj(iLevel, us.levelDifficulty);
        btn->SetButtonInf(iLevel, lso.iStarCount, lso.bLocked);
        if (btn->goNext) btn->goNext->SetActive(iLevel == us.iLevel && !lso.bLocked);
        if (levelTint)
            if (Image* plate = btn->GetComponent<Image>()) plate->color = levelTint(iLevel);
    }

    const auto d = us.levelDifficulty;
    ShowIf(imgCasualSelected, d == US::LevelDifficulties::Casual);
    ShowIf(imgCasualUnselected, d != US::LevelDifficulties::Casual);
    ShowIf(imgNormalSelected, d == US::LevelDifficulties::Normal);
    ShowIf(imgNormalUnselected, d != US::LevelDifficulties::Normal);
    ShowIf(imgVeteranSelected, d == US::LevelDifficulties::Veteran);
    ShowIf(imgVeteranUnselected, d != US::LevelDifficulties::Veteran);

    // One-based for the player: start 20 with 10 buttons is Stage 3.
    if (txStage) txStage->text = "Stage " + std::to_string(iLevelStart / L + 1);
}

void MenuLevel::BtnStageNextClick() {
    iLevelStart += static_cast<int32_t>(listButtons.size());
    UpdateLevelInf();
}

void MenuLevel::BtnStagePrevClick() {
    iLevelStart -= static_cast<int32_t>(listButtons.size());
    UpdateLevelInf();
}

void MenuLevel::BtnCasualClick() {
    if (!US::ins) return;
    US::ins->levelDifficulty = US::LevelDifficulties::Casual;
    // Saved before the redraw, so the choice is stored even if there are no buttons to draw.
    US::ins->SaveSettings();
    UpdateLevelInf();
}

void MenuLevel::BtnNormalClick() {
    if (!US::ins) return;
    US::ins->levelDifficulty = US::LevelDifficulties::Normal;
    US::ins->SaveSettings();
    UpdateLevelInf();
}

void MenuLevel::BtnVeteranClick() {
    if (!US::ins) return;
    US::ins->levelDifficulty = US::LevelDifficulties::Veteran;
    US::ins->SaveSettings();
    UpdateLevelInf();
}

void MenuLevel::BtnSoundClick() {
    SoundMngr::SwitchAll();
    // Only the picture depends on the sound switch, so the level buttons are not redrawn.
    UpdateSoundImage();
}

void MenuLevel::BtnDownloadPromoClick() {
    // Opening a store page needs the services layer.
    if (US::ins && US::hookOpenURL) US::ins->DownloadPromo();
}

void MenuLevel::UpdateSoundImage() {
    if (!imgSound) return;
    // Without a sound manager the picture follows the stored music switch.
    const bool bOn = SoundMngr::ins ? SoundMngr::IsSoundEnabled() : (US::ins && US::ins->bMusic);
    imgSound->sprite = bOn ? spSoundOn : spSoundOff;
}
