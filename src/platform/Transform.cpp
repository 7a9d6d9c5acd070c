#include "platform/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/StableMath.h"

bool IsPlainTransform(const Transform* t) {
    return t->plainKind_;
}

namespace {
Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * Mathf::Deg2Rad;
    float c = StableMath::Cos(r), s = StableMath::Sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
float Wrap360(float a) {
    if (a >= 0.0f && a < 360.0f) return a;  // what fmod would give, without its cost
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}
// Pools and scene roots sit at the origin unturned and unscaled, and most objects hang under
// them. Through such parents a point maps bit for bit as if it were a root's (0 + x keeps
// the sum the full walk makes), so the walk can be skipped. Only +0 positions qualify: the
// walk turns -0 into +0, and a sign of zero can show in an angle. Canvas elements place
// themselves in pixels and always take the walk.
bool IsPlain(const Transform* t) {
    return IsPlainTransform(t);
}

bool IsPlainChain(const Transform* t) {
    for (; t; t = t->parent()) {
        if (!IsPlain(t)) return false;
        const Vector3& p = t->localPosition;
        const Vector3& s = t->localScale;
        if (!(p.x == 0.0f && p.y == 0.0f && p.z == 0.0f) || std::signbit(p.x) ||
            std::signbit(p.y) || std::signbit(p.z) || t->localRotation != 0.0f || s.x != 1.0f ||
            s.y != 1.0f)
            return false;
    }
    return true;
}
// A point through a transform whose parents are all plain: its own move, turn and scale only.
Vector3 PlainPoint(const Transform* t, Vector3 local) {
    const Vector3& lp = t->localPosition;
    const Vector3 origin = t->parent() ? Vector3{0.0f + lp.x, 0.0f + lp.y, 0.0f + lp.z} : lp;
    const Vector2 v =
        Rotate({local.x * t->localScale.x, local.y * t->localScale.y}, Wrap360(t->localRotation));
    return {origin.x + v.x, origin.y + v.y, origin.z + local.z};
}

bool HasPlainParents(const Transform* t) {
    return (!t->parent() || IsPlainChain(t->parent())) && IsPlain(t);
}

}  // namespace

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    auto it = std::find(sib.begin(), sib.end(), this);
    if (it != sib.end()) std::rotate(it, it + 1, sib.end());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                      ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                      ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
        SetRotation(worldRot);
        SetPosition(worldPos);
    }
    gameObject->PropagateActivation(gameObject->activeInHierarchy());
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
    float r = localRotation;
    for (Transform* p = parent_; p; p = p->parent_) r += p->localRotation;
    return Wrap360(r);
}

void Transform::SetRotation(float worldDegrees) {
    float parentRot = parent_ ? parent_->rotation() : 0.0f;
    localRotation = Wrap360(worldDegrees - parentRot);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (Transform* p = parent_; p; p = p->parent_)
        s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    if (HasPlainParents(this)) return PlainPoint(this, local);
    Vector3 origin = position();
    Vector3 s = lossyScale();
    Vector2 v = Rotate({local.x * s.x, local.y * s.y}, rotation());
    return {origin.x + v.x, origin.y + v.y, origin.z + local.z};
}

void Transform::WorldPoint2(Vector2 local, Vector2& point, Vector2& scale) const {
    if (HasPlainParents(this)) {
        // Plain parents scale x and y by 1, which keeps every value.
        point = PlainPoint(this, Vector3{local.x, local.y, 0}).xy();
        scale = {localScale.x, localScale.y};
        return;
    }
    point = TransformPoint(Vector3{local.x, local.y, 0}).xy();
    const Vector3 s = lossyScale();
    scale = {s.x, s.y};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Through a plain chain the origin is +0, the scale 1 and the turn 0: the walk below would
    // give back `world` bit for bit (x - +0 and x / 1 keep every x).
    if (IsPlainChain(this)) return world;
    Vector3 origin = position();
    Vector3 s = lossyScale();
    Vector2 v = Rotate({world.x - origin.x, world.y - origin.y}, -rotation());
    return {s.x != 0 ? v.x / s.x : v.x, s.y != 0 ? v.y / s.y : v.y, world.z - origin.z};
}
