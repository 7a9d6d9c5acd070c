#pragma once
// Switches its object off a fixed time after it was switched on: a pooled one-shot effect
// that returns itself to its pool (the explosion's stand-in until its frame animation is
// wired).

#include "platform/Component.h"

class TimedSwitchOff : public Component {
  public:
    float fSeconds = 0.4f;

    void OnEnable() override;
    void Update() override;

  private:
    float fRem_ = 0.0f;
};
