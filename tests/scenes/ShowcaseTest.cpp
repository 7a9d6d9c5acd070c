// One frame for art review: every enemy kind on its way (ten on a road, five in an air lane)
// and every turret kind at each of its three levels, on a level made for the purpose.
// Columns are the turret kinds from Gun to Tesla; the rows nearest the road hold level 0,
// the lowest level 2.

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/US.h"
#include "enemies/Enemy.h"
#include "input/HoverMenuMngr.h"
#include "scenes/Scenes.h"
#include "scenes/ShotFixture.h"
#include "turrets/Turret.h"

namespace {

namespace fs = std::filesystem;

// Ground: along the top road, down and back along the second. Air: straight across the
// middle. Turrets stand on the three free rows beneath the air lane.
constexpr const char* kShowcaseLevel = R"({
  "grid": [
    ".#.....#......#.",
    "================",
    "...............=",
    "================",
    "................",
    "................",
    "................",
    "................",
    "................",
    "################"
  ],
  "ways": [
    {"wayType": "WayGround", "points": [[0, 8], [15, 8], [15, 6], [0, 6]]},
    {"wayType": "WayAir", "points": [[-0.5, 5.0], [15.5, 5.0]]}
  ],
  "waves": [
    {"fWaitTime": 1, "ways": [
      {"way": 0, "attacks": [
        {"enemyType": "SUV", "iCount": 1, "fHealth": 1000000, "fSpeed": 4, "fDistanceToNext": 1.4, "iKillCoin": 1, "iKillExp": 1},
        {"enemyType": "CombatVehicle", "iCount": 1, "fHealth": 1000000, "fSpeed": 4, "fDistanceToNext": 1.4, "iKillCoin": 1, "iKillExp": 1},
        {"enemyType": "TankA", "iCount": 1, "fHealth": 1000000, "fSpeed": 4, "fDistanceToNext": 1.4, "iKillCoin": 1, "iKillExp": 1},
        {"enemyType": "TankB", "iCount": 1, "fHealth": 1000000, "fSpeed": 4, "fDistanceToNext": 1.4, "iKillCoin": 1, "iKillExp": 1},
        {"enemyType": "TankC", "iCount": 1, "fHealth": 1000000, "fSpeed": 4, "fDistanceToNext": 1.4, "iKillCoin": 1, "iKillExp": 1},
        {"enemyType": "TankD", "iCount": 1, "fHealth": 1000000, "fSpeed": 4, "fDistanceToNext": 1.4, "iKillCoin": 1, "iKillExp": 1},
        {"enemyType": "TankE", "iCount": 1, "fHealth": 1000000, "fSpeed": 4, "fDistanceToNext": 1.4, "iKillCoin": 1, "iKillExp": 1},
        {"enemyType": "BuggyA", "iCount": 1, "fHealth": 1000000, "fSpeed": 4, "fDistanceToNext": 1.4, "iKillCoin": 1, "iKillExp": 1},
        {"enemyType": "BuggyB", "iCount": 1, "fHealth": 1000000, "fSpeed": 4, "fDistanceToNext": 1.4, "iKillCoin": 1, "iKillExp": 1},
        {"enemyType": "BuggyC", "iCount": 1, "fHealth": 1000000, "fSpeed": 4, "fDistanceToNext": 1.4, "iKillCoin": 1, "iKillExp": 1}
      ]},
      {"way": 1, "attacks": [
        {"enemyType": "DronA", "iCount": 1, "fHealth": 1000000, "fSpeed": 4, "fDistanceToNext": 1.4, "iKillCoin": 1, "iKillExp": 1},
        {"enemyType": "DronB", "iCount": 1, "fHealth": 1000000, "fSpeed": 4, "fDistanceToNext": 1.4, "iKillCoin": 1, "iKillExp": 1},
        {"enemyType": "DronC", "iCount": 1, "fHealth": 1000000, "fSpeed": 4, "fDistanceToNext": 1.4, "iKillCoin": 1, "iKillExp": 1},
        {"enemyType": "SmallPlaneA", "iCount": 1, "fHealth": 1000000, "fSpeed": 4, "fDistanceToNext": 1.4, "iKillCoin": 1, "iKillExp": 1},
        {"enemyType": "SmallPlaneB", "iCount": 1, "fHealth": 1000000, "fSpeed": 4, "fDistanceToNext": 1.4, "iKillCoin": 1, "iKillExp": 1}
      ]}
    ]}
  ],
  "iLevelStartCoin": 100,
  "iLevelStartLife": 20
})";

class ShowcaseTest : public ShotFixture {};

TEST_P(ShowcaseTest, EveryEnemyKindAndEveryTurretAtEachLevel) {
    const fs::path levels = fs::current_path() / "showcase_levels";
    fs::create_directories(levels);
    std::ofstream(levels / "Level_001.json") << kShowcaseLevel;
    Scenes::RegisterAll(levels.string());

    // A profile past the first level, so no help opens over the field.
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    Step();
    US::ins->iLevel = 1;
    US::ins->SaveSettings();
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level_001"));
    Step();
    ASSERT_TRUE(Scenes::LastLoadError().empty()) << Scenes::LastLoadError();

    for (int k = 0; k < 7; ++k) {
        for (int level = 0; level < 3; ++level) {
            const auto kind = static_cast<Turret::TurretTypes>(k);
            GameObject* go = HoverMenuMngr::ins->GetTurretGo(kind, 1 + 2 * k, 3 - level);
            ASSERT_NE(go, nullptr);
            auto* t = go->GetComponent<Turret>();
            t->StartGame(level);
            t->Activate();
        }
    }

    // Double speed through the first wave's wait and until the last enemy is on its way.
    Tap(Named("BtnPlayForward"));
    Step(265);
    Tap(Named("BtnPause"));
    Shot("showcase.png");

    std::set<EnemyInfo::EnemyTypes> kinds;
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Enemy"))
        if (auto* e = go->GetComponent<Enemy>()) kinds.insert(e->enemyInfo.enemyType);
    EXPECT_EQ(kinds.size(), static_cast<size_t>(EnemyInfo::iEnemyTypeCount));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShowcaseTest,
                         ::testing::Values(ShotSize{1280, 720}, ShotSize{2400, 1080}), SizeName);

}  // namespace
