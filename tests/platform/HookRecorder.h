#pragma once
// A component that writes every hook it receives into a shared log ("A.Awake", "A.Update"),
// with optional actions a test runs from inside a hook.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"

class HookRecorder : public Component {
  public:
    using Log = std::vector<std::string>;
    HookRecorder(std::string id_, Log* log_) : id(std::move(id_)), log(log_) {}

    std::string id;
    Log* log;
    std::function<void(HookRecorder&)> onAwake;
    std::function<void(HookRecorder&)> onUpdate;
    std::function<void(HookRecorder&)> onDisable;

    void Awake() override {
        Write("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override {
        Write("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override {
        Write("OnDisable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override { Write("OnDestroy"); }

    void Write(const std::string& what) { log->push_back(id + "." + what); }
};
