#pragma once
// Has the pools of a scene make their spares once everything else has started (see
// Pooler::iSpareCount). Created last in the scene, so that its Start runs last.

#include <vector>

#include "platform/Component.h"

class Pooler;

class PoolSpares : public Component {
  public:
    std::vector<Pooler*> pools;  // scene setting
    void Start() override;
};
