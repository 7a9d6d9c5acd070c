// The leak report: per wave, the lives lost and the kinds that got through on each way, as
// the failure panel and the result screen show it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../scenes/LevelFixture.h"
#include "battlefield/Way.h"
#include "core/Level.h"
#include "enemies/LeakChart.h"
#include "enemies/LeakReport.h"
#include "enemies/WaveMngr.h"
#include "platform/Canvas.h"
#include "platform/Input.h"

namespace {

using Types = EnemyInfo::EnemyTypes;

class LeakReportTest : public LevelFixture {
  protected:
    std::filesystem::path dir;

    void TearDown() override {
        LevelFixture::TearDown();
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    // A folder of its own holding `json` as Level_001.
    std::string OneLevel(const std::string& json) {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "corvanta_leaks_XXXXXX").string();
        char* made = mkdtemp(tmpl.data());
        EXPECT_NE(made, nullptr);
        dir = tmpl;
        std::ofstream(dir / "Level_001.json") << json;
        return dir.string();
    }

    // Puts the pointer (held or let go) on the chart `chart` where the column of wave `wave`
    // (one-based) stands, for one frame. False when the chart's press area does not hold the
    // press afterwards (or, letting go, did not hold it before).
    static bool PointAtChart(const std::string& chart, int wave, bool held) {
        GameObject* col = GameObject::Find(chart + "Wave" + std::to_string(wave));
        GameObject* bars = GameObject::Find(chart + "Bars");
        if (!col || !bars) return false;
        const Button* area = bars->GetComponent<Button>();
        const bool before = CanvasInput::PressedButton() == area;
        Input::InjectPointer(ScreenCentre(col->transform), held);
        Step();
        return held ? CanvasInput::PressedButton() == area : before;
    }

    static std::string Label(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "(missing " + name + ")";
    }
};

// A level played without a single turret until it is lost: the report's lives per wave are
// exactly the lives the level lost while that wave was walking, its kinds add up to them, and
// the failure panel names the worst wave.
TEST_F(LeakReportTest, LivesPerWaveEqualWhatTheLevelLostWaveByWave) {
    StartScene("Level_003");
    CloseHelpIfOpen();
    Level* level = Level::ins;
    ASSERT_NE(level, nullptr);
    ASSERT_NE(LeakReport::ins, nullptr);
    std::map<int32_t, int32_t> lost;  // wave number -> lives seen going
    int32_t life = level->iLifeRem;
    for (int i = 0; i < 60 * 1200 && level->levelState == Level::LevelStates::Game; ++i) {
        const int32_t wave = WaveMngr::ins->iWaveNo;
        Step();
        if (level->iLifeRem != life) lost[wave] += life - level->iLifeRem;
        life = level->iLifeRem;
    }
    ASSERT_EQ(level->levelState, Level::LevelStates::GameFailed);
    ASSERT_GE(lost.size(), 2u) << "the level should be lost over more than one wave";

    const LeakReport* report = LeakReport::ins;
    int32_t worst = -1, most = 0;
    for (int32_t w = 0; w < WaveMngr::ins->iWaveTotalCount; ++w) {
        EXPECT_EQ(report->GetLivesLost(w), lost.count(w + 1) ? lost[w + 1] : 0) << "wave " << w + 1;
        int32_t leaked = 0;
        for (int32_t way = 0; way <= report->GetWayCount(); ++way)
            for (int32_t k = 0; k < EnemyInfo::iEnemyTypeCount; ++k)
                leaked += report->GetLeakCount(w, way, static_cast<Types>(k));
        EXPECT_EQ(leaked, report->GetLivesLost(w)) << "wave " << w + 1;
        if (report->GetLivesLost(w) > most) most = report->GetLivesLost(w), worst = w;
    }
    EXPECT_EQ(report->GetTotalLivesLost(), level->iLife);

    // The panel shows the worst wave and its detail, and its bar is the tallest.
    Step();
    ASSERT_TRUE(Shown("FailedLeakWorst"));
    EXPECT_EQ(Label("FailedLeakWorst").rfind("Wave " + std::to_string(worst + 1) + ": ", 0), 0u)
        << Label("FailedLeakWorst");
    EXPECT_NE(Label("FailedLeakWorst").find(" reached the end on the "), std::string::npos);
    EXPECT_EQ(Label("FailedLeakDetail")
                  .rfind("Wave " + std::to_string(worst + 1) + ": " + std::to_string(most) +
                             " lives lost - ",
                         0),
              0u)
        << Label("FailedLeakDetail");
    auto barHeight = [](int32_t w) {
        GameObject* go = GameObject::Find("FailedLeakWave" + std::to_string(w + 1) + "Bar");
        return go ? static_cast<RectTransform*>(go->transform)->sizeDelta.y : -1.0f;
    };
    for (int32_t w = 0; w < WaveMngr::ins->iWaveTotalCount; ++w)
        EXPECT_LE(barHeight(w), barHeight(worst)) << "wave " << w + 1;

    // A finger on the chart shows the wave under it, and follows along the chart while held;
    // the Right key moves to the next one.
    ASSERT_TRUE(PointAtChart("FailedLeak", 3, true));
    EXPECT_EQ(Label("FailedLeakDetail").rfind("Wave 3: ", 0), 0u) << Label("FailedLeakDetail");
    ASSERT_TRUE(PointAtChart("FailedLeak", 1, true));
    EXPECT_EQ(Label("FailedLeakDetail").rfind("Wave 1: ", 0), 0u) << Label("FailedLeakDetail");
    ASSERT_TRUE(PointAtChart("FailedLeak", 1, false));
    EXPECT_EQ(Label("FailedLeakDetail").rfind("Wave 1: ", 0), 0u) << Label("FailedLeakDetail");
    Input::InjectKey(KeyCode::Right);
    Step();
    EXPECT_EQ(Label("FailedLeakDetail").rfind("Wave 2: ", 0), 0u) << Label("FailedLeakDetail");
}

// A level won with lives to spare keeps its report on a sheet of the result screen, which the
// Leak report button opens and Escape closes.
TEST_F(LeakReportTest, AWonLevelShowsItsLeaksOnTheResultScreen) {
    const std::string data = OneLevel(R"({
      "grid": ["................", "................", "................", "................",
               "................", "================", "................", "................",
               "................", "################"],
      "ways": [{"wayType": "WayGround", "points": [[0, 4], [15, 4]]},
               {"wayType": "WayAir", "points": [[7, 9.5], [7, -0.5]]}],
      "waves": [{"fWaitTime": 6, "ways": [
                  {"way": 0, "attacks": [{"enemyType": "TankB", "iCount": 3, "fHealth": 20,
                     "fSpeed": 4, "fDistanceToNext": 1, "iKillCoin": 1, "iKillExp": 1}]},
                  {"way": 1, "attacks": [{"enemyType": "DronA", "iCount": 1, "fHealth": 20,
                     "fSpeed": 4, "fDistanceToNext": 1, "iKillCoin": 1, "iKillExp": 1}]}]},
                {"fWaitTime": 2, "ways": [
                  {"way": 1, "attacks": [{"enemyType": "DronB", "iCount": 2, "fHealth": 20,
                     "fSpeed": 4, "fDistanceToNext": 1, "iKillCoin": 1, "iKillExp": 1}]}]}],
      "iLevelStartCoin": 0, "iLevelStartLife": 20})");
    StartScene("Level_001", data);
    CloseHelpIfOpen();
    Level* level = Level::ins;
    for (int i = 0; i < 60 * 120 && level->levelState == Level::LevelStates::Game; ++i) Step();
    ASSERT_EQ(level->levelState, Level::LevelStates::GameEnd);
    EXPECT_EQ(level->iLifeRem, 14);
    Step(60 * 3);  // the panels slide in

    EXPECT_FALSE(Shown("GameEndLeaks"));
    ASSERT_TRUE(Click("BtnGameEndLeaks"));
    ASSERT_TRUE(Shown("GameEndLeaks"));
    EXPECT_EQ(Label("GameEndLeakWorst"),
              "Wave 1: 3 TankB reached the end on the left road (and 1 more group)");
    EXPECT_EQ(Label("GameEndLeakDetail"),
              "Wave 1: 4 lives lost - 3 TankB on the left road, 1 DronA on the top air lane");
    ASSERT_TRUE(PointAtChart("GameEndLeak", 2, true));
    ASSERT_TRUE(PointAtChart("GameEndLeak", 2, false));
    EXPECT_EQ(Label("GameEndLeakDetail"), "Wave 2: 2 lives lost - 2 DronB on the top air lane");
    Input::InjectKey(KeyCode::Escape);
    Step();
    EXPECT_FALSE(Shown("GameEndLeaks"));
    EXPECT_TRUE(Shown("BtnGameEndFinish"));
}

// Way names come from the border a way enters by; a second way from the same border is
// numbered. Nothing lost reads as such.
TEST(LeakReportNames, WaysAreNamedByTheBorderTheyEnterBy) {
    const auto names = LeakReport::NameWays({false, false, true, false, true, false},
                                            {0, 15, -0.5f, 4, 7, 0}, {7, 3, 8, 9, -0.5f, 2});
    EXPECT_EQ(names, (std::vector<std::string>{"left road", "right road", "left air lane",
                                               "top road", "bottom air lane", "left road 2"}));
    LeakReport empty;
    EXPECT_EQ(empty.GetWorstWaveLine(), "No enemy reached the end.");
    EXPECT_EQ(empty.GetWorstWave(), -1);
}

// A wave where many kinds got through on several roads names its largest groups first and
// counts the others, so the line stays short enough for the panel.
TEST(LeakReportNames, AWaveOfManyGroupsNamesTheLargestAndCountsTheRest) {
    using Kind = EnemyInfo::EnemyTypes;
    Way left, right;
    LeakReport r;
    r.listWay = {&left, &right};
    r.listWayName = {"left road", "right road"};
    r.iWaveCount = 2;
    for (Kind k : {Kind::SUV, Kind::TankA, Kind::TankB, Kind::DronA}) r.OnEnemyLeak(k, &left, 1, 1);
    for (int i = 0; i < 3; ++i) r.OnEnemyLeak(Kind::TankC, &right, 1, 1);
    r.OnEnemyLeak(Kind::SUV, &right, 1, 1);
    EXPECT_EQ(r.GetWaveDetail(0),
              "Wave 1: 8 lives lost - 3 TankC on the right road, 1 DronA on the left road, 1 SUV "
              "on the left road, 1 TankA on the left road (and 2 more groups)");
    r.OnEnemyLeak(Kind::SUV, &left, 2, 2);
    EXPECT_EQ(r.GetWaveDetail(1), "Wave 2: 2 lives lost - 1 SUV on the left road");
}

}  // namespace
