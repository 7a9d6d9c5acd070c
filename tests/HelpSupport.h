#pragma once
// The first level opens its help by itself, which holds the field still. Tests that play that
// level close it as a player does (the help button's handler) and let the page slide away.

#include "menus/HelpMngr.h"
#include "platform/Engine.h"

inline void CloseHelpIfOpen() {
    if (!HelpMngr::ins || HelpMngr::ins->iCurScr < 0) return;
    HelpMngr::ins->BtnHelpClick();
    for (int i = 0; i < 61; ++i) Engine::Step();
}
