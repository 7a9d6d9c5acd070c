/*
 * Runs the cycle of one rewarded video: load, show, report the close, load the next. ShowAd
 * remembers the callback and tag, the video's events are queued to the main thread, and Closed
 * delivers the result there and starts over.
 */
#include "services/RewardedAdMngr.h"

#include <chrono>

#include "core/US.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/Scene.h"
#include "services/RewardedAdMngrCallback.h"

void RewardedAdMngr::Awake() {
    if (ins && ins != this) {
        DestroyImmediate(gameObject);
        return;
    }
    ins = this;
    DontDestroyOnLoad(gameObject);
}

void RewardedAdMngr::Start() {
    // The dispatcher must exist before a video is created, because the video's events are queued
    // on it.
    MainThreadDispatcher::Ensure();
    iLastAdSec = -1;
    InitGoogleRewarded();
}

void RewardedAdMngr::OnDestroy() {
    if (ins != this) return;
    ins = nullptr;
    // Stops the video's thread before anything it could post about is gone.
    rewardBasedVideoAd.reset();
    rewardedAdMngrCallback = nullptr;
}

int64_t RewardedAdMngr::NowSec() const {
    if (hookNowSec) return hookNowSec();
    const auto now = std::chrono::time_point_cast<US::Ticks>(std::chrono::system_clock::now());
    if (US::ins) return US::ins->GetDateInSec(now);
    return std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
}

void RewardedAdMngr::InitGoogleRewarded() {
    // The old video (if any) stops its thread here; it has nothing more to say.
    rewardBasedVideoAd = RewardedVideo::Create(sAdUnitId);
    rewardBasedVideoAd->onAdClosed = [this] { onGoogleRewarededClosed(); };
    rewardBasedVideoAd->onAdRewarded = [this] { onGoogleRewarededRewarded(); };
    rewardBasedVideoAd->LoadAd();
}

bool RewardedAdMngr::IsAdReady() {
    // The comparison is strict: after a close at second 1000 with an interval of 30, the next
    // video counts as ready from 1031.
    return iLastAdSec < NowSec() - iAdInterval && rewardBasedVideoAd &&
           rewardBasedVideoAd->IsLoaded();
}

bool RewardedAdMngr::ShowAd(RewardedAdMngrCallback* callback, int32_t iTag_) {
    // Cleared before showing, so a reward from an earlier video cannot count for this one.
    bUserRewared = false;
    if (rewardBasedVideoAd && rewardBasedVideoAd->IsLoaded()) {
        rewardedAdMngrCallback = callback;
        iTag = iTag_;
        rewardBasedVideoAd->Show();
        return false;
    }
    InitGoogleRewarded();
    rewardedAdMngrCallback = nullptr;
    iTag = -1;
    return true;
}

void RewardedAdMngr::onGoogleRewarededClosed() {
    RewardedAdMngr* self = this;
    // Queued because Closed replaces the video, which stops the very thread this runs on. The
    // pointer is compared with ins before it is used, as the manager may be gone by then.
    MainThreadDispatcher::Enqueue([self] {
        if (ins == self) self->Closed();
    });
}

void RewardedAdMngr::onGoogleRewarededRewarded() {
    // Set at once as well as in the queued task, so a Closed that runs before that task still sees
    // the reward.
    bUserRewared = true;
    RewardedAdMngr* self = this;
    MainThreadDispatcher::Enqueue([self] {
        if (ins == self) self->bUserRewared = true;
    });
}

void RewardedAdMngr::Closed() {
    iLastAdSec = NowSec();
    // The callback needs the tag and reward flag, so it runs before the reset.
    if (rewardedAdMngrCallback) rewardedAdMngrCallback->GoogleRewardedClosed(iTag, bUserRewared);
    bUserRewared = false;
    rewardedAdMngrCallback = nullptr;
    InitGoogleRewarded();
}
