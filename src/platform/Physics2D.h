#pragma once
// Circle triggers. Each pass (frame step 3) diffs the overlapping pairs against the last
// pass: new pairs get OnTriggerEnter2D on both objects, ended pairs get OnTriggerExit2D on
// the side still active. A collider switched off leaves all its pairs at once; partners still
// on hear Exit in the next pass; switched on again it enters afresh. A collider switched on,
// or grown, reports every overlap it has as a new Enter. The broad phase is a sweep over x,
// so a pass costs O(n + pairs).
//
// Two circles overlap when the distance of their centres is strictly less than the sum of
// their world radii: circles that only touch do not. Within a pass all Exits are delivered
// before all Enters; pairs go in ascending (lower slot, higher slot) order and, within a pair,
// every component of the lower slot's object hears first, then those of the other object.
// Slots are handed out in the order colliders are switched on, reusing the most recently
// freed one, so a given sequence of events always reports in the same order. A handler may
// switch objects on or off or Destroy them: nothing is delivered to an object that is no longer
// active, and an Enter whose collider was switched off before it was delivered is dropped (so
// no Exit follows it). When a switched-off collider is destroyed before the next pass, its
// partners still on hear their Exit at its destruction, while the pointer is still valid.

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
    void OnDestroy() override;

  private:
    friend struct Physics2D;
    int slot_ = -1;      // index in the physics world while switched on
    int leftHead_ = -1;  // slots it left that the world still reports Exits for, newest first
};

struct Physics2D {
    static void Step();   // frame step 3
    static void Clear();  // engine shutdown
    static size_t ActiveColliderCount();
    static size_t PairCount();

  private:
    friend class CircleCollider2D;
    static int Join(CircleCollider2D* c);
    static void Leave(CircleCollider2D* c);
    static void Forget(CircleCollider2D* c);
    static void Release(int slot);
};
