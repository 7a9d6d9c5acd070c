#pragma once
// Records the outside world of every frame into a Replay, and the state hash every 60 frames.

#include <cstdint>

#include "platform/Engine.h"
#include "run/Replay.h"

class ReplayRecorder : public FrameTap {
  public:
    explicit ReplayRecorder(Replay& replay);
    float FrameTime(float measured) override;
    void InputPolled() override;
    bool ApplicationPause(bool paused) override;
    // After each frame; `framesRun` counts the frames run so far.
    void FrameDone(int64_t framesRun);
    // After the last frame.
    void Finish();

  private:
    Replay& replay_;
    float frameTime_ = 0.0f;
    ReplayFrame::Life life_ = ReplayFrame::kNone;
};
