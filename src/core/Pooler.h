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

    // Copies made ahead, once the scene has started, for when every member is out: an
    // exhausted pool then grows into one of them instead of making a copy in play (scene
    // setting; 0: it makes the copy then).
    int32_t iSpareCount = 0;

    // A free member, still inactive: the caller places it, activates it and starts it.
    // An exhausted pool logs and grows by one.
    GameObject* GetGo();
    // Makes the spares; called once, after every object of the scene has started, so the
    // spares stand where copies made in play would stand (last, beside the pool).
    void MakeSpares();

  private:
    GameObject* MakeCopy(Transform* parent);
    void LogExhausted() const;
    // The next spare, or a new copy when none is left; inactive, beside the pool.
    GameObject* TakeSpare();

    std::vector<GameObject*> spares_;
    size_t nextSpare_ = 0;
};
