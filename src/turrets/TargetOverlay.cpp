/*
 * Draws the targeting aids over the field from fixed pools of sprites. Update decides from the
 * level state, the eye button and Tab whether the overlay is wanted, and calls Show on a change; a
 * coroutine then calls Draw once a frame while it is shown. Draw hands out pool members from index
 * 0 upward and hides those that the previous frame used beyond the new count. The used counts
 * therefore have to match what is switched on, which is why Show clears both together.
 */
#include "turrets/TargetOverlay.h"

#include <algorithm>
#include <cmath>

#include "battlefield/Way.h"
#include "core/Level.h"
#include "enemies/Enemy.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/SpriteRenderer.h"
#include "turrets/Turret.h"

namespace {
// In front of everything on the field (nearer objects have smaller z).
constexpr float kDepth = -1.0f;

Vector3 Flat(Vector3 v) {
    return {v.x, v.y, kDepth};
}

// Switches off the half-open range from..to. With five pieces used last frame and three now, 3 and
// 4 go off; when more are used than before, the loop does nothing.
void Hide(std::vector<SpriteRenderer*>& list, size_t from, size_t to) {
    for (size_t i = from; i < to && i < list.size(); ++i)
        if (list[i]) list[i]->enabled = false;
}
}  // namespace

void TargetOverlay::Awake() {
    ins = this;
}

void TargetOverlay::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void TargetOverlay::Start() {
    bToggled = false;
    Show(false);
    ShowEyeState();
    StartCoroutine(DrawAfterUpdates());
}

Routine TargetOverlay::DrawAfterUpdates() {
    for (;;) {
        co_await WaitForNextFrame{};
        // Both are tested after the wait, on each pass, because the overlay may have been hidden
        // or the level may have gone since the last frame, and Draw reads Level::ins unchecked.
        if (bShown && Level::ins) Draw();
    }
}

void TargetOverlay::BtnOverlayClick() {
    bToggled = !bToggled;
    ShowEyeState();
}

void TargetOverlay::ShowEyeState() {
    if (imgEyeOff) imgEyeOff->enabled = !bToggled;
    if (imgEyeOn) imgEyeOn->enabled = bToggled;
}

void TargetOverlay::Show(bool bShow) {
    bShown = bShow;
    if (goRoot) goRoot->SetActive(bShow);
    // Everything starts hidden; each shown frame switches on what it uses.
    Hide(listRing, 0, listRing.size());
    Hide(listBadge, 0, listBadge.size());
    Hide(listLine, 0, listLine.size());
    Hide(listBarBack, 0, listBarBack.size());
    Hide(listBarFill, 0, listBarFill.size());
    if (srMainTarget) srMainTarget->enabled = false;
    // Zero is right only because every list was just hidden in full; Draw looks for leftovers no
    // further than these counts.
    iRingsUsed_ = iLinesUsed_ = iBarsUsed_ = 0;
}

void TargetOverlay::Update() {
    // Only while a level is being played: the end panels and the pause menu cover the field.
    const bool playing = Level::ins && Level::ins->levelState == Level::LevelStates::Game;
    const bool want = playing && (bToggled || Input::GetKey(KeyCode::Tab));
    // Show hides every piece, so it runs only on a change. bToggled is kept while play is
    // interrupted, and the overlay comes back with the Game state.
    if (want != bShown) Show(want);
}

// Flat gives both ends of a leg the same z, so only the distance in the plane counts. Points
// (0,0), (3,0), (3,4) give 3 + 4 = 7; a way with fewer than two points gives 0.
float TargetOverlay::GetWayLength(const Enemy& enemy) {
    if (!enemy.way) return 0.0f;
    const auto& p = enemy.way->listPoints;
    float len = 0.0f;
    for (size_t i = 1; i < p.size(); ++i)
        len += Vector3::Distance(Flat(p[i - 1]->transform->position()),
                                 Flat(p[i]->transform->position()));
    return len;
}

// Adds the stretch to the next point and all legs after it. On the way (0,0), (3,0), (3,4), an
// enemy at (1,0) heading for point 1 has 2 + 4 = 6 left. A target index past the last point means
// nothing is left.
float TargetOverlay::GetDistanceLeft(const Enemy& enemy) {
    if (!enemy.way) return 0.0f;
    const auto& p = enemy.way->listPoints;
    const auto next = static_cast<size_t>(std::max(enemy.iPointTarget, 0));
    if (next >= p.size()) return 0.0f;
    float left =
        Vector3::Distance(Flat(enemy.transform->position()), Flat(p[next]->transform->position()));
    for (size_t i = next + 1; i < p.size(); ++i)
        left += Vector3::Distance(Flat(p[i - 1]->transform->position()),
                                  Flat(p[i]->transform->position()));
    return left;
}

// The sprite is centred between the ends, then stretched and turned: (0,0) to (3,4) puts it at
// (1.5,2), 5 long, at about 53 degrees. The caller must keep `i` inside listLine.
void TargetOverlay::PlaceLine(size_t i, Vector3 from, Vector3 to, bool bMain) {
    SpriteRenderer* sr = listLine[i];
    if (!sr) return;
    const Vector3 d = to - from;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    Transform* t = sr->transform;
    t->SetPosition(Flat((from + to) * 0.5f));
    float deg = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    if (deg < 0.0f) deg += 360.0f;
    t->SetRotation(deg);
    // The line sprite is one unit long and half a unit thick.
    t->localScale = {len, (bMain ? fLineWidthMain : fLineWidth) * 2.0f, 1.0f};
    sr->color = bMain ? colorLineMain : colorLine;
    sr->enabled = true;
}

void TargetOverlay::Draw() {
    const Level* level = Level::ins;
    const Enemy* main = level->enemyMainTarget;

    size_t rings = 0, lines = 0;
    for (Turret* t : level->listTurretInGame) {
        // One index serves ring and badge, so a turret's two pieces stay paired. Turrets beyond
        // the pool are left out, together with their lines.
        if (rings >= listRing.size() || !t || !t->bActive) continue;
        const Vector3 at = t->transform->position();
        if (SpriteRenderer* ring = listRing[rings]) {
            const Vector3 s = t->transform->localScale;
            // The collider radius is local, so the larger axis scale turns it into field units:
            // radius 1.5 at scale 1.2 gives 1.8, and the ring is scaled to the diameter, 3.6.
            const float r =
                t->cirCol2d ? t->cirCol2d->radius * std::max(std::fabs(s.x), std::fabs(s.y)) : 0.0f;
            ring->transform->SetPosition(Flat(at));
            ring->transform->localScale = {2.0f * r, 2.0f * r, 1.0f};
            ring->enabled = r > 0.0f;
        }
        if (rings < listBadge.size() && listBadge[rings]) {
            SpriteRenderer* badge = listBadge[rings];
            const auto p = static_cast<size_t>(t->shootPriority);
            // A priority without a picture yields null, which keeps the badge hidden below.
            badge->sprite = p < listSpritePriority.size() ? listSpritePriority[p] : nullptr;
            badge->transform->SetPosition(Flat(at + Vector3{0.3f, 0.3f, 0.0f}));
            badge->transform->localScale = {fBadgeScale, fBadgeScale, 1.0f};
            badge->enabled = badge->sprite != nullptr;
        }
        ++rings;
        for (const Enemy* e : t->listTarget) {
            if (!e || !e->gameObject->activeSelf() || lines >= listLine.size()) continue;
            PlaceLine(lines++, at, e->transform->position(), e == main);
        }
    }
    // Must run before the counts are overwritten, since the old ones mark where last frame's
    // pieces end.
    Hide(listRing, rings, iRingsUsed_);
    Hide(listBadge, rings, iRingsUsed_);
    Hide(listLine, lines, iLinesUsed_);
    iRingsUsed_ = rings;
    iLinesUsed_ = lines;

    size_t bars = 0;
    for (const Enemy* e : level->listEnemyInGame) {
        if (bars >= listBarBack.size() || bars >= listBarFill.size() || !e) continue;
        const float total = GetWayLength(*e);
        // The test avoids dividing by zero on a missing or single-point way. The clamp matters for
        // an enemy still short of point 0, whose distance left can exceed the way's length.
        const float f = total > 0.0f ? std::clamp(GetDistanceLeft(*e) / total, 0.0f, 1.0f) : 0.0f;
        const Vector3 at = Flat(e->transform->position() + Vector3{0.0f, -0.38f, 0.0f});
        SpriteRenderer* back = listBarBack[bars];
        SpriteRenderer* fill = listBarFill[bars];
        // The line sprite is one unit long and half a unit thick.
        if (back) {
            back->transform->SetPosition(at);
            back->transform->localScale = {fBarWidth, fBarHeight * 2.0f, 1.0f};
            back->color = colorBarBack;
            back->enabled = true;
        }
        if (fill) {
            // Shifting the centre left by half the missing width keeps the left edges together: at
            // f = 0.5 the fill is 0.28 wide and moves 0.14. The slightly smaller z puts it in
            // front of the back.
            fill->transform->SetPosition(
                {at.x - fBarWidth * 0.5f * (1.0f - f), at.y, kDepth - 0.01f});
            fill->transform->localScale = {fBarWidth * f, fBarHeight * 2.0f, 1.0f};
            fill->color = colorBarFill;
            fill->enabled = f > 0.0f;
        }
        ++bars;
    }
    Hide(listBarBack, bars, iBarsUsed_);
    Hide(listBarFill, bars, iBarsUsed_);
    iBarsUsed_ = bars;

    if (srMainTarget) {
        srMainTarget->enabled = main != nullptr;
        if (main) srMainTarget->transform->SetPosition(Flat(main->transform->position()));
    }
}
