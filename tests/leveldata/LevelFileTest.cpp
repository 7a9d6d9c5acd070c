/*
 * Feeds level texts and files to the level parser and checks either the LevelData that comes back
 * or the exact error text. ValidLevel supplies one good JSON level; the fault table breaks a fresh
 * copy of it in one place per case and sends it through Parse, which hands back only the error.
 * Other tests go through LoadLevelFile, for the shipped levels, a missing file and a folder of
 * damaged ones. An error starts with the bare file name, then the field path or the text position,
 * then the reason, so rewording a message in the parser means changing the tables here too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "leveldata/LevelFile.h"

using nlohmann::json;

namespace {

// A small valid level: one road along row 5 and an air lane above it.
json ValidLevel() {
    // Rows are written top first, so text row r becomes grid row 9 - r: the '=' row is text row 4
    // and lands on y = 5, which is where way 0 runs from (0, 5) to (15, 5). Grid and ways have to
    // agree, because a road parcel without a ground way, or a ground way off the road, is itself
    // refused. The second wave uses both ways, and its TankA entry is the one most fault cases
    // edit, so moving it changes many expected paths.
    return json::parse(R"({
      "grid": ["................", "................", "................", "...#............",
               "================", "................", "................", "................",
               "................", "################"],
      "ways": [{"wayType": "WayGround", "points": [[0, 5], [15, 5]]},
               {"wayType": "WayAir", "points": [[-0.5, 8], [15.5, 7.5]]}],
      "waves": [
        {"fWaitTime": 6, "ways": [{"way": 0, "attacks": [
          {"enemyType": "BuggyA", "iCount": 3, "fHealth": 20, "fSpeed": 1.2,
           "fDistanceToNext": 1.5, "iKillCoin": 4, "iKillExp": 2}]}]},
        {"fWaitTime": 4, "ways": [
          {"way": 0, "attacks": [
            {"enemyType": "SUV", "iCount": 2, "fHealth": 40, "fSpeed": 1, "fDistanceToNext": 2,
             "iKillCoin": 5, "iKillExp": 3},
            {"enemyType": "TankA", "iCount": 1, "fHealth": 90, "fSpeed": 0.7,
             "fDistanceToNext": 2, "iKillCoin": 9, "iKillExp": 6, "fAttackWaitTime": 2}]},
          {"way": 1, "attacks": [
            {"enemyType": "DronA", "iCount": 4, "fHealth": 20, "fSpeed": 1.4,
             "fDistanceToNext": 1.5, "iKillCoin": 3, "iKillExp": 2}]}]}
      ],
      "iLevelStartCoin": 50,
      "iLevelStartLife": 10
    })");
}

// Runs a JSON value through the parser as text and returns the error, which is empty on success.
// The level itself is dropped, so this suits cases that only ask why a level was refused.
std::string Parse(const json& j) {
    std::string error;
    std::optional<LevelData> d = ParseLevelText("Level_007.json", j.dump(2), error);
    // A level and an error exclude each other: exactly one of them has to come back. EXPECT is
    // used because the ASSERT macros return without a value and cannot stand in a function that
    // returns a string.
    EXPECT_EQ(d.has_value(), error.empty());
    return error;
}

// Compares against the literal numbers in ValidLevel, so the two have to be edited together. It
// also covers two fields the JSON leaves out, which have to come back with their defaults.
TEST(LevelFile, AValidLevelReadsEveryField) {
    std::string error;
    std::optional<LevelData> d = ParseLevelText("Level_007.json", ValidLevel().dump(), error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->iLevelStartCoin, 50);
    EXPECT_EQ(d->iLevelStartLife, 10);
    // The file's first row is the top one: row 9 of the grid.
    EXPECT_EQ(d->grid[0][0], ParcelMngr::ParcelStates::Disable);
    // The single '#' stands in text row 3, column 3, so it is found at grid[9 - 3][3]. The first
    // index is y and the second is x.
    EXPECT_EQ(d->grid[6][3], ParcelMngr::ParcelStates::Disable);
    EXPECT_EQ(d->grid[5][7], ParcelMngr::ParcelStates::Way);
    EXPECT_EQ(d->grid[9][7], ParcelMngr::ParcelStates::Empty);
    ASSERT_EQ(d->ways.size(), 2u);
    EXPECT_EQ(d->ways[1].wayType, Way::WayTypes::WayAir);
    EXPECT_EQ(d->ways[1].points[0], (Vector2{-0.5f, 8.0f}));
    ASSERT_EQ(d->waves.size(), 2u);
    // Second wave, first way entry, second attack: the only attack in the level that gives an
    // fAttackWaitTime, so a value read from the wrong entry would show here.
    const WaveAttack& tank = d->waves[1].listWaveWays[0].listWaveAtack[1];
    EXPECT_EQ(tank.enemyType, EnemyInfo::EnemyTypes::TankA);
    EXPECT_FLOAT_EQ(tank.fAttackWaitTime, 2.0f);
    EXPECT_FLOAT_EQ(tank.fSpeed, 0.7f);
    EXPECT_EQ(tank.iKillCoin, 9);
    EXPECT_FLOAT_EQ(tank.fWaitTimeForNextEnemy, 0.0f);  // left out: the default
    EXPECT_TRUE(tank.bEditorGroupVisible);
    // The parsed level refers to ways by index, in the order the wave lists them; the second wave
    // names way 0 and then way 1.
    EXPECT_EQ(d->waveWayIndex[1], (std::vector<int32_t>{0, 1}));

    // WavesOn turns the indices into pointers: index 0 becomes the first Way passed in and index 1
    // the second. The waves then hold the addresses of these locals, so a and b have to live as
    // long as bound is used.
    Way a, b;
    std::vector<Wave> bound = d->WavesOn({&a, &b});
    EXPECT_EQ(bound[1].listWaveWays[0].way, &a);
    EXPECT_EQ(bound[1].listWaveWays[1].way, &b);
}

TEST(LevelFile, EachFaultIsReportedWithFileFieldAndReason) {
    // One row of the fault table: breakIt edits a valid level in place, and message is the
    // expected error without the leading file name, which the loop adds.
    struct Case {
        std::function<void(json&)> breakIt;
        std::string message;
    };
    // The explicit json& return type matters: without it the lambda would return a copy, and the
    // edits in the table would change a temporary and leave the level valid. It reaches the TankA
    // attack on ground way 0.
    auto attack = [](json& j) -> json& { return j["waves"][1]["ways"][0]["attacks"][1]; };
    const std::vector<Case> cases = {
        {[&](json& j) { attack(j)["iCount"] = 0; },
         "waves[1].ways[0].attacks[1].iCount: must be >= 1"},
        {[&](json& j) { attack(j)["iCount"] = 2.5; },
         "waves[1].ways[0].attacks[1].iCount: must be an integer"},
        {[&](json& j) { attack(j)["fSpeed"] = 0; },
         "waves[1].ways[0].attacks[1].fSpeed: must be > 0"},
        {[&](json& j) { attack(j)["fHealth"] = "lots"; },
         "waves[1].ways[0].attacks[1].fHealth: must be a number"},
        {[&](json& j) { attack(j)["fDistanceToNext"] = -1; },
         "waves[1].ways[0].attacks[1].fDistanceToNext: must be >= 0"},
        {[&](json& j) { attack(j)["iKillExp"] = -3; },
         "waves[1].ways[0].attacks[1].iKillExp: must be >= 0"},
        {[&](json& j) { attack(j).erase("iKillCoin"); },
         "waves[1].ways[0].attacks[1].iKillCoin: missing"},
        {[&](json& j) { attack(j)["iCont"] = 3; },
         "waves[1].ways[0].attacks[1].iCont: unknown field"},
        {[&](json& j) { attack(j)["bEditorGroupVisible"] = 1; },
         "waves[1].ways[0].attacks[1].bEditorGroupVisible: must be true or false"},
        {[&](json& j) { attack(j)["enemyType"] = "Tank"; },
         "waves[1].ways[0].attacks[1].enemyType: must be one of DronA DronB DronC SUV "
         "CombatVehicle TankA TankB TankC TankD TankE SmallPlaneA SmallPlaneB BuggyA BuggyB "
         "BuggyC"},
        {[&](json& j) { attack(j)["enemyType"] = "SmallPlaneA"; },
         "waves[1].ways[0].attacks[1].enemyType: SmallPlaneA flies and cannot walk ground way 0"},
        {[](json& j) { j["waves"][1]["ways"][1]["attacks"][0]["enemyType"] = "TankB"; },
         "waves[1].ways[1].attacks[0].enemyType: TankB drives on the ground and cannot fly air "
         "way 1"},
        {[](json& j) { j["waves"][0]["ways"][0]["way"] = 2; },
         "waves[0].ways[0].way: must be a way index from 0 to 1"},
        {[](json& j) { j["waves"][1]["ways"][1]["way"] = 0; },
         "waves[1].ways[1].way: way 0 is already used in this wave"},
        {[](json& j) { j["waves"][0]["ways"][0]["attacks"] = json::array(); },
         "waves[0].ways: the wave has no attack"},
        {[](json& j) { j["waves"][0]["fWaitTime"] = -1; }, "waves[0].fWaitTime: must be >= 0"},
        {[](json& j) { j["waves"][0]["bWaveInfoShown"] = true; },
         "waves[0].bWaveInfoShown: must be false (a wave is announced in play)"},
        {[](json& j) { j["waves"] = json::array(); }, "waves: must have at least 1 entry"},
        {[](json& j) { j.erase("waves"); }, "waves: missing"},
        {[](json& j) { j["iLevelStartLife"] = 0; }, "iLevelStartLife: must be >= 1"},
        {[](json& j) { j["iLevelStartCoin"] = -5; }, "iLevelStartCoin: must be >= 0"},
        {[](json& j) { j["iLevelStartCoin"] = 5000000000LL; },
         "iLevelStartCoin: must be <= 1000000"},
        {[](json& j) { j["turrets"] = json::array(); }, "turrets: unknown field"},
        {[](json& j) { j["grid"].erase(0); }, "grid: must have 10 rows, has 9"},
        {[](json& j) { j["grid"][2] = "..............."; },
         "grid[2]: must be 16 characters, has 15"},
        {[](json& j) { j["grid"][2] = "......T........."; },
         "grid[2][6]: unknown parcel 'T' (use '.' free, '#' blocked, '=' road)"},
        {[](json& j) { j["grid"][4] = "===#============"; },
         "ways[0].points[1]: the ground way crosses parcel (3, 5), which is '#' in the grid, not "
         "'='"},
        {[](json& j) { j["grid"][1] = "=..............."; },
         "grid[1][0]: parcel (0, 8) is '=' but no ground way passes it"},
        {[](json& j) {
             // The grid has 16 columns, so x ends at 15 for a ground way and 16 is the first value
             // outside.
             j["ways"][0]["points"][1] = {16, 5};
         },
         "ways[0].points[1]: point (16, 5) is off the grid (x 0 to 15, y 0 to 9)"},
        {[](json& j) {
             // An air way may reach half a parcel past the grid, which is why the valid level can
             // start at x = -0.5; -1 is beyond that margin.
             j["ways"][1]["points"][0] = {-1, 8};
         },
         "ways[1].points[0]: point (-1, 8) is off the grid (x -0.5 to 15.5, y -0.5 to 9.5)"},
        {[](json& j) {
             // 15.5 would be allowed for an air way and is also past a ground way's last column;
             // the expected text shows that the whole-coordinate rule answers first.
             j["ways"][0]["points"][1] = {15.5, 5};
         },
         "ways[0].points[1]: a ground way's points must be whole parcel coordinates"},
        {[](json& j) {
             // Both ends are whole coordinates inside the grid, so only the change of x and y in
             // the same leg is left to complain about.
             j["ways"][0]["points"] = {{0, 5}, {15, 6}};
         },
         "ways[0].points[1]: a ground way runs along rows and columns: from (0, 5) to (15, 6) is "
         "diagonal"},
        {[](json& j) {
             // The way is 2 units long in total and has three entries, so neither the length rule
             // nor the entry count hides the repeated point.
             j["ways"][1]["points"] = {{1, 8}, {1, 8}, {3, 8}};
         },
         "ways[1].points[1]: repeats the point before it"},
        {[](json& j) {
             // Two different points, but only 0.5 units apart, so the length rule is the one that
             // fails.
             j["ways"][1]["points"] = {{1, 8}, {1.5, 8}};
         },
         "ways[1].points: the way must be at least 1 unit long"},
        {[](json& j) {
             j["ways"][1]["points"] = {{1, 8}};
         },
         "ways[1].points: must have at least 2 entries"},
        {[](json& j) { j["ways"][1]["points"][0] = {1}; },
         "ways[1].points[0]: must be a pair of numbers [x, y]"},
        {[](json& j) { j["ways"][1]["wayType"] = "WaySea"; },
         "ways[1].wayType: must be \"WayGround\" or \"WayAir\""},
        {[](json& j) { j = json::array(); }, "(top level): must be an object"},
        {[](json& j) { j["theme"] = "jungle"; },
         "theme: unknown theme 'jungle'; one of grassland, desert, snowfield, industrial, "
         "volcanic"},
        {[](json& j) { j["theme"] = "Desert"; },
         "theme: unknown theme 'Desert'; one of grassland, desert, snowfield, industrial, "
         "volcanic"},
        {[](json& j) { j["theme"] = 2; }, "theme: must be a string"},
    };
    // Each case starts from a new copy, so an edit cannot leak into the next one and the table can
    // be reordered freely.
    for (const Case& c : cases) {
        json j = ValidLevel();
        c.breakIt(j);
        // The full text is compared, so each case also pins which rule speaks first when an edit
        // breaks several. In the case with '#' in text row 4, column 3, the parcel is named by its
        // grid position, x = 3 and y = 9 - 4 = 5, hence (3, 5); the errors about the grid text
        // itself keep the text row, as in grid[2][6].
        EXPECT_EQ(Parse(j), "Level_007.json: " + c.message);
    }
}

// The land is optional: files written before it existed stand on grassland.
TEST(LevelFile, TheThemeIsReadAndDefaultsToGrassland) {
    struct Case {
        const char* theme;  // nullptr: the field left out
        const char* expect;
    };
    for (const Case& c : {Case{nullptr, "grassland"}, Case{"desert", "desert"},
                          Case{"volcanic", "volcanic"}, Case{"grassland", "grassland"}}) {
        json j = ValidLevel();
        // A null const char* cannot become a JSON string, so the key is only added when the case
        // names a theme. The first case therefore tests a missing field, not an empty one.
        if (c.theme) j["theme"] = c.theme;
        std::string error;
        std::optional<LevelData> d = ParseLevelText("Level_007.json", j.dump(), error);
        ASSERT_TRUE(d) << error;
        EXPECT_EQ(d->theme, c.expect);
    }
}

TEST(LevelFile, BrokenJsonAndMissingFilesAreNamed) {
    std::string error;
    EXPECT_FALSE(
        ParseLevelText("Level_003.json", "{\n  \"grid\": [\n    \"....\",\n  ]\n}", error));
    // rfind with start position 0 can only match at the very beginning, so this is a "starts with"
    // test. What follows the prefix is the JSON library's own wording and is left unchecked.
    EXPECT_EQ(error.rfind("Level_003.json: line 4, column 3: invalid JSON: ", 0), 0u) << error;

    // The directory is never created here, so opening fails. The path is long, yet the error is
    // expected to begin with the file name alone.
    auto missing = std::filesystem::temp_directory_path() / "corvanta_no_such" / "Level_042.json";
    EXPECT_FALSE(LoadLevelFile(missing.string(), error));
    EXPECT_EQ(error.rfind("Level_042.json: cannot open the file", 0), 0u) << error;
}

TEST(LevelFile, ShippedLevelsLoadAndValidate) {
    const std::string dir = std::string(CORVANTA_SOURCE_DIR) + "/data/levels";
    for (int n = 1; n <= 5; ++n) {
        // The two fixed zeros suit one-digit numbers only; raising the loop limit to 10 or more
        // needs real padding.
        std::string name = "Level_00" + std::to_string(n) + ".json";
        std::string error;
        std::optional<LevelData> d = LoadLevelFile(dir + "/" + name, error);
        // ASSERT, because the lines below dereference d; the first level that fails ends the test
        // and prints its error.
        ASSERT_TRUE(d) << error;
        EXPECT_GE(d->ways.size(), 1u) << name;
        EXPECT_LE(d->ways.size(), 3u) << name;
        EXPECT_GE(d->waves.size(), 8u) << name;
        // The bottom row stays free for the bottom bar.
        for (auto s : d->grid[0]) EXPECT_EQ(s, ParcelMngr::ParcelStates::Disable) << name;
    }
    std::ifstream schema(dir + "/schema.json");
    ASSERT_TRUE(schema.good());
    // With the last argument false, nlohmann's parse returns a discarded value on bad input and
    // does not throw, so a broken schema is a plain test failure. Only its JSON syntax is checked,
    // not the levels against it.
    EXPECT_FALSE(json::parse(schema, nullptr, false).is_discarded());
}

}  // namespace

namespace {

// Refuses control characters, newline and DEL included, so a message that passes stays on one line
// and carries no terminal escapes. The bytes are read as unsigned char because a signed char would
// make UTF-8 bytes negative and they would count as below 0x20.
bool IsOneSafeLine(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// The damaged files kept from hand and fuzz testing, read through the loader the game uses.
TEST(LevelFile, DamagedFilesAreRefusedInOneShortSafeLine) {
    const std::string dir = std::string(CORVANTA_SOURCE_DIR) + "/tests/data/damaged/level/";
    // Pairs of file name and expected error, again without the file name prefix. Text quoted from
    // a file has to come out escaped, so a newline in a key appears as a backslash and an n, and
    // cut to 120 characters followed by "...". The number cases sit at type limits: a speed of
    // 1e-50 is positive as a double but rounds to 0 as a float, and so fails "must be > 0".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"unknown-key-with-escapes.json",
         "waves[0].ways[0].attacks[0].\"x\\nforged: line\\u001b[2J\": unknown field"},
        {"speed-1e-50.json", "waves[0].ways[0].attacks[0].fSpeed: must be > 0"},
        {"health-beyond-float.json", "waves[0].ways[0].attacks[0].fHealth: must be <= 1e+06"},
        {"health-1e400.json", "line 39, column 23: invalid JSON: number overflow parsing '1e400'"},
        {"count-wraps-int32.json", "waves[0].ways[0].attacks[0].iCount: must be <= 1000"},
        {"coin-beyond-int64.json", "iLevelStartCoin: must be <= 1000000"},
        {"nested-100000.json", "line 2, column 73: nested deeper than 64 levels"},
        {"grid-control-char.json",
         "grid[2][6]: unknown parcel '\\u001b' (use '.' free, '#' blocked, '=' road)"},
        {"long-unknown-key.json", "\"" + std::string(120, 'k') + "\"...: unknown field"},
        {"long-theme.json", "theme: unknown theme '" + std::string(120, 't') +
                                "...'; one of grassland, desert, snowfield, industrial, "
                                "volcanic"},
    };
    for (const auto& [file, message] : cases) {
        std::string error;
        EXPECT_FALSE(LoadLevelFile(dir + file, error)) << file;
        // Equality also guards the length: an error that echoed a whole long key or theme would
        // not match the shortened text.
        EXPECT_EQ(error, file + ": " + message);
        EXPECT_TRUE(IsOneSafeLine(error)) << error;
    }
}

}  // namespace
