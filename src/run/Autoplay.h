#pragma once
// The reference player for balance and soak runs. It plays a level only through the pointer,
// as a person would: it closes the help, buys turrets from the build menu or drags them from
// the bottom bar onto parcels next to the ways, upgrades them, sets their shooting priority,
// marks a main target and uses the bomb and the gases when an enemy is about to get through.
// It reads the screen (coins, lives, enemies, turrets, buttons) to decide, and never calls
// into the game's objects to act. The same seed gives the same game.
//
// How it chooses: every way gets a measure of the damage the turrets standing beside it can
// deal to an enemy walking it (damage per second times the stretch of way in range). Each
// possible purchase or upgrade is worth what it adds to the weakest ways (the sum of the
// logarithms of the ways' measures, so a way with little cover gains most), divided by its
// price. The player takes the best one it can pay now; it saves for a better one only while
// nothing on the field comes close to the end of a way. Once the good parcels grow scarce a
// parcel itself costs something, so the last ones go to the heavier kinds.
//
// Index of this file:
//   [SECTION] What the runner calls
//   [SECTION] Its records: pointer events, ways, actions
//   [SECTION] Planning
//   [SECTION] Measuring the field
//   [SECTION] Pointer actions
//   [SECTION] State
//   [SECTION] Running a level with it

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "run/HeadlessRun.h"
#include "turrets/Turret.h"

class Way;

class Autoplay {
  public:
    // ---- [SECTION] What the runner calls --------------------------------------------------------
    Autoplay();
    // Decides and feeds the pointer for the frame about to run.
    void BeforeFrame(int64_t frame);
    // The player's fields of the result line: stars, score, experience, coins, turrets,
    // powers used.
    void WriteFields(std::ostream& out) const;

    // Candidate parcels for turrets, best first (column, row); made on the first frame.
    const std::vector<std::array<int32_t, 2>>& Candidates() const { return candidates_; }

  private:
    // ---- [SECTION] Its records: pointer events, ways, actions
    // --------------------------------------------------------
    struct PointerEvent {
        Vector2 screen;
        bool held = false;
        bool idle = false;  // no injection this frame
    };
    enum class Pending { None, Buy, Upgrade, Priority, Other };

    // One way as the player sees it: its type and points along it a quarter unit apart.
    struct WayView {
        const Way* way = nullptr;
        bool air = false;
        std::vector<Vector2> samples;
        std::vector<float> along;  // distance from the start of each sample
        float length = 0.0f;
    };
    struct Action {
        bool upgrade = false;
        int32_t cell = -1;
        Turret::TurretTypes kind = Turret::TurretTypes::None;
        const Turret* turret = nullptr;
        int32_t price = 0;
        float ratio = 0.0f;
    };

    // ---- [SECTION] Planning ---------------------------------------------------------------------
    void Plan();
    void ReadField();
    bool PlanHelpAndPause();
    bool PlanPowers();
    bool PlanMainTarget();
    bool PlanPriority();
    bool PlanBuild();
    void CheckLastAction();

    // ---- [SECTION] Measuring the field ----------------------------------------------------------
    // Stretch of way `w` (units) within `radius` of parcel `cell`.
    float Cover(int32_t cell, size_t w, float radius) const;
    // What a turret of `kind` at `level` on `cell` adds to each way's measure.
    void Contribution(Turret::TurretTypes kind, int32_t level, int32_t cell,
                      std::vector<float>& out) const;
    float Gain(const std::vector<float>& add) const;
    float EnemyProgress(const class Enemy* e) const;
    int32_t CellOf(const Turret* t) const;

    // ---- [SECTION] Pointer actions --------------------------------------------------------------
    void Tap(Vector2 screen, int waitAfter = 2);
    bool TapButton(const char* name, int waitAfter = 2);
    void TapWorld(Vector2 world, int waitAfter = 2);
    void Drag(Vector2 fromScreen, Vector2 toScreen);
    void Wait(int frames);
    static Vector2 ToScreen(Vector2 world);

    // ---- [SECTION] State ------------------------------------------------------------------------
    std::vector<PointerEvent> script_;  // played front to back
    size_t next_ = 0;

    bool fieldRead_ = false;
    std::vector<WayView> ways_;
    // Per parcel (row * 16 + column) and way: the distances of that way's samples, sorted.
    std::vector<std::vector<std::vector<float>>> distances_;
    std::vector<bool> cellBad_;
    std::vector<std::array<int32_t, 2>> candidates_;
    std::vector<float> measure_;  // per way, refreshed every plan

    int32_t purchases_ = 0;
    int32_t spent_ = 0;
    int32_t powersUsed_ = 0;
    int32_t lastLife_ = -1;
    int64_t lastLifeLostFrame_ = -100000;

    Pending pending_ = Pending::None;
    Action action_;
    size_t turretsBefore_ = 0;
    int32_t upgradeLevelBefore_ = 0;
    const Turret* priorityTurret_ = nullptr;
    Turret::ShootPriority priorityWanted_ = Turret::ShootPriority::FirstContact;
    int32_t priorityStep_ = 0;
    std::vector<std::pair<const Turret*, int32_t>> prioritySet_;  // tried at that level
    std::vector<const Turret*> untouchable_;
    int64_t frame_ = 0;
    int64_t nextTargetFrame_ = 0;
    int32_t failures_ = 0;

    // Kept from plan to plan, so a steady frame of play allocates nothing.
    std::vector<float> add_, now_, health_;
    std::string buttonName_;
};

// ---- [SECTION] Running a level with it ----------------------------------------------------------
// Runs `options.level` with the reference player and prints the headless runner's line with
// the player's fields. Returns RunStatus::kOk whatever the outcome of the level, and the
// headless runner's other statuses when it cannot be run or its profile cannot be saved.
int RunAutoplay(RunOptions options, std::ostream& out);
int RunAutoplay(RunOptions options);
