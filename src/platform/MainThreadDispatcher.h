#pragma once
// Hands work from other threads to the main thread. Any thread may Enqueue; once per frame
// the dispatcher's Update runs every pending action on the main thread, in the order they
// were posted. An empty queue costs one lock and no allocation per frame.
//
// The queue itself is static, so a worker may post at any moment (even while no dispatcher
// exists); actions wait until a dispatcher runs them. Ensure() makes the one dispatcher on
// an object of its own that survives scene loads.

#include <functional>
#include <mutex>
#include <vector>

#include "platform/Component.h"

class MainThreadDispatcher : public Component {
  public:
    static inline MainThreadDispatcher* ins = nullptr;

    // Thread-safe. The action runs on the main thread one frame or more later.
    static void Enqueue(std::function<void()> action);
    // Main thread: creates the dispatcher when none exists; returns it.
    static MainThreadDispatcher* Ensure();
    // Number of actions waiting (thread-safe; for tests).
    static size_t PendingCount();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Runs the actions posted so far. Actions posted while these run wait for the next call.
    void RunPending();

  private:
    static inline std::mutex mutex_;
    static inline std::vector<std::function<void()>> pending_;
    // Swapped with pending_ under the lock, so actions run without holding it and both
    // vectors keep their capacity from frame to frame.
    std::vector<std::function<void()>> running_;
};
