/*
 * Slides help pages in and out, with iCurScr as the only record of what is open. ShowScr and
 * PrevScrClick look up the target through Page before they change anything, then slide the current
 * page out and the new one in. Opening and closing also switch the help button's look and the
 * level's pause state.
 */
#include "menus/HelpMngr.h"

#include <string>

#include "core/Level.h"
#include "input/InputMngr.h"
#include "platform/Canvas.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "presentation/MenuAnim.h"

using Types = MenuAnim::MenuAnimTypes;

void HelpMngr::Awake() {
    ins = this;
    iCurScr = -1;
}

void HelpMngr::OnDestroy() {
    // Clears the pointer only if it is still this object, so an instance that has since taken over
    // stays registered.
    if (ins == this) ins = nullptr;
}

MenuAnim* HelpMngr::Page(int32_t i) const {
    if (i < 0 || i >= static_cast<int32_t>(listMenuAnim.size())) {
        Debug::Log("HelpMngr : no help page " + std::to_string(i));
        return nullptr;
    }
    return listMenuAnim[static_cast<size_t>(i)];
}

void HelpMngr::SetButtonLook(bool open) {
    if (imgHelpSel) imgHelpSel->enabled = open;
    if (imgHelpUnsel) imgHelpUnsel->enabled = !open;
}

void HelpMngr::BtnHelpClick() {
    if (iCurScr < 0)
        ShowScr(0);
    else
        CloseScr(iCurScr);
}

void HelpMngr::ShowScr(int32_t iScr) {
    MenuAnim* next = Page(iScr);
    // A page index the scene does not have would leave the help open with nothing shown and
    // the level paused; refuse it before anything changes.
    if (!next) return;
    SetButtonLook(true);
    // Only page 0 pauses, and only a level not yet paused; paging on to later pages leaves the
    // pause state alone.
    if (iScr == 0 && Level::ins && !Level::ins->bPaused) Level::ins->BtnPauseClick();
    if (MenuAnim* cur = iCurScr >= 0 ? Page(iCurScr) : nullptr) {
        cur->gameObject->SetActive(true);
        cur->StartAnim(Types::CenterToLeft, nullptr, kSlideTime);
    }
    iCurScr = iScr;
    next->gameObject->SetActive(true);
    next->StartAnim(Types::RightToCenter, nullptr, kSlideTime);
}

void HelpMngr::PrevScrClick(int32_t iScrNew) {
    MenuAnim* prev = Page(iScrNew);
    if (!prev) return;
    // The slides mirror ShowScr: going from page 2 back to page 1, page 2 leaves to the right and
    // page 1 enters from the left.
    if (MenuAnim* cur = iCurScr >= 0 ? Page(iCurScr) : nullptr)
        cur->StartAnim(Types::CenterToRight, nullptr, kSlideTime);
    iCurScr = iScrNew;
    prev->StartAnim(Types::LeftToCenter, nullptr, kSlideTime);
}

void HelpMngr::CloseScr(int32_t iScr) {
    SetButtonLook(false);
    if (MenuAnim* page = Page(iScr)) page->StartAnim(Types::CenterToTop, nullptr, kSlideTime);
    // Reached even when iScr names no page, so the help still counts as closed and the level
    // resumes.
    iCurScr = -1;
    if (Level::ins && Level::ins->bPaused) Level::ins->BtnPlayClick();
}

void HelpMngr::HideAll() {
    // Unlike CloseScr, this leaves the level's pause state as it is.
    iCurScr = -1;
    SetButtonLook(false);
    for (MenuAnim* m : listMenuAnim)
        if (m) m->gameObject->SetActive(false);
}
