#pragma once
// Canvas layouts that depend on the screen's shape. A scene builder hands each of its layout
// steps to the ScreenLayout on the root of its canvas: the step runs at once and again, before
// the frame's presses are routed, whenever the window or screen changes size. A step places
// and sizes elements from Screen:: alone, so running it twice changes nothing. A root built
// during a scene load runs its steps once more before the scene's first frame routes a press,
// when the scene's objects are awake (a step may then read the camera of its scene).

#include <functional>
#include <vector>

#include "platform/Component.h"

class Transform;

class ScreenLayout : public Component {
  public:
    ScreenLayout();
    ~ScreenLayout() override;

    // Runs `step` now and after every later change of the screen size while the root object
    // above `under` lives (steps stay with the root even while parts of it are switched off).
    static void Add(Transform* under, std::function<void()> step);
    // Runs every step of this root, in the order they were added.
    void Apply();
    // Engine side: runs every root's steps when the screen size differs from the last run.
    static void ApplyIfResized();

  private:
    std::vector<std::function<void()>> steps_;
    bool pending_ = true;  // not yet run since its scene woke
};
