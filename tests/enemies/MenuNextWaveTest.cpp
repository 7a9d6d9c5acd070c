// The next-wave panel as the player sees it: pages of three rows sliding in from the left,
// staying and sliding out, the count and health lines, and a restart with a new list.

#include <vector>

#include "WaveFixture.h"
#include "presentation/MenuAnim.h"

namespace {

using K = EnemyInfo::EnemyTypes;

class MenuNextWaveTest : public WaveFixture {
  protected:
    // The rows on screen, top to bottom, as their count lines; hidden rows are left out.
    static std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        if (!Shown("NextWavePanel")) return rows;
        for (int r = 0; r < 3; ++r) {
            std::string n = "NextWaveRow" + std::to_string(r);
            if (Shown(n)) rows.push_back(TextOf(n + "Count"));
        }
        return rows;
    }
    static MenuAnim* Anim() { return MenuNextWave::ins->menuAnim; }

    // A list with one entry per kind, as the wave manager makes it.
    static std::vector<NextWaveInfo> List(std::initializer_list<std::pair<K, int>> counts) {
        std::vector<NextWaveInfo> list;
        for (int k = 0; k < EnemyInfo::iEnemyTypeCount; ++k)
            list.push_back({static_cast<K>(k), 0, 0});
        for (auto [kind, n] : counts) {
            list[static_cast<size_t>(kind)].iCount = n;
            list[static_cast<size_t>(kind)].iTotalHp = n * 100;
        }
        return list;
    }

    // A level whose first wave brings these air kinds; its announcement is in frame 1.
    void LoadWave(const std::vector<std::pair<std::string, int>>& kinds) {
        std::string attacks;
        for (auto& [kind, n] : kinds)
            attacks += (attacks.empty() ? "" : ",") + Attack(kind, n, 300, 1, 1);
        LoadLevel("[" + Wave(30.0f, WaveWay(kAir, attacks)) + "]");
    }
};

TEST_F(MenuNextWaveTest, FiveKindsMakeAFullPageAndAPageOfTwoThenThePreviewEnds) {
    LoadWave({{"SmallPlaneB", 1}, {"DronC", 3}, {"DronA", 12}, {"SmallPlaneA", 4}, {"DronB", 2}});
    EXPECT_FALSE(Shown("NextWavePanel"));
    Step();
    // Kind order, whatever the attacks' order.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Count : 12", "Count : 2", "Count : 3"}));
    EXPECT_EQ(TextOf("NextWaveRow0Hp"), "T.HP:3600");
    EXPECT_TRUE(Anim()->bAnimating);
    EXPECT_LT(Anim()->fAnimX, 0.0f);  // coming in from the left

    StepSeconds(2.0f + 1.8f);  // slid in and stayed
    Step(2);
    EXPECT_FALSE(MenuNextWave::ins->bMenuVisible);
    EXPECT_EQ(Rows().size(), 3u);  // sliding out
    StepSeconds(1.0f);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Count : 4", "Count : 1"}));
    EXPECT_TRUE(MenuNextWave::ins->bMenuVisible);

    StepSeconds(4.8f);
    Step(2);
    EXPECT_FALSE(Shown("NextWavePanel"));
    StepSeconds(5.0f);
    EXPECT_FALSE(Shown("NextWavePanel"));  // no empty page follows
}

TEST_F(MenuNextWaveTest, OneKindShowsOnePageWithOneRow) {
    LoadWave({{"DronB", 5}});
    Step();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Count : 5"}));
    StepSeconds(4.8f);
    Step(2);
    EXPECT_FALSE(Shown("NextWavePanel"));
}

TEST_F(MenuNextWaveTest, ListsWithoutMoreEnemiesEndWithoutAnEmptyPage) {
    LoadWave({{"DronA", 1}});
    Step();
    StepSeconds(5.0f);
    ASSERT_FALSE(Shown("NextWavePanel"));

    // Nothing at all: nothing is shown.
    MenuNextWave::ins->ShowMenu(List({}));
    Step();
    EXPECT_FALSE(Shown("NextWavePanel"));

    // Exactly a page of kinds, then only empty entries: one page.
    MenuNextWave::ins->ShowMenu(List({{K::SUV, 1}, {K::TankA, 2}, {K::BuggyC, 3}}));
    Step();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Count : 1", "Count : 2", "Count : 3"}));
    StepSeconds(4.8f);
    Step(2);
    EXPECT_FALSE(Shown("NextWavePanel"));
    StepSeconds(3.0f);
    EXPECT_FALSE(Shown("NextWavePanel"));
}

TEST_F(MenuNextWaveTest, NewListRestartsAtOnceAndTheWaitingStayStillEnds) {
    LoadWave({{"DronA", 1}});
    Step();
    StepSeconds(2.5f);  // staying
    ASSERT_TRUE(MenuNextWave::ins->bMenuVisible);
    ASSERT_FALSE(Anim()->bAnimating);

    MenuNextWave::ins->ShowMenu(List({{K::TankE, 7}}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Count : 7"}));
    EXPECT_TRUE(Anim()->bAnimating);
    EXPECT_LT(Anim()->fAnimX, 0.0f);

    // The first page's stay ends 1.8 s after it began and slides the panel out, new page and
    // all; with nothing left the preview is over.
    StepSeconds(1.8f - 0.5f + 0.1f);
    EXPECT_FALSE(MenuNextWave::ins->bMenuVisible);
    StepSeconds(1.1f);
    EXPECT_FALSE(Shown("NextWavePanel"));
}

}  // namespace
