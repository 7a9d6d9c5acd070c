#pragma once
// The enemy every turret shoots first, and the three bottom-bar buttons that set, clear and
// step the mark through the enemies in play. The mark itself is Level::enemyMainTarget.

#include "platform/Component.h"

class Enemy;
class SpriteRenderer;

class MainTarget : public Component {
  public:
    static inline MainTarget* ins = nullptr;

    SpriteRenderer* srBtnTargetPrev = nullptr;
    SpriteRenderer* srBtnTargetSet = nullptr;
    SpriteRenderer* srBtnTargetNext = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Marks `enemy`, or clears the mark when it already is the main target.
    void SelectTarget(Enemy* enemy);
    void BtnTargetSetClick();
    void BtnTargetNextClick();
    void BtnTargetPrevClick();
};
