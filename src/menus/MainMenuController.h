#pragma once
// Leads the player through the main menu's pages: welcome, level selection, game type,
// upgrade screen and the loading page, after which the chosen level is loaded.

#include "platform/Component.h"
#include "presentation/MenuAnimCallBack.h"

class MenuAnim;
class Text;

class MainMenuController : public Component, public MenuAnimCallBack {
  public:
    // The live controller: set exactly while the main menu scene is loaded.
    static inline MainMenuController* Ins = nullptr;

    MenuAnim* menuAnimWelcome = nullptr;
    MenuAnim* menuAnimLevel = nullptr;
    MenuAnim* menuAnimGameType = nullptr;
    MenuAnim* menuAnimGameUpgrade = nullptr;
    MenuAnim* menuAnimGameLoading = nullptr;
    Text* txGameTypeLevel = nullptr;

    MainMenuController() { receivesUpdate_ = false; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void BtnWelcomePlayClick();
    void BtnLevelBackClick();
    void ShowGameType();
    void BtnGameTypeBackClick();
    void BtnGameTypeNormalClick();
    void BtnGameTypeSingleLifeClick();
    void BtnGameTypeEndlessClick();
    void ShowUpgrade();
    void UpgradeScrPlay();
    // The loading page has slid in: leave for the level.
    void MenuAnimFinished() override;
};
