#include "platform/Routine.h"

#include <array>
#include <exception>
#include <new>
#include <vector>

#include "platform/Debug.h"
#include "platform/Time.h"

// Coroutine frames are recycled through free lists of 64-byte size classes, so routines
// started during play reuse the memory of routines that ended.
namespace {
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are recycled
struct FreeBlock {
    FreeBlock* next;
};
std::array<FreeBlock*, kClasses> gFree{};

std::size_t ClassOf(std::size_t size) {
    return (size + kClass - 1) / kClass;
}

struct Entry {
    uint64_t id;
    Component* owner;
    Routine::Handle handle;
    bool dead;
};
std::vector<Entry> gEntries;
uint64_t gNextId = 1;
// Routines being resumed right now, innermost last (a routine may start another). One that
// is stopped while on this stack is destroyed when it yields, never under its own feet.
struct Running {
    Routine::Handle handle;
    bool stopped;
};
std::array<Running, 32> gRunning{};
size_t gDepth = 0;

bool Due(const Routine::promise_type& p) {
    if (Time::frameCount <= p.waitedFrame) return false;
    double now = p.realtime ? Time::unscaledTime : Time::time;
    // A hair of tolerance so that a wait of exactly n frames' time ends in frame n.
    return now + 1e-7 >= p.resumeAt;
}

// Resumes one routine; false when it finished or was stopped (its frame is then freed).
bool ResumeOne(Routine::Handle h) {
    if (gDepth == gRunning.size()) {
        Debug::Log("waiting routines nested too deeply; one was stopped");
        h.destroy();
        return false;
    }
    gRunning[gDepth++] = Running{h, false};
    h.resume();
    bool keep = !h.done() && !gRunning[gDepth - 1].stopped;
    --gDepth;
    if (!keep) h.destroy();
    return keep;
}

void Kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    bool running = false;
    for (size_t i = 0; i < gDepth; ++i)
        if (gRunning[i].handle == e.handle) {
            gRunning[i].stopped = true;
            running = true;
        }
    if (!running && e.handle) e.handle.destroy();
    e.handle = {};
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c < kClasses) {
        if (FreeBlock* b = gFree[c]) {
            gFree[c] = b->next;
            return b;
        }
        return ::operator new(c* kClass);
    }
    return ::operator new(size);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    std::size_t c = ClassOf(size);
    if (c < kClasses) {
        auto* b = static_cast<FreeBlock*>(p);
        b->next = gFree[c];
        gFree[c] = b;
        return;
    }
    ::operator delete(p);
}

void Routine::promise_type::unhandled_exception() noexcept {
    Debug::Log("a waiting routine threw; the game cannot go on");
    std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.realtime = false;
    p.resumeAt = Time::time + seconds;
    p.waitedFrame = Time::frameCount;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.realtime = true;
    p.resumeAt = Time::unscaledTime + seconds;
    p.waitedFrame = Time::frameCount;
}

void WaitForNextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.realtime = false;
    p.resumeAt = 0.0;
    p.waitedFrame = Time::frameCount;
}

namespace Coroutines {

CoroutineHandle Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    uint64_t id = gNextId++;
    gEntries.push_back(Entry{id, owner, h, false});
    size_t index = gEntries.size() - 1;
    if (!ResumeOne(h)) {
        gEntries[index].dead = true;
        gEntries[index].handle = {};
        return {};
    }
    return CoroutineHandle{id};
}

void Stop(CoroutineHandle handle) {
    if (!handle) return;
    for (auto& e : gEntries)
        if (e.id == handle.id) Kill(e);
}

void StopAllOf(const Component* owner) {
    for (auto& e : gEntries)
        if (e.owner == owner) Kill(e);
}

void ResumeDue() {
    // Index loop: routines started while others resume are appended and looked at too
    // (they already ran to their first wait, which cannot be over in the same frame).
    for (size_t i = 0; i < gEntries.size(); ++i) {
        if (gEntries[i].dead) continue;
        Routine::Handle h = gEntries[i].handle;
        if (!Due(h.promise())) continue;
        if (!ResumeOne(h)) {
            gEntries[i].dead = true;
            gEntries[i].handle = {};
        }
    }
    std::erase_if(gEntries, [](const Entry& e) { return e.dead; });
}

void Clear() {
    for (auto& e : gEntries) Kill(e);
    gEntries.clear();
}

size_t RunningCount() {
    size_t n = 0;
    for (const auto& e : gEntries) n += e.dead ? 0 : 1;
    return n;
}

}  // namespace Coroutines
