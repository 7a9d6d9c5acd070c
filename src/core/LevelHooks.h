#pragma once
// The calls the running level makes into components that live in other parts of the game
// (wave manager, result screen, hover menu, input, help, turret info, upgrade screen, sound,
// analytics, level designer). Each hook is a plain function pointer, empty until the part
// that owns the component sets it; the level calls a hook only when it is set, which is its
// presence test for that component. An owner sets its hooks once (for example from a static
// registration function called at boot) and tests its own `ins` inside the hook, so a hook
// that is set while its component is absent still does nothing.
//
// Plain function pointers keep the level free of includes it cannot have yet and cost no
// allocation per call.

#include <cstdint>

class GameEnd;

struct LevelHooks {
    // Wave manager: WaveMngr::ins->CalculateTotals().
    static inline void (*waveCalculateTotals)() = nullptr;
    // Wave manager: WaveMngr::ins->iLevelStartCoin / iLevelStartLife. False when there is no
    // wave manager in the scene (the level then keeps the values it has).
    static inline bool (*waveStartCoinAndLife)(int32_t& iLevelStartCoin,
                                               int32_t& iLevelStartLife) = nullptr;
    // Wave manager: WaveMngr::ins->iTotalExp (0 without a wave manager).
    static inline int32_t (*waveTotalExp)() = nullptr;

    // Result screen: switch its scene object on or off.
    static inline void (*gameEndSetActive)(GameEnd* scr, bool active) = nullptr;
    // Result screen: scr->StartGame(iLife, iLifeRem, iTotalExp, iExp, iCoin).
    static inline void (*gameEndStartGame)(GameEnd* scr, int32_t iLife, int32_t iLifeRem,
                                           int32_t iTotalExp, int32_t iExp,
                                           int32_t iCoin) = nullptr;

    // Hover menu: HoverMenuMngr::ins->HideMenu(All).
    static inline void (*hoverHideAll)() = nullptr;
    // Hover menu: refresh which of its buttons the shown coins afford.
    static inline void (*hoverUpdateButtons)() = nullptr;
    // Input manager: InputMngr::ins->HideAll().
    static inline void (*inputHideAll)() = nullptr;
    // Input manager: refresh which bottom-bar buttons the shown coins and experience afford.
    static inline void (*inputUpdateMenuButtons)() = nullptr;

    // Help: HelpMngr::ins->HideAll().
    static inline void (*helpHideAll)() = nullptr;
    // Help: HelpMngr::ins->ShowScr(iScr).
    static inline void (*helpShowScr)(int32_t iScr) = nullptr;
    // Help: when a page is open, HelpMngr::ins->CloseScr(iCurScr).
    static inline void (*helpCloseOpen)() = nullptr;

    // Turret information panel: TurretPreInfMngr hides itself.
    static inline void (*turretInfoHide)() = nullptr;
    // Upgrade screen: MenuUpgMngr::ins->UpdateScr(bFromLevel).
    static inline void (*upgradeUpdateScr)(bool bFromLevel) = nullptr;

    // Sound manager (its static operations do nothing without a manager).
    static inline bool (*soundExists)() = nullptr;         // SoundMngr::ins != nullptr
    static inline bool (*soundIsEnabled)() = nullptr;      // SoundMngr::IsSoundEnabled()
    static inline void (*soundStartGame)() = nullptr;      // SoundMngr::StartGame()
    static inline void (*soundSetMenuVolume)() = nullptr;  // SetMusicVolume(fVolumeMenu)
    static inline void (*soundSetGameVolume)() = nullptr;  // SetMusicVolume(fVolumeGame)
    static inline void (*soundStopAll)() = nullptr;        // StopMusic + StopSoundEffects
    static inline void (*soundStartAll)() = nullptr;       // StartMusic + StartSoundEffects

    // Analytics: AnalyticsMngr::Ins->SendLevelResult(isSuccess, starCount).
    static inline void (*analyticsLevelResult)(bool isSuccess, int32_t starCount) = nullptr;

    // Level designer: LevelDesigner::ins != nullptr.
    static inline bool (*levelDesignerPresent)() = nullptr;
};
