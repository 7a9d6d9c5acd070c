#pragma once
// The first level opens its help by itself, which holds the field still. Tests that play that
// level close it as a player does (a tap on the help button) and let the page slide away.

#include "EngineFixture.h"
#include "menus/HelpMngr.h"
#include "platform/Engine.h"

// True when no help was open, or the tap reached the help button.
inline bool CloseHelpIfOpen() {
    if (!HelpMngr::ins || HelpMngr::ins->iCurScr < 0) return true;
    const bool taken = TapButton("BtnHelp");
    for (int i = 0; i < 61; ++i) Engine::Step();
    return taken;
}
