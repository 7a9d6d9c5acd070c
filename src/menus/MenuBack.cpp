/*
 * Turns one Escape press into one step back, by looking at which page is visible and calling the
 * controller's own back handler. The quit question is answered first, then sliding pages block the
 * key, and only then is a page chosen.
 */
#include "menus/MenuBack.h"

#include "menus/MainMenuController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "presentation/MenuAnim.h"
#include "presentation/ModalPage.h"

namespace {
bool Shown(const MenuAnim* page) {
    return page && page->gameObject->activeInHierarchy();
}
}  // namespace

void MenuBack::Start() {
    if (goQuitConfirm) goQuitConfirm->SetActive(false);
}

void MenuBack::Update() {
    // While a modal page holds the keys, Escape belongs to that page and must not also turn a page
    // here.
    if (!Input::GetKeyDown(KeyCode::Escape) || ModalPage::TakesKeys()) return;
    if (goQuitConfirm && goQuitConfirm->activeSelf()) {
        BtnQuitStayClick();
        return;
    }
    MainMenuController* c = MainMenuController::Ins;
    if (!c) return;
    // A press during a slide is dropped, not kept for later. The upgrade and loading pages count
    // here too, though they have no branch below.
    for (const MenuAnim* page : {c->menuAnimWelcome, c->menuAnimLevel, c->menuAnimGameType,
                                 c->menuAnimGameUpgrade, c->menuAnimGameLoading})
        if (Shown(page) && page->bAnimating) return;
    if (Shown(c->menuAnimGameType)) {
        c->BtnGameTypeBackClick();
    } else if (Shown(c->menuAnimLevel)) {
        c->BtnLevelBackClick();
    } else if (Shown(c->menuAnimWelcome) && goQuitConfirm) {
        goQuitConfirm->SetActive(true);
    }
}

void MenuBack::BtnQuitConfirmClick() {
    Engine::Quit();
}

void MenuBack::BtnQuitStayClick() {
    if (goQuitConfirm) goQuitConfirm->SetActive(false);
}
