/*
 * Checks how the player profile is loaded, repaired, reset and saved, along with the helpers that
 * hang on it: level records, dates, upgrade limits, sharing and links. Most tests start an engine,
 * optionally write raw values into PlayerPrefs, load a small scene that holds a profile, and then
 * compare the profile's fields with the stored keys. A load first depends on a check value over
 * the level and the first star total: a mismatch resets the profile, whereas a matching store has
 * only its bad values mended. Tests that plant values and expect the rest to survive must
 * therefore sign the store last, just before the load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/CoreTestEngine.h"
#include "core/US.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "turrets/TurUpgMngr.h"

namespace {
using LD = US::LevelDifficulties;

// Prefix of the profile's keys. The start counter iAppStartCount and the check value iUsCA are
// stored without it, so the tests name those two bare.
const std::string kP = "Slot_98_";

// Loads a scene holding a profile (and the turret tables) and returns the profile, loaded
// from whatever the store holds at that moment, as a scene start would.
US* LoadProfileScene(const std::string& name = "Menu") {
    CoreTestEngine::Load(name, [] {
        GameObject::Create("TurUpgMngr")->AddComponent<TurUpgMngr>();
        GameObject::Create("US")->AddComponent<US>();
    });
    // Belongs to the scene just loaded. After another load, use the pointer that call returns and
    // not an earlier one.
    return US::ins;
}

// Writes the check value that matches what the store holds, as an earlier save would have.
void SignStore() {
    // Call this after the last write to iLevel or iTotalStarCount_0, since the check is computed
    // from both as they stand, out of range or not. Without a matching value the load resets the
    // whole profile, and a test of single repairs would see defaults everywhere.
    PlayerPrefs::SetInt(
        "iUsCA", US::GetCheck(PlayerPrefs::GetInt(kP + "iLevel", 0),
                              PlayerPrefs::GetInt(kP + "iTotalStarCount_0", 0), US::iCheckConst));
}
}  // namespace

TEST(US, FreshStoreGivesNewPlayerAndWritesEveryKey) {
    CoreTestEngine eng;
    US* us = LoadProfileScene();
    ASSERT_NE(us, nullptr);
    EXPECT_EQ(us->iLevel, 0);
    EXPECT_EQ(us->iLevelUserMax, 0);
    EXPECT_EQ(us->iExp, 0);
    EXPECT_EQ(us->levelDifficulty, LD::Casual);
    EXPECT_EQ(us->gameType, US::GameTypes::Normal);
    EXPECT_TRUE(us->bMusic);
    EXPECT_TRUE(us->bSoundEffect);
    EXPECT_EQ(us->iExpAdReward, 200);
    EXPECT_EQ(us->iLastVideoFinishSec, -1);
    EXPECT_EQ(us->iTurretLevelUpg, std::vector<int32_t>(7, 0));
    EXPECT_EQ(us->iGasLevelUpg, std::vector<int32_t>(2, 0));
    EXPECT_EQ(us->iTotalStarCount, std::vector<int32_t>(3, 0));
    for (LD d : {LD::Casual, LD::Normal, LD::Veteran}) {
        EXPECT_FALSE(us->GetLevelSaveObj(0, d).bLocked);
        for (int32_t i : {1, 50, 99}) {
            LevelSaveObj lso = us->GetLevelSaveObj(i, d);
            EXPECT_TRUE(lso.bLocked) << i;
            EXPECT_EQ(lso.iStarCount, 0);
        }
    }
    // The first load of a new installation fails the check and writes the full profile.
    EXPECT_EQ(PlayerPrefs::GetInt(kP + "iExpAdReward", -9), 200);
    // The default of -9 is a value none of these keys should hold, so a key that was not written
    // fails the comparison.
    EXPECT_EQ(PlayerPrefs::GetInt(kP + "bMusic", -9), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(kP + "iTurretLevelUpg_6", -9), 0);
    // The time is stored as text. Values such as the 1700000000123 saved in the next test do not
    // fit a 32-bit integer.
    EXPECT_EQ(PlayerPrefs::GetString(kP + "iLastVideoFinishSec", "x"), "-1");
    EXPECT_EQ(PlayerPrefs::GetInt("iAppStartCount", -9), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("iUsCA", 0), US::GetCheck(0, 0, US::iCheckConst));
    // The line above reads a missing check as 0, so it proves that one was written only if the
    // expected value is not 0 itself.
    EXPECT_NE(US::GetCheck(0, 0, US::iCheckConst), 0);
}

TEST(US, ProfileInALaterSceneSeesWhatWasSaved) {
    CoreTestEngine eng;
    US* us = LoadProfileScene("A");
    us->iLevel = 12;
    us->iExp = 777;
    us->iTotalStarCount = {30, 20, 10};
    us->iTurretLevelUpg[3] = 4;
    us->iGasLevelUpg[1] = 2;
    us->levelDifficulty = LD::Veteran;
    us->gameType = US::GameTypes::Endless;
    us->bMusic = false;
    us->iLastVideoFinishSec = 1700000000123;
    us->iAppStartCount = 5;
    us->SaveSettings();

    US* again = LoadProfileScene("B");
    EXPECT_EQ(again->iLevel, 12);
    // The test did not set this field; saving raised it to iLevel.
    EXPECT_EQ(again->iLevelUserMax, 12);
    EXPECT_EQ(again->iExp, 777);
    EXPECT_EQ(again->iTotalStarCount, (std::vector<int32_t>{30, 20, 10}));
    EXPECT_EQ(again->iTurretLevelUpg[3], 4);
    EXPECT_EQ(again->iGasLevelUpg[1], 2);
    EXPECT_EQ(again->levelDifficulty, LD::Veteran);
    EXPECT_EQ(again->gameType, US::GameTypes::Endless);
    EXPECT_FALSE(again->bMusic);
    EXPECT_TRUE(again->bSoundEffect);
    EXPECT_EQ(again->iLastVideoFinishSec, 1700000000123);
    EXPECT_EQ(again->iAppStartCount, 5);
}

TEST(US, LevelRecordsLockRuleAndPerDifficultyStars) {
    CoreTestEngine eng;
    US* us = LoadProfileScene();

    // Level 0 is never locked, whatever the store says, and saving it writes unlocked.
    PlayerPrefs::SetInt(kP + "l_0_bLocked", 1);
    LevelSaveObj l0 = us->GetLevelSaveObj(0, LD::Normal);
    EXPECT_FALSE(l0.bLocked);
    l0.bLocked = true;
    us->SaveLevelSaveObj(&l0);
    EXPECT_EQ(PlayerPrefs::GetInt(kP + "l_0_bLocked", -9), 0);

    // Unlocking at one difficulty unlocks all three; stars stay per difficulty.
    LevelSaveObj l12 = us->GetLevelSaveObj(12, LD::Veteran);
    l12.bLocked = false;
    l12.iStarCount = 3;
    us->SaveLevelSaveObj(&l12);
    EXPECT_EQ(PlayerPrefs::GetInt(kP + "l_12_Veteran_iStarCount", -9), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(kP + "l_12_bLocked", -9), 0);
    // The lock key l_12_bLocked carries no difficulty, while the star key l_12_Veteran_iStarCount
    // does, so one write opens the level for all three.
    for (LD d : {LD::Casual, LD::Normal, LD::Veteran})
        EXPECT_FALSE(us->GetLevelSaveObj(12, d).bLocked);
    EXPECT_EQ(us->GetLevelSaveObj(12, LD::Casual).iStarCount, 0);
    EXPECT_EQ(us->GetLevelSaveObj(12, LD::Veteran).iStarCount, 3);

    us->iLevel = 12;
    us->levelDifficulty = LD::Veteran;
    // Picks the record by the profile's current iLevel and levelDifficulty, both set just above.
    EXPECT_EQ(us->GetLeveSaveObjCurrentLevel().iStarCount, 3);

    us->SaveLevelSaveObj(nullptr);  // ignored
    EXPECT_TRUE(us->GetLevelSaveObj(13, LD::Casual).bLocked);
}

TEST(US, SaveRaisesHighestLevelReachedNeverLowersIt) {
    struct Case {
        int32_t iLevel, iUserMax, expectLevel, expectMax;
    };
    // The highest level follows iLevel up, from 5 to 7, but a replay of level 3 leaves it at 7.
    // Index 100 is one past the last level, 99; it is what winning the last level stores, so it
    // must survive a save and a load.
    for (Case c : {Case{7, 5, 7, 7}, Case{3, 7, 3, 7}, Case{100, 99, 100, 100}}) {
        CoreTestEngine eng;
        US* us = LoadProfileScene();
        us->iLevel = c.iLevel;
        us->iLevelUserMax = c.iUserMax;
        us->SaveSettings();
        EXPECT_EQ(PlayerPrefs::GetInt(kP + "iLevel", -9), c.expectLevel);
        EXPECT_EQ(PlayerPrefs::GetInt(kP + "iLevelUserMax", -9), c.expectMax);
        US* again = LoadProfileScene("Again");
        EXPECT_EQ(again->iLevel, c.expectLevel);
        EXPECT_EQ(again->iLevelUserMax, c.expectMax);
    }
}

TEST(US, EditedProgressWithoutMatchingCheckResetsProfileOnly) {
    // These are the two values GetCheck is computed from, so changing either one alone has to be
    // noticed.
    for (const char* edited : {"iLevel", "iTotalStarCount_0"}) {
        SCOPED_TRACE(edited);
        CoreTestEngine eng;
        US* us = LoadProfileScene("A");
        us->iLevel = 20;
        us->iExp = 5000;
        us->iTotalStarCount = {40, 5, 1};
        us->iTurretLevelUpg = {1, 2, 3, 4, 5, 6, 7};
        us->iGasLevelUpg = {2, 3};
        us->bMusic = false;
        us->bSoundEffect = false;
        us->iVideoWatchCount = 9;
        us->iStartedLevelCount = 30;
        us->levelDifficulty = LD::Normal;
        us->gameType = US::GameTypes::SingleLife;
        us->SaveSettings();
        LevelSaveObj rec = us->GetLevelSaveObj(5, LD::Normal);
        rec.bLocked = false;
        rec.iStarCount = 2;
        us->SaveLevelSaveObj(&rec);

        // 99 is within range for both keys, so the range repair would let it pass. Only the check
        // value, still the one saved for level 20 and 40 stars, gives the edit away.
        PlayerPrefs::SetInt(kP + edited, 99);

        US* again = LoadProfileScene("B");
        EXPECT_EQ(again->iLevel, 0);
        EXPECT_EQ(again->iLevelUserMax, 0);
        EXPECT_EQ(again->iExp, 0);
        EXPECT_EQ(again->iTotalStarCount, std::vector<int32_t>(3, 0));
        EXPECT_EQ(again->iTurretLevelUpg, std::vector<int32_t>(7, 0));
        EXPECT_EQ(again->iGasLevelUpg, std::vector<int32_t>(2, 0));
        EXPECT_TRUE(again->bMusic);
        EXPECT_TRUE(again->bSoundEffect);
        EXPECT_EQ(again->iVideoWatchCount, 0);
        EXPECT_EQ(again->iStartedLevelCount, 0);
        // What survives: the chosen difficulty and game type, and the level records.
        EXPECT_EQ(again->levelDifficulty, LD::Normal);
        EXPECT_EQ(again->gameType, US::GameTypes::SingleLife);
        LevelSaveObj kept = again->GetLevelSaveObj(5, LD::Normal);
        EXPECT_FALSE(kept.bLocked);
        EXPECT_EQ(kept.iStarCount, 2);
        // The reset is written at once, so the next load finds a consistent profile.
        EXPECT_EQ(PlayerPrefs::GetInt(kP + "iExp", -9), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("iUsCA", 0), US::GetCheck(0, 0, US::iCheckConst));
    }
}

TEST(US, LoadLevelLoadsThreeDigitSceneName) {
    struct Case {
        int32_t iLevel;
        const char* scene;
    };
    // Scene numbers start at 1 and indexes at 0. The cases sit where the padding changes: index 8
    // gives 009, 9 gives 010 and 99 gives 100.
    for (Case c : {Case{0, "Level_001"}, Case{8, "Level_009"}, Case{9, "Level_010"},
                   Case{98, "Level_099"}, Case{99, "Level_100"}}) {
        CoreTestEngine eng;
        US* us = LoadProfileScene();
        SceneManager::Register(c.scene, [] { GameObject::Create("LevelRoot"); });
        us->iLevel = c.iLevel;
        us->LoadLevel();
        Engine::Step();
        ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
        EXPECT_EQ(SceneManager::GetActiveScene()->name, c.scene) << c.iLevel;
    }
}

TEST(US, DateConversionsAndExperienceTable) {
    CoreTestEngine eng;
    US* us = LoadProfileScene();
    using namespace std::chrono;
    const US::DateTime day2 = time_point_cast<US::Ticks>(sys_days{1970y / January / 2});
    EXPECT_EQ(us->GetDateInSec(day2), 86400);
    EXPECT_EQ(us->GetDateFromSec(86400), day2);
    EXPECT_EQ(us->GetDateInSec(us->GetDateFromSec(1700000000)), 1700000000);
    // Fractions of a second are truncated toward zero on both sides of the epoch.
    EXPECT_EQ(us->GetDateInSec(day2 + milliseconds(999)), 86400);
    // -1.5 seconds becomes -1; rounding down would give -2.
    EXPECT_EQ(us->GetDateInSec(US::DateTime{} - milliseconds(1500)), -1);
    // Seconds too large for 100 ns ticks are clamped, not overflowed.
    EXPECT_GT(us->GetDateFromSec(INT64_MAX).time_since_epoch().count(), 0);

    EXPECT_EQ(US::GetExpForLevel(0), 294);
    EXPECT_EQ(US::GetExpForLevel(35), 5250);
    EXPECT_EQ(US::GetExpForLevel(54), 4840);
    // The table covers indexes 0 to 54. 55 is the first one past its end, and both ends answer 0
    // instead of reading outside it.
    EXPECT_EQ(US::GetExpForLevel(55), 0);
    EXPECT_EQ(US::GetExpForLevel(-1), 0);
}

TEST(US, OutOfRangeStoredValuesReadAsDefaultsAndAreRewritten) {
    struct Case {
        std::string key;
        int32_t stored;
        int32_t expectStored;
    };
    // A bad value falls back to 0, except an upgrade level that is too high, which drops to the
    // cap so the player keeps the upgrades. For iLevel, 101 is the first value refused, as 100 is
    // still valid.
    const std::vector<Case> cases = {
        {kP + "levelDifficulty", 3, 0},
        {kP + "levelDifficulty", -1, 0},
        {kP + "gameType", 7, 0},
        {kP + "iLevel", -4, 0},
        {kP + "iLevel", 101, 0},
        {kP + "iLevelUserMax", -2, 0},
        {kP + "iTotalStarCount_0", -5, 0},
        {kP + "iTotalStarCount_2", -1, 0},
        {kP + "iTurretLevelUpg_6", -3, 0},
        {kP + "iGasLevelUpg_1", -1, 0},
        {kP + "iVideoWatchCount", -1, 0},
        {"iAppStartCount", -8, 0},
        // Upgrade levels whose prices would overflow read as the highest one that does not.
        {kP + "iTurretLevelUpg_6", 2147483647, US::iUpgLevelMax},
        {kP + "iTurretLevelUpg_0", US::iUpgLevelMax + 1, US::iUpgLevelMax},
        {kP + "iGasLevelUpg_1", 2147483647, US::iUpgLevelMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " = " + std::to_string(c.stored));
        CoreTestEngine eng;
        PlayerPrefs::SetInt(kP + "iExp", 321);  // an unrelated value that must survive
        PlayerPrefs::SetInt(kP + "levelDifficulty", 2);
        // Written after the valid difficulty of 2, so the cases that test levelDifficulty itself
        // replace it. Signing follows because some cases change the level or the first star total.
        PlayerPrefs::SetInt(c.key, c.stored);
        SignStore();
        Debug::StartCapture();
        US* us = LoadProfileScene();
        auto lines = Debug::StopCapture();
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -99), c.expectStored);
        // Experience surviving shows that one value was mended; a failed check would have set it
        // to 0 as well.
        EXPECT_EQ(us->iExp, 321);
        EXPECT_GE(static_cast<int32_t>(us->levelDifficulty), 0);
        EXPECT_LE(static_cast<int32_t>(us->levelDifficulty), 2);
        EXPECT_GE(static_cast<int32_t>(us->gameType), 0);
        EXPECT_LE(static_cast<int32_t>(us->gameType), 2);
        EXPECT_NE(
            std::find(lines.begin(), lines.end(), "US:LoadSettings : out of range values reset"),
            lines.end());
    }

    CoreTestEngine eng;
    PlayerPrefs::SetString(kP + "iLastVideoFinishSec", "soon");
    PlayerPrefs::SetInt(kP + "l_4_Casual_iStarCount", 9);
    US* us = LoadProfileScene();
    EXPECT_EQ(us->iLastVideoFinishSec, -1);
    EXPECT_EQ(PlayerPrefs::GetString(kP + "iLastVideoFinishSec", ""), "-1");
    // A count of 9 reads as 0 and is not lowered to the three stars a level can give.
    EXPECT_EQ(us->GetLevelSaveObj(4, LD::Casual).iStarCount, 0);
    EXPECT_EQ(PlayerPrefs::GetInt(kP + "l_4_Casual_iStarCount", -9), 0);

    // A scene that replaces an array with one of another length cannot make saving overrun.
    us->iTurretLevelUpg = {1, 2};
    us->SaveSettings();
    EXPECT_EQ(us->iTurretLevelUpg.size(), 7u);
}

TEST(US, UpgradeLevelCapIsTheHighestWhosePricesFitInt32) {
    CoreTestEngine eng;
    PlayerPrefs::SetInt(kP + "iTurretLevelUpg_6", US::iUpgLevelMax);
    PlayerPrefs::SetInt(kP + "iGasLevelUpg_1", US::iUpgLevelMax);
    // Needed for the silence checked below: an unsigned store would be reset, and the cap values
    // would be lost before they were read.
    SignStore();
    Debug::StartCapture();
    US* us = LoadProfileScene();
    EXPECT_TRUE(Debug::StopCapture().empty());  // at the cap nothing is mended
    EXPECT_EQ(us->iTurretLevelUpg[6], US::iUpgLevelMax);
    TurUpgMngr* tum = TurUpgMngr::ins;
    ASSERT_NE(tum, nullptr);
    // Every price from the cap fits; from one level above, the dearest one would not.
    int64_t dearest = 0;
    for (int32_t t = 0; t < TurUpgMngr::iTurretCount; ++t) {
        const int64_t base = tum->iTurretUpgExpBase[static_cast<size_t>(t)];
        dearest = std::max(dearest, base);
        // An upgrade from level n costs the base price times n + 1, so leaving the cap costs base
        // * (cap + 1). The product is taken in 64 bits, since in 32 bits an overflow would wreck
        // the very comparison that looks for it.
        EXPECT_LE(base * (int64_t{US::iUpgLevelMax} + 1), int64_t{INT32_MAX}) << t;
    }
    for (int64_t base : tum->iGasUpgExpBase) {
        dearest = std::max(dearest, base);
        EXPECT_LE(base * (int64_t{US::iUpgLevelMax} + 1), int64_t{INT32_MAX});
    }
    // One level higher, the dearest upgrade no longer fits, so the cap cannot be raised by even
    // one.
    EXPECT_GT(dearest * (int64_t{US::iUpgLevelMax} + 2), int64_t{INT32_MAX});
    // This price is only 247 below the largest 32-bit integer.
    EXPECT_EQ(tum->GetUpgradeExp(Turret::TurretTypes::Tesla, us->iTurretLevelUpg[6]), 2147483400);
    EXPECT_EQ(tum->GetGasUpgradeExp(1, us->iGasLevelUpg[1]), 200 * (US::iUpgLevelMax + 1));
}

TEST(US, DeveloperUpgradeFillSpendsSimulatedExperienceOnCheapestUpgrades) {
    CoreTestEngine eng;
    US* us = LoadProfileScene();
    Debug::StartCapture();
    // Level 0 earns 294 twice (even index) = 588: Gun 150, Slow 175, Plasma 200, 63 left;
    // the cheapest next one (Flame 225) is out of reach.
    us->UpdateUpgradesForDebug(1);
    auto lines = Debug::StopCapture();
    EXPECT_EQ(us->iTurretLevelUpg, (std::vector<int32_t>{1, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(us->iExp, 63);
    EXPECT_EQ(PlayerPrefs::GetInt(kP + "iExp", -9), 63);
    // One heading and a line for each of the seven turrets. It is an ASSERT because the lines
    // below index up to 7.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Upgrades for Level 1");
    EXPECT_EQ(lines[1], "Gun : 1");
    EXPECT_EQ(lines[7], "Tesla : 0");

    // The fill starts from nothing on each call: with no levels to earn from, the three upgrades
    // and the 63 left over are gone.
    us->UpdateUpgradesForDebug(0);
    EXPECT_EQ(us->iTurretLevelUpg, std::vector<int32_t>(7, 0));
    EXPECT_EQ(us->iExp, 0);
}

TEST(US, DeveloperSwitchUnlocksEveryLevelAtCreation) {
    CoreTestEngine eng;
    PlayerPrefs::SetInt(kP + "iLevel", 6);
    PlayerPrefs::SetInt(kP + "iExp", 900);
    PlayerPrefs::SetInt("design_keep", 1);
    SignStore();
    // The switch is static and read while the profile is created, so it is set before the load and
    // cleared straight after, or later tests would start with it on.
    US::bDebugUpgradeTurrets = true;
    US* us = LoadProfileScene();
    US::bDebugUpgradeTurrets = false;
    EXPECT_EQ(us->iLevel, 6);
    EXPECT_EQ(us->iLevelUserMax, 99);
    EXPECT_EQ(us->iExp, 0);
    // A key that is not part of the profile is gone too, so the switch clears more than the
    // profile's own keys. The level 6 checked above is carried across.
    EXPECT_FALSE(PlayerPrefs::HasKey("design_keep"));
    for (int32_t i : {1, 50, 99}) EXPECT_FALSE(us->GetLevelSaveObj(i, LD::Veteran).bLocked);
    // Index 100 lies past the last level, so unlocking every level leaves it locked.
    EXPECT_TRUE(us->GetLevelSaveObj(100, LD::Casual).bLocked);
}

TEST(US, ShareTextAndStoreLinksReachServicesOnlyWhenPresent) {
    CoreTestEngine eng;
    US* us = LoadProfileScene();
    const std::string links = "\n\nAndroid\n" + us->sUrlAndroid + "\n\niOS\n" + us->sUrlIos +
                              "\n\nFacebook\n" + us->sUrlFacebook;
    EXPECT_EQ(us->GetShareText(0, 4), "Check this awesome game." + links);
    // The level is printed as given, so the caller passes a number counted from 1. A score of 0,
    // as above, leaves out both score and level.
    EXPECT_EQ(us->GetShareText(1234, 3), "I have scored 1234 at level 3 Can you beat me?" + links);

    // No services: nothing happens and nothing breaks.
    us->OpenRatePage();
    us->ShareGame();
    us->DownloadPromo8();

    std::vector<std::string> calls;
    // These lambdas hold a reference to the local list, so the hooks must be cleared before the
    // test returns.
    US::hookSendDownloadClick = [&](const std::string& id) { calls.push_back("click " + id); };
    US::hookOpenURL = [&](const std::string& url) { calls.push_back("open " + url); };
    US::hookShareText = [&](const std::string& text) { calls.push_back("share " + text); };
    us->OpenRatePage();
    us->DownloadPromo();
    us->ShareGame();
    US::hookSendDownloadClick = nullptr;
    US::hookOpenURL = nullptr;
    US::hookShareText = nullptr;
    // Rating and the promo each make two calls, the click report and then the page, and sharing
    // makes one.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0], "click Rate");
    EXPECT_EQ(calls[1], "open " + us->sUrlRate);
    EXPECT_EQ(calls[2], "click " + us->listPromoGames[0].sId);
    EXPECT_EQ(calls[3], "open " + us->listPromoGames[0].sUrl);
    EXPECT_EQ(calls[4], "share Check this awesome game." + links);
}
