#pragma once
// A rewarded video advertisement for one ad unit: load it, ask whether it is loaded, show it,
// and hear when the player earned the reward and when the video closed. The two events are
// raised on a thread of the video's own, never on the main thread: a listener hands them on
// (MainThreadDispatcher) and does nothing else there.
//
// Create() gives the platform's video; on the desktop it is a simulated advertisement
// (DesktopRewardedVideo). Destroying a video stops its thread; no event comes after that.

#include <functional>
#include <memory>
#include <string>

class RewardedVideo {
  public:
    // Raised on the video's thread. Set before LoadAd(); not changed afterwards.
    std::function<void()> onAdRewarded;  // the player watched to the end
    std::function<void()> onAdClosed;    // the video left the screen (after any reward)

    virtual ~RewardedVideo() = default;

    // Starts loading; IsLoaded() turns true when it is done.
    virtual void LoadAd() = 0;
    // Thread-safe.
    virtual bool IsLoaded() const = 0;
    // Main thread. Shows a loaded video; a video not loaded logs one line and shows nothing.
    virtual void Show() = 0;

    static std::unique_ptr<RewardedVideo> Create(const std::string& adUnitId);
};
