#pragma once
// A set of pre-made copies of one template. A member is free while its object is inactive;
// users return a member by switching it off. The pool never destroys a member.

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Scene.h"

class GameObject;

class Pooler : public Component {
  public:
    // The template: one instance made by `prefab` at scene build; it becomes the last member.
    GameObject* goBase = nullptr;
    // Makes one fresh copy of the template (scene setting).
    Prefab prefab;
    int32_t iPoolCount = 1;
    std::vector<GameObject*> list;
    int32_t iLast = 0;

    void Start() override;

    // A free member, still inactive: the caller places it, activates it and starts it.
    // An exhausted pool logs and grows by one.
    GameObject* GetGo();

  private:
    GameObject* MakeCopy(Transform* parent);
};
