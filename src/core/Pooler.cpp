/*
 * Fills a list with inactive copies of one template and hands them out in turn, growing by one
 * copy when no member is free. Start does the filling, whether the scene runs it or the first
 * GetGo does. iLast carries the search position from one call to the next.
 */
#include "core/Pooler.h"

#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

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
    list.reserve(static_cast<size_t>(iPoolCount > 1 ? iPoolCount : 1));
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
    // With three members and iLast at 0 the search order is 1, 2, 0, so each member is checked
    // once. A member that the caller leaves inactive still counts as free and can be handed out
    // again.
    for (int32_t i = 0; i < n; ++i) {
        ++iLast;
        if (iLast >= n) iLast = 0;
        GameObject* go = list[static_cast<size_t>(iLast)];
        if (!go->activeSelf()) return go;
    }
    Debug::Log("not enough pool : " + goBase->name);
    GameObject* go = MakeCopy(transform->parent());
    if (go == nullptr) return nullptr;
    list.push_back(go);
    iLast = static_cast<int32_t>(list.size()) - 1;
    return go;
}
