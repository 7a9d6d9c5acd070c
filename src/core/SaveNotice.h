#pragma once
// Tells the player in the window, once a run, that the profile could not be saved (a full
// disk, a folder that cannot be written): a short notice shows for a few seconds and play
// goes on. The store keeps the progress in memory and writes it again at the next change.
// It survives scene loads.

#include "platform/Component.h"

class GameObject;
class Text;

class SaveNotice : public Component {
  public:
    static inline SaveNotice* ins = nullptr;

    // Wired by the scene builder: the panel shown while the notice is up, and its text.
    GameObject* goPanel = nullptr;
    Text* txNotice = nullptr;
    float fShowSec = 6.0f;  // real seconds, whatever the game speed or pause

    bool bShown = false;  // the notice came up this run (it never comes again)
    float fSecRem = 0.0f;

    static constexpr const char* kText =
        "Your progress could not be saved. Play goes on; it is saved again at the next change.";

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};
