/*
 * Builds scene objects, looks them up and carries activity changes to their components. Both
 * public creators funnel into CreateWith, which hands the object to a scene and the transform to
 * the object, then reports to the Engine. Activity exists in two forms: activeInHierarchy()
 * computes it from the flags up the parent chain, while hierarchyActive_ remembers what the hooks
 * were last told, and PropagateActivation closes the gap between them.
 */
#include "platform/GameObject.h"

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWith(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
    return CreateWith(std::move(name), parent, std::make_unique<RectTransform>());
}

GameObject* GameObject::CreateWith(std::string name, Transform* parent,
                                   std::unique_ptr<Transform> tr) {
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject* go = owned.get();
    Scene* scene = parent ? parent->gameObject->scene_ : nullptr;
    if (!scene) scene = Engine::BuildTargetScene();
    go->scene_ = scene;
    scene->objects_.push_back(std::move(owned));
    // The transform becomes component 0 without going through Attach, so its back pointers are set
    // by hand, including the one to itself.
    go->transform = tr.get();
    tr->gameObject = go;
    tr->transform = tr.get();
    go->components_.push_back(std::move(tr));
    if (parent) {
        go->transform->parent_ = parent;
        parent->children_.push_back(go->transform);
    }
    // Comes last because creation hooks may run inside this call and need the scene, transform and
    // parent links in place.
    Engine::OnObjectCreated(go);
    return go;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    Engine::ForEachLiveObject([&](GameObject* go) {
        if (go->tag == tag && go->hierarchyActive_) out.push_back(go);
        return true;
    });
    return out;
}

GameObject* GameObject::Find(const std::string& name) {
    GameObject* found = nullptr;
    Engine::ForEachLiveObject([&](GameObject* go) {
        if (go->name == name && go->hierarchyActive_) {
            found = go;
            return false;
        }
        return true;
    });
    return found;
}

bool GameObject::activeInHierarchy() const {
    if (destroyed_) return false;
    for (const Transform* t = transform; t; t = t->parent()) {
        if (!t->gameObject->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    // Under a switched-off parent the flag changes but the computed state stays false, so the
    // hooks stay quiet.
    PropagateActivation(activeInHierarchy());
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // AddComponent has already run the constructor, so a component cannot use these two pointers
    // there; they must be set before the Engine hears of it.
    raw->gameObject = this;
    raw->transform = transform;
    components_.push_back(std::move(c));
    Engine::OnComponentAttached(raw);
}

void GameObject::PropagateActivation(bool /*hint*/) {
    if (destroyed_ || pendingBuild_) return;
    bool now = activeInHierarchy();
    if (now != hierarchyActive_) {
        // Stored before the hooks run, so a hook that calls SetActive is compared with the new
        // state and can deliver the reverse change itself.
        hierarchyActive_ = now;
        // Index loops: hooks may add components or children.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (now != hierarchyActive_) break;  // a hook flipped us back; it delivered that
            Engine::DeliverActivation(c, now);
        }
    }
    // Children are visited even when this object's state did not change; each works out its own
    // state, so a stale `now` does no harm.
    for (size_t i = 0; i < transform->children_.size(); ++i)
        transform->children_[i]->gameObject->PropagateActivation(now);
}
