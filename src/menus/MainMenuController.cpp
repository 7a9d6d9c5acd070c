/*
 * Leads the player through the main menu's pages: welcome, level, game type, upgrade and loading.
 * Going forward slides pages to the left and going back slides them to the right. The choices on
 * the way are saved in US, and the end of the loading page's slide starts the level.
 */
#include "menus/MainMenuController.h"

#include <string>

#include "core/US.h"
#include "menus/MenuUpgMngr.h"
#include "platform/Canvas.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "presentation/MenuAnim.h"

namespace {
using Types = MenuAnim::MenuAnimTypes;

// Outgoing and incoming pages slide at the same time; a page the scene did not wire is
// skipped so a partial menu still moves.
void Slide(MenuAnim* out, Types outType, MenuAnim* in, Types inType,
           MenuAnimCallBack* inListener = nullptr) {
    // The outgoing page gets no listener, so only the incoming one can report the end of its
    // slide.
    if (out) out->StartAnim(outType, nullptr);
    if (in) in->StartAnim(inType, inListener);
}

void Hide(MenuAnim* page) {
    if (page) page->gameObject->SetActive(false);
}
}  // namespace

void MainMenuController::Awake() {
    Ins = this;
}

void MainMenuController::OnDestroy() {
    if (Ins == this) Ins = nullptr;
}

void MainMenuController::Start() {
    if (US::ins) US::ins->DebugOnSceneStart();
    // The welcome page is placed at the centre without a slide, and the others are hidden until
    // they are needed.
    if (menuAnimWelcome) {
        menuAnimWelcome->gameObject->SetActive(true);
        menuAnimWelcome->SetCenterPos();
    }
    Hide(menuAnimLevel);
    Hide(menuAnimGameType);
    Hide(menuAnimGameUpgrade);
    Hide(menuAnimGameLoading);
}

void MainMenuController::BtnWelcomePlayClick() {
    Slide(menuAnimWelcome, Types::CenterToLeft, menuAnimLevel, Types::RightToCenter);
}

void MainMenuController::BtnLevelBackClick() {
    Slide(menuAnimLevel, Types::CenterToRight, menuAnimWelcome, Types::LeftToCenter);
}

// BtnLevel stores the chosen level before calling this, so the heading shows the new choice; a
// stored 0 reads "Level 1".
void MainMenuController::ShowGameType() {
    if (txGameTypeLevel && US::ins)
        txGameTypeLevel->text = "Level " + std::to_string(US::ins->iLevel + 1);
    Slide(menuAnimLevel, Types::CenterToLeft, menuAnimGameType, Types::RightToCenter);
}

void MainMenuController::BtnGameTypeBackClick() {
    Slide(menuAnimGameType, Types::CenterToRight, menuAnimLevel, Types::LeftToCenter);
}

void MainMenuController::BtnGameTypeNormalClick() {
    // Without US the mode could not be kept, so the page stays where it is; the other two modes do
    // the same.
    if (!US::ins) return;
    US::ins->gameType = US::GameTypes::Normal;
    US::ins->SaveSettings();
    ShowUpgrade();
}

void MainMenuController::BtnGameTypeSingleLifeClick() {
    if (!US::ins) return;
    US::ins->gameType = US::GameTypes::SingleLife;
    US::ins->SaveSettings();
    ShowUpgrade();
}

void MainMenuController::BtnGameTypeEndlessClick() {
    if (!US::ins) return;
    US::ins->gameType = US::GameTypes::Endless;
    US::ins->SaveSettings();
    ShowUpgrade();
}

void MainMenuController::ShowUpgrade() {
    // Refreshed before the slide starts, so the page does not come in with old contents.
    if (MenuUpgMngr::ins) MenuUpgMngr::ins->UpdateScr(true);
    Slide(menuAnimGameType, Types::CenterToLeft, menuAnimGameUpgrade, Types::RightToCenter);
}

void MainMenuController::UpgradeScrPlay() {
    if (MenuUpgMngr::ins) MenuUpgMngr::ins->UpdateScr(true);
    // This is the only slide that passes a listener, so MenuAnimFinished is not triggered by the
    // other page changes.
    Slide(menuAnimGameUpgrade, Types::CenterToLeft, menuAnimGameLoading, Types::RightToCenter,
          this);
    // Without a loading page nothing would ever report the end of its slide.
    if (!menuAnimGameLoading) MenuAnimFinished();
}

void MainMenuController::MenuAnimFinished() {
    // Runs after the loading page has arrived, so the page is in place before the level load
    // begins.
    if (US::ins) US::ins->LoadLevel();
}
