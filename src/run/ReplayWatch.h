#pragma once
// A replay watched in the window: played at 1x, 2x or as fast as it goes, paused and stepped
// frame by frame, with one line on screen saying how ("Replay 2x", "Paused") and, at its end,
// how it went ("Replay ok", or "Replay diverged at frame N" where the state hash first
// differed). The window's own keys drive the playback and never reach the game:
//   Space   pause / go on            Right or .   one frame on, while paused
//   1 2 3   1x, 2x, as fast as it goes            Escape       leave
// The game hears only the tape: the recorded frame times, pointer, keys, the application's
// pauses and the recorded screen size, whatever the window's own size is (the renderer scales
// the picture to the window and fills the rest with bars). Once the tape is over the level
// goes on at 1x with the pointer at rest, so its result screen or failure panel comes in.
//
//   ReplayWatch watch;
//   if (watch.Begin(replay, "r.cvr", dataDir, error)) while (watch.Tick()) {}
//   watch.End();

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "run/Replay.h"
#include "run/ReplayPlayer.h"

class Text;

class ReplayWatch : public FrameTap {
  public:
    enum class Speed { Normal, Double, Fast };

    ReplayWatch() = default;
    ReplayWatch(const ReplayWatch&) = delete;
    ReplayWatch& operator=(const ReplayWatch&) = delete;
    ~ReplayWatch() override;

    // Starts the engine afresh in the open window (Engine::Restart) on the replay's level,
    // difficulty, game type, seed, touch mode and profile values, in a profile held in memory:
    // nothing the player owns is read or written. False, with `error` set to one line naming
    // `name`, when the replay does not fit this game (then the engine is left as it was).
    bool Begin(const Replay& replay, const std::string& name, const std::string& dataDir,
               std::string& error);
    // One turn: reads the window's keys, then runs the next frame (waiting for its time at
    // 1x and 2x), or draws the last one again while paused. False once the watcher left
    // (Escape, or the window was closed).
    bool Tick();
    // Takes the tap off the engine; the game it showed stays loaded until the caller moves on.
    void End();

    const std::string& Line() const { return line_; }
    bool Paused() const { return paused_; }
    Speed speed() const { return speed_; }
    int64_t FramesRun() const { return framesRun_; }
    // The tape is over, or the game left it.
    bool Over() const { return over_; }
    // -1 while the game follows the tape.
    int64_t DivergedAt() const { return player_ ? player_->divergedAt() : -1; }
    // `,"replay":"ok"` or `,"replay":"diverged","frame":N`, once Over.
    std::string CheckFields() const;

    float FrameTime(float measured) override;
    void InputPolled() override;
    bool ApplicationPause(bool paused) override;

  private:
    void ReadKeys(const Input::Frame& own);
    void RunFrame();
    void ShowLine();

    Replay replay_;
    std::unique_ptr<ReplayPlayer> player_;
    Input::Frame rest_;  // the pointer at rest where the tape left it
    Speed speed_ = Speed::Normal;
    bool paused_ = false;
    bool stepOne_ = false;
    bool leave_ = false;
    bool over_ = false;
    bool ok_ = false;
    bool watching_ = false;
    int64_t framesRun_ = 0;
    uint32_t ownHeld_ = 0;  // the window's keys held at the last poll
    double due_ = 0.0;      // when the next frame is due, on the backend's clock
    double drawnAt_ = -1.0;
    Text* text_ = nullptr;
    std::string line_;
};
