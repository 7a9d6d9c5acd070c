// Steady-state frames must not touch the heap. The global allocation functions are replaced
// for the whole test program; they forward to malloc (so sanitizers still see every block)
// and count while a test asks them to.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "AllocationCounter.h"
#include "EngineFixture.h"
#include "HelpSupport.h"
#include "core/Level.h"
#include "platform/Backend.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "scenes/Scenes.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<size_t> gAllocations{0};

void* Allocate(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed))
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (gCounting.load(std::memory_order_relaxed))
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (std::max<std::size_t>(size, 1) + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t a) {
    return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return AllocateAligned(size, a);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {
size_t gLibraryBase = 0;
}

void AllocationCounter::Start() {
    gAllocations = 0;
    gLibraryBase = Backend::LibraryAllocations();
    gCounting = true;
}
size_t AllocationCounter::Stop() {
    gCounting = false;
    return gAllocations.load() + (Backend::LibraryAllocations() - gLibraryBase);
}

namespace {

constexpr int kPeriod = 60;  // every motion and toggle repeats each 60 frames

// Swings along x on a fixed path, so the overlaps it makes and ends repeat every period.
class Swinger : public Component {
  public:
    Vector3 home{};
    float amplitude = 1.0f;
    int phase = 0;
    void Start() override { home = transform->localPosition; }
    void Update() override {
        const auto k = static_cast<float>((Time::frameCount + phase) % kPeriod);
        transform->localPosition =
            home + Vector3{amplitude * std::sin(k / kPeriod * 6.2831853f), 0.0f, 0.0f};
    }
};

class Counter : public Component {
  public:
    static inline int enters = 0;
    static inline int exits = 0;
    void OnTriggerEnter2D(CircleCollider2D*) override { ++enters; }
    void OnTriggerExit2D(CircleCollider2D*) override { ++exits; }
};

// Waits in a loop; restarted each time its object comes back on.
class Ticker : public Component {
  public:
    static inline int ticks = 0;
    void OnEnable() override { StartCoroutine(Loop()); }
    Routine Loop() {
        for (;;) {
            co_await WaitForSeconds{0.1f};
            ++ticks;
            co_await WaitForNextFrame{};
        }
    }
};

// Switches its targets off and back on from Update.
class Toggler : public Component {
  public:
    std::vector<GameObject*> targets;
    void Update() override {
        const int64_t k = Time::frameCount % kPeriod;
        for (size_t i = 0; i < targets.size(); ++i) {
            const auto offAt = static_cast<int64_t>(i * 7 % kPeriod);
            if (k == offAt) targets[i]->SetActive(false);
            if (k == (offAt + 20) % kPeriod) targets[i]->SetActive(true);
        }
    }
};

class Allocation : public EngineFixture {
  protected:
    void Configure(EngineConfig& c) override { c.seed = 7; }
};

TEST_F(Allocation, SteadyStateFramesAllocateNothing) {
    SceneManager::Register("T", [] {
        GameObject* control = GameObject::Create("Control");
        auto* toggler = control->AddComponent<Toggler>();
        for (int i = 0; i < 200; ++i) {
            GameObject* go = GameObject::Create("O");
            go->transform->localPosition = {static_cast<float>(i % 20) * 0.8f - 8.0f,
                                            static_cast<float>(i / 20) - 5.0f, 0};
            go->AddComponent<CircleCollider2D>()->radius = i % 10 == 0 ? 1.6f : 0.3f;
            auto* s = go->AddComponent<Swinger>();
            s->amplitude = 0.3f + static_cast<float>(i % 5) * 0.2f;
            s->phase = i * 11;
            go->AddComponent<Counter>();
            if (i % 4 == 0) go->AddComponent<Ticker>();
            if (i % 9 == 0) toggler->targets.push_back(go);
        }
    });
    ASSERT_TRUE(SceneManager::LoadSceneNow("T"));

    for (int i = 0; i < kPeriod; ++i) Engine::Step();
    const int entersBefore = Counter::enters, exitsBefore = Counter::exits;
    const int ticksBefore = Ticker::ticks;

    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 300; ++i) Engine::Step();
    gCounting = false;

    EXPECT_EQ(gAllocations.load(), 0u);
    // The scene really did something while it was measured.
    EXPECT_GT(Counter::enters - entersBefore, 100);
    EXPECT_GT(Counter::exits - exitsBefore, 100);
    EXPECT_GT(Ticker::ticks - ticksBefore, 100);
    EXPECT_GT(Physics2D::PairCount(), 0u);
}

}  // namespace

namespace {

// A shipped level in play: waves announced and counted down, enemies spawned from their pool,
// walking, turning, leaving at the end of the way, way arrows and the next-wave panel.
TEST_F(Allocation, LevelInPlayAllocatesNothing) {
    Scenes::RegisterAll(std::string(CORVANTA_SOURCE_DIR) + "/data/levels");
    // One whole play first, so the engine's own lists (colliders, pairs) have grown to what
    // this level needs; then a fresh load, and the first wave's announcement and spawns warm
    // the new scene's pools and texts.
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level_001"));
    Engine::Step();
    CloseHelpIfOpen();
    for (int i = 0; i < 60 * 600 && Level::ins->levelState == Level::LevelStates::Game; ++i)
        Engine::Step();
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level_001"));
    Engine::Step();
    CloseHelpIfOpen();
    for (int i = 0; i < 60 * 12; ++i) Engine::Step();
    const int lifeBefore = Level::ins->iLifeRem;

    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 60 * 50; ++i) Engine::Step();
    gCounting = false;

    EXPECT_EQ(gAllocations.load(), 0u);
    EXPECT_LT(Level::ins->iLifeRem, lifeBefore);           // enemies walked the whole way meanwhile
    EXPECT_EQ(Level::ins->txWaveNo->text, "Wave 2 of 8");  // and the next wave came
}

}  // namespace
