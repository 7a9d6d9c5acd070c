#pragma once
// The panel that tells the player what a wave brings: one row per enemy kind with its
// picture, count and total health, shown page by page (as many kinds per page as it has
// rows). Each page slides in from the left in 2 s, stays 1.8 s and slides out to the left in
// 1 s, all in game time, until every kind with enemies has been shown.

#include <vector>

#include "enemies/NextWaveInfo.h"
#include "enemies/NextWaveItem.h"
#include "platform/Component.h"
#include "presentation/MenuAnimCallBack.h"

class MenuAnim;
struct Sprite;

class MenuNextWave : public Component, public MenuAnimCallBack {
  public:
    static inline MenuNextWave* ins = nullptr;

    // The panel's slide; the panel is the object it moves (scene).
    MenuAnim* menuAnim = nullptr;
    // The rows, top to bottom; their number is the page size (scene).
    std::vector<NextWaveItem> listNextWaveItem;
    // One picture per enemy kind, indexed by the EnemyTypes value (scene).
    std::vector<const Sprite*> listSpriteEnemy;
    // The entries still to be shown, consumed from the front page by page.
    std::vector<NextWaveInfo> listNextWaveInfo;
    // From a page's slide-in until its stay is over.
    bool bMenuVisible = false;

    MenuNextWave() { receivesUpdate_ = false; }

    void Awake() override;
    void OnDestroy() override;

    // Takes the entries (one per kind, zero counts allowed) and slides in the first page at
    // once, whatever is on screen.
    void ShowMenu(const std::vector<NextWaveInfo>& listNextWaveInfo);
    // Builds and slides in the next page, or ends the preview when no kind with enemies is
    // left.
    void ShowNewList();
    void MenuAnimFinished() override;
    Routine WaitAndHideMenu();

  private:
    void DropEmptyFront();
};
