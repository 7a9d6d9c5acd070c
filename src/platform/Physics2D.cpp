// Placeholder; the sweep-and-prune trigger pass replaces it.
#include "platform/Physics2D.h"

#include "platform/GameObject.h"

Vector2 CircleCollider2D::worldCenter() const {
    return transform->TransformPoint(Vector3{offset.x, offset.y, 0}).xy();
}
float CircleCollider2D::worldRadius() const {
    Vector3 s = transform->lossyScale();
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}
void CircleCollider2D::OnEnable() {}
void CircleCollider2D::OnDisable() {}
void Physics2D::Step() {}
void Physics2D::Clear() {}
size_t Physics2D::ActiveColliderCount() { return 0; }
size_t Physics2D::PairCount() { return 0; }
