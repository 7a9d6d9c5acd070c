#pragma once
// The desktop's rewarded video: a simulated advertisement. It "loads" after fLoadSeconds;
// Show() puts a full-screen overlay with a countdown of fVideoSeconds and a close button.
// Closed early, it raises only onAdClosed; watched to the end, onAdRewarded then onAdClosed.
// Timing runs on real time on the video's own thread, which raises both events.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/RewardedVideo.h"

class GameObject;

class DesktopRewardedVideo : public RewardedVideo {
  public:
    // Defaults for every video made from now on (tests shorten them).
    static inline float fDefaultLoadSeconds = 1.0f;
    static inline float fDefaultVideoSeconds = 5.0f;

    // What the overlay and the thread share; outlives whichever of them goes first.
    struct State {
        std::mutex mutex;
        std::condition_variable cv;
        bool bLoadRequested = false;
        bool bLoaded = false;
        bool bShowing = false;
        bool bCloseRequested = false;
        bool bQuit = false;
        float fVideoSeconds = 5.0f;
        double fShowStartedAt = 0.0;  // steady seconds
    };

    DesktopRewardedVideo();
    ~DesktopRewardedVideo() override;

    float fLoadSeconds = fDefaultLoadSeconds;
    float fVideoSeconds = fDefaultVideoSeconds;

    void LoadAd() override;
    bool IsLoaded() const override;
    void Show() override;

    static double SteadySeconds();

  private:
    void Run();

    std::shared_ptr<State> state_;
    std::thread thread_;
};
