#pragma once
// A lightning bolt stretched and turned between two points that the Tesla turret writes each
// frame. The sprite is redrawn only when an end has moved.

#include "platform/Component.h"
#include "platform/Math.h"

class GameObject;

class TeslaBolt : public Component {
  public:
    Vector3 vBegin{0, 0, 0};
    Vector3 vEnd{2, 0, 0};
    GameObject* goBolt = nullptr;  // the bolt sprite: pivot at its start, along its local +x
    float fBoltWidth = 2.0f;       // length of the bolt sprite at scale 1
    Vector3 vBeginLast{};
    Vector3 vEndLast{};

    void Start() override;
    void Update() override;
    void UpdateBolt();
};
