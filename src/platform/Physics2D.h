#pragma once
// Circle triggers. Each pass (frame step 3) diffs the overlapping pairs against the last
// pass: new pairs get OnTriggerEnter2D on both objects, ended pairs get OnTriggerExit2D on
// the side still active. A collider switched off leaves all its pairs at once; partners still
// on hear Exit in the next pass; switched on again it enters afresh. A collider switched on,
// or grown, reports every overlap it has as a new Enter. The broad phase is a sweep over x,
// so a pass costs O(n + pairs).

#include <cstddef>

#include "platform/Component.h"
#include "platform/Math.h"

class CircleCollider2D : public Component {
public:
    CircleCollider2D() { receivesUpdate_ = false; }
    float radius = 0.5f;  // times the larger absolute world scale of x and y
    Vector2 offset{};     // local offset of the centre

    Vector2 worldCenter() const;
    float worldRadius() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct Physics2D;
    int slot_ = -1;  // index in the physics world while switched on
};

struct Physics2D {
    static void Step();      // frame step 3
    static void Clear();     // engine shutdown
    static size_t ActiveColliderCount();
    static size_t PairCount();
};
