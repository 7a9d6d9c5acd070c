/*
 * Creates the pool object with its count first and its template second; the overload that takes a
 * prefab simply runs both steps.
 */
#include "scenes/PoolKit.h"

#include <utility>

#include "core/Pooler.h"
#include "platform/GameObject.h"

namespace PoolKit {

Pooler* MakePool(const std::string& name, Transform* parent, int32_t count, Prefab prefab) {
    Pooler* pool = MakePool(name, parent, count);
    SetTemplate(pool, std::move(prefab));
    return pool;
}

Pooler* MakePool(const std::string& name, Transform* parent, int32_t count) {
    GameObject* go = GameObject::Create(name, parent);
    auto* pool = go->AddComponent<Pooler>();
    pool->iPoolCount = count;
    return pool;
}

void SetTemplate(Pooler* pool, Prefab prefab) {
    // Stored first because the next line calls the stored copy; the parameter has been moved from
    // by then.
    pool->prefab = std::move(prefab);
    pool->goBase = pool->prefab(pool->transform);
    pool->goBase->SetActive(false);
}

}  // namespace PoolKit
