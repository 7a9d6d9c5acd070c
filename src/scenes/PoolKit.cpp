/*
 * Adds a Pooler to a new object and builds the template through the pool's stored prefab, because
 * the parameter has been moved from by then.
 */
#include "scenes/PoolKit.h"

#include <utility>

#include "core/Pooler.h"
#include "platform/GameObject.h"

namespace PoolKit {

Pooler* MakePool(const std::string& name, Transform* parent, int32_t count, Prefab prefab) {
    GameObject* go = GameObject::Create(name, parent);
    auto* pool = go->AddComponent<Pooler>();
    pool->iPoolCount = count;
    pool->prefab = std::move(prefab);
    pool->goBase = pool->prefab(go->transform);
    pool->goBase->SetActive(false);
    return pool;
}

}  // namespace PoolKit
