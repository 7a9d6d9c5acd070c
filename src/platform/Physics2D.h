#pragma once
// Circle triggers. Each pass (frame step 3) diffs the overlapping pairs against the last
// pass: new pairs get OnTriggerEnter2D on both objects, ended pairs get OnTriggerExit2D on
// the side still active. A collider switched off leaves all its pairs at once; partners still
// on hear Exit in the next pass; switched on again it enters afresh. A collider switched on,
// or grown, reports every overlap it has as a new Enter. The broad phase is a sweep over x of
// the moving colliders, among themselves and against a second sorted list of the static ones,
// so a pass costs O(n + pairs) and static ranges standing side by side cost nothing.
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
    CircleCollider2D() {
        receivesUpdate_ = false;
        ++alive_;
    }
    ~CircleCollider2D() override { --alive_; }
    // Colliders in existence, switched on or not: the most a pass can ever hold.
    static size_t Alive() { return alive_; }
    float radius = 0.5f;  // times the larger absolute world scale of x and y
    Vector2 offset{};     // local offset of the centre
    // Two static colliders never pair, like colliders that stand still without a body; a
    // static collider still pairs with every moving one. Read at every pass, so switching it
    // while on ends or begins the pairs it changes (Exit / Enter) at the next pass.
    bool isStatic = false;
    // Collision layer, 0 to 31 (others count as 0, logged): colliders on two layers that
    // Physics2D::IgnoreLayerCollision parted never pair. Read at every pass, like isStatic.
    int layer = 0;

    Vector2 worldCenter() const;
    float worldRadius() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    static inline size_t alive_ = 0;
    friend struct Physics2D;
    int slot_ = -1;      // index in the physics world while switched on
    int leftHead_ = -1;  // slots it left that the world still reports Exits for, newest first
};

struct Physics2D {
    static void Step();   // frame step 3
    static void Clear();  // engine shutdown
    static size_t ActiveColliderCount();
    static size_t PairCount();
    // Colliders on layer1 and layer2 (0 to 31, either order; the same layer twice for its own
    // members) stop pairing, or pair again, from the next pass on. Kept until engine shutdown.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

  private:
    friend class CircleCollider2D;
    static int Join(CircleCollider2D* c);
    static void Leave(CircleCollider2D* c);
    static void Forget(CircleCollider2D* c);
    static void Release(int slot);
};
