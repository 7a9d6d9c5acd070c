// Level_001 as it ships, with its own wave manager: a Slow, a Gun and a Tesla placed beside
// its way meet every wave and kill every enemy before it reaches the end: the level is won.
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "enemies/WaveMngr.h"
#include "scenes/LevelFile.h"
#include "scenes/Scenes.h"
#include "turrets/TeslaBolt.h"

namespace {

class CombatAcceptanceTest : public CombatFixture {};

Turret* gPlaced[3] = {};

TEST_F(CombatAcceptanceTest, SlowGunAndTeslaBesideTheWayWinLevel001) {
    Scenes::RegisterAll(std::string(CORVANTA_SOURCE_DIR) + "/data/levels");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level_001"));
    Step();
    Level* level = Level::ins;
    ASSERT_NE(level, nullptr);
    ASSERT_NE(WaveMngr::ins, nullptr);

    // Parcels beside the way's middle runs: the Slow meets the enemies first, the Gun next,
    // the Tesla last. Until the input work lands they are placed as a purchase does.
    const TT kinds[3] = {TT::Slow, TT::Gun, TT::Tesla};
    const int parcels[3][2] = {{10, 6}, {8, 5}, {5, 3}};
    for (int i = 0; i < 3; ++i) {
        GameObject* go = Instantiate(TurretPrefab(kinds[i]));
        go->transform->SetPosition(LevelData::ParcelPointToWorld(
            {static_cast<float>(parcels[i][0]), static_cast<float>(parcels[i][1])}));
        gPlaced[i] = go->GetComponent<Turret>();
        gPlaced[i]->StartGame(0);
        gPlaced[i]->Activate();
    }

    const int32_t lifeBefore = level->iLifeRem;
    const int32_t coinsBefore = level->iCoinTarget;
    bool facedTarget = false, sawBullet = false, sawBolt = false;
    int frames = 0;
    // Until the level is over: every wave released and the field clear.
    while (frames < 60 * 600 && level->levelState == Level::LevelStates::Game) {
        Step();
        ++frames;
        Turret* gun = gPlaced[1];
        if (Enemy* t = gun->listTarget[0]) {
            const Vector3 d = t->transform->position() - gun->transform->position();
            if (gun->bRotReady && std::fabs(Mathf::AngleDeg(d.x, d.y) - gun->fRot) < 15.0f)
                facedTarget = true;
        }
        sawBullet |= !Live(level->poolerBulletIce).empty();
        sawBolt |= gPlaced[2]->teslaBolt_0->gameObject->activeSelf();
    }
    EXPECT_EQ(level->levelState, Level::LevelStates::GameEnd);  // won
    EXPECT_EQ(WaveMngr::ins->iWaveNo, WaveMngr::ins->iWaveTotalCount);
    EXPECT_TRUE(level->listEnemyInGame.empty());
    EXPECT_EQ(level->iLifeRem, lifeBefore);
    // Every wave's kills paid: well over a hundred coins.
    EXPECT_GT(level->iCoinTarget - coinsBefore, 100);
    EXPECT_TRUE(facedTarget);
    EXPECT_TRUE(sawBullet);
    EXPECT_TRUE(sawBolt);
}

}  // namespace
