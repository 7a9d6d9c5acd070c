// A busy combat frame (a hundred turrets of every kind, three hundred enemies, their shots,
// sprays and bolts) allocates nothing on the heap once the field has warmed up.
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "BusyCombatField.h"
#include "EngineFixture.h"
#include "core/Level.h"
#include "core/Pooler.h"
#include "platform/Debug.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"
#include "turrets/TargetOverlay.h"
#include "turrets/Turret.h"

namespace {

class CombatAllocationTest : public EngineFixture {};

BusyCombatField gField;

size_t LiveCount(const Pooler* pool) {
    size_t n = 0;
    for (GameObject* go : pool->list) n += go->activeSelf() ? 1 : 0;
    return n;
}

size_t ShownCount(const std::vector<SpriteRenderer*>& list) {
    size_t n = 0;
    for (const SpriteRenderer* sr : list) n += sr->enabled ? 1 : 0;
    return n;
}

TEST_F(CombatAllocationTest, SteadyBusyFramesAllocateNothing) {
    LoadScene("Busy", [] { gField = BuildBusyCombatField(); });
    PlaceBusyTurrets(gField);
    // The player holds Tab throughout: the targeting overlay follows every turret and enemy.
    Input::BackendKeyDown(KeyCode::Tab);
    Debug::SetQuiet(true);
    const int32_t coinsBefore = gField.level->iCoinTarget;
    for (int i = 0; i < 1800; ++i) {
        TopUpBusyEnemies(gField);
        Step();
    }
    Debug::StartCapture();
    AllocationCounter::Start();
    for (int i = 0; i < 300; ++i) {
        TopUpBusyEnemies(gField);
        Step();
    }
    const size_t allocations = AllocationCounter::Stop();
    const auto lines = Debug::StopCapture();
    Debug::SetQuiet(false);
    EXPECT_EQ(allocations, 0u);
    EXPECT_TRUE(lines.empty()) << lines.front();
    // The field really fought while it was measured.
    EXPECT_EQ(gField.level->listTurretInGame.size(), 100u);
    EXPECT_GT(gField.level->listEnemyInGame.size(), 250u);
    EXPECT_GT(gField.level->iCoinTarget - coinsBefore, 100);
    EXPECT_GT(LiveCount(gField.weapons.poolerFlame), 0u);
    const TargetOverlay* overlay = gField.overlay;
    ASSERT_TRUE(overlay->bShown);
    EXPECT_EQ(ShownCount(overlay->listRing), 100u);
    EXPECT_GT(ShownCount(overlay->listLine), 20u);
    EXPECT_EQ(ShownCount(overlay->listBarBack), gField.level->listEnemyInGame.size());
    Input::BackendKeyUp(KeyCode::Tab);
}

}  // namespace
