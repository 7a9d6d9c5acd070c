/*
 * Moves an arrow along a way's points, one straight segment at a time. StartGame puts it on the
 * first point, and Update advances it by speed and frame time. Once it passes its target point, it
 * is set exactly on that point and turned to the next, or switched off at the last. Update does
 * nothing until a way is set.
 */
#include "battlefield/WayArrow.h"

#include <cmath>

#include "battlefield/Way.h"
#include "core/Level.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

void WayArrow::Start() {
    if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
}

void WayArrow::StartGame(float fSpeed_, Way* way_) {
    if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
    way = way_;
    fSpeed = fSpeed_;
    // A way needs two points to face along; anything less would read past its end.
    if (!way || way->listPoints.size() < 2) {
        Debug::Log("WayArrow:StartGame : way has fewer than 2 points " +
                   (way ? way->gameObject->name : std::string("(none)")));
        RemoveFromGame(false);
        return;
    }
    UpdatePositionForNewPoint(0);
    iPointTarget = 1;
}

void WayArrow::UpdatePositionForNewPoint(int32_t iPoint) {
    auto i = static_cast<size_t>(iPoint);
    Vector3 from = way->listPoints[i]->transform->position();
    Vector3 to = way->listPoints[i + 1]->transform->position();
    Vector3 dir = to - from;
    // Depth is dropped so that the unit direction, and so the speed, covers x and y alone.
    dir.z = 0.0f;
    transform->SetPosition(Level::GetFixedPosZ({from.x, from.y, 0.0f}));
    float len = dir.magnitude();
    vForward = len > 1e-5f ? dir / len : Vector3{};
    const Sprite* s;
    // The longer axis picks the picture: (0.8, -0.6) shows spriteRight. A tie goes to the vertical
    // pair, and a zero direction ends at spriteBottom.
    if (std::fabs(vForward.x) > std::fabs(vForward.y))
        s = vForward.x > 0.0f ? spriteRight : spriteLeft;
    else
        s = vForward.y > 0.0f ? spriteTop : spriteBottom;
    if (spriteRenderer) spriteRenderer->sprite = s;
}

void WayArrow::Update() {
    if (Level::ins && Level::ins->bPaused) return;
    if (!way) return;
    Vector3 target = way->listPoints[static_cast<size_t>(iPointTarget)]->transform->position();
    Vector3 pos = transform->position();
    float d0 = Vector3::Distance(pos, target);
    pos += vForward * (fSpeed * Time::deltaTime);
    transform->SetPosition(pos);
    // Growing distance means the point was overshot: 0.1 before it, a step of 0.3 ends 0.2 beyond.
    float d1 = Vector3::Distance(pos, target);
    // A segment of zero length gives no direction to move away along; the arrow stands on
    // its target already, so it counts as passed instead of waiting forever.
    bool passed = d1 > d0 || vForward == Vector3{};
    if (!passed) return;
    if (static_cast<size_t>(iPointTarget) + 1 >= way->listPoints.size()) {
        RemoveFromGame(true);
        return;
    }
    // Call this before the increment: it puts the arrow on the point just reached, which also
    // drops the overshoot.
    UpdatePositionForNewPoint(iPointTarget);
    iPointTarget += 1;
}

void WayArrow::RemoveFromGame(bool /*bEndOfWay*/) {
    gameObject->SetActive(false);
}
