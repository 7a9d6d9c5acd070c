#pragma once
// A level scene built from a small test level, through the same builders as the shipped
// levels: a ground road along row 5, an air lane along row 7 and a one-unit air hop at the
// top-left. Tests give the waves; the profile plays Casual level index 8, where enemies are not
// scaled, unless a test asks for another level or difficulty.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EngineFixture.h"
#include "battlefield/Way.h"
#include "core/Level.h"
#include "core/Pooler.h"
#include "core/US.h"
#include "enemies/Enemy.h"
#include "enemies/MenuNextWave.h"
#include "enemies/WaveMngr.h"
#include "leveldata/LevelFile.h"
#include "menus/HelpMngr.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "scenes/LevelScene.h"

class WaveFixture : public EngineFixture {
  protected:
    static constexpr int kRoad = 0;  // ground, (0, 5) to (15, 5): 15 units
    static constexpr int kAir = 1;   // air, (-0.5, 7) to (15.5, 7): 16 units
    static constexpr int kHop = 2;   // air, (0, 9) to (1, 9): 1 unit

    // One attack as the level file writes it.
    static std::string Attack(const std::string& kind, int count, float health, float speed,
                              float spacing, float attackWait = 0.0f, int coin = 3, int exp = 2) {
        return "{\"enemyType\":\"" + kind + "\",\"iCount\":" + std::to_string(count) +
               ",\"fHealth\":" + std::to_string(health) + ",\"fSpeed\":" + std::to_string(speed) +
               ",\"fDistanceToNext\":" + std::to_string(spacing) +
               ",\"fAttackWaitTime\":" + std::to_string(attackWait) +
               ",\"iKillCoin\":" + std::to_string(coin) + ",\"iKillExp\":" + std::to_string(exp) +
               "}";
    }
    static std::string WaveWay(int way, const std::string& attacks) {
        return "{\"way\":" + std::to_string(way) + ",\"attacks\":[" + attacks + "]}";
    }
    static std::string Wave(float wait, const std::string& ways) {
        return "{\"fWaitTime\":" + std::to_string(wait) + ",\"ways\":[" + ways + "]}";
    }

    // Builds and loads the test level with these waves (a JSON list of waves).
    void LoadLevel(const std::string& waves, int32_t iLevel = 8,
                   US::LevelDifficulties dif = US::LevelDifficulties::Casual,
                   int32_t iStartLife = 10) {
        std::string text = R"({"grid":[
            "................", "................", "................", "................",
            "================", "................", "................", "................",
            "................", "################"],
          "ways":[
            {"wayType":"WayGround","points":[[0,5],[15,5]]},
            {"wayType":"WayAir","points":[[-0.5,7],[15.5,7]]},
            {"wayType":"WayAir","points":[[0,9],[1,9]]}],
          "waves":)" + waves +
                           R"(,"iLevelStartCoin":100,"iLevelStartLife":)" +
                           std::to_string(iStartLife) + "}";
        std::string error;
        auto data = ParseLevelText("Level_Test.json", text, error);
        ASSERT_TRUE(data.has_value()) << error;
        LoadScene("Boot", [] { GameObject::Create("US")->AddComponent<US>(); });
        ASSERT_NE(US::ins, nullptr);
        US::ins->iLevel = iLevel;
        US::ins->levelDifficulty = dif;
        US::ins->SaveSettings();
        LevelData d = *data;
        LoadScene("Level_Test", [d] { BuildLevelScene(d); });
        // Index 0 would open the first level's help and hold the field; these test levels
        // are about waves, so they go without the help (it has tests of its own).
        if (HelpMngr::ins) DestroyImmediate(HelpMngr::ins->gameObject);
        ASSERT_NE(Level::ins, nullptr);
        ASSERT_NE(WaveMngr::ins, nullptr);
    }

    // A level whose only wave waits long enough that tests spawn enemies by hand.
    void LoadQuietLevel() {
        LoadLevel("[" + Wave(600, WaveWay(kAir, Attack("DronA", 1, 10, 1, 1))) + "]");
        Step();  // the level's start: coins, lives
    }

    static Way* WayAt(int i) {
        std::vector<GameObject*> ways = GameObject::FindGameObjectsWithTag("Way");
        return ways.at(static_cast<size_t>(i))->GetComponent<Way>();
    }

    // Puts an enemy into play from the level's pool, as the wave manager does.
    static Enemy* Spawn(float fSpeed, float fHealth, int way = kRoad,
                        EnemyInfo::EnemyTypes kind = EnemyInfo::EnemyTypes::SUV) {
        EnemyInfo info;
        info.enemyType = kind;
        info.fSpeed = fSpeed;
        info.fHealth = fHealth;
        GameObject* go = Level::ins->poolerEnemy->GetGo();
        go->SetActive(true);
        Enemy* e = go->GetComponent<Enemy>();
        e->StartGame(info, WayAt(way));
        return e;
    }

    static int Frames(float seconds) { return static_cast<int>(std::lround(seconds * 60.0f)); }
    static void StepSeconds(float seconds) { Step(Frames(seconds)); }

    static float X(const Enemy* e) { return e->transform->position().x; }
    static bool InPlay(const Enemy* e) { return e->gameObject->activeSelf(); }
    static size_t EnemiesInPlay() { return Level::ins->listEnemyInGame.size(); }

    static bool Shown(const std::string& name) { return GameObject::Find(name) != nullptr; }
    static std::string TextOf(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : std::string("(hidden)");
    }
};
