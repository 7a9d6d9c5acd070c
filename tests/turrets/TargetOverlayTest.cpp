// The targeting overlay: hidden until Tab is held or the eye button is on; then a ring of the
// range, a priority badge and lines to the current targets for every turret, a frame around
// the main target and a bar of the distance left for every enemy.
#include <gtest/gtest.h>

#include <cmath>

#include "../scenes/LevelFixture.h"
#include "BusyCombatField.h"
#include "core/Level.h"
#include "enemies/Enemy.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "turrets/TargetOverlay.h"
#include "turrets/Turret.h"

namespace {

class TargetOverlayTest : public LevelFixture {
  protected:
    BusyCombatField field;

    void Fight(int frames) {
        for (int i = 0; i < frames; ++i) {
            TopUpBusyEnemies(field);
            Step();
        }
    }
    static Vector3 At(const SpriteRenderer* sr) { return sr->transform->position(); }
};

TEST_F(TargetOverlayTest, RingsBadgesLinesAndBarsFollowTheFightWhileTabIsHeld) {
    Sprites::LoadFolder(std::string(CORVANTA_SOURCE_DIR) + "/assets/sprites");
    LoadScene("Busy", [this] { field = BuildBusyCombatField(6, 24); });
    PlaceBusyTurrets(field, 6);
    TargetOverlay* ov = TargetOverlay::ins;
    ASSERT_NE(ov, nullptr);
    Fight(120);
    EXPECT_FALSE(ov->bShown) << "off by default";
    EXPECT_FALSE(ov->goRoot->activeSelf());

    Input::BackendKeyDown(KeyCode::Tab);
    Turret* first = field.level->listTurretInGame.front();
    first->shootPriority = Turret::ShootPriority::Strongest;
    Fight(2);
    ASSERT_TRUE(ov->bShown);

    size_t targets = 0;
    for (size_t i = 0; i < field.level->listTurretInGame.size(); ++i) {
        const Turret* t = field.level->listTurretInGame[i];
        const SpriteRenderer* ring = ov->listRing[i];
        ASSERT_TRUE(ring->enabled) << "turret " << i;
        EXPECT_NEAR(At(ring).x, t->transform->position().x, 1e-4f);
        EXPECT_NEAR(At(ring).y, t->transform->position().y, 1e-4f);
        EXPECT_NEAR(ring->transform->localScale.x, 2.0f * t->cirCol2d->radius, 1e-4f);
        EXPECT_EQ(ov->listBadge[i]->sprite,
                  ov->listSpritePriority[static_cast<size_t>(t->shootPriority)]);
        for (const Enemy* e : t->listTarget) targets += e && e->gameObject->activeSelf() ? 1 : 0;
    }
    EXPECT_NE(ov->listBadge[0]->sprite, ov->listBadge[1]->sprite) << "Strongest vs FirstContact";
    EXPECT_FALSE(ov->listRing[field.level->listTurretInGame.size()]->enabled);

    // One line per current target, from the turret to the enemy.
    size_t lines = 0;
    for (const SpriteRenderer* l : ov->listLine) lines += l->enabled ? 1 : 0;
    ASSERT_GT(targets, 0u);
    EXPECT_EQ(lines, targets);
    const Turret* aiming = nullptr;
    for (const Turret* t : field.level->listTurretInGame)
        if (t->listTarget[0] && t->listTarget[0]->gameObject->activeSelf()) {
            aiming = t;
            break;
        }
    ASSERT_NE(aiming, nullptr);
    Enemy* target = aiming->listTarget[0];

    // The main target gets a frame, and every line to it stands out.
    field.level->enemyMainTarget = target;
    Step();
    ASSERT_TRUE(ov->srMainTarget->enabled);
    EXPECT_NEAR(At(ov->srMainTarget).x, target->transform->position().x, 1e-4f);
    bool mainLine = false;
    for (const SpriteRenderer* l : ov->listLine) {
        if (!l->enabled || l->color.r != ov->colorLineMain.r) continue;
        const Vector3 from = aiming->transform->position(), to = target->transform->position();
        if (std::fabs(At(l).x - (from.x + to.x) / 2) < 1e-3f &&
            std::fabs(At(l).y - (from.y + to.y) / 2) < 1e-3f) {
            EXPECT_NEAR(l->transform->localScale.x, std::hypot(to.x - from.x, to.y - from.y),
                        1e-3f);
            mainLine = true;
        }
    }
    EXPECT_TRUE(mainLine);

    // Each enemy's bar is as full as the share of its way still ahead of it.
    for (size_t i = 0; i < field.level->listEnemyInGame.size(); ++i) {
        const Enemy* e = field.level->listEnemyInGame[i];
        const float f = TargetOverlay::GetDistanceLeft(*e) / TargetOverlay::GetWayLength(*e);
        EXPECT_NEAR(ov->listBarFill[i]->transform->localScale.x, ov->fBarWidth * f, 1e-4f);
        EXPECT_TRUE(ov->listBarBack[i]->enabled);
    }
    const Enemy* walker = field.level->listEnemyInGame.back();
    const float before = TargetOverlay::GetDistanceLeft(*walker);
    Step(30);
    if (walker->gameObject->activeSelf()) {
        // It walked on (slowed for part of the time, perhaps), never faster than its speed.
        const float walked = before - TargetOverlay::GetDistanceLeft(*walker);
        EXPECT_GT(walked, 0.05f);
        EXPECT_LE(walked, walker->enemyInfo.fSpeed * 30.0f / 60.0f + 1e-3f);
    }

    Input::BackendKeyUp(KeyCode::Tab);
    Step();
    EXPECT_FALSE(ov->bShown);
    EXPECT_FALSE(ov->goRoot->activeSelf());
}

// On a phone there is no Tab: the eye button keeps the overlay on until it is pressed again,
// and the pause menu covers it.
TEST_F(TargetOverlayTest, TheEyeButtonSwitchesItOnAndOff) {
    StartScene("Level_002");
    CloseHelpIfOpen();
    TargetOverlay* ov = TargetOverlay::ins;
    ASSERT_NE(ov, nullptr);
    Step(5);
    EXPECT_FALSE(ov->bShown);
    ASSERT_TRUE(Click("BtnOverlay"));
    Step();
    EXPECT_TRUE(ov->bShown);
    EXPECT_TRUE(ov->imgEyeOn->enabled);
    Step(60);
    EXPECT_TRUE(ov->bShown) << "stays on without a key held";

    ASSERT_TRUE(Click("BtnMenu"));
    EXPECT_FALSE(ov->bShown) << "hidden under the pause menu";
    ASSERT_TRUE(Click("BtnPausedPlay"));
    Step();
    EXPECT_TRUE(ov->bShown);

    ASSERT_TRUE(Click("BtnOverlay"));
    Step();
    EXPECT_FALSE(ov->bShown);
    EXPECT_FALSE(ov->imgEyeOn->enabled);
}

}  // namespace
