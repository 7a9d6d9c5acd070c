// The reference player on a small field of its own: two roads that never meet and an air lane.
// What a player would see at the end: turrets beside every way, the heavy kinds aimed at the
// strongest enemy, coins spent rather than hoarded, and no power used while nothing leaks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "battlefield/Way.h"
#include "core/Level.h"
#include "platform/GameObject.h"
#include "run/Autoplay.h"
#include "turrets/TurUpgMngr.h"
#include "turrets/Turret.h"

namespace {

namespace fs = std::filesystem;

// Road A along row 7 and road B along row 2, both from the left edge to the right, and an air
// lane between them, nowhere within a turret's reach of both. `coins` at the start, a few
// weak waves on every way, each kill paying `killCoin`.
std::string FieldText(int coins, int killCoin) {
    std::ostringstream waves;
    for (int w = 0; w < 6; ++w) {
        const int way = w % 3;
        const char* kind = way == 2 ? "DronA" : "SUV";
        waves
            << (w ? ",\n" : "") << R"({"fWaitTime": 3, "ways": [{"way": )" << way
            << R"(, "attacks": [{"enemyType": ")" << kind
            << R"(", "iCount": 4, "fHealth": 30, "fSpeed": 1, "fDistanceToNext": 1.5, "iKillCoin": )"
            << killCoin << R"(, "iKillExp": 2}]}]})";
    }
    return std::string(R"({
  "grid": [
    "................",
    "................",
    "================",
    "................",
    "................",
    "................",
    "................",
    "================",
    "................",
    "################"
  ],
  "ways": [
    {"wayType": "WayGround", "points": [[0, 7], [15, 7]]},
    {"wayType": "WayGround", "points": [[0, 2], [15, 2]]},
    {"wayType": "WayAir", "points": [[-0.5, 4.5], [15.5, 4.5]]}
  ],
  "waves": [
)") + waves.str() +
           R"(
  ],
  "iLevelStartCoin": )" +
           std::to_string(coins) + R"(,
  "iLevelStartLife": 10
})";
}

struct Seen {
    nlohmann::json line;
    std::vector<int> turretsByWay;  // turrets with part of the way in range
    int heavyKinds = 0;
    int heavyOnStrongest = 0;
};

// Plays the field on a profile holding `exp` experience for the powers.
Seen PlayField(int coins, int64_t frames, int exp = 5000, int killCoin = 3) {
    const fs::path dir =
        fs::temp_directory_path() / ("corvanta_refplayer_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    fs::create_directories(dir / "save");
    std::ofstream(dir / "levels" / "Level_001.json") << FieldText(coins, killCoin);
    {
        // A profile as the game writes it, then given the experience.
        RunOptions boot;
        boot.level = 1;
        boot.frames = 1;
        boot.dataDir = (dir / "levels").string();
        boot.saveDir = (dir / "save").string();
        std::ostringstream ignored;
        RunHeadlessLevel(boot, ignored);
        nlohmann::json prefs = nlohmann::json::parse(std::ifstream(dir / "save" / "prefs.json"));
        prefs["ints"]["Slot_98_iExp"] = exp;
        std::ofstream(dir / "save" / "prefs.json") << prefs.dump();
    }

    Seen seen;
    Autoplay player;
    RunOptions o;
    o.level = 1;
    o.seed = 3;
    o.frames = frames;
    o.dataDir = (dir / "levels").string();
    o.saveDir = (dir / "save").string();
    o.player = [&player](int64_t f) { player.BeforeFrame(f); };
    o.extraFields = [&](std::ostream& out) {
        player.WriteFields(out);
        std::vector<Way*> ways;
        for (GameObject* go : GameObject::FindGameObjectsWithTag("Way"))
            ways.push_back(go->GetComponent<Way>());
        seen.turretsByWay.assign(ways.size(), 0);
        for (const Turret* t : Level::ins->listTurretInGame) {
            const Vector2 at = t->transform->position().xy();
            const float r = TurUpgMngr::ins->GetRadius(t->turretType, t->iLevel);
            for (size_t w = 0; w < ways.size(); ++w) {
                bool near = false;
                const auto& pts = ways[w]->listPoints;
                for (size_t i = 1; i < pts.size() && !near; ++i) {
                    const Vector2 a = pts[i - 1]->transform->position().xy();
                    const Vector2 b = pts[i]->transform->position().xy();
                    for (int s = 0; s <= 40 && !near; ++s)
                        near = Vector2::Distance(at, a + (b - a) * (s / 40.0f)) <= r;
                }
                seen.turretsByWay[w] += near ? 1 : 0;
            }
            const auto k = t->turretType;
            if (k == Turret::TurretTypes::Plasma || k == Turret::TurretTypes::Rocket ||
                k == Turret::TurretTypes::Tesla) {
                ++seen.heavyKinds;
                seen.heavyOnStrongest +=
                    t->shootPriority == Turret::ShootPriority::Strongest ? 1 : 0;
            }
        }
    };
    std::ostringstream out;
    EXPECT_EQ(RunHeadlessLevel(o, out), 0);
    seen.line = nlohmann::json::parse(out.str(), nullptr, false);
    fs::remove_all(dir);
    return seen;
}

TEST(ReferencePlayerTest, CoversEveryWayAndSpendsWhatItHas) {
    // Before the first enemy arrives. 60 coins buy a gun beside every way or two fully
    // upgraded ones; 240 coins would also buy a rocket to save for, but not while guns can
    // still be bought and upgraded.
    struct Case {
        int coins;
        int mostLeft;
    };
    for (const Case c : {Case{60, 10}, Case{240, 40}}) {
        const Seen early = PlayField(c.coins, 5 * 60);
        ASSERT_EQ(early.turretsByWay.size(), 3u);
        for (size_t w = 0; w < 3; ++w)
            EXPECT_GE(early.turretsByWay[w], 1) << c.coins << " coins, way " << w;
        EXPECT_LT(early.line["coinsLeft"].get<int>(), c.mostLeft) << early.line;
    }
}

TEST(ReferencePlayerTest, AimsHeavyKindsAtTheStrongestAndKeepsThePowersWhenNothingLeaks) {
    const Seen rich = PlayField(2000, 0);
    EXPECT_EQ(rich.line["result"], "won") << rich.line;
    EXPECT_EQ(rich.line["lifeRem"], 10) << rich.line;
    EXPECT_EQ(rich.line["powers"], 0) << rich.line;
    ASSERT_GE(rich.heavyKinds, 1) << "2000 coins buy more than guns";
    EXPECT_EQ(rich.heavyOnStrongest, rich.heavyKinds) << rich.line;
}

TEST(ReferencePlayerTest, UsesThePowersOnceAnEnemyNearsTheEnd) {
    // No coins to build with: the first enemy walks 16 units at about 1 unit a second.
    const Seen early = PlayField(0, 12 * 60, 5000, 0);
    EXPECT_EQ(early.line["powers"], 0) << early.line;
    const Seen late = PlayField(0, 24 * 60, 5000, 0);
    EXPECT_GE(late.line["powers"].get<int>(), 1) << late.line;
}

}  // namespace
