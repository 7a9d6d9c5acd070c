#pragma once
// The level designer's controls in a level scene opened for design: F5 saves a snapshot,
// F9 restores it, Enter starts the waiting level, and three small buttons do the same by
// touch (and, for a level opened from the level editor, a fourth back to it). Each action answers
// with a short line under the buttons for two seconds. A level opened for design shows no help
// page, which would start the level when closed.

#include <string>

#include "platform/Component.h"

class LevelDesigner;
class Text;

class DesignerPanel : public Component {
  public:
    LevelDesigner* designer = nullptr;  // (scene)
    Text* txConfirm = nullptr;          // (scene)
    float fConfirmSec = 2.0f;

    void Start() override;
    void Update() override;

    void BtnSaveClick();
    void BtnLoadClick();
    void BtnStartClick();
    // Back to the level editor the level was opened from.
    void BtnEditorClick();

  private:
    void Confirm(const std::string& line);
    float fConfirmRem_ = 0.0f;
};

struct LevelSceneParts;

// Puts the level designer and its controls into the level scene being built.
LevelDesigner* BuildLevelDesigner(const LevelSceneParts& parts);
