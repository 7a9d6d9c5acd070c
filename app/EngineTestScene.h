#pragma once
// A small scene that shows the engine works until the game's own scenes take over: coloured
// squares that orbit and spin at several depths, a label, and a button counting clicks.

#include <string>
#include <vector>

#include "platform/Component.h"

class Text;
class Transform;

class EngineTestScene : public Component {
  public:
    static constexpr const char* kName = "EngineTest";
    // Registers the scene's builder under kName.
    static void Register();

    std::vector<Transform*> spinners;  // turned and moved every frame
    Text* clicksLabel = nullptr;
    int clicks = 0;

    void Update() override;
    void OnClick();

  private:
    static void Build();
};
