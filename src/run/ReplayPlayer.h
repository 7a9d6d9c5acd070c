#pragma once
// Plays a Replay's tape back: each frame gets the recorded frame time, screen size, pointer and
// keys in place of the machine's own; after each frame the state hash is checked against the
// recorded one.

#include <cstdint>

#include "platform/Engine.h"
#include "run/Replay.h"

class ReplayPlayer : public FrameTap {
  public:
    explicit ReplayPlayer(const Replay& replay) : replay_(replay) {}
    float FrameTime(float measured) override;
    void InputPolled() override;
    // The window's own changes never reach the game; the tape's are given in InputPolled.
    bool ApplicationPause(bool paused) override;
    // Frames of the tape not yet played.
    size_t FramesLeft() const { return replay_.frames.size() - next_; }
    // After each frame; false once the game has left the recorded one (divergedAt says where).
    bool FrameDone(int64_t framesRun);
    // After the last frame, with whether the level is over: false when the game ended at
    // another frame or in another state than the recorded one.
    bool Finish(int64_t framesRun);
    int64_t divergedAt() const { return divergedAt_; }

  private:
    const Replay& replay_;
    size_t next_ = 0;
    bool giving_ = false;  // passing the tape's own pause or resume to the engine
    int64_t divergedAt_ = -1;
};
