// The order of lifecycle hooks: scene load, switching on and off, prefabs, changes made in
// the middle of the Update pass, scene changes and objects that outlive them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "HookRecorder.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

using Log = std::vector<std::string>;

class LifecycleTest : public EngineFixture {
  protected:
    Log log;

    HookRecorder* Obj(const std::string& name, Transform* parent = nullptr, bool active = true) {
        GameObject* go = GameObject::Create(name, parent);
        auto* r = go->AddComponent<HookRecorder>(name, &log);
        if (!active) go->SetActive(false);
        return r;
    }
    // The log since the last call.
    Log Take() {
        Log out;
        out.swap(log);
        return out;
    }
};

TEST_F(LifecycleTest, SceneLoadAwakensActiveObjectsInCreationOrderThenStartsAllBeforeUpdate) {
    LoadScene("L", [this] {
        HookRecorder* a = Obj("A");
        Obj("B", a->transform);
        Obj("C", nullptr, /*active=*/false);
        Obj("D");
        log.push_back("built");  // no hook has run while the scene is being built
    });
    EXPECT_EQ(Take(), (Log{"built", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "D.Awake",
                           "D.OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (Log{"A.Start", "B.Start", "D.Start", "A.Update", "B.Update", "D.Update"}));
    Step();
    EXPECT_EQ(Take(), (Log{"A.Update", "B.Update", "D.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectsGetNoHooksUntilSwitchedOn) {
    HookRecorder *p = nullptr, *c = nullptr;
    LoadScene("L", [&] {
        p = Obj("P", nullptr, /*active=*/false);
        Obj("Q", p->transform);                    // active itself, under an inactive parent
        Obj("R", p->transform, /*active=*/false);  // off itself
        c = Obj("C", nullptr, false);
    });
    Step(2);
    EXPECT_TRUE(Take().empty());

    p->gameObject->SetActive(true);
    EXPECT_EQ(Take(), (Log{"P.Awake", "P.OnEnable", "Q.Awake", "Q.OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (Log{"P.Start", "Q.Start", "P.Update", "Q.Update"}));

    // Awake runs once: off and on again gives only OnDisable / OnEnable.
    p->gameObject->SetActive(false);
    EXPECT_EQ(Take(), (Log{"P.OnDisable", "Q.OnDisable"}));
    Step();
    EXPECT_TRUE(Take().empty());
    p->gameObject->SetActive(true);
    p->gameObject->SetActive(true);  // already on: nothing more
    EXPECT_EQ(Take(), (Log{"P.OnEnable", "Q.OnEnable"}));

    // Destroying an object that never woke runs no hook at all.
    Destroy(c->gameObject);
    Step();
    EXPECT_EQ(Take(), (Log{"P.Update", "Q.Update"}));
}

TEST_F(LifecycleTest, SwitchingAParentReachesOnlyChildrenActiveThemselves) {
    HookRecorder *p = nullptr, *r = nullptr;
    LoadScene("L", [&] {
        p = Obj("P");
        HookRecorder* q = Obj("Q", p->transform);
        Obj("Q2", q->transform);
        r = Obj("R", p->transform, false);
    });
    Step();
    Take();
    p->gameObject->SetActive(false);
    EXPECT_EQ(Take(), (Log{"P.OnDisable", "Q.OnDisable", "Q2.OnDisable"}));
    EXPECT_FALSE(r->gameObject->activeInHierarchy());
    r->gameObject->SetActive(true);  // on itself, still off in the hierarchy
    EXPECT_TRUE(Take().empty());
    p->gameObject->SetActive(true);
    EXPECT_EQ(Take(), (Log{"P.OnEnable", "Q.OnEnable", "Q2.OnEnable", "R.Awake", "R.OnEnable"}));
}

TEST_F(LifecycleTest, InstantiateDefersCreationHooksUntilThePrefabIsBuilt) {
    LoadScene("L", [] {});
    int childrenSeenInAwake = -1;
    Prefab prefab = [&](Transform* parent) {
        HookRecorder* root = Obj("Root", parent);
        root->onAwake = [&](HookRecorder& self) {
            childrenSeenInAwake = self.transform->childCount();
        };
        Obj("Child", root->transform);
        Obj("Off", root->transform, false);
        log.push_back("built");
        return root->gameObject;
    };
    GameObject* made = Instantiate(prefab);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(childrenSeenInAwake, 2);  // Awake sees the whole tree, internal links wired
    EXPECT_EQ(Take(),
              (Log{"built", "Root.Awake", "Root.OnEnable", "Child.Awake", "Child.OnEnable"}));

    // Outside a build, a component added to an active object wakes at once.
    HookRecorder* loose = Obj("Loose");
    EXPECT_EQ(Take(), (Log{"Loose.Awake", "Loose.OnEnable"}));
    // A component switched on but not enabled waits for its Start until it is enabled.
    loose->enabled = false;
    Step();
    EXPECT_EQ(Take(), (Log{"Root.Start", "Child.Start", "Root.Update", "Child.Update"}));
    loose->enabled = true;
    Step();
    EXPECT_EQ(Take(), (Log{"Loose.Start", "Root.Update", "Child.Update", "Loose.Update"}));
}

TEST_F(LifecycleTest, ChangesDuringTheUpdatePassFollowTheSnapshotRules) {
    HookRecorder *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr;
    LoadScene("L", [&] {
        a = Obj("A");
        b = Obj("B");
        c = Obj("C");
        d = Obj("D");
        e = Obj("E", nullptr, false);
    });
    Step();
    Take();
    bool once = true;
    a->onUpdate = [&](HookRecorder&) {
        if (!std::exchange(once, false)) return;
        b->gameObject->SetActive(false);  // later in the pass: gets no Update now
        e->gameObject->SetActive(true);   // switched on: first Update next frame
        Obj("New");                       // created: first Update next frame
        Destroy(d->gameObject);           // still in play until the frame ends
    };
    Step();
    EXPECT_EQ(Take(), (Log{"A.Update", "B.OnDisable", "E.Awake", "E.OnEnable", "New.Awake",
                           "New.OnEnable", "C.Update", "D.Update", "D.OnDisable", "D.OnDestroy"}));
    Step();
    EXPECT_EQ(Take(),
              (Log{"E.Start", "New.Start", "A.Update", "C.Update", "E.Update", "New.Update"}));

    // Destroying a parent takes its children, switched off first, then destroyed. OffKid
    // woke when its component was added (outside a build) and was switched off after.
    HookRecorder* kid = Obj("Kid", c->transform);
    Obj("OffKid", c->transform, false);
    Take();
    Destroy(c->gameObject);
    Destroy(c->gameObject);  // twice is once
    Step();
    EXPECT_EQ(Take(), (Log{"Kid.Start", "A.Update", "C.Update", "E.Update", "New.Update",
                           "Kid.Update", "C.OnDisable", "Kid.OnDisable", "C.OnDestroy",
                           "Kid.OnDestroy", "OffKid.OnDestroy"}));
    (void)kid;
    Step();
    EXPECT_EQ(Take(), (Log{"A.Update", "E.Update", "New.Update"}));
}

TEST_F(LifecycleTest, LoadSceneAtFrameEndDestroysTheOldSceneFirstAndKeepsPersistentObjects) {
    SceneManager::Register("Two", [this] {
        log.push_back("build Two");
        Obj("B");
    });
    HookRecorder* a = nullptr;
    HookRecorder* keep = nullptr;
    LoadScene("One", [&] {
        keep = Obj("Keep");
        a = Obj("A");
        Obj("A2");
    });
    DontDestroyOnLoad(keep->gameObject);
    Debug::StartCapture();
    DontDestroyOnLoad(Obj("KeepChild", keep->transform)->gameObject);  // goes with its root
    EXPECT_EQ(Debug::StopCapture().size(), 1u);  // and says it does not move on its own
    Step();
    Take();

    a->onUpdate = [](HookRecorder&) { SceneManager::LoadScene("Two"); };
    Step();
    EXPECT_EQ(Take(), (Log{"Keep.Update", "A.Update", "A2.Update", "KeepChild.Update",
                           "A.OnDisable", "A2.OnDisable", "A.OnDestroy", "A2.OnDestroy",
                           "build Two", "B.Awake", "B.OnEnable"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Two");
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_EQ(GameObject::Find("Keep"), keep->gameObject);
    Step();
    EXPECT_EQ(Take(), (Log{"B.Start", "Keep.Update", "KeepChild.Update", "B.Update"}));

    // An unknown scene is one log line and no change.
    Debug::StartCapture();
    SceneManager::LoadScene("Nowhere");
    Step();
    Log lines = Debug::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Nowhere"), std::string::npos);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Two");
    EXPECT_EQ(Take(), (Log{"Keep.Update", "KeepChild.Update", "B.Update"}));

    // Shutting down ends the persistent objects too.
    Engine::Shutdown();
    EXPECT_EQ(Take(), (Log{"B.OnDisable", "B.OnDestroy", "Keep.OnDisable", "KeepChild.OnDisable",
                           "Keep.OnDestroy", "KeepChild.OnDestroy"}));
}

// What a hook makes while its scene goes (an OnDisable that spawns a last effect) is part of
// that scene and goes with it, hooks and all; nothing of it is left to update in the next one.
TEST_F(LifecycleTest, AnObjectMadeWhileItsSceneUnloadsGoesWithIt) {
    SceneManager::Register("Two", [this] { Obj("B"); });
    HookRecorder* a = nullptr;
    LoadScene("One", [&] { a = Obj("A"); });
    Step();
    a->onDisable = [this](HookRecorder&) { Obj("Late"); };
    Take();

    ASSERT_TRUE(SceneManager::LoadSceneNow("Two"));
    EXPECT_EQ(Take(), (Log{"A.OnDisable", "Late.Awake", "Late.OnEnable", "Late.OnDisable",
                           "A.OnDestroy", "Late.OnDestroy", "B.Awake", "B.OnEnable"}));
    EXPECT_EQ(GameObject::Find("Late"), nullptr);
    Step();
    EXPECT_EQ(Take(), (Log{"B.Start", "B.Update"}));
}

// Loading at once, registering, starting, stopping or stepping the engine from inside a frame
// would free the objects the frame is walking: each is refused with one line, and the frame
// and the scene go on as before.
TEST_F(LifecycleTest, EngineCallsMadeDuringAFrameAreRefusedWithOneLineEach) {
    SceneManager::Register("Two", [this] { Obj("B"); });
    HookRecorder* a = nullptr;
    LoadScene("One", [&] { a = Obj("A"); });
    Step();
    Take();

    using Call = std::pair<const char*, std::function<void()>>;
    const std::vector<Call> calls = {
        {"SceneManager::LoadSceneNow", [] { EXPECT_FALSE(SceneManager::LoadSceneNow("Two")); }},
        {"SceneManager::Register", [] { SceneManager::Register("Three", [] {}); }},
        {"SceneManager::ClearRegistry", [] { SceneManager::ClearRegistry(); }},
        {"Engine::Init", [] { EXPECT_FALSE(Engine::Init(HeadlessConfig())); }},
        {"Engine::Shutdown", [] { Engine::Shutdown(); }},
        {"Engine::Step", [] { Engine::Step(); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        a->onUpdate = [&call](HookRecorder&) { call(); };
        Debug::StartCapture();
        Step();
        Log lines = Debug::StopCapture();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(name), std::string::npos);
        EXPECT_EQ(Take(), (Log{"A.Update"}));
        EXPECT_TRUE(Engine::IsRunning());
        EXPECT_EQ(SceneManager::GetActiveScene()->name, "One");
        EXPECT_TRUE(SceneManager::IsRegistered("Two"));
        EXPECT_FALSE(SceneManager::IsRegistered("Three"));
    }

    // Between frames the same calls work.
    a->onUpdate = nullptr;
    EXPECT_TRUE(SceneManager::LoadSceneNow("Two"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Two");
}

TEST_F(LifecycleTest, PrefabInstantiatedFromAwakeWakesWithinThatCallNotTheRestOfTheScene) {
    // A pool filling itself in Awake: each member is complete when Instantiate returns, and
    // the scene objects after the pool still wake in their turn, after the pool's OnEnable.
    Prefab member = [this](Transform* parent) { return Obj("M", parent)->gameObject; };
    LoadScene("L", [&] {
        HookRecorder* pool = Obj("Pool");
        pool->onAwake = [&](HookRecorder&) {
            Instantiate(member);
            log.push_back("returned");
        };
        Obj("B");
    });
    EXPECT_EQ(Take(), (Log{"Pool.Awake", "M.Awake", "M.OnEnable", "returned", "Pool.OnEnable",
                           "B.Awake", "B.OnEnable"}));

    // A prefab that throws away a part of itself at once before returning.
    Prefab trimmed = [this](Transform* parent) {
        HookRecorder* root = Obj("Root", parent);
        DestroyImmediate(Obj("Scrap", root->transform)->gameObject);
        return root->gameObject;
    };
    GameObject* made = Instantiate(trimmed);
    EXPECT_EQ(made->transform->childCount(), 0);
    EXPECT_EQ(Take(), (Log{"Root.Awake", "Root.OnEnable"}));
}

// A second copy of a one-per-run manager destroys itself in its own Awake: the rest of the
// scene still wakes, and the copy gets no further hooks.
TEST_F(LifecycleTest, AnObjectMayDestroyItselfAtOnceInItsOwnAwake) {
    LoadScene("L", [&] {
        HookRecorder* copy = Obj("Copy");
        copy->onAwake = [](HookRecorder& self) { DestroyImmediate(self.gameObject); };
        Obj("B");
    });
    EXPECT_EQ(Take(), (Log{"Copy.Awake", "Copy.OnDestroy", "B.Awake", "B.OnEnable"}));
    EXPECT_EQ(GameObject::Find("Copy"), nullptr);
    Step(2);
    EXPECT_EQ(Take(), (Log{"B.Start", "B.Update", "B.Update"}));
}
