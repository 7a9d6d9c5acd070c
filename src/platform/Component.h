#pragma once
// The base of every script component. The engine calls the hooks below; the order is fixed
// in the architecture notes and pinned by the lifecycle tests:
//   Awake       once, the first time the object is active in the hierarchy ("creation");
//   OnEnable    every time the object becomes active in the hierarchy;
//   Start       once, before the component's first Update;
//   Update      once per frame while the object is active and `enabled` is true;
//   OnTrigger*  when two circle triggers begin or stop overlapping;
//   OnDisable   every time the object becomes inactive (synchronously inside SetActive(false));
//   OnDestroy   when the object is destroyed or its scene unloads (only if Awake ran);
//   OnApplicationPause  at the start of a frame, to every awake component, when the app
//               goes to the background or loses focus (true) and when it is back (false).

#include <cstdint>

#include "platform/Routine.h"

class GameObject;
class Transform;
class CircleCollider2D;

class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // The object this component sits on and its transform; set before any hook runs.
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // When false the component gets no Update (hooks other than Update still run);
    // renderers are not drawn and colliders still take part.
    bool enabled = true;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnTriggerEnter2D(CircleCollider2D* /*other*/) {}
    virtual void OnTriggerExit2D(CircleCollider2D* /*other*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // A phone may end a backgrounded app without another word: what must survive is saved
    // here. Coming back (false) resumes nothing by itself.
    virtual void OnApplicationPause(bool /*pauseStatus*/) {}

    // True while the object is active in the hierarchy and `enabled` is set.
    bool isActiveAndEnabled() const;

    // Shorthands for gameObject->GetComponent<T>() and friends.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Runs the routine at once up to its first wait, then resumes it from the frame loop.
    // A routine of a component whose object is inactive is not started (logged).
    CoroutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

  protected:
    // Engine-internal components (transforms, renderers, colliders) never need Update and
    // clear this in their constructor so the per-frame pass skips them entirely.
    bool receivesUpdate_ = true;

  private:
    friend class GameObject;
    friend class Engine;
    bool awoken_ = false;
    bool started_ = false;
    bool enableHooked_ = false;  // OnEnable delivered and no OnDisable since
    bool destroyed_ = false;
    bool queuedForStart_ = false;
};
