#pragma once
// Scenes own their objects; SceneManager loads them by name from registered builders.
// A prefab is a builder function that makes a fresh object tree with its components and
// internal references wired; Instantiate runs it as one build, so creation hooks see the
// whole tree.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"

class Scene {
  public:
    explicit Scene(std::string name_) : name(std::move(name_)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    std::string name;

    // Objects in creation order (including inactive ones and children).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> GetRootGameObjects() const;

  private:
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

// Makes an object tree under `parent` (nullptr: a root object) and returns its root.
using Prefab = std::function<GameObject*(Transform* parent)>;

// Runs the prefab as one build: creation hooks of the new active objects run when it returns.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
// Queues the object and its children for destruction at the end of the frame.
void Destroy(GameObject* go);
// Destroys at once: hooks run now and the object is gone for the game; its memory is freed
// at the end of the frame, so even an object's own hook may call it. For design tools, pools
// that refuse a second copy and teardown.
void DestroyImmediate(GameObject* go);
// Moves a root object to the persistent scene that survives scene loads.
void DontDestroyOnLoad(GameObject* go);

class SceneManager {
  public:
    using Builder = std::function<void()>;

    // Registers how to build the scene of this name; a builder creates its objects with
    // GameObject::Create while the scene being built is current.
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    static void ClearRegistry();

    // Requests a load; carried out at the end of the frame (the old scene destroyed first).
    // An unknown name logs one line and changes nothing.
    static void LoadScene(const std::string& name);
    // Loads at once; for boot and tests. Inside a frame it is refused with one log line.
    static bool LoadSceneNow(const std::string& name);

    static Scene* GetActiveScene();
    static const std::string& pendingScene();
};
