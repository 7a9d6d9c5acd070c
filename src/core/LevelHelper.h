#pragma once
// An empty component that level scenes carry.

#include "platform/Component.h"

class LevelHelper : public Component {
  public:
    void Start() override;
    void Update() override;
};
