#pragma once
// Registers the camera of the user-interface layer.

#include "platform/Component.h"

class Camera;

class CamUI : public Component {
  public:
    static inline CamUI* ins = nullptr;
    Camera* cam = nullptr;

    void Awake() override;
    void OnDestroy() override;
};
