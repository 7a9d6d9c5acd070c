#include "run/ReplayRecorder.h"

#include <algorithm>

#include "platform/Screen.h"
#include "platform/Time.h"
#include "run/StateHash.h"

ReplayRecorder::ReplayRecorder(Replay& replay) : replay_(replay) {
    // Ten minutes of play before the tape first grows.
    replay_.frames.reserve(60 * 60 * 10);
    replay_.hashes.reserve(60 * 10);
}

float ReplayRecorder::FrameTime(float measured) {
    // As the engine will cap it: a window held still for seconds records one capped frame.
    frameTime_ = std::clamp(measured, 0.0f, Time::maximumDeltaTime);
    return measured;
}

void ReplayRecorder::InputPolled() {
    replay_.frames.push_back({frameTime_, Screen::width, Screen::height, Input::Capture(), life_});
    life_ = ReplayFrame::kNone;
}

bool ReplayRecorder::ApplicationPause(bool paused) {
    life_ = paused ? ReplayFrame::kPaused : ReplayFrame::kResumed;
    return true;
}

void ReplayRecorder::FrameDone(int64_t framesRun) {
    if (framesRun % Replay::kHashEvery == 0) replay_.hashes.push_back(LevelStateHash());
}

void ReplayRecorder::Finish() {
    replay_.finalHash = LevelStateHash();
}
