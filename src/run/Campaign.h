#pragma once
// The campaign player: the reference player (Autoplay) plays levels in order on one stored
// profile, as someone working through the game would. A lost level is played again up to
// three more times; between levels the profile's experience buys permanent upgrades:
//
//   After a won level, while the experience above a reserve of 200 (the price of one bomb)
//   pays for it, buy the cheapest next turret upgrade (the lowest kind on a tie), the one the
//   upgrade screen offers first. Before a replay the reserve is spent too.
//
// Every level played prints the reference player's line with the campaign's fields:
//   {"level":7,...,"attempt":1,"exp":1325,"upgrades":[2,1,1,1,1,0,0]}
// where "attempt" counts from 1, "exp" is the profile's experience after the level and its
// purchases, and "upgrades" the permanent upgrade level of each turret kind.

#include <cstdint>
#include <iosfwd>

#include "run/HeadlessRun.h"

class TurUpgMngr;

struct CampaignOptions {
    int32_t from = 1;  // first level, one-based
    int32_t to = 100;  // last level
    // Difficulty, seed, data and save folders as for one level; `level` and `frames` unused.
    RunOptions run;
};

inline constexpr int32_t kCampaignReplays = 3;
inline constexpr int32_t kCampaignExpReserve = 200;

// Plays the campaign and writes one line per level played; a level lost on every attempt is
// left behind and the campaign goes on. Returns a RunStatus: kOk when every level ran (lost
// ones too), kBadFlags for levels out of range, else the status of the first level that
// could not be run or whose profile could not be saved (the campaign stops there).
int RunCampaign(const CampaignOptions& options, std::ostream& out);

// Spends the profile's experience by the policy above, keeping `reserve`, and saves it.
// Returns the purchases made.
int32_t BuyCampaignUpgrades(US& us, TurUpgMngr& prices, int32_t reserve);
