#pragma once
// The player's main target: one enemy of the level that every turret with it in range shoots
// first. Switches the mark (the level's `enemyMainTarget`), offers the three bottom-bar
// operations (set or clear, next, previous) and shows a pulsing marker above the marked enemy.

#include "platform/Component.h"

class Enemy;
class SpriteRenderer;

class MainTarget : public Component {
  public:
    static inline MainTarget* ins = nullptr;

    SpriteRenderer* spriteRenderer = nullptr;  // the marker: the object's own renderer
    float fAnimTotal = 0.5f;                   // one half of the pulse, seconds
    float fAnimRem = 0.0f;
    bool bAnimScaleUp = false;
    float fAnimScale = 1.0f;
    float fAnimScaleMin = 0.7f;
    float fAnimScaleMax = 1.2f;
    SpriteRenderer* srBtnTargetPrev = nullptr;  // bottom-bar buttons (scene)
    SpriteRenderer* srBtnTargetSet = nullptr;
    SpriteRenderer* srBtnTargetNext = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Toggles the mark on `enemy`; every turret of the level then chooses again.
    void SelectTarget(Enemy* enemy);
    // Clears the mark, or marks the enemy with the highest `fHealthPre`.
    void BtnTargetSetClick();
    // Moves the mark to the enemy spawned just before it (wrapping to the last).
    void BtnTargetNextClick();
    // Moves the mark to the enemy spawned just after it (wrapping to the first).
    void BtnTargetPrevClick();
};
