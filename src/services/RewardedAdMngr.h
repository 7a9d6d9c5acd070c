#pragma once
// Keeps one rewarded video loaded, says whether one is ready, shows it, and reports back on
// the main thread whether the player watched it to the end. The video raises its events on
// a thread of its own; they reach this manager through the main-thread dispatcher. The first
// manager survives scene loads; a later copy destroys itself at creation.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/RewardedVideo.h"

class RewardedAdMngrCallback;

class RewardedAdMngr : public Component {
  public:
    static inline RewardedAdMngr* ins = nullptr;
    // Seconds that must pass after a close before the next video counts as ready.
    static inline int64_t iAdInterval = 0;
    // The current Unix second; empty: the profile's clock. Tests fix it.
    static inline int64_t (*hookNowSec)() = nullptr;

    int64_t iLastAdSec = -1;
    std::unique_ptr<RewardedVideo> rewardBasedVideoAd;
    int32_t iTag = -1;
    // Written on the video's thread, read on the main thread.
    std::atomic<bool> bUserRewared{false};
    RewardedAdMngrCallback* rewardedAdMngrCallback = nullptr;
    std::string sAdUnitId;  // configuration (ServiceSettings)

    RewardedAdMngr() { receivesUpdate_ = false; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitGoogleRewarded();
    bool IsAdReady();
    // True when nothing is shown and the caller goes on by itself.
    bool ShowAd(RewardedAdMngrCallback* callback, int32_t iTag);

    // Video events, on the video's thread.
    void onGoogleRewarededClosed();
    void onGoogleRewarededRewarded();

    int64_t NowSec() const;

  private:
    void Closed();
};
