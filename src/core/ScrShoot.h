#pragma once
// Developer aid for keyboard builds: the S key saves a numbered screenshot.

#include "platform/Component.h"

class ScrShoot : public Component {
  public:
    void Update() override;
};
