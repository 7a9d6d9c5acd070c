#include "platform/MainThreadDispatcher.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    if (!action) return;
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(std::move(action));
}

size_t MainThreadDispatcher::PendingCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.size();
}

MainThreadDispatcher* MainThreadDispatcher::Ensure() {
    if (ins) return ins;
    GameObject* go = GameObject::Create("MainThreadDispatcher");
    MainThreadDispatcher* d = go->AddComponent<MainThreadDispatcher>();
    // Created inside a scene build, its Awake waits for the build's end; the dispatcher is
    // wanted now, so it claims the slot itself and Awake finds it already its own.
    if (!ins) ins = d;
    return ins;
}

void MainThreadDispatcher::Awake() {
    if (ins && ins != this) {
        DestroyImmediate(gameObject);
        return;
    }
    ins = this;
    DontDestroyOnLoad(gameObject);
    running_.reserve(16);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.reserve(16);
    }
}

void MainThreadDispatcher::OnDestroy() {
    if (ins != this) return;
    ins = nullptr;
    // Actions of a run that is over must not reach the next engine's objects.
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.clear();
}

void MainThreadDispatcher::Update() {
    RunPending();
}

void MainThreadDispatcher::RunPending() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (pending_.empty()) return;
        running_.swap(pending_);
    }
    for (auto& action : running_) action();
    running_.clear();
}
