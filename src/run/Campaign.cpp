#include "run/Campaign.h"

#include <iostream>
#include <string>

#include "core/Level.h"
#include "core/US.h"
#include "platform/Debug.h"
#include "run/Autoplay.h"
#include "run/RunStatus.h"
#include "turrets/TurUpgMngr.h"

namespace {

void WriteProfileFields(std::ostream& out) {
    const US* us = US::ins;
    out << ",\"exp\":" << (us ? us->iExp : 0) << ",\"upgrades\":[";
    if (us)
        for (size_t t = 0; t < us->iTurretLevelUpg.size(); ++t)
            out << (t ? "," : "") << us->iTurretLevelUpg[t];
    out << "]";
}

}  // namespace

int32_t BuyCampaignUpgrades(US& us, TurUpgMngr& prices, int32_t reserve) {
    int32_t bought = 0;
    for (;;) {
        int32_t best = -1, bestPrice = 0;
        for (int32_t t = 0; t < static_cast<int32_t>(us.iTurretLevelUpg.size()); ++t) {
            const int32_t p = prices.GetUpgradeExp(t, us.iTurretLevelUpg[static_cast<size_t>(t)]);
            if (best < 0 || p < bestPrice) {
                best = t;
                bestPrice = p;
            }
        }
        // A table of free upgrades would never end the loop.
        if (best < 0 || bestPrice <= 0 || us.iExp - bestPrice < reserve) break;
        us.iExp -= bestPrice;
        ++us.iTurretLevelUpg[static_cast<size_t>(best)];
        us.SaveSettings();
        ++bought;
    }
    return bought;
}

int RunCampaign(const CampaignOptions& options, std::ostream& out) {
    if (options.from < 1 || options.to > US::iLevelCount || options.from > options.to) {
        Debug::Log("campaign: --from and --to must satisfy 1 <= from <= to <= " +
                   std::to_string(US::iLevelCount));
        return RunStatus::kBadFlags;
    }
    for (int32_t level = options.from; level <= options.to; ++level) {
        bool won = false;
        for (int32_t attempt = 1; attempt <= 1 + kCampaignReplays && !won; ++attempt) {
            RunOptions run = options.run;
            run.level = level;
            run.frames = 0;
            // A replay is a new game: another seed, as a person never plays one twice alike.
            run.seed = options.run.seed + static_cast<uint32_t>(attempt - 1);
            Autoplay player;
            run.player = [&player](int64_t frame) { player.BeforeFrame(frame); };
            // The purchases are made on the level's own profile before the engine stops and
            // the store is written; a replay passes through the upgrade screen, so before one
            // the reserve goes too.
            run.extraFields = [&player, &won, attempt](std::ostream& o) {
                player.WriteFields(o);
                won = Level::ins && Level::ins->levelState == Level::LevelStates::GameEnd;
                o << ",\"attempt\":" << attempt;
                if (US::ins && TurUpgMngr::ins)
                    BuyCampaignUpgrades(*US::ins, *TurUpgMngr::ins, won ? kCampaignExpReserve : 0);
                WriteProfileFields(o);
            };
            const int status = RunHeadlessLevel(run, out);
            if (status != RunStatus::kOk) return status;
        }
    }
    return RunStatus::kOk;
}
