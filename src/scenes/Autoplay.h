#pragma once
// A headless player for balance and soak runs. It plays a level only through the pointer, as
// a person would: it closes the help, buys turrets from the build menu or drags them from the
// bottom bar onto parcels next to the ways, upgrades them, marks a main target and uses the
// bomb and the gases when the field gets crowded or an enemy comes close to the end of its
// way. It reads the screen (coins, enemies, buttons) to decide, and never calls into the
// game's objects to act. The same seed gives the same game.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "platform/Math.h"
#include "scenes/HeadlessRun.h"

class Autoplay {
  public:
    // Decides and feeds the pointer for the frame about to run.
    void BeforeFrame(int64_t frame);
    // The player's fields of the result line: stars, score, experience, coins, turrets.
    void WriteFields(std::ostream& out) const;

    // Candidate parcels for turrets, best first (column, row); made on the first frame.
    const std::vector<std::array<int32_t, 2>>& Candidates() const { return candidates_; }

  private:
    struct PointerEvent {
        Vector2 screen;
        bool held = false;
        bool idle = false;  // no injection this frame
    };
    enum class Pending { None, Buy, Upgrade, Other };

    void Plan();
    void FindCandidates();
    bool PlanHelpAndPause();
    bool PlanPowers();
    bool PlanMainTarget();
    bool PlanBuild();
    void CheckLastAction();

    void Tap(Vector2 screen, int waitAfter = 2);
    bool TapButton(const char* name, int waitAfter = 2);
    void TapWorld(Vector2 world, int waitAfter = 2);
    void Drag(Vector2 fromScreen, Vector2 toScreen);
    void Wait(int frames);
    static Vector2 ToScreen(Vector2 world);

    std::vector<PointerEvent> script_;  // played front to back
    size_t next_ = 0;
    std::vector<std::array<int32_t, 2>> candidates_;
    std::vector<bool> candidateBad_;
    bool candidatesMade_ = false;
    size_t buildIndex_ = 0;
    int32_t purchases_ = 0;

    Pending pending_ = Pending::None;
    size_t pendingCandidate_ = 0;
    size_t turretsBefore_ = 0;
    const void* upgradeTurret_ = nullptr;
    int32_t upgradeLevelBefore_ = 0;
    int64_t frame_ = 0;
    int64_t nextTargetFrame_ = 0;
    int32_t failures_ = 0;
};

// Runs `options.level` with the autoplay player and prints the headless runner's line with
// the player's fields. Returns RunStatus::kOk whatever the outcome of the level, and the
// headless runner's other statuses when it cannot be run or its profile cannot be saved.
int RunAutoplay(RunOptions options, std::ostream& out);
int RunAutoplay(RunOptions options);
