/*
 * Hands the engine one recorded frame at a time. FrameTime peeks at the next frame and InputPolled
 * takes it, so the time must be asked for before the poll; once the tape is out, both leave the
 * machine's own values alone.
 */
#include "run/ReplayPlayer.h"

#include "platform/Screen.h"
#include "run/StateHash.h"

float ReplayPlayer::FrameTime(float measured) {
    return next_ < replay_.frames.size() ? replay_.frames[next_].frameTime : measured;
}

void ReplayPlayer::InputPolled() {
    if (next_ >= replay_.frames.size()) return;
    const ReplayFrame& f = replay_.frames[next_++];
    if (f.width != Screen::width || f.height != Screen::height) Screen::Set(f.width, f.height);
    if (f.life != ReplayFrame::kNone) {
        // Raised around this call alone, so ApplicationPause lets the tape's pause through and
        // refuses the window's.
        giving_ = true;
        Engine::ApplicationPause(f.life == ReplayFrame::kPaused);
        giving_ = false;
    }
    Input::Restore(f.input);
}

bool ReplayPlayer::ApplicationPause(bool /*paused*/) {
    return giving_;
}

bool ReplayPlayer::FrameDone(int64_t framesRun) {
    if (divergedAt_ >= 0) return false;
    if (framesRun % Replay::kHashEvery != 0) return true;
    // After frame 120 this is 120 / 60 - 1 = 1, the second hash.
    const size_t i = static_cast<size_t>(framesRun / Replay::kHashEvery) - 1;
    if (i < replay_.hashes.size() && replay_.hashes[i] == LevelStateHash()) return true;
    divergedAt_ = framesRun;
    return false;
}

bool ReplayPlayer::Finish(int64_t framesRun) {
    if (divergedAt_ >= 0) return false;
    if (framesRun != static_cast<int64_t>(replay_.frames.size()) ||
        LevelStateHash() != replay_.finalHash) {
        divergedAt_ = framesRun;
        return false;
    }
    return true;
}
