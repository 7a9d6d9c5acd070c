#pragma once
// The level's help: a series of pages opened and closed with the help button and paged with
// buttons on the pages. Opening the first page pauses the level; closing resumes it at normal
// speed. It opens by itself when the first level starts.

#include <cstdint>
#include <vector>

#include "platform/Component.h"

class Image;
class MenuAnim;

class HelpMngr : public Component {
  public:
    static inline HelpMngr* ins = nullptr;

    std::vector<MenuAnim*> listMenuAnim;  // pages in reading order
    Image* imgHelpSel = nullptr;          // help button look while open
    Image* imgHelpUnsel = nullptr;        // help button look while closed
    int32_t iCurScr = -1;                 // page shown, -1 while closed

    void Awake() override;
    void OnDestroy() override;

    void BtnHelpClick();
    void ShowScr(int32_t iScr);
    void PrevScrClick(int32_t iScrNew);
    void CloseScr(int32_t iScr);
    // Closes at once, without slides.
    void HideAll();

    static constexpr float kSlideTime = 1.0f;

  private:
    MenuAnim* Page(int32_t i) const;
    void SetButtonLook(bool open);
};
