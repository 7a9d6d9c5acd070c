#include "platform/Engine.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Backend.h"
#include "platform/Canvas.h"
#include "platform/Debug.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/ScreenLayout.h"
#include "platform/Sprite.h"
#include "platform/Time.h"

namespace {
struct EngineState {
    bool running = false;
    bool quit = false;
    bool applicationPaused = false;
    EngineConfig config;
    double lastFrameAt = 0.0;
    FrameTap* tap = nullptr;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    Scene* buildScene = nullptr;
    int buildDepth = 0;
    std::vector<GameObject*> pendingAwake;  // nullptr: destroyed before it woke
    std::vector<size_t> buildStarts;        // where each outermost build's objects begin
    std::vector<Component*> updatables;     // creation order; destroyed ones purged at step 7
    std::vector<Component*> updateSnapshot;
    std::vector<Component*> startQueue;
    std::vector<Component*> startBatch;
    std::vector<GameObject*> destroyQueue;
    bool purgeNeeded = false;
    bool inFrame = false;  // between the start and the end of Step
    bool skipDrawing = false;
    std::string pendingScene;
    std::map<std::string, SceneManager::Builder> registry;
};
// Constructed on the first call, so scenes can be registered before Init and regardless of static
// initialisation order.
EngineState& S() {
    static EngineState s;
    return s;
}

// Blanks, not erases, destroyed objects still waiting for their creation hooks: a build may
// be walking that list by index.
void ForgetDestroyedPending() {
    for (GameObject*& g : S().pendingAwake)
        if (g && g->isDestroyed()) g = nullptr;
}

// Appends the object before its descendants, depth first. DestroyNow depends on this to switch
// parents off before their children.
void Subtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* ch : go->transform->children()) Subtree(ch->gameObject, out);
}
}  // namespace

// ---- lifecycle -------------------------------------------------------------------------

namespace {
// Calls that replace the scene, the registry or the engine itself would free what the frame
// is still walking; inside a frame they are refused with one line instead.
bool RefusedInFrame(const char* what) {
    if (!S().inFrame) return false;
    Debug::Log(std::string(what) + " was called during a frame and was ignored");
    return true;
}
}  // namespace

bool Engine::Init(const EngineConfig& config) {
    if (RefusedInFrame("Engine::Init")) return false;
    if (S().running) Shutdown();
    return Start(config, false);
}

bool Engine::Restart(const EngineConfig& config) {
    if (RefusedInFrame("Engine::Restart")) return false;
    const bool keep = S().running && Backend::IsOpen();
    if (S().running) Stop(keep);
    return Start(config, keep);
}

bool Engine::Start(const EngineConfig& config, bool backendOpen) {
    auto& s = S();
    s.config = config;
    s.quit = false;
    s.applicationPaused = false;
    Time::Reset();
    Random::InitState(config.seed);
    Input::Reset();
    CanvasInput::Reset();
    Screen::Set(config.width, config.height);
    std::string saveDir = config.saveDir;
    if (saveDir.empty() && !config.memoryPrefs) saveDir = Backend::DefaultSaveDir();
    s.config.saveDir = saveDir;
    s.skipDrawing = false;
    Debug::OpenLogFile(config.memoryPrefs && config.saveDir.empty() ? "" : saveDir);
    PlayerPrefs::Open(saveDir, config.memoryPrefs);
    if (!backendOpen && (config.render || !config.headless)) {
        if (!Backend::Open(s.config)) {
            PlayerPrefs::Close();
            Debug::CloseLogFile();
            return false;
        }
    }
    if (!backendOpen) Audio::Open(config.headless || !config.audio);
    if (backendOpen) Backend::FollowWindowSize();
    s.active = std::make_unique<Scene>("");
    s.running = true;
    s.lastFrameAt = Backend::NowSeconds();
    return true;
}

void Engine::Shutdown() {
    if (RefusedInFrame("Engine::Shutdown")) return;
    if (S().running) Stop(false);
}

void Engine::Stop(bool keepBackend) {
    auto& s = S();
    if (s.active) DestroyScene(s.active.get());
    if (s.persistent) DestroyScene(s.persistent.get());
    s.active.reset();
    s.persistent.reset();
    Coroutines::Clear();
    Physics2D::Clear();
    s.updatables.clear();
    s.updateSnapshot.clear();
    s.startQueue.clear();
    s.startBatch.clear();
    s.destroyQueue.clear();
    s.pendingAwake.clear();
    s.buildStarts.clear();
    s.buildDepth = 0;
    s.pendingScene.clear();
    if (!keepBackend) {
        Audio::Close();
        Backend::Close();
        Sprites::Clear();
    }
    PlayerPrefs::Close();
    Debug::CloseLogFile();
    s.tap = nullptr;
    s.running = false;
}

bool Engine::IsRunning() {
    return S().running;
}
const EngineConfig& Engine::config() {
    return S().config;
}
void Engine::SetFrameTap(FrameTap* tap) {
    S().tap = tap;
}
void Engine::Quit() {
    S().quit = true;
}
bool Engine::quitRequested() {
    return S().quit;
}
size_t Engine::UpdatableCount() {
    return S().updatables.size();
}

// ---- the application's lifecycle -------------------------------------------------------

void Engine::ApplicationPause(bool paused) {
    auto& s = S();
    if (!s.running || s.applicationPaused == paused) return;
    if (s.tap && !s.tap->ApplicationPause(paused)) return;
    s.applicationPaused = paused;
    // Hooks may switch objects on and off or even make new ones: walk a list taken first.
    std::vector<Component*> heard;
    ForEachLiveObject([&heard](GameObject* go) {
        for (const auto& c : go->components())
            if (c->awoken_ && !c->destroyed_) heard.push_back(c.get());
        return true;
    });
    for (Component* c : heard)
        if (!c->destroyed_) c->OnApplicationPause(paused);
    // The loop may not come round to step 7 before the system ends a backgrounded app.
    if (paused) PlayerPrefs::Save();
}

bool Engine::applicationPaused() {
    return S().applicationPaused;
}

void Engine::LowMemory() {
    size_t freed = Backend::IsOpen() ? Backend::DropReloadable() : 0;
    Debug::Log("Engine: low memory; freed " + std::to_string(freed) +
               " textures, glyphs and fonts, made again when next drawn");
}

// ---- the frame -------------------------------------------------------------------------

void Engine::Step() {
    auto& s = S();
    if (!s.running || RefusedInFrame("Engine::Step")) return;
    s.inFrame = true;
    double now = Backend::NowSeconds();
    float dt = s.config.fixedDeltaTime > 0.0f ? s.config.fixedDeltaTime
                                              : static_cast<float>(now - s.lastFrameAt);
    s.lastFrameAt = now;
    if (s.tap) dt = s.tap->FrameTime(dt);
    dt = std::clamp(dt, 0.0f, Time::maximumDeltaTime);
    Time::unscaledDeltaTime = dt;
    Time::deltaTime = dt * Time::timeScale;
    Time::time += Time::deltaTime;
    Time::unscaledTime += dt;
    ++Time::frameCount;

    if (Backend::IsOpen()) Backend::PumpEvents();  // 1. input
    Input::Poll();
    if (s.tap) s.tap->InputPolled();
    // Layouts follow a new screen size before any press is routed through them.
    ScreenLayout::ApplyIfResized();
    CanvasInput::Process();
    RunStarts();                                                 // 2. starts
    Physics2D::Step();                                           // 3. triggers
    RunUpdates();                                                // 4. updates
    Coroutines::ResumeDue();                                     // 5. routines
    if (s.config.render && !s.skipDrawing && Backend::IsOpen())  // 6. render
        Backend::RenderFrame();
    RunDeferred();  // 7. deferred work
    s.inFrame = false;
}

void Engine::Run(int64_t maxFrames) {
    int64_t n = 0;
    // Zero or less means no frame limit. A quit request is noticed between frames, so the current
    // frame still finishes, deferred work included.
    while (S().running && !S().quit && (maxFrames <= 0 || n < maxFrames)) {
        Step();
        ++n;
    }
}

void Engine::Redraw() {
    auto& s = S();
    if (!s.running || RefusedInFrame("Engine::Redraw")) return;
    s.inFrame = true;
    const int w = Screen::width, h = Screen::height;
    if (Backend::IsOpen()) Backend::PumpEvents();
    Input::Poll();
    if (s.tap && (Screen::width != w || Screen::height != h)) Screen::Set(w, h);
    ScreenLayout::ApplyIfResized();
    if (s.config.render && Backend::IsOpen()) Backend::RenderFrame();
    s.inFrame = false;
}

void Engine::SkipDrawing(bool skip) {
    S().skipDrawing = skip;
}

void Engine::RunStarts() {
    auto& s = S();
    s.startBatch.clear();
    // Swapping empties the queue before the hooks run, so a Start that creates components queues
    // them for the next frame without disturbing this loop.
    std::swap(s.startBatch, s.startQueue);
    for (Component* c : s.startBatch) {
        // Cleared before anything else, since QueueStart ignores a component that still carries
        // the flag.
        c->queuedForStart_ = false;
        // A component switched off before its Start is dropped here; DeliverActivation queues it
        // again when it is next switched on.
        if (c->destroyed_ || c->started_ || !c->enableHooked_) continue;
        if (!c->enabled) {  // switched on but disabled: Start waits until it is enabled
            QueueStart(c);
            continue;
        }
        c->started_ = true;
        c->Start();
    }
}

void Engine::RunUpdates() {
    auto& s = S();
    s.updateSnapshot.clear();
    // Room for all of them at once, so a busier frame late in a level does not grow it.
    if (s.updateSnapshot.capacity() < s.updatables.size())
        s.updateSnapshot.reserve(s.updatables.size());
    for (Component* c : s.updatables)
        if (c->started_ && c->enabled && c->enableHooked_ && !c->destroyed_)
            s.updateSnapshot.push_back(c);
    for (Component* c : s.updateSnapshot) {
        // Skip what was switched off or destroyed earlier in this pass.
        if (c->destroyed_ || !c->enabled || !c->enableHooked_) continue;
        c->Update();
    }
}

void Engine::RunDeferred() {
    auto& s = S();
    // Destruction may queue more destruction from OnDestroy; index loop.
    for (size_t i = 0; i < s.destroyQueue.size(); ++i) DestroyNow(s.destroyQueue[i]);
    s.destroyQueue.clear();
    if (s.purgeNeeded) {
        std::erase_if(s.updatables, [](Component* c) { return c->destroyed_; });
        std::erase_if(s.startQueue, [](Component* c) { return c->destroyed_; });
        for (Scene* sc : {s.active.get(), s.persistent.get()}) {
            if (!sc) continue;
            std::erase_if(sc->objects_,
                          [](const std::unique_ptr<GameObject>& go) { return go->destroyed_; });
        }
        s.purgeNeeded = false;
    }
    if (!s.pendingScene.empty()) {
        std::string name;
        std::swap(name, s.pendingScene);
        if (SceneManager::IsRegistered(name)) BuildScene(name);
    }
    PlayerPrefs::FlushIfDirty();
}

// ---- building and activation -----------------------------------------------------------

void Engine::BeginBuild() {
    auto& s = S();
    // The outermost build alone records where its objects begin; nested ones add to the same
    // stretch.
    if (s.buildDepth++ == 0) s.buildStarts.push_back(s.pendingAwake.size());
}

void Engine::EndBuild() {
    auto& s = S();
    if (--s.buildDepth > 0) return;
    // Creation hooks in creation order. A hook may create objects (delivered at once, as the
    // build is over) or run a build of its own (Instantiate in Awake): that build appends
    // after ours and wakes only its own objects, inside its call, so walk by index.
    size_t start = s.buildStarts.back();
    s.buildStarts.pop_back();
    // The whole batch is released before the first hook runs. A component that a hook attaches to
    // an object still waiting is not woken at once, as hierarchyActive_ is false there; the walk
    // below reaches it in turn.
    for (size_t i = start; i < s.pendingAwake.size(); ++i)
        if (GameObject* go = s.pendingAwake[i]) go->pendingBuild_ = false;
    for (size_t i = start; i < s.pendingAwake.size(); ++i) {
        GameObject* go = s.pendingAwake[i];
        // Objects that are inactive, blanked or already woken by an earlier hook are passed over.
        if (!go || go->destroyed_ || go->hierarchyActive_ || !go->activeInHierarchy()) continue;
        go->hierarchyActive_ = true;
        // Hooks may attach components to this object, so the size is read again on every turn. One
        // attached and woken that way is met again here, and DeliverActivation ignores the repeat.
        for (size_t k = 0; k < go->components_.size(); ++k) {
            if (!go->hierarchyActive_) break;
            DeliverActivation(go->components_[k].get(), true);
        }
    }
    // Cuts back to where this build began. If an outer batch holds entries 0 to 2 and a hook
    // instantiates two objects, the inner build starts at 3, wakes 3 and 4 and shrinks the list to
    // 3 before the outer walk goes on.
    s.pendingAwake.resize(start);
}

bool Engine::Building() {
    return S().buildDepth > 0;
}

Scene* Engine::BuildTargetScene() {
    auto& s = S();
    if (s.buildScene) return s.buildScene;
    // Objects can be created before a scene has been loaded; they go into an unnamed one.
    if (!s.active) s.active = std::make_unique<Scene>("");
    return s.active.get();
}

void Engine::OnObjectCreated(GameObject* go) {
    auto& s = S();
    if (s.buildDepth > 0) {
        // The mark keeps OnComponentAttached from waking components while the object is still
        // being put together.
        go->pendingBuild_ = true;
        s.pendingAwake.push_back(go);
        return;
    }
    go->hierarchyActive_ = go->activeInHierarchy();
}

void Engine::OnComponentAttached(Component* c) {
    auto& s = S();
    if (c->receivesUpdate_) s.updatables.push_back(c);
    GameObject* go = c->gameObject;
    // Outside a build the hooks run inside the attaching call, so Awake cannot see components
    // added later.
    if (!go->pendingBuild_ && go->hierarchyActive_) DeliverActivation(c, true);
}

void Engine::QueueStart(Component* c) {
    if (c->queuedForStart_ || c->started_) return;
    c->queuedForStart_ = true;
    S().startQueue.push_back(c);
}

void Engine::DeliverActivation(Component* c, bool active) {
    if (c->destroyed_) return;
    if (active) {
        if (!c->awoken_) {
            // The flags are set before their hooks are called, so a hook that switches its own
            // object off or on meets the current state and no hook is delivered twice. `awoken_`
            // and `started_` are not reset on switching off, which keeps Awake and Start to one
            // run each.
            c->awoken_ = true;
            c->Awake();
            if (!c->gameObject->hierarchyActive_) return;  // Awake switched it off again
        }
        if (c->enableHooked_) return;
        c->enableHooked_ = true;
        c->OnEnable();
        if (!c->started_) QueueStart(c);
    } else {
        // A component that never got OnEnable gets no OnDisable either.
        if (!c->enableHooked_) return;
        c->enableHooked_ = false;
        // Routines stop before the hook, so OnDisable already finds them ended.
        Coroutines::StopAllOf(c);
        c->OnDisable();
    }
}

// Visits persistent objects before those of the active scene. A visitor that returns false ends
// the whole walk, not just the current scene, and walking by index allows it to create objects.
void Engine::ForEachLiveObject(const std::function<bool(GameObject*)>& visit) {
    auto& s = S();
    for (Scene* sc : {s.persistent.get(), s.active.get()}) {
        if (!sc) continue;
        for (size_t i = 0; i < sc->objects_.size(); ++i) {
            GameObject* go = sc->objects_[i].get();
            if (go->destroyed_) continue;
            if (!visit(go)) return;
        }
    }
}

// ---- destruction -------------------------------------------------------------------------

void Engine::TearDown(const std::function<GameObject*(size_t)>& objectAt) {
    // Switch everything off first so OnDisable runs with everything still in place.
    for (size_t i = 0; GameObject* o = objectAt(i); ++i) {
        if (o->destroyed_ || !o->hierarchyActive_) continue;
        o->hierarchyActive_ = false;
        for (size_t k = 0; k < o->components_.size(); ++k)
            DeliverActivation(o->components_[k].get(), false);
    }
    for (size_t i = 0; GameObject* o = objectAt(i); ++i) {
        for (auto& c : o->components_) {
            if (c->destroyed_) continue;
            if (c->awoken_) c->OnDestroy();
            c->destroyed_ = true;
        }
        o->destroyed_ = true;
    }
    // Routines last: OnDisable and OnDestroy may have started new ones on these components.
    for (size_t i = 0; GameObject* o = objectAt(i); ++i)
        for (auto& c : o->components_) Coroutines::StopAllOf(c.get());
}

void Engine::ForgetDestroyed() {
    auto& s = S();
    std::erase_if(s.updatables, [](Component* c) { return c->destroyed_; });
    std::erase_if(s.startQueue, [](Component* c) { return c->destroyed_; });
    std::erase_if(s.destroyQueue, [](GameObject* g) { return g->destroyed_; });
    ForgetDestroyedPending();
}

void Engine::DestroyNow(GameObject* go) {
    if (go->destroyed_) return;
    std::vector<GameObject*> tree;
    Subtree(go, tree);
    TearDown([&tree](size_t i) { return i < tree.size() ? tree[i] : nullptr; });
    if (Transform* p = go->transform->parent()) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), go->transform), sib.end());
        go->transform->parent_ = nullptr;
    }
    S().purgeNeeded = true;
}

void Engine::DestroyScene(Scene* scene) {
    // In creation order; objects that hooks make on the way are on the list and go too.
    TearDown([scene](size_t i) {
        return i < scene->objects_.size() ? scene->objects_[i].get() : nullptr;
    });
    ForgetDestroyed();
    scene->objects_.clear();
}

Scene* Engine::BuildScene(const std::string& name) {
    auto& s = S();
    auto it = s.registry.find(name);
    // An unknown name returns before anything is torn down, so the current scene stays as it is.
    if (it == s.registry.end()) return nullptr;
    if (s.active) DestroyScene(s.active.get());
    s.active = std::make_unique<Scene>(name);
    Scene* scene = s.active.get();
    s.buildScene = scene;
    // Holds the creation hooks back until the builder has returned, so an Awake can already find
    // the scene's other objects.
    BeginBuild();
    SceneManager::Builder builder = it->second;  // a copy: the builder may register scenes
    builder();
    s.buildScene = nullptr;
    EndBuild();
    return scene;
}

// ---- scene API ---------------------------------------------------------------------------

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (const auto& go : objects_)
        if (!go->destroyed_ && !go->transform->parent()) out.push_back(go.get());
    return out;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    // Wrapping the prefab in a build means the hooks run once its whole tree is assembled. At the
    // outermost level they have run by the time the object is returned; inside another build they
    // wait for that one to end.
    Engine::BeginBuild();
    GameObject* go = prefab(parent);
    Engine::EndBuild();
    return go;
}

void Destroy(GameObject* go) {
    Engine::DestroyLater(go);
}

void Engine::DestroyLater(GameObject* go) {
    if (!go || go->destroyed_) return;
    // The object stays fully alive until step 7, so it can still get updates and be rendered in
    // this frame.
    S().destroyQueue.push_back(go);
}

void DestroyImmediate(GameObject* go) {
    Engine::DestroyImmediateImpl(go);
}

void Engine::DestroyImmediateImpl(GameObject* go) {
    if (!go || go->destroyed_) return;
    Engine::DestroyNow(go);
    ForgetDestroyed();  // a prefab may throw a part of itself away while built
    // The object is gone for the game at once (no hooks, not found, not drawn), but its memory
    // lives until the end of the frame: the caller may be a hook of the object itself, with
    // the engine's loops over it further up the stack.
}

void DontDestroyOnLoad(GameObject* go) {
    Engine::DontDestroyOnLoadImpl(go);
}

void Engine::DontDestroyOnLoadImpl(GameObject* go) {
    auto& s = S();
    if (!go) return;
    if (go->transform->parent()) {  // only root objects move
        Debug::Log("DontDestroyOnLoad only works for root objects: '" + go->name + "' stays");
        return;
    }
    // Created on first use. Loading a scene destroys the active one alone, so what is moved here
    // carries on.
    if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    Scene* from = go->scene_;
    if (from == s.persistent.get()) return;
    std::vector<GameObject*> tree;
    Subtree(go, tree);
    // Ownership moves object by object with the whole subtree, because each scene frees what its
    // own list holds. The objects keep their addresses, so pointers to them stay valid, and no
    // hooks run.
    for (GameObject* o : tree) {
        auto it = std::find_if(from->objects_.begin(), from->objects_.end(),
                               [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
        if (it == from->objects_.end()) continue;
        s.persistent->objects_.push_back(std::move(*it));
        from->objects_.erase(it);
        o->scene_ = s.persistent.get();
    }
}

void SceneManager::Register(const std::string& name, Builder builder) {
    if (RefusedInFrame("SceneManager::Register")) return;
    S().registry[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) {
    return S().registry.count(name) > 0;
}

void SceneManager::ClearRegistry() {
    if (RefusedInFrame("SceneManager::ClearRegistry")) return;
    S().registry.clear();
}

void SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Debug::Log("Scene '" + name + "' couldn't be loaded because it is not registered");
        return;
    }
    // Takes effect in step 7, so the caller's scene is intact for the rest of the frame. Of
    // several calls in one frame, the last one wins.
    S().pendingScene = name;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    if (RefusedInFrame("SceneManager::LoadSceneNow")) return false;
    if (!IsRegistered(name)) {
        Debug::Log("Scene '" + name + "' couldn't be loaded because it is not registered");
        return false;
    }
    Engine::BuildScene(name);
    return true;
}

Scene* SceneManager::GetActiveScene() {
    return S().active.get();
}

const std::string& SceneManager::pendingScene() {
    return S().pendingScene;
}
