/*
 * Simulates a rewarded advertisement with one worker thread that sleeps on a condition variable
 * and reacts to flags in a shared State. LoadAd and Show set flags under the mutex and wake the
 * worker, which runs the load delay or the countdown and then raises the events on its own thread.
 * The State is held by shared_ptr and handed to the overlay as well.
 */
#include "platform/DesktopRewardedVideo.h"

#include <chrono>

#include "platform/Debug.h"
#include "platform/RewardedVideoOverlay.h"

std::unique_ptr<RewardedVideo> RewardedVideo::Create(const std::string& /*adUnitId*/) {
    // The simulated advertisement serves every ad unit alike.
    return std::make_unique<DesktopRewardedVideo>();
}

double DesktopRewardedVideo::SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

DesktopRewardedVideo::DesktopRewardedVideo() : state_(std::make_shared<State>()) {
    // Started in the body, when the flags and durations Run reads are already initialised.
    thread_ = std::thread([this] { Run(); });
}

DesktopRewardedVideo::~DesktopRewardedVideo() {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->bQuit = true;
    }
    state_->cv.notify_all();
    // The join waits for a listener that is still running on the worker, so the members Run uses
    // outlive it.
    if (thread_.joinable()) thread_.join();
}

void DesktopRewardedVideo::LoadAd() {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        if (state_->bShowing) return;
        // Loading again gives up a video that was ready: IsLoaded is false until the new delay has
        // passed.
        state_->bLoaded = false;
        state_->bLoadRequested = true;
    }
    state_->cv.notify_all();
}

bool DesktopRewardedVideo::IsLoaded() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->bLoaded && !state_->bShowing;
}

void DesktopRewardedVideo::Show() {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        if (!state_->bLoaded || state_->bShowing) {
            Debug::Log("RewardedVideo:Show : no video loaded");
            return;
        }
        state_->bShowing = true;
        state_->bCloseRequested = false;
        // Copied for this showing, so a later change of the member does not alter a running
        // countdown.
        state_->fVideoSeconds = fVideoSeconds;
        state_->fShowStartedAt = SteadySeconds();
    }
    state_->cv.notify_all();
    RewardedVideoOverlay::Open(state_);
}

void DesktopRewardedVideo::Run() {
    State& st = *state_;
    std::unique_lock<std::mutex> lock(st.mutex);
    auto quit = [&st] { return st.bQuit; };
    for (;;) {
        st.cv.wait(lock, [&st] { return st.bQuit || st.bLoadRequested || st.bShowing; });
        if (st.bQuit) return;
        if (st.bLoadRequested) {
            st.bLoadRequested = false;
            const auto loadTime = std::chrono::duration<float>(fLoadSeconds);
            // The predicate looks at bQuit alone, so another LoadAd does not cut the delay short.
            // With a delay of 1 s and a second call at 0.4 s, the video is ready at about 2 s.
            if (st.cv.wait_for(lock, loadTime, quit)) return;
            // A new load asked for meanwhile starts its own delay on the next turn.
            if (!st.bLoadRequested) st.bLoaded = true;
            continue;
        }
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<float>(st.fVideoSeconds));
        // True when quit or close ended the wait, false when the time ran out, which is what earns
        // the reward.
        const bool bClosedEarly =
            st.cv.wait_until(lock, end, [&st] { return st.bQuit || st.bCloseRequested; });
        if (st.bQuit) return;
        // Cleared before the events are raised, so a listener can call LoadAd without being turned
        // away by bShowing.
        st.bShowing = false;
        st.bLoaded = false;
        st.bCloseRequested = false;
        // Listeners post to the main thread, which may be waiting on this lock meanwhile.
        lock.unlock();
        if (!bClosedEarly && onAdRewarded) onAdRewarded();
        if (onAdClosed) onAdClosed();
        lock.lock();
    }
}
