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
// A pool that takes its place now and its template later in the same build, from SetTemplate
// (a template that needs parts of the scene made after the pool).
Pooler* MakePool(const std::string& name, Transform* parent, int32_t count);
// Gives a pool made without one its template, built at once under the pool, switched off.
void SetTemplate(Pooler* pool, Prefab prefab);

}  // namespace PoolKit
