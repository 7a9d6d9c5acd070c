#pragma once
// Position, z-rotation and scale of an object relative to its parent, and the hierarchy.
// World values are computed on demand by walking up the parents (hierarchies here are a few
// levels deep). Depth (z) is added through the hierarchy unscaled, because depth only orders
// drawing: larger z is farther from the camera.

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class Transform : public Component {
  public:
    Transform() { receivesUpdate_ = false; }

    Vector3 localPosition{};
    float localRotation = 0.0f;  // degrees, counter-clockwise about the view axis
    Vector3 localScale{1.0f, 1.0f, 1.0f};

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // Makes room for `more` children beyond those it has, so adding them later (a pool
    // placing its spares in play) allocates nothing.
    void ReserveChildren(size_t more) { children_.reserve(children_.size() + more); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    int GetSiblingIndex() const;
    // Moves this transform to the end of its parent's children (drawn last on the canvas).
    void SetAsLastSibling();

    // Re-parents; with worldPositionStays the world position is kept, else the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    // World position. Canvas elements (RectTransform) answer in screen pixels.
    virtual Vector3 position() const;
    virtual void SetPosition(Vector3 world);
    float rotation() const;  // world z-rotation in degrees, in [0, 360)
    void SetRotation(float worldDegrees);
    Vector3 lossyScale() const;  // world scale (product of local scales)

    // Local point of this transform to world, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // TransformPoint of (local, 0) in x and y, with lossyScale's x and y, in one walk.
    void WorldPoint2(Vector2 local, Vector2& point, Vector2& scale) const;

  protected:
    // False for kinds that place themselves by rules of their own (canvas elements): points
    // through them always take the full walk. A flag, not a type check, since every world
    // point read asks it of each parent.
    bool plainKind_ = true;

  private:
    friend bool IsPlainTransform(const Transform* t);
    friend class GameObject;
    friend class Engine;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};
