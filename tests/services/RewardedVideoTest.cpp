/*
 * Plays the rewarded-video offer from the button on the upgrade screen to the panel that reports
 * the result. A press starts a simulated video in an overlay; its end leads either to a credit in
 * the US profile and the finished panel, or to the failed panel with no credit. Most tests call
 * OpenUpgradeScreen, then WaitForVideo, then press. Video length and load time are static values
 * that the fixture sets before a test and restores after it, so a test that needs others overrides
 * them before opening the screen.
 */
#include <string>

#include "ServicesFixture.h"
#include "core/Level.h"
#include "menus/MenuUpgMngr.h"
#include "platform/PlayerPrefs.h"
#include "presentation/MenuAnim.h"
#include "scenes/ServicesScene.h"
#include "scenes/UpgradePanel.h"
#include "services/AnalyticsMngr.h"
#include "services/RewardedAdMngr.h"
#include "services/VideoAdsMngr.h"

namespace {

class RewardedVideoFlow : public ServicesTest {
  protected:
    // The main menu's upgrade screen as the player sees it, with the services built.
    void OpenUpgradeScreen() {
        // A known starting balance lets the tests check exact sums: 1000 stays 1000 without a
        // reward and becomes 1350 with one of 350.
        SaveProfile([](US& us) { us.iExp = 1000; });
        LoadScene("Upg", [] {
            GameObject::Create("US")->AddComponent<US>();
            GameObject::Create("TurUpgMngr")->AddComponent<TurUpgMngr>();
            GameObject* canvas = GameObject::CreateUI("Canvas");
            canvas->AddComponent<Canvas>();
            BuildUpgradePanel(canvas->transform);
            EnsureServices();
        });
        Step();
        ASSERT_NE(VideoAdsMngr::ins, nullptr);
        ASSERT_NE(RewardedAdMngr::ins, nullptr);
    }
    // Waits for the first video to load, then redraws the screen as entering it does.
    void WaitForVideo() {
        ASSERT_TRUE(StepUntil([] { return VideoAdsMngr::ins->isAdReady(); }));
        MenuUpgMngr::ins->UpdateScr(false);
        ASSERT_TRUE(Shown(MenuUpgMngr::ins->btnVideoAds));
    }
    // Looked up afresh at each call, since the overlay comes and goes; null means that no video
    // covers the screen.
    static Button* OverlayClose() { return ButtonAt("RewardedVideoOverlay/BtnClose"); }
    static bool FailedShown() { return Shown(VideoAdsMngr::ins->menuAnimFailed); }
    static bool FinishedShown() { return Shown(VideoAdsMngr::ins->menuAnimFinished); }
};

// A clock the test moves by hand.
int64_t gNow = 1'000'000;
// Reads gNow at each call, so raising gNow moves the clock without setting the hook again.
int64_t FixedNow() {
    return gNow;
}

}  // namespace

TEST_F(RewardedVideoFlow, WatchedToTheEndCreditsTheRewardOnceAndShowsIt) {
    OpenUpgradeScreen();
    WaitForVideo();
    // Set before the press, so that the amount credited and the text on the finished panel can
    // both be compared with 350.
    US::ins->iExpAdReward = 350;
    Press(MenuUpgMngr::ins->btnVideoAds);
    ASSERT_NE(OverlayClose(), nullptr) << "the video covers the screen";

    ASSERT_TRUE(StepUntil(FinishedShown));
    EXPECT_EQ(US::ins->iExp, 1350);
    EXPECT_EQ(US::ins->iVideoWatchCount, 1);
    // The stored values are checked beside those in memory, because a credit that was never saved
    // would be lost at the next start.
    EXPECT_EQ(PlayerPrefs::GetInt("Slot_98_iExp"), 1350);
    EXPECT_EQ(PlayerPrefs::GetInt("Slot_98_iVideoWatchCount"), 1);
    EXPECT_EQ(VideoAdsMngr::ins->txReward->text, "350");
    EXPECT_FALSE(FailedShown());
    StepSlide();
    EXPECT_EQ(OverlayClose(), nullptr) << "the video has left the screen";
    EXPECT_EQ(US::ins->iExp, 1350) << "credited once";

    Press(ButtonAt("CanvasVideoAds/VideoFinished/BtnVideoFinishedClose"));
    StepSlide();
    EXPECT_FALSE(FinishedShown());
    // Closing the panel must not pay a second time, so the balance is compared again after it has
    // slid away.
    EXPECT_EQ(US::ins->iExp, 1350);
    // The next video loads at once after a close, and counts as ready a second later; the
    // offer follows its rule by itself, hidden meanwhile and back once a video is ready,
    // with nothing else redrawing the screen.
    EXPECT_FALSE(Shown(MenuUpgMngr::ins->btnVideoAds));
    EXPECT_TRUE(StepUntil([] { return VideoAdsMngr::ins->isAdReady(); }, 3.0));
    Step();
    EXPECT_TRUE(Shown(MenuUpgMngr::ins->btnVideoAds));
}

TEST_F(RewardedVideoFlow, ClosedEarlyCreditsNothingAndShowsTheFailurePanel) {
    // Far longer than the few frames stepped before the close, so the video cannot end by itself
    // and earn the reward.
    DesktopRewardedVideo::fDefaultVideoSeconds = 30.0f;
    OpenUpgradeScreen();
    WaitForVideo();
    Press(MenuUpgMngr::ins->btnVideoAds);
    Step(5);
    Press(OverlayClose());

    ASSERT_TRUE(StepUntil(FailedShown));
    EXPECT_EQ(VideoAdsMngr::ins->txFailedHeader->text, "Video Reward");
    EXPECT_EQ(VideoAdsMngr::ins->txFailedInfo->text, "To get your reward please finish video");
    StepSlide();
    // Checked only after the slide, so a credit arriving some frames after the panel would be
    // caught too.
    EXPECT_EQ(US::ins->iExp, 1000);
    EXPECT_EQ(US::ins->iVideoWatchCount, 0);
    EXPECT_FALSE(FinishedShown());
    EXPECT_EQ(OverlayClose(), nullptr);

    Press(ButtonAt("CanvasVideoAds/VideoFailed/BtnVideoFailedClose"));
    StepSlide();
    EXPECT_FALSE(FailedShown());
}

TEST_F(RewardedVideoFlow, AskingWithoutAReadyVideoReportsAndShowsFailedToLoad) {
    DesktopRewardedVideo::fDefaultLoadSeconds = 30.0f;  // never loads during the test
    OpenUpgradeScreen();
    MenuUpgMngr::ins->UpdateScr(false);
    EXPECT_FALSE(Shown(MenuUpgMngr::ins->btnVideoAds)) << "no video, no offer";

    // The offer follows readiness every frame, so only a press in the very frame the video
    // went away can reach the handler now; the button's own handler stands for it.
    MenuUpgMngr::ins->BtnShowVideoAdsClick();
    StepSlide();
    ASSERT_TRUE(FailedShown());
    // The same panel serves both failures; only its texts tell a video that never loaded from one
    // closed early, whose header is "Video Reward".
    EXPECT_EQ(VideoAdsMngr::ins->txFailedHeader->text, "Failed To Load Video");
    EXPECT_EQ(VideoAdsMngr::ins->txFailedInfo->text,
              "Please check your internet connection or try again later.");
    EXPECT_EQ(US::ins->iExp, 1000);
    const auto events = Events();
    // Fatal on purpose: back() on an empty vector is undefined, so the test must stop here if
    // nothing was logged.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["event"], "fr_reward_failed");
    EXPECT_EQ(events.back()["params"]["reward_failed"], 1);
}

TEST_F(RewardedVideoFlow, AVideoClosedAtSecondTIsNotReadyBeforeTPlusOne) {
    // Hooked in before the services are built, so the time of the close and the later readiness
    // checks come from the same clock.
    RewardedAdMngr::hookNowSec = FixedNow;
    DesktopRewardedVideo::fDefaultVideoSeconds = 0.05f;
    OpenUpgradeScreen();
    WaitForVideo();
    Press(MenuUpgMngr::ins->btnVideoAds);
    ASSERT_TRUE(StepUntil(FinishedShown));
    EXPECT_EQ(RewardedAdMngr::ins->iLastAdSec, gNow);

    // The next video has loaded, yet the second of the close is not over.
    ASSERT_TRUE(StepUntil([] { return RewardedAdMngr::ins->rewardBasedVideoAd->IsLoaded(); }));
    // Loaded is not yet ready: the close was stamped 1000000 and the clock still shows 1000000. At
    // 1000001 both checks below turn true.
    EXPECT_FALSE(RewardedAdMngr::ins->IsAdReady());
    // The menu asks through its own hook, which has to agree with the manager or the offer would
    // appear too early.
    EXPECT_FALSE(MenuUpgMngr::hookVideoReady());
    ++gNow;
    EXPECT_TRUE(RewardedAdMngr::ins->IsAdReady());
    EXPECT_TRUE(MenuUpgMngr::hookVideoReady());
    // The hook is static and outlives the test, so it is cleared to keep later tests off the
    // stopped clock.
    RewardedAdMngr::hookNowSec = nullptr;
}

TEST_F(RewardedVideoFlow, LaterCopiesDestroyThemselvesAndTheFirstSurvivesSceneLoads) {
    OpenUpgradeScreen();
    // The addresses are kept from before the scene change, so the comparison below shows that the
    // same objects live on, not new ones in their place.
    VideoAdsMngr* video = VideoAdsMngr::ins;
    RewardedAdMngr* ads = RewardedAdMngr::ins;
    LoadScene("Other", [] {
        GameObject::Create("US")->AddComponent<US>();
        GameObject::Create("Copy")->AddComponent<VideoAdsMngr>();
        GameObject::Create("Copy2")->AddComponent<RewardedAdMngr>();
    });
    Step();
    EXPECT_EQ(VideoAdsMngr::ins, video);
    EXPECT_EQ(RewardedAdMngr::ins, ads);
    EXPECT_EQ(GameObject::Find("Copy"), nullptr);
    EXPECT_EQ(GameObject::Find("Copy2"), nullptr);
    EXPECT_FALSE(FailedShown());
    // Surviving is not enough: the first pair must still be able to offer a video in the new
    // scene.
    EXPECT_TRUE(StepUntil([] { return VideoAdsMngr::ins->isAdReady(); }));
}

TEST_F(RewardedVideoFlow, InALevelThePanelsReplaceTheLevelsUpgradeScreen) {
    OpenUpgradeScreen();
    LoadScene("Level_004", [] {
        GameObject::Create("US")->AddComponent<US>();
        GameObject::Create("TurUpgMngr")->AddComponent<TurUpgMngr>();
        GameObject* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* panel = BuildUpgradePanel(canvas->transform);
        auto* level = GameObject::Create("Level")->AddComponent<Level>();
        // The panel and its MenuAnim belong to the same object, so sliding the animation out is
        // what the visibility check on goMenuUpgrade sees.
        level->goMenuUpgrade = panel;
        level->menuAnimUpgrage = panel->GetComponent<MenuAnim>();
        level->goMenuLoading = GameObject::Create("Loading");
        EnsureServices();
    });
    Step();
    // Switched on first, so that finding it hidden afterwards is the work of ShowFailedScr and not
    // its starting state.
    Level::ins->goMenuLoading->SetActive(true);
    VideoAdsMngr::ins->ShowFailedScr(false);
    StepSlide();
    EXPECT_TRUE(FailedShown());
    EXPECT_FALSE(Shown(Level::ins->goMenuLoading));
    EXPECT_FALSE(Shown(Level::ins->goMenuUpgrade)) << "slid up and away";

    Press(ButtonAt("CanvasVideoAds/VideoFailed/BtnVideoFailedClose"));
    StepSlide();
    EXPECT_FALSE(FailedShown());
    // Closing the failed panel must bring the upgrade screen back, or the player would be left in
    // the level without the menu they came from.
    EXPECT_TRUE(Shown(Level::ins->goMenuUpgrade));
}
