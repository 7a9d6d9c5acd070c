// Level_001 as it ships: a Slow, a Gun and a Tesla placed beside its way meet the enemies of
// its first six waves walking the way, and kill every one before it reaches the end.
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "scenes/LevelFile.h"
#include "scenes/Scenes.h"
#include "turrets/TeslaBolt.h"

namespace {

class CombatAcceptanceTest : public CombatFixture {};

Pooler* gEnemies = nullptr;
Turret* gPlaced[3] = {};

TEST_F(CombatAcceptanceTest, SlowGunAndTeslaBesideTheWayKillTheFirstSixWaves) {
    const std::string dir = std::string(CORVANTA_SOURCE_DIR) + "/data/levels";
    std::string error;
    auto data = LoadLevelFile(dir + "/Level_001.json", error);
    ASSERT_TRUE(data) << error;
    Scenes::RegisterAll(dir);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level_001"));
    // The level's own enemy template arrives with the wave manager; these walk the real way.
    gEnemies = Pool("PoolEnemyFight", nullptr, 30, EnemyPrefab());
    Step();
    Level* level = Level::ins;
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->poolerBulletIce, nullptr);
    auto ways = GameObject::FindGameObjectsWithTag("Way");
    ASSERT_EQ(ways.size(), 1u);
    Way* way = ways[0]->GetComponent<Way>();

    // Parcels beside the way's middle runs, taken from the kinds' pools as a purchase does.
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
    int32_t coins = 0, spawned = 0, killed = 0;
    bool facedTarget = false, sawBullet = false, sawBolt = false;
    // Steps frames, watching what a player would see of the fight.
    auto play = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            Step();
            Turret* gun = gPlaced[1];
            if (Enemy* t = gun->listTarget[0]) {
                const Vector3 d = t->transform->position() - gun->transform->position();
                if (gun->bRotReady && std::fabs(Mathf::AngleDeg(d.x, d.y) - gun->fRot) < 15.0f)
                    facedTarget = true;
            }
            sawBullet |= !Live(level->poolerBulletIce).empty();
            sawBolt |= gPlaced[2]->teslaBolt_0->gameObject->activeSelf();
        }
    };
    for (size_t w = 0; w < 6; ++w) {
        for (const WaveAttack& a : data->waves[w].listWaveWays[0].listWaveAtack) {
            for (int32_t k = 0; k < a.iCount; ++k) {
                GameObject* go = gEnemies->GetGo();
                go->SetActive(true);
                EnemyInfo info;
                info.enemyType = a.enemyType;
                info.fHealth = a.fHealth;
                info.fSpeed = a.fSpeed;
                info.iKillCoin = a.iKillCoin;
                go->GetComponent<Enemy>()->StartGame(info, way);
                coins += a.iKillCoin;
                ++spawned;
                // Spaced as the attack asks: its distance at its speed.
                const int frames = static_cast<int>(a.fDistanceToNext / a.fSpeed * 60.0f);
                play(frames);
            }
        }
        play(60 * 4);
    }
    play(60 * 20);  // long enough for anything still alive to walk off the field
    killed = spawned - static_cast<int32_t>(level->listEnemyInGame.size());
    EXPECT_EQ(spawned, 39);
    EXPECT_EQ(killed, spawned);
    EXPECT_EQ(level->iLifeRem, lifeBefore);
    EXPECT_EQ(level->iCoinTarget - coinsBefore, coins);
    EXPECT_TRUE(facedTarget);
    EXPECT_TRUE(sawBullet);
    EXPECT_TRUE(sawBolt);
}

}  // namespace
