/*
 * Compares the prices, refunds, damage, intervals, radii and effect times returned by TurUpgMngr
 * with fixed expected numbers. A loaded test scene supplies the manager and the US object that
 * holds the permanent upgrade levels. Each table row carries a deferred call, and the loop writes
 * that row's levels into US just before running it. The manager therefore has to answer from the
 * levels set at that moment, not from those present when the scene was loaded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CoreTestEngine.h"
#include "core/US.h"
#include "platform/GameObject.h"
#include "turrets/TurUpgMngr.h"

TEST(TurUpgMngr, TablesMatchWorkedValues) {
    using TT = Turret::TurretTypes;
    CoreTestEngine eng;
    // Both singletons have to exist before the first row runs: the loop writes levels into one and
    // the row calls go to the other.
    CoreTestEngine::Load("Level", [] {
        GameObject::Create("US")->AddComponent<US>();
        GameObject::Create("TurUpgMngr")->AddComponent<TurUpgMngr>();
    });
    // ASSERT rather than EXPECT, because a null pointer has to end the test here; both are
    // dereferenced further down.
    ASSERT_NE(TurUpgMngr::ins, nullptr);
    ASSERT_NE(US::ins, nullptr);
    TurUpgMngr& m = *TurUpgMngr::ins;

    struct Row {
        std::string what;
        int32_t u;   // permanent upgrade level of every turret kind
        int32_t gu;  // permanent upgrade level of both gas kinds
        // Kept as a function so that building the table calls nothing yet; at that time the row's
        // levels are not in US.
        std::function<double()> value;
        double expected;
    };
    // Growth can be checked by hand from the rows: acid gas at gu 2 gives 20 * 1.05 * 1.05 =
    // 22.05, and the Gun radius at u 10 gives 1.5 * 1.01^10 = 1.6569. The shot rows multiply
    // interval by damage per second, as in 1.05 * 37 = 38.85 for Slow at level 1. The lambdas hold
    // m by reference, so the table must not outlive this test body.
    const std::vector<Row> rows = {
        // experience prices of permanent upgrades grow linearly
        {"Gun first upgrade", 0, 0, [&] { return m.GetUpgradeExp(TT::Gun, 0); }, 150},
        {"Gun fourth upgrade", 0, 0, [&] { return m.GetUpgradeExp(TT::Gun, 3); }, 600},
        {"Tesla second upgrade (int)", 0, 0, [&] { return m.GetUpgradeExp(6, 1); }, 600},
        {"acid gas first upgrade", 0, 0, [&] { return m.GetGasUpgradeExp(1, 0); }, 200},
        {"slow gas third upgrade", 0, 0, [&] { return m.GetGasUpgradeExp(0, 2); }, 450},
        // coin prices do not follow upgrades
        {"Gun buy", 5, 0, [&] { return m.GetBuyPrice(TT::Gun, 0); }, 10},
        {"Rocket to level 1", 0, 0, [&] { return m.GetBuyPrice(TT::Rocket, 1); }, 180},
        {"Tesla to level 2 (int)", 0, 0, [&] { return m.GetBuyPrice(6, 2); }, 250},
        // refunds: half of everything paid, rounded up
        {"sell Gun L1", 0, 0, [&] { return m.GetDestroyPrice(TT::Gun, 1); }, 10},
        {"sell Gun L2", 0, 0, [&] { return m.GetDestroyPrice(TT::Gun, 2); }, 14},
        {"sell Slow L0", 0, 0, [&] { return m.GetDestroyPrice(TT::Slow, 0); }, 13},
        {"sell Tesla L2 (int)", 0, 0, [&] { return m.GetDestroyPrice(6, 2); }, 450},
        {"sell below level 0", 0, 0, [&] { return m.GetDestroyPrice(TT::Acid, -1); }, 0},
        // damage per second, u = 0
        {"Gun dps L1", 0, 0, [&] { return m.GetBaseValuePerSec(TT::Gun, 1); }, 37},
        {"Gun dps L2", 0, 0, [&] { return m.GetBaseValuePerSec(TT::Gun, 2); }, 58},
        {"Acid dps L1", 0, 0, [&] { return m.GetBaseValuePerSec(TT::Acid, 1); }, 120.25},
        {"Rocket dps L1", 0, 0, [&] { return m.GetBaseValuePerSec(TT::Rocket, 1); }, 185},
        {"Rocket dps L2 halved", 0, 0, [&] { return m.GetBaseValuePerSec(TT::Rocket, 2); }, 145},
        {"Tesla dps L2", 0, 0, [&] { return m.GetBaseValuePerSec(TT::Tesla, 2); }, 435},
        // shot intervals, u = 0, and damage of one shot
        {"Slow interval L1", 0, 0, [&] { return m.GetBaseTime(TT::Slow, 1); }, 1.05},
        {"Plasma interval L2", 0, 0, [&] { return m.GetBaseTime(TT::Plasma, 2); }, 1.7},
        {"Rocket interval L1", 0, 0, [&] { return m.GetBaseTime(TT::Rocket, 1); }, 2.5},
        {"Rocket interval L2", 0, 0, [&] { return m.GetBaseTime(TT::Rocket, 2); }, 1.0},
        {"Acid interval", 0, 0, [&] { return m.GetBaseTime(TT::Acid, 2); }, 0.15},
        {"Slow shot L1", 0, 0,
         [&] { return m.GetBaseTime(TT::Slow, 1) * m.GetBaseValuePerSec(TT::Slow, 1); }, 38.85},
        {"Plasma shot L1", 0, 0,
         [&] { return m.GetBaseTime(TT::Plasma, 1) * m.GetBaseValuePerSec(TT::Plasma, 1); },
         171.125},
        {"Rocket shot L0", 0, 0,
         [&] { return m.GetBaseTime(TT::Rocket, 0) * m.GetBaseValuePerSec(TT::Rocket, 0); }, 300},
        // one permanent upgrade doubles the interval; later ones bring it back
        {"Gun interval u1", 1, 0, [&] { return m.GetBaseTime(TT::Gun, 0); }, 0.4},
        {"Gun dps u1", 1, 0, [&] { return m.GetBaseValuePerSec(TT::Gun, 0); }, 21},
        {"Gun dps u10", 10, 0, [&] { return m.GetBaseValuePerSec(TT::Gun, 0); }, 32.578},
        {"Gun interval u10", 10, 0, [&] { return m.GetBaseTime(TT::Gun, 0); }, 0.3827},
        {"Gun radius u10", 10, 0, [&] { return m.GetRadius(TT::Gun, 0); }, 1.6569},
        // effect times
        {"Slow effect L2", 0, 0, [&] { return m.GetEffectTime(TT::Slow, 2); }, 3.5},
        {"Acid effect L1", 0, 0, [&] { return m.GetEffectTime(TT::Acid, 1); }, 3.5},
        {"Acid effect u10", 10, 0, [&] { return m.GetEffectTime(TT::Acid, 0); }, 3.0 * 1.104622},
        {"Gun has no effect", 0, 0, [&] { return m.GetEffectTime(TT::Gun, 2); }, 0},
        // radii
        {"Gun radius L2", 0, 0, [&] { return m.GetRadius(TT::Gun, 2); }, 2.5},
        {"Rocket radius L1", 0, 0, [&] { return m.GetRadius(TT::Rocket, 1); }, 4.5},
        {"Tesla radius L0", 0, 0, [&] { return m.GetRadius(TT::Tesla, 0); }, 2.0},
        {"Flame radius fixed", 10, 0, [&] { return m.GetRadius(TT::Flame, 2); }, 1.5},
        {"Acid radius fixed", 10, 0, [&] { return m.GetRadius(TT::Acid, 1); }, 1.5},
        // gas
        {"acid gas lasts 4 s", 0, 7, [&] { return m.GetGasEffectTime(1); }, 4},
        {"slow gas time gu3", 0, 3, [&] { return m.GetGasEffectTime(0); }, 5.3},
        {"slow gas no damage", 0, 9, [&] { return m.GetGasDamagePerSec(0); }, 0},
        {"acid gas dps gu0", 0, 0, [&] { return m.GetGasDamagePerSec(1); }, 20},
        {"acid gas dps gu2", 0, 2, [&] { return m.GetGasDamagePerSec(1); }, 22.05},
        // kinds, levels and gas numbers no caller should pass are priced at 0, not overrun
        {"kind out of range", 0, 0, [&] { return m.GetBuyPrice(7, 0); }, 0},
        {"level out of range", 0, 0, [&] { return m.GetRadius(TT::Gun, 3); }, 0},
        {"None kind", 0, 0, [&] { return m.GetBaseValuePerSec(TT::None, 0); }, 0},
        {"gas out of range", 0, 0, [&] { return m.GetGasEffectTime(2); }, 0},
    };
    // Both level lists are replaced on each pass, so no row inherits levels from the one before
    // and rows can be reordered.
    for (const Row& r : rows) {
        // Seven entries cover kinds 0 to 6, which makes the 7 in the out-of-range row the first
        // index past the end.
        US::ins->iTurretLevelUpg.assign(7, r.u);
        // Gas numbers 0 and 1 get an entry; the row asking for gas 2 is one past them.
        US::ins->iGasLevelUpg.assign(2, r.gu);
        // The margin is a fixed part plus a share of the expected value: 0.001 when 0 is expected,
        // about 0.0054 for 435. This leaves room for rounded figures such as 0.3827. A failing row
        // is reported by name and the rest still run.
        EXPECT_NEAR(r.value(), r.expected, 1e-3 + r.expected * 1e-5) << r.what;
    }
}
