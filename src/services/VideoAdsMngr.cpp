/*
 * Runs the rewarded-video offer from the upgrade screen to the reward. The upgrade menu reaches it
 * through two hooks; ShowAds starts a ready video, and GoogleRewardedClosed later either credits
 * the profile or shows the failure screen. Both outcomes slide the upgrade page away, and closing
 * the result screen brings it back. Separately, a coroutine keeps refreshing a percentage from a
 * configured host.
 */
#include "services/VideoAdsMngr.h"

#include <charconv>
#include <memory>

#include "core/Level.h"
#include "core/US.h"
#include "menus/MainMenuController.h"
#include "menus/MenuUpgMngr.h"
#include "platform/Canvas.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "presentation/MenuAnim.h"
#include "services/AnalyticsMngr.h"
#include "services/RewardedAdMngr.h"

namespace {
void SetShown(MenuAnim* anim, bool shown) {
    if (anim) anim->gameObject->SetActive(shown);
}
void SetShown(GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
// The hooks are plain functions that look up ins on every call, so they do nothing harmful when no
// manager exists. Being named, they can also be recognised by address in OnDestroy.
bool VideoReadyHook() {
    return VideoAdsMngr::ins && VideoAdsMngr::ins->fTimeToNextAds <= 0.0f &&
           VideoAdsMngr::ins->isAdReady();
}
void ShowAdsHook() {
    if (VideoAdsMngr::ins) VideoAdsMngr::ins->ShowAds();
}
}  // namespace

void VideoAdsMngr::Awake() {
    // A later copy leaves before it touches the hooks or the result screens.
    if (ins && ins != this) {
        DestroyImmediate(gameObject);
        return;
    }
    ins = this;
    DontDestroyOnLoad(gameObject);
    SetShown(menuAnimFailed, false);
    SetShown(menuAnimFinished, false);
    // Hooks someone else has set (a test's stand-ins) are left alone.
    if (!MenuUpgMngr::hookVideoReady) MenuUpgMngr::hookVideoReady = VideoReadyHook;
    if (!MenuUpgMngr::hookShowAds) MenuUpgMngr::hookShowAds = ShowAdsHook;
}

void VideoAdsMngr::OnDestroy() {
    if (ins != this) return;
    ins = nullptr;
    // Only this class's own functions are removed; a hook set by someone else stays in place.
    if (MenuUpgMngr::hookVideoReady == VideoReadyHook) MenuUpgMngr::hookVideoReady = nullptr;
    if (MenuUpgMngr::hookShowAds == ShowAdsHook) MenuUpgMngr::hookShowAds = nullptr;
}

void VideoAdsMngr::Start() {
    fTimeToNextAds = 0.0f;
    StartCoroutine(PercentageRoutine());
}

void VideoAdsMngr::Update() {
    // Readiness changes on its own (a video finishes loading, the second after a close runs
    // out); the offer must follow at once, not wait for the next redraw of the screen.
    if (MenuUpgMngr::ins) MenuUpgMngr::ins->UpdateVideoOffer();
    if (fTimeToNextAds <= 0.0f) return;
    fTimeToNextAds -= Time::deltaTime;
    // Redraws once, in the frame where the countdown crosses zero: 0.01 s left minus a 0.016 s
    // frame gives -0.006. Later frames return at the check above.
    if (fTimeToNextAds <= 0.0f && MenuUpgMngr::ins) MenuUpgMngr::ins->UpdateScr(false);
}

bool VideoAdsMngr::isAdReady() {
    return RewardedAdMngr::ins && RewardedAdMngr::ins->IsAdReady();
}

void VideoAdsMngr::ShowAds() {
    if (RewardedAdMngr::ins && RewardedAdMngr::ins->IsAdReady()) {
        // The manager passes itself as the callback, so the outcome arrives in
        // GoogleRewardedClosed, which ignores the -1 tag.
        RewardedAdMngr::ins->ShowAd(this, -1);
        return;
    }
    // The failure event belongs to this path alone; a video closed early shows the failure screen
    // without sending it.
    if (AnalyticsMngr::Ins) AnalyticsMngr::Ins->SendVideoRewardFailed();
    ShowFailedScr(true);
}

void VideoAdsMngr::GoogleRewardedClosed(int32_t /*iTag*/, bool bRewardUser) {
    if (bRewardUser)
        RewardUser();
    else
        ShowFailedScr(false);
}

void VideoAdsMngr::RewardUser() {
    // The profile is credited and saved before any screen is refreshed, so the refreshed texts can
    // read the new total. With 500 experience and a reward of 200, iExp becomes 700.
    if (US::ins) {
        US::ins->iExp += US::ins->iExpAdReward;
        US::ins->iVideoWatchCount += 1;
        US::ins->SaveSettings();
    } else {
        Debug::Log("VideoAdsMngr:RewardUser : no profile");
    }
    fTimeToNextAds = 0.0f;
    if (MenuUpgMngr::ins) MenuUpgMngr::ins->UserRewarded();
    if (Level::ins) Level::ins->UpdateExpText();
    ShowFinishedScr();
}

void VideoAdsMngr::ShowFinishedScr() {
    if (Level::ins) SetShown(Level::ins->goMenuLoading, false);
    HideUpgradeScr();
    if (!menuAnimFinished) return;
    // Awake switched this screen off, so it has to be switched on before its animation starts.
    menuAnimFinished->gameObject->SetActive(true);
    if (txReward) txReward->text = std::to_string(US::ins ? US::ins->iExpAdReward : 0);
    menuAnimFinished->StartAnim(MenuAnim::MenuAnimTypes::BottomToCenter, nullptr, 0.4f);
}

void VideoAdsMngr::ShowFailedScr(bool bFailedToLoad) {
    if (Level::ins) SetShown(Level::ins->goMenuLoading, false);
    HideUpgradeScr();
    if (!menuAnimFailed) return;
    menuAnimFailed->gameObject->SetActive(true);
    if (txFailedHeader)
        txFailedHeader->text = bFailedToLoad ? "Failed To Load Video" : "Video Reward";
    if (txFailedInfo)
        txFailedInfo->text = bFailedToLoad
                                 ? "Please check your internet connection or try again later."
                                 : "To get your reward please finish video";
    menuAnimFailed->StartAnim(MenuAnim::MenuAnimTypes::BottomToCenter, nullptr, 0.4f);
}

// The upgrade page exists both in the main menu and in levels, so each owner is tried
// independently and a missing one is skipped.
void VideoAdsMngr::HideUpgradeScr() {
    if (MainMenuController::Ins && MainMenuController::Ins->menuAnimGameUpgrade)
        MainMenuController::Ins->menuAnimGameUpgrade->StartAnim(
            MenuAnim::MenuAnimTypes::CenterToTop, nullptr, 0.4f);
    if (Level::ins) {
        // Switched on even though the page is leaving: the slide-out has to play on an active
        // object, and the container must be on as well as the page inside it.
        SetShown(Level::ins->goMenuUpgrade, true);
        if (MenuAnim* anim = Level::ins->menuAnimUpgrage) {
            anim->gameObject->SetActive(true);
            anim->StartAnim(MenuAnim::MenuAnimTypes::CenterToTop, nullptr, 0.4f);
        }
    }
}

void VideoAdsMngr::ShowUpgradeScr() {
    if (MainMenuController::Ins && MainMenuController::Ins->menuAnimGameUpgrade)
        MainMenuController::Ins->menuAnimGameUpgrade->StartAnim(
            MenuAnim::MenuAnimTypes::BottomToCenter, nullptr, 0.4f);
    if (Level::ins) {
        SetShown(Level::ins->goMenuUpgrade, true);
        if (MenuAnim* anim = Level::ins->menuAnimUpgrage) {
            anim->gameObject->SetActive(true);
            anim->StartAnim(MenuAnim::MenuAnimTypes::BottomToCenter, nullptr, 0.4f);
        }
    }
}

void VideoAdsMngr::BtnFailedCloseClick() {
    // The upgrade page rises from the bottom while the result screen leaves at the top; both take
    // 0.4 s and so move as one.
    ShowUpgradeScr();
    if (menuAnimFailed)
        menuAnimFailed->StartAnim(MenuAnim::MenuAnimTypes::CenterToTop, nullptr, 0.4f);
}

void VideoAdsMngr::BtnFinishedCloseClick() {
    ShowUpgradeScr();
    if (menuAnimFinished)
        menuAnimFinished->StartAnim(MenuAnim::MenuAnimTypes::CenterToTop, nullptr, 0.4f);
}

// The flag alone decides: with false, nothing happens.
void VideoAdsMngr::CheckVideoAndLoadMainScreen(bool bLoadMainScrAfterAds) {
    if (bLoadMainScrAfterAds) LoadMainScr();
}

void VideoAdsMngr::LoadMainScr() {
    // The loading screen goes up before the scene change is requested, so that it covers the wait.
    if (Level::ins) SetShown(Level::ins->goMenuLoading, true);
    SceneManager::LoadScene("MainMenu");
}

void VideoAdsMngr::MenuAnimFinished() {}

// Accepts a whole number with blanks around it and limits it to 0..100: " 75\r\n" gives 75, "+150"
// gives 100 and "-5" gives 0. An empty text, "12.5" or "75%" returns false. out is written only on
// success.
bool VideoAdsMngr::ParsePercentage(const std::string& body, int32_t& out) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t b = 0, e = body.size();
    while (b < e && blank(body[b])) ++b;
    while (e > b && blank(body[e - 1])) --e;
    if (b == e) return false;
    const char* first = body.data() + b;
    const char* last = body.data() + e;
    // One optional sign, then digits only; from_chars takes '-' but not '+'.
    const char* digits = first;
    // A plus is skipped for both pointers, because from_chars would reject it; a minus is skipped
    // only for the digit check, so from_chars still sees it.
    if (*first == '+')
        digits = ++first;
    else if (*first == '-')
        ++digits;
    if (digits == last) return false;
    // Without this check "+-5" would pass, because the plus is already gone and from_chars accepts
    // the rest.
    for (const char* p = digits; p != last; ++p)
        if (*p < '0' || *p > '9') return false;
    int32_t v = 0;
    const auto [ptr, ec] = std::from_chars(first, last, v);
    // Digits alone can still be too large: 3000000000 does not fit in int32_t, so from_chars
    // reports an error and the text is refused rather than limited to 100.
    if (ec != std::errc() || ptr != last) return false;
    out = v < 0 ? 0 : (v > 100 ? 100 : v);
    return true;
}

// Loops without end, one pass per fPercentageInterval, and gives control back each frame while a
// request is pending, so the game never blocks on the network.
Routine VideoAdsMngr::PercentageRoutine() {
    // Without a configured host nothing is fetched and the percentage keeps its default; that
    // is a choice of the build, not a failure, so it is not logged.
    for (;;) {
        std::shared_ptr<HttpClient> req;
        if (!sPercentageHost.empty()) {
            req = HttpClient::Get(sPercentageHost + kPercentagePath);
            while (!req->isDone()) co_await WaitForNextFrame{};
        }
        // Every pass returns to 50 once its request is done, so a failed, empty or unreadable
        // answer replaces an earlier good value with the default. While the request is still
        // running, the previous value stays in use.
        iGoogleRewardedPercentage = 50;
        if (req) {
            const HttpClient::Response& res = req->response();
            if (res.bNetworkError || res.bHttpError) {
                Debug::Log("VideoAdsMngr : percentage request failed: " + res.sError);
            } else if (!res.sBody.empty()) {
                int32_t v = 0;
                if (ParsePercentage(res.sBody, v))
                    iGoogleRewardedPercentage = v;
                else
                    Debug::Log("VideoAdsMngr : percentage answer is not a number (" +
                               std::to_string(res.sBody.size()) + " bytes)");
            }
        }
        // Lets go of the finished request now; otherwise req would hold it through the whole wait
        // below.
        req.reset();
        co_await WaitForSeconds{fPercentageInterval};
    }
}
