#pragma once
// An enemy in play. The enemies work gives it its records and behaviour; the main-target
// choice and the input manager need only its object and these two members.

#include "platform/Component.h"

class Enemy : public Component {
  public:
    // Starting health minus the damage of projectiles already launched at it.
    float fHealthPre = 0.0f;
    // Redraws the tint that shows whether it is the main target.
    void UpdateColor() {}
};
