#pragma once
// Every pool in the scenes is made the same way: its template is built by the prefab right
// away, as scene content under the pool, switched off, and copied when the pool starts.

#include <cstdint>
#include <string>

#include "platform/Scene.h"

class Pooler;
class Transform;

namespace PoolKit {

// A pool object `name` under `parent` holding `count` copies of what `prefab` makes.
Pooler* MakePool(const std::string& name, Transform* parent, int32_t count, Prefab prefab);

}  // namespace PoolKit
