#pragma once
// A scene object: a name, a tag, an active flag, a transform and the components on it.
// The scene owns its objects; an object owns its components. Everything else holds plain
// pointers, valid while the scene lives.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

class Scene;

class GameObject {
  public:
    // Creates an object as a child of `parent` (or a root object) in the parent's scene, or in
    // the scene being built, or else in the active scene. Inside a build (scene load or
    // Instantiate) creation hooks wait until the build ends; outside one they run at once.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The same for a canvas element: its transform is a RectTransform.
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr);

    // Objects carrying this tag that are active in the hierarchy, in creation order.
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    // The first object active in the hierarchy with this name, or nullptr.
    static GameObject* Find(const std::string& name);

    explicit GameObject(std::string name_) : name(std::move(name_)) {}
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag;
    Transform* transform = nullptr;

    Scene* scene() const { return scene_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Switches the object on or off; OnEnable / OnDisable run synchronously for every
    // object under it whose state in the hierarchy changes.
    void SetActive(bool value);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* c = owned.get();
        Attach(std::move(owned));
        return c;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if constexpr (std::is_final_v<T>) {
                // Nothing derives from T: the exact type answers, without a cast's search.
                if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
            } else if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* ch : transform->children())
            if (auto* t = ch->gameObject->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* ch : transform->children())
            ch->gameObject->GetComponentsInChildren<T>(out, includeInactive);
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    bool isDestroyed() const { return destroyed_; }

  private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    static GameObject* CreateWith(std::string name, Transform* parent,
                                  std::unique_ptr<Transform> tr);
    void Attach(std::unique_ptr<Component> c);
    // Delivers Awake/OnEnable or OnDisable through the subtree after an activity change.
    void PropagateActivation(bool nowActive);

    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool destroyed_ = false;        // queued for destruction at the end of the frame
    bool hierarchyActive_ = false;  // last state delivered through the hooks
    bool pendingBuild_ = false;     // created inside a build that has not ended yet
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject->GetComponentInChildren<T>(includeInactive);
}
