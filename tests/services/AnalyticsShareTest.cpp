/*
 * Drives the game through its US object and level hooks, then checks what came out: the parsed
 * lines of the analytics file, the clipboard text or the captured debug log. A test first loads a
 * small scene, and where the services are built the manager writes one login event of its own.
 * That login is event 0, so what a test causes starts at index 1 and the expected counts are one
 * higher than its actions. The share and link texts are compared with the live fields of US, so a
 * US must exist before they are read.
 */
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "core/Level.h"
#include "core/LevelHooks.h"
#include "platform/Debug.h"
#include "platform/Share.h"
#include "scenes/ServicesScene.h"
#include "services/AnalyticsMngr.h"

namespace {

class AnalyticsShare : public ServicesTest {
  protected:
    // The services are built inside the scene's build callback, and one frame is stepped before
    // the manager is looked up. A failed ASSERT here returns from this helper only, not from the
    // test that called it.
    void OpenMenu() {
        LoadScene("Menu", [] {
            GameObject::Create("US")->AddComponent<US>();
            EnsureServices();
        });
        Step();
        ASSERT_NE(AnalyticsMngr::Ins, nullptr);
    }
    // The tail shared by the share texts, built from the current US fields, so a changed link
    // needs no change here.
    static std::string Links() {
        return "\n\nAndroid\n" + US::ins->sUrlAndroid + "\n\niOS\n" + US::ins->sUrlIos +
               "\n\nFacebook\n" + US::ins->sUrlFacebook;
    }
    // Matches a whole line, not a part of one: a longer line that merely contains the text does
    // not count.
    static bool LogHas(const std::vector<std::string>& log, const std::string& line) {
        for (const std::string& l : log)
            if (l == line) return true;
        return false;
    }
};

}  // namespace

TEST_F(AnalyticsShare, LoginIsLoggedOnceAndALaterManagerDestroysItself) {
    OpenMenu();
    AnalyticsMngr* first = AnalyticsMngr::Ins;
    // This scene does not call EnsureServices, so the manager found afterwards can only be the one
    // that outlived the menu scene. The copy sits under a parent to cover a manager that is not at
    // the top of the hierarchy.
    LoadScene("Level_001", [] {
        GameObject::Create("US")->AddComponent<US>();
        GameObject* parent = GameObject::Create("Holder");
        GameObject::Create("Copy", parent->transform)->AddComponent<AnalyticsMngr>();
    });
    Step(3);
    EXPECT_EQ(AnalyticsMngr::Ins, first);
    EXPECT_EQ(GameObject::Find("Copy"), nullptr);
    first->SendVideoReward();

    const auto events = Events();
    // One login and one reward. A login from the copy as well would make three.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "login");
    EXPECT_FALSE(events[0].contains("params"));
    EXPECT_EQ(events[1]["event"], "fr_reward");
    EXPECT_EQ(events[1]["params"], nlohmann::json({{"reward", 1}}));
    EXPECT_TRUE(events[1]["time"].is_number_integer());
}

TEST_F(AnalyticsShare, LevelResultsAreNamedFromTheProfilesChoice) {
    using GT = US::GameTypes;
    using LD = US::LevelDifficulties;
    // The name is game type, difficulty, S or F for won or lost, and the level padded to three
    // digits: 7 gives 007 and 100 stays 100. A lost level reports -1 whatever star count is
    // passed: the second row passes 2 and expects -1.
    struct Case {
        GT gameType;
        LD difficulty;
        int32_t iLevel;
        bool isSuccess;
        int32_t starCount;
        const char* name;
        int32_t stars;
    };
    const Case cases[] = {
        {GT::Normal, LD::Veteran, 7, true, 3, "Normal_Veteran_S_007", 3},
        {GT::SingleLife, LD::Casual, 12, false, 2, "SingleLife_Casual_F_012", -1},
        {GT::Endless, LD::Normal, 0, true, 1, "Endless_Normal_S_000", 1},
        {GT::Normal, LD::Casual, 100, true, 2, "Normal_Casual_S_100", 2},
    };
    OpenMenu();
    for (const Case& c : cases) {
        US::ins->gameType = c.gameType;
        US::ins->levelDifficulty = c.difficulty;
        US::ins->iLevel = c.iLevel;
        ASSERT_NE(LevelHooks::analyticsLevelResult, nullptr);
        // Calls the hook directly, so the rows need no Level object and no played game.
        LevelHooks::analyticsLevelResult(c.isSuccess, c.starCount);
    }
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u + std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(events[i + 1]["event"], cases[i].name);
        EXPECT_EQ(events[i + 1]["params"], nlohmann::json({{"fr_star", cases[i].stars}}));
    }
}

TEST_F(AnalyticsShare, ALostLevelAtTheFrontierReportsMinusOneStars) {
    LoadScene("Level_003", [] {
        GameObject::Create("US")->AddComponent<US>();
        GameObject::Create("Level")->AddComponent<Level>();
        EnsureServices();
    });
    Step();
    // The event takes its number from iLevel, so 2 gives 002 although the scene is called
    // Level_003.
    US::ins->iLevel = US::ins->iLevelUserMax = 2;
    US::ins->gameType = US::GameTypes::SingleLife;
    US::ins->levelDifficulty = US::LevelDifficulties::Veteran;
    // Here the level itself reports the loss, where the table test above calls the hook by hand.
    Level::ins->LifeLose(100);
    Step();
    const auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["event"], "SingleLife_Veteran_F_002");
    EXPECT_EQ(events[1]["params"]["fr_star"], -1);
}

TEST_F(AnalyticsShare, SharingPutsTheExactTextOnTheClipboard) {
    OpenMenu();
    US::ins->Share(1234, 5);
    EXPECT_EQ(Share::ClipboardText(), "I have scored 1234 at level 5 Can you beat me?" + Links());
    // A score of 0 selects the plain text, even with a level given.
    US::ins->Share(0, 5);
    EXPECT_EQ(Share::ClipboardText(), "Check this awesome game." + Links());
    // Puts a score text on the clipboard first, so the plain text checked next can only come from
    // ShareGame and not from the earlier Share(0, 5).
    US::ins->Share(1, 1);
    US::ins->ShareGame();
    EXPECT_EQ(Share::ClipboardText(), "Check this awesome game." + Links());
    EXPECT_EQ(US::ins->iExp, 0) << "sharing changes nothing in the game";
}

TEST_F(AnalyticsShare, StoreLinksReportTheirClickThenOpenTheirPage) {
    OpenMenu();
    // Capture starts after the menu is open, so the log holds only what the three link calls
    // write.
    Debug::StartCapture();
    US::ins->OpenRatePage();
    US::ins->DownloadPromo();
    US::ins->DownloadPromo8();
    const auto log = Debug::StopCapture();
    EXPECT_TRUE(LogHas(log, "OpenURL : " + US::ins->sUrlRate));
    EXPECT_TRUE(LogHas(log, "OpenURL : " + US::ins->listPromoGames[0].sUrl));
    EXPECT_TRUE(LogHas(log, "OpenURL : " + US::ins->listPromoGames[8].sUrl));

    const auto events = Events();
    ASSERT_EQ(events.size(), 4u);
    // The link's id is the key of the event's parameter and the value is 1, in the order of the
    // calls: the rate page, then promo entries 0 and 8.
    const std::string ids[] = {"Rate", US::ins->listPromoGames[0].sId,
                               US::ins->listPromoGames[8].sId};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i + 1]["event"], "fr_download_link");
        EXPECT_EQ(events[i + 1]["params"], nlohmann::json({{ids[i], 1}}));
    }
}

TEST_F(AnalyticsShare, TheRatePageOpensWithoutAnAnalyticsManager) {
    // Registers the hooks without building the services, so a hook may be called while no manager
    // exists. The page must open all the same.
    RegisterServiceHooks();
    LoadScene("Menu", [] { GameObject::Create("US")->AddComponent<US>(); });
    Step();
    Debug::StartCapture();
    US::ins->OpenRatePage();
    const auto log = Debug::StopCapture();
    EXPECT_TRUE(LogHas(log, "OpenURL : " + US::ins->sUrlRate));
    // Events() also gives an empty list when the file was never created, so no file and an empty
    // file both pass.
    EXPECT_TRUE(Events().empty());
}
