#pragma once
// The frame loop and the engine's global state. One engine runs at a time; tests start and
// shut one down per fixture.
//
// A frame, in this order:
//   1. poll input            2. Start for components switched on since the last frame
//   3. physics triggers      4. Update (creation order, snapshot taken when the pass begins)
//   5. coroutines            6. render (skipped when rendering is off)
//   7. deferred work: destroyed objects freed, a requested scene load, preferences flushed

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Component;
class GameObject;
class Scene;

// Sees (or replaces) the outside world of each frame: recorders and replays.
class FrameTap {
  public:
    virtual ~FrameTap() = default;
    // The unscaled frame time about to be used; returns the one to use.
    virtual float FrameTime(float measured) = 0;
    // Input has been polled and the screen size read; Input::Capture/Restore and Screen
    // may be read or changed here.
    virtual void InputPolled() = 0;
    // The application goes to the background or loses focus (true), or comes back (false),
    // during the frame's poll; returns whether the game hears it. A replay keeps the window's
    // own changes from the game and gives it the recorded ones instead.
    virtual bool ApplicationPause(bool paused) {
        (void)paused;
        return true;
    }
};

struct EngineConfig {
    bool headless = true;  // SDL dummy video, software renderer off screen
    bool render = true;    // draw frames; autoplay and most tests switch it off
    bool audio = true;     // open the mixer (headless: a silent mixer)
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool touchMode = false;       // read the pointer as touches (phones, or --touch)
    float fixedDeltaTime = 0.0f;  // > 0: every frame lasts this long (headless default 1/60)
    uint32_t seed = 0;            // Random seed; 0 picks one from the clock
    std::string saveDir;          // empty: the SDL save folder; "" with memoryPrefs: none
    bool memoryPrefs = false;     // keep the preference store in memory only (tests)
    std::string dataDir;          // level files
    std::string assetsDir;        // sprites, audio
    std::string fontPath;         // empty: DejaVu Sans found through fontconfig
    std::string windowTitle = "Corvanta";
};

class Engine {
  public:
    // Opens the backend, the preference store and the log. False (after one log line)
    // when the platform cannot be opened.
    static bool Init(const EngineConfig& config);
    // Destroys every scene (OnDisable/OnDestroy), flushes preferences, closes the backend.
    static void Shutdown();
    // Starts afresh with `config` in the window already open: every scene is destroyed and
    // time, input, Random, the preference store and the log start again as in Init, while the
    // window, its renderer, the audio and the loaded sprites stay (a game watched again in the
    // window it was played in). Without an open backend it is Init. Not during a frame.
    static bool Restart(const EngineConfig& config);
    static bool IsRunning();

    // Runs one frame. Init, Shutdown and Step itself are refused with one log line when
    // called during a frame (from a hook, an Update or a routine).
    static void Step();
    // Runs frames until Quit() or the window closes; `maxFrames` > 0 stops after that many.
    static void Run(int64_t maxFrames = 0);
    // Between frames: reads the window's events into Input (as step 1 does) and draws the
    // last frame again. No component runs and no time passes; with a frame tap set the
    // screen size stays the last frame's (the tap owns it). A paused replay uses it.
    static void Redraw();
    // While on, frames skip step 6 (drawing): a replay played fast draws only some of its
    // frames. Drawing never changes the game.
    static void SkipDrawing(bool skip);
    static void Quit();
    static bool quitRequested();

    static const EngineConfig& config();
    // The tap every frame goes through; nullptr: none. Not owned; cleared by Shutdown.
    static void SetFrameTap(FrameTap* tap);

    // The backend calls these from step 1 of a frame (main thread).
    // Going to the background or losing focus (true), coming back (false): every awake
    // component hears OnApplicationPause; going away, the preference store is written at
    // once rather than at the end of the frame.
    static void ApplicationPause(bool paused);
    static bool applicationPaused();
    // The system is short of memory: drops what is made again on first use (uploaded
    // textures, the glyph cache and the fonts).
    static void LowMemory();

    // Number of components that receive Update (for tests and benchmarks).
    static size_t UpdatableCount();

  private:
    friend class Component;
    friend class GameObject;
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend GameObject* Instantiate(const std::function<GameObject*(class Transform*)>&,
                                   class Transform*);
    friend void Destroy(GameObject*);
    friend void DestroyImmediate(GameObject*);
    friend void DontDestroyOnLoad(GameObject*);
    static void DestroyLater(GameObject* go);
    static void DestroyImmediateImpl(GameObject* go);
    static void DontDestroyOnLoadImpl(GameObject* go);

    static bool Start(const EngineConfig& config, bool backendOpen);
    static void Stop(bool keepBackend);
    static void RunStarts();
    static void RunUpdates();
    static void RunDeferred();
    static void BeginBuild();
    static void EndBuild();
    static bool Building();
    static Scene* BuildTargetScene();
    static void OnObjectCreated(GameObject* go);
    static void OnComponentAttached(Component* c);
    static void DeliverActivation(Component* c, bool active);
    // Visits objects of the persistent then the active scene; the visitor returns false to stop.
    static void ForEachLiveObject(const std::function<bool(GameObject*)>& visit);
    static void QueueStart(Component* c);
    // The one way objects go, a subtree (DestroyNow) or a whole scene (DestroyScene) alike:
    // all are switched off (OnDisable), then destroyed (OnDestroy), both in list order, and
    // their routines stopped last. `objectAt(i)` is the i-th object, nullptr past the end; it
    // is asked again at every step, as a list may grow while the hooks run.
    static void TearDown(const std::function<GameObject*(size_t)>& objectAt);
    // Drops destroyed components and objects from the frame's lists.
    static void ForgetDestroyed();
    static void DestroyNow(GameObject* go);
    static void DestroyScene(Scene* scene);
    static Scene* BuildScene(const std::string& name);
};
