// Level_001 as it ships, with its own wave manager: a Slow, a Gun and a Tesla placed beside
// its way meet every wave and kill every enemy before it reaches the end: the level is won.
#include <gtest/gtest.h>

#include <filesystem>

#include "CombatFixture.h"
#include "HelpSupport.h"
#include "enemies/WaveMngr.h"
#include "leveldata/LevelFile.h"
#include "platform/ScreenCapture.h"
#include "platform/Sprite.h"
#include "scenes/Scenes.h"
#include "turrets/TeslaBolt.h"

namespace {

class CombatAcceptanceTest : public CombatFixture {};

Turret* gPlaced[4] = {};

// Places the turrets of the fight on their parcels as a purchase does (until the input work).
void PlaceFight(const std::vector<std::pair<Turret::TurretTypes, Vector2>>& turrets) {
    for (size_t i = 0; i < turrets.size(); ++i) {
        GameObject* go = Instantiate(TurretPrefab(turrets[i].first));
        go->transform->SetPosition(LevelData::ParcelPointToWorld(turrets[i].second));
        gPlaced[i] = go->GetComponent<Turret>();
        gPlaced[i]->StartGame(0);
        gPlaced[i]->Activate();
    }
}

TEST_F(CombatAcceptanceTest, SlowGunAndTeslaBesideTheWayWinLevel001) {
    Scenes::RegisterAll(std::string(CORVANTA_SOURCE_DIR) + "/data/levels");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level_001"));
    Step();
    CloseHelpIfOpen();
    Level* level = Level::ins;
    ASSERT_NE(level, nullptr);
    ASSERT_NE(WaveMngr::ins, nullptr);

    // Parcels beside the way's middle runs: the Slow meets the enemies first, the Gun next,
    // the Tesla last.
    PlaceFight({{TT::Slow, {10, 6}}, {TT::Gun, {8, 5}}, {TT::Tesla, {5, 3}}});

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

class CombatScreenshotTest : public CombatFixture {
  protected:
    void Configure(EngineConfig& c) override { c.render = true; }
};

// A frame of the fight with the art loaded: turrets facing their targets, an ice bullet in
// flight, a flame spray and a tesla bolt, saved for review. Four strong tanks walk in from the
// way's start, where the four turrets stand.
TEST_F(CombatScreenshotTest, FightFrameShowsShotsSprayAndBolt) {
    Sprites::LoadFolder(std::string(CORVANTA_SOURCE_DIR) + "/assets/sprites");
    Scenes::RegisterAll(std::string(CORVANTA_SOURCE_DIR) + "/data/levels");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level_001"));
    Step();
    CloseHelpIfOpen();
    PlaceFight({{TT::Slow, {1, 8}}, {TT::Gun, {3, 8}}, {TT::Tesla, {2, 6}}, {TT::Flame, {4, 6}}});
    Level* level = Level::ins;
    Way* way = GameObject::FindGameObjectsWithTag("Way")[0]->GetComponent<Way>();
    bool all = false;
    for (int f = 0; f < 60 * 20 && !all; ++f) {
        if (f % 60 == 0 && f < 240) {
            GameObject* go = level->poolerEnemy->GetGo();
            go->SetActive(true);
            EnemyInfo info;
            info.enemyType = ET::TankA;
            info.fHealth = 3000;
            info.fSpeed = 0.5f;
            go->GetComponent<Enemy>()->StartGame(info, way);
        }
        Step();
        all = !Live(level->poolerBulletIce).empty() && !Live(level->poolerFlame).empty() &&
              gPlaced[2]->teslaBolt_0->gameObject->activeSelf() && gPlaced[1]->bRotReady &&
              gPlaced[1]->goGunShoot->activeSelf();
    }
    EXPECT_TRUE(all);
    // Next to the game's executable, in the build folder.
    const std::string file =
        (std::filesystem::path(CORVANTA_APP).parent_path() / "combat_fight.png").string();
    EXPECT_TRUE(ScreenCapture::SaveLastFrame(file));
}

}  // namespace
