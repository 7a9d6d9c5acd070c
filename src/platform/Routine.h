#pragma once
// Waiting routines on C++20 coroutines.
//
//   Routine Panel::WaitAndShow() { co_await WaitForSeconds{0.5f}; Show(); }
//   StartCoroutine(WaitAndShow());
//
// A routine runs synchronously up to its first wait when started; the frame loop resumes it
// (step 5 of the frame) once its wait is over, in the order routines were started. Waits
// follow Time::timeScale. A routine stops when its component's object is switched off or
// destroyed. Routine frames come from a recycling pool, so starting routines in steady play
// does not touch the heap once the pool has warmed up, and a wait never allocates.

#include <coroutine>
#include <cstddef>
#include <cstdint>

class Component;

struct CoroutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const CoroutineHandle&) const = default;
};

class Routine {
  public:
    struct promise_type {
        double resumeAt = 0.0;     // scaled game time at which the wait is over
        int64_t waitedFrame = -1;  // frame in which the wait began: never resume in that frame
        bool realtime = false;     // resumeAt counts unscaled time

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

  private:
    Handle handle_{};
};

// co_await WaitForSeconds{t}: resumes in the first frame whose scaled game time has passed
// the start of the wait plus t (at least one frame later, even for t <= 0).
struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// co_await WaitForSecondsRealtime{t}: as WaitForSeconds, on unscaled time.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// co_await WaitForNextFrame{}: resumes in the next frame's coroutine step.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// The scheduler behind StartCoroutine; used by Component and the frame loop only.
namespace Coroutines {
CoroutineHandle Start(Component* owner, Routine routine);
void Stop(CoroutineHandle handle);
void StopAllOf(const Component* owner);
void ResumeDue();  // frame step 5
void Clear();      // engine shutdown
size_t RunningCount();
}  // namespace Coroutines
