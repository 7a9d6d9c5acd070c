#pragma once
// The game in the window, turn by turn. Every level played is recorded, from the frame after
// its scene is built (Random starts afresh then, Scenes::SeedEachLevel) until it is won, lost
// or left, and kept in the save folder's replays/ (the last 20, named by date, level and
// result: won, failed, or left for a level quit before its end) and, given a record path, in
// that file too. "Watch replay" shows the game recorded last in the same window
// (ReplayWatch); at its end, on Escape, the game starts again at the main menu.
//
//   WindowGame game(setup);
//   while (game.Tick()) {}
//   game.Close();

#include <cstdint>
#include <memory>
#include <string>

#include "run/Replay.h"
#include "run/ReplayRecorder.h"
#include "run/ReplayWatch.h"

class WindowGame {
  public:
    struct Setup {
        std::string dataDir;
        std::string record;     // empty: only the save folder keeps the games
        bool designer = false;  // level scenes carry the level designer
        uint32_t seed = 0;      // each level's Random seed; 0: a new one from the clock
    };

    // Over a running engine with the game's scenes registered (Scenes::RegisterAll).
    explicit WindowGame(Setup setup);
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // One frame of the game (or of the replay being watched). False once the window closes.
    bool Tick();
    // The window closes: a game still being recorded is kept as it stands.
    void Close();

    // The game recorded last; nullptr before the first one ended.
    const Replay* LastGame() const { return last_ ? last_.get() : nullptr; }
    // The replay being watched; nullptr while the game is played.
    const ReplayWatch* Watch() const { return watch_.get(); }

  private:
    void StartRecording();
    void StopRecording(const char* result, bool dropLastFrame);
    void StartWatching();
    void BackToMenu();

    Setup setup_;
    EngineConfig config_;  // the game's, to start again with after watching
    std::unique_ptr<Replay> current_;
    std::unique_ptr<ReplayRecorder> recorder_;
    std::unique_ptr<Replay> last_;
    std::unique_ptr<ReplayWatch> watch_;
    int64_t builds_ = 0;  // level scenes built when the game recorded now started
    int64_t frames_ = 0;
    uint64_t hashNow_ = 0;  // the state hash after the last frame counted
};
