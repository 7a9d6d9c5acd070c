// Waiting routines: when they run, when their waits end under the time scale, and when
// they stop (stopped by handle, object switched off or destroyed, even from inside).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "HookRecorder.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace {

using Log = std::vector<std::string>;

std::string At(const std::string& tag) {
    return tag + "@" + std::to_string(Time::frameCount);
}

Routine WaitSeconds(Log* log, std::string tag, float seconds, bool realtime) {
    log->push_back(At(tag + ".begin"));
    if (realtime)
        co_await WaitForSecondsRealtime{seconds};
    else
        co_await WaitForSeconds{seconds};
    log->push_back(At(tag + ".end"));
}

Routine EveryFrame(Log* log, std::string tag, int times) {
    for (int i = 0; i < times; ++i) {
        log->push_back(At(tag));
        co_await WaitForNextFrame{};
    }
}

Routine NoWait(Log* log) {
    log->push_back("nowait");
    co_return;
}

// Switches its own object off in the middle, then carries on to its next wait.
Routine SwitchSelfOff(Component* self, Log* log) {
    co_await WaitForNextFrame{};
    self->gameObject->SetActive(false);
    log->push_back(At("after off"));
    co_await WaitForNextFrame{};
    log->push_back("never");
}

Routine StopSelf(Component* self, const CoroutineHandle* own, Log* log) {
    co_await WaitForNextFrame{};
    self->StopCoroutine(*own);
    log->push_back(At("stopped itself"));
    co_await WaitForNextFrame{};
    log->push_back("never");
}

Routine DestroySelf(Component* self, Log* log) {
    co_await WaitForNextFrame{};
    Destroy(self->gameObject);
    log->push_back(At("destroy asked"));
    co_await WaitForNextFrame{};
    log->push_back("never");
}

class Host : public Component {};

// Starts a farewell routine as it is switched off or destroyed; the routine reads the
// component itself, so resuming it after the component is gone would read freed memory.
class Farewell : public Component {
  public:
    Log* log = nullptr;
    std::string word = "bye";
    void OnDisable() override { StartCoroutine(Say()); }
    void OnDestroy() override { StartCoroutine(Say()); }
    Routine Say() {
        co_await WaitForNextFrame{};
        log->push_back(word);
    }
};

}  // namespace

class CoroutineTest : public EngineFixture {
  protected:
    Log log;
    Component* host = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        LoadScene("L", [this] { host = GameObject::Create("Host")->AddComponent<Host>(); });
    }
};

TEST_F(CoroutineTest, RunsAtOnceToItsFirstWaitThenResumesAfterUpdateInStartOrder) {
    auto* rec = GameObject::Create("R")->AddComponent<HookRecorder>("R", &log);
    log.clear();
    CoroutineHandle a = rec->StartCoroutine(EveryFrame(&log, "a", 2));
    CoroutineHandle b = rec->StartCoroutine(EveryFrame(&log, "b", 2));
    EXPECT_TRUE(a && b && !(a == b));
    EXPECT_EQ(log, (Log{"a@0", "b@0"}));
    Step();
    EXPECT_EQ(log, (Log{"a@0", "b@0", "R.Start", "R.Update", "a@1", "b@1"}));
    Step(2);
    EXPECT_EQ(Coroutines::RunningCount(), 0u);

    // A routine with no wait is over within the call.
    log.clear();
    EXPECT_FALSE(rec->StartCoroutine(NoWait(&log)));
    EXPECT_EQ(log, Log{"nowait"});
}

TEST_F(CoroutineTest, TimedWaitsEndInTheFrameTheirTimeIsUpUnderTheTimeScale) {
    struct Case {
        float scale, seconds;
        bool realtime;
        int startFrame, endFrame;
    };
    for (Case c : {Case{1, 0.5f, false, 0, 30}, Case{2, 0.5f, false, 0, 15},
                   Case{1, 0.5f, false, 10, 40}, Case{2, 0.5f, true, 0, 30},
                   Case{1, 0.0f, false, 3, 4}, Case{1, 1.0f / 60, false, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " wait " << c.seconds
                                        << " from frame " << c.startFrame);
        Restart();
        LoadScene("L", [this] { host = GameObject::Create("Host")->AddComponent<Host>(); });
        log.clear();
        Time::timeScale = c.scale;
        Step(c.startFrame);
        host->StartCoroutine(WaitSeconds(&log, "w", c.seconds, c.realtime));
        Step(c.endFrame - c.startFrame - 1);
        EXPECT_EQ(log.size(), 1u) << "resumed early";
        Step();
        EXPECT_EQ(log.back(), "w.end@" + std::to_string(c.endFrame));
    }
}

TEST_F(CoroutineTest, WaitForNextFrameStartedInUpdateResumesInTheFollowingFrame) {
    auto* rec = GameObject::Create("R")->AddComponent<HookRecorder>("R", &log);
    rec->onUpdate = [&](HookRecorder& self) {
        if (Time::frameCount == 5) self.StartCoroutine(EveryFrame(&log, "n", 2));
    };
    Step(7);
    Log routine;
    for (const auto& l : log)
        if (l[0] == 'n') routine.push_back(l);
    EXPECT_EQ(routine, (Log{"n@5", "n@6"}));
}

TEST_F(CoroutineTest, StopCoroutineEndsOnlyThatRoutine) {
    CoroutineHandle a = host->StartCoroutine(EveryFrame(&log, "a", 100));
    host->StartCoroutine(EveryFrame(&log, "b", 100));
    Step();
    host->StopCoroutine(a);
    host->StopCoroutine(a);  // twice is harmless
    log.clear();
    Step(2);
    EXPECT_EQ(log, (Log{"b@2", "b@3"}));

    // Stopped from inside itself: it runs to its next wait and no further.
    CoroutineHandle own;
    own = host->StartCoroutine(StopSelf(host, &own, &log));
    log.clear();
    Step(3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "stopped itself@4"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "never"), 0);

    host->StopAllCoroutines();
    log.clear();
    Step();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Coroutines::RunningCount(), 0u);
}

TEST_F(CoroutineTest, RoutinesEndWithTheirObjectSwitchedOffOrDestroyed) {
    host->StartCoroutine(EveryFrame(&log, "a", 100));
    Step();
    host->gameObject->SetActive(false);
    Step();
    host->gameObject->SetActive(true);  // back on: the routine does not come back
    log.clear();
    Step(2);
    EXPECT_TRUE(log.empty());

    // Switched off, a component cannot start one (one log line says so).
    host->gameObject->SetActive(false);
    Debug::StartCapture();
    EXPECT_FALSE(host->StartCoroutine(EveryFrame(&log, "x", 2)));
    EXPECT_EQ(Debug::StopCapture().size(), 1u);
    EXPECT_TRUE(log.empty());
    host->gameObject->SetActive(true);

    host->StartCoroutine(EveryFrame(&log, "d", 100));
    Destroy(host->gameObject);
    Step();  // resumes once in the frame of the destruction, which happens at its end
    log.clear();
    Step(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Coroutines::RunningCount(), 0u);
}

TEST_F(CoroutineTest, RoutineThatSwitchesOffOrDestroysItsOwnObjectStopsSafely) {
    host->StartCoroutine(SwitchSelfOff(host, &log));
    Step(3);
    EXPECT_EQ(log, Log{"after off@1"});
    EXPECT_FALSE(host->gameObject->activeSelf());

    log.clear();
    host->gameObject->SetActive(true);
    host->StartCoroutine(DestroySelf(host, &log));
    Step(3);
    EXPECT_EQ(log, Log{"destroy asked@4"});
    EXPECT_EQ(GameObject::Find("Host"), nullptr);
    EXPECT_EQ(Coroutines::RunningCount(), 0u);
}

TEST_F(CoroutineTest, RoutinesStartedWhileTheObjectIsTornDownNeverResume) {
    // By Destroy, and by the scene going away.
    auto* f = GameObject::Create("F")->AddComponent<Farewell>();
    f->log = &log;
    Destroy(f->gameObject);
    Step(3);
    auto* g = GameObject::Create("G")->AddComponent<Farewell>();
    g->log = &log;
    LoadScene("Next", [] {});
    Step(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Coroutines::RunningCount(), 0u);
}
