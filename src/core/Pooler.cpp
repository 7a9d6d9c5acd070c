#include "core/Pooler.h"

#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

#include <algorithm>
#include <cstdio>

namespace {
// The line is written into a buffer of its own: a pool running out in play must not also
// allocate for its log line.
void LogExhaustedName(const std::string& name) {
    char line[160];
    std::snprintf(line, sizeof line, "not enough pool : %s", name.c_str());
    Debug::Log(line);
}
}  // namespace

void Pooler::LogExhausted() const {
    LogExhaustedName(goBase ? goBase->name : gameObject->name);
}

void Pooler::MakeSpares() {
    if (!spares_.empty() || iSpareCount <= 0 || !prefab) return;
    if (list.empty()) Start();
    // Built under a switched-off holder, a spare hears nothing (no Awake, no collider joins
    // the physics world) until the pool takes it; from then on it lives as a copy made at
    // that moment would.
    if (transform->parent()) transform->parent()->ReserveChildren(static_cast<size_t>(iSpareCount));
    GameObject* holder = GameObject::Create(gameObject->name + "Spares", transform);
    holder->SetActive(false);
    spares_.reserve(static_cast<size_t>(iSpareCount));
    for (int32_t i = 0; i < iSpareCount; ++i) {
        GameObject* go = Instantiate(prefab, holder->transform);
        if (go == nullptr) break;
        spares_.push_back(go);
    }
}

GameObject* Pooler::TakeSpare() {
    if (nextSpare_ >= spares_.size()) return MakeCopy(transform->parent());
    GameObject* go = spares_[nextSpare_++];
    // Where a copy made now would stand, switched on and straight off again as it would be.
    go->transform->SetParent(transform->parent(), false);
    go->SetActive(false);
    return go;
}

GameObject* Pooler::MakeCopy(Transform* parent) {
    if (!prefab) {
        Debug::Log("Pooler : no prefab for " + (goBase ? goBase->name : gameObject->name));
        return nullptr;
    }
    GameObject* go = Instantiate(prefab, parent);
    if (go != nullptr) go->SetActive(false);
    return go;
}

void Pooler::Start() {
    if (!list.empty()) return;  // already filled by an early GetGo
    if (goBase == nullptr) goBase = MakeCopy(transform);
    if (goBase == nullptr) {
        Debug::Log("Pooler : no template on " + gameObject->name);
        return;
    }
    list.reserve(static_cast<size_t>(std::max(iPoolCount, 1) + std::max(iSpareCount, 0)));
    for (int32_t i = 0; i < iPoolCount - 1; ++i) {
        GameObject* go = MakeCopy(transform);
        if (go == nullptr) break;
        list.push_back(go);
    }
    goBase->SetActive(false);
    goBase->transform->SetParent(transform);
    list.push_back(goBase);
    iLast = 0;
}

GameObject* Pooler::GetGo() {
    // A user that starts before the pool may ask first: the pool is filled now.
    if (list.empty()) Start();
    const auto n = static_cast<int32_t>(list.size());
    if (n == 0) return nullptr;
    for (int32_t i = 0; i < n; ++i) {
        ++iLast;
        if (iLast >= n) iLast = 0;
        GameObject* go = list[static_cast<size_t>(iLast)];
        if (!go->activeSelf()) return go;
    }
    LogExhausted();
    GameObject* go = TakeSpare();
    if (go == nullptr) return nullptr;
    list.push_back(go);
    iLast = static_cast<int32_t>(list.size()) - 1;
    return go;
}
