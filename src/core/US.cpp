/*
 * Keeps the player's profile in memory and in the preference store. Awake loads it: LoadSettings
 * sets defaults, reads the keys, compares a check value, mends what is out of range and saves if
 * anything had to change. Other code changes the fields and calls SaveSettings, which writes them
 * with a fresh check. Stars and locks of single levels are not fields; they are read from and
 * written to the store on demand as LevelSaveObj records. The rest is level loading, a debug run
 * that buys upgrades, and sharing and store links, which go out through optional hooks.
 */
#include "core/US.h"

#include <charconv>
#include <limits>

#include "core/AidSettings.h"
#include "core/LevelName.h"
#include "platform/Debug.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "turrets/TurUpgMngr.h"
#include "turrets/Turret.h"

namespace {
constexpr size_t kGasCount = 2;
// ValidDifficulty's upper bound and the names in ToString go with this count; a new difficulty
// means changing all three.
constexpr size_t kDifficultyCount = 3;
constexpr int32_t kMaxStars = 3;

// Experience earned per level by a player who plays every level once, used by the
// developer upgrade simulation.
constexpr int32_t kExpForLevel[55] = {
    294,  323,  410,  427,  487,  732,  494,  378,  440,  931,  927,  959,  1070, 979,
    1339, 1205, 1332, 1360, 1538, 1732, 1466, 1724, 1776, 1816, 2000, 2450, 2463, 2513,
    2404, 2955, 3143, 3269, 3343, 3400, 3496, 5250, 4119, 4083, 4140, 4899, 4853, 4852,
    4871, 4871, 4848, 4827, 4824, 4903, 4834, 4810, 4820, 4794, 4819, 4838, 4840};

bool ValidDifficulty(int32_t v) {
    return v >= 0 && v <= 2;
}
bool ValidGameType(int32_t v) {
    return v >= 0 && v <= 2;
}

// A count read from the store below zero, or an array entry of a scene-set array, is taken as
// its default; reports whether anything had to be mended.
bool MendNonNegative(int32_t& v) {
    if (v >= 0) return false;
    v = 0;
    return true;
}

bool MendAtMost(int32_t& v, int32_t max) {
    if (v <= max) return false;
    v = max;
    return true;
}

// A vector of the wrong length loses all its values, since assign refills it with zeros.
bool MendLength(std::vector<int32_t>& v, size_t n) {
    if (v.size() == n) return false;
    v.assign(n, 0);
    return true;
}
}  // namespace

// These names are part of the keys that star counts are stored under, so changing one leaves the
// stars saved under the old name unread.
std::string US::ToString(LevelDifficulties d) {
    switch (d) {
        case LevelDifficulties::Casual:
            return "Casual";
        case LevelDifficulties::Normal:
            return "Normal";
        case LevelDifficulties::Veteran:
            return "Veteran";
    }
    return std::to_string(static_cast<int32_t>(d));
}

std::string US::ToString(GameTypes g) {
    switch (g) {
        case GameTypes::Normal:
            return "Normal";
        case GameTypes::SingleLife:
            return "SingleLife";
        case GameTypes::Endless:
            return "Endless";
    }
    return std::to_string(static_cast<int32_t>(g));
}

US::US() {
    listPromoGames.reserve(9);
    for (int i = 1; i <= 9; ++i)
        listPromoGames.push_back(
            {"promo_" + std::to_string(i),
             "https://play.google.com/store/apps/details?id=com.corvanta.promo" +
                 std::to_string(i)});
}

void US::Awake() {
    iTurretLevelUpg.assign(static_cast<size_t>(TurUpgMngr::iTurretCount), 0);
    iGasLevelUpg.assign(kGasCount, 0);
    iTotalStarCount.assign(kDifficultyCount, 0);
    // A root object, so that whoever carries the profile can move it between scenes.
    transform->SetParent(nullptr);
    ins = this;
    LoadSettings();
    // Runs after LoadSettings, because the wipe keeps the level just loaded, and before the
    // comfort settings, which then read the emptied store.
    if (bDebugUpgradeTurrets) DebugResetAll();
    // The comfort settings share the store but not the profile's keys.
    AidSettings::Load();
}

void US::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void US::OnApplicationPause(bool pauseStatus) {
    // A phone may end an app in the background without further notice, so the profile is written
    // on the way out.
    if (pauseStatus) SaveSettings();
}

// Changes memory only, and leaves the difficulty, the game type and the per-level records as they
// are.
void US::ResetSettings() {
    iLevel = 0;
    iLevelUserMax = 0;
    iExp = 0;
    iExpAdReward = 200;
    bMusic = true;
    bSoundEffect = true;
    iTotalStarCount.assign(kDifficultyCount, 0);
    iTurretLevelUpg.assign(static_cast<size_t>(TurUpgMngr::iTurretCount), 0);
    iGasLevelUpg.assign(kGasCount, 0);
    iVideoWatchCount = 0;
    iStartedLevelCount = 0;
    iLastVideoFinishSec = -1;
    iAppStartCount = 0;
}

void US::ResetAllUserSettings() {
    ResetSettings();
    SaveSettings();
}

void US::LoadSettings() {
    ResetSettings();
    iLevel = PlayerPrefs::GetInt(Key("iLevel"), 0);
    iLevelUserMax = PlayerPrefs::GetInt(Key("iLevelUserMax"), 0);
    iExp = PlayerPrefs::GetInt(Key("iExp"), 0);
    iExpAdReward = PlayerPrefs::GetInt(Key("iExpAdReward"), iExpAdReward);
    for (size_t d = 0; d < kDifficultyCount; ++d)
        iTotalStarCount[d] = PlayerPrefs::GetInt(Key("iTotalStarCount_" + std::to_string(d)), 0);

    bool bMended = false;
    // An enumeration value outside its range would index the difficulty and game-type
    // tables out of bounds: it is read as the default and written back.
    int32_t iDif = PlayerPrefs::GetInt(Key("levelDifficulty"), 0);
    int32_t iType = PlayerPrefs::GetInt(Key("gameType"), 0);
    if (!ValidDifficulty(iDif)) {
        iDif = 0;
        bMended = true;
    }
    if (!ValidGameType(iType)) {
        iType = 0;
        bMended = true;
    }
    levelDifficulty = static_cast<LevelDifficulties>(iDif);
    gameType = static_cast<GameTypes>(iType);

    for (size_t t = 0; t < iTurretLevelUpg.size(); ++t)
        iTurretLevelUpg[t] = PlayerPrefs::GetInt(Key("iTurretLevelUpg_" + std::to_string(t)), 0);
    for (size_t g = 0; g < iGasLevelUpg.size(); ++g)
        iGasLevelUpg[g] = PlayerPrefs::GetInt(Key("iGasLevelUpg_" + std::to_string(g)), 0);
    bMusic = PlayerPrefs::GetInt(Key("bMusic"), 1) == 1;
    bSoundEffect = PlayerPrefs::GetInt(Key("bSoundEffect"), 1) == 1;
    iVideoWatchCount = PlayerPrefs::GetInt(Key("iVideoWatchCount"), 0);
    iStartedLevelCount = PlayerPrefs::GetInt(Key("iStartedLevelCount"), 0);

    // A 64-bit count of seconds, kept as text because the profile's integer entries are 32 bits
    // wide.
    const std::string sLast = PlayerPrefs::GetString(Key("iLastVideoFinishSec"), "-1");
    int64_t iParsed = -1;
    auto [ptr, ec] = std::from_chars(sLast.data(), sLast.data() + sLast.size(), iParsed);
    // The whole text must be a number: 12x parses to 12 but stops before the end, so it is
    // rejected, as empty text is.
    if (ec != std::errc() || ptr != sLast.data() + sLast.size()) {
        Debug::Log("US:LoadSettings : bad iLastVideoFinishSec " + sLast);
        iParsed = -1;
        bMended = true;
    }
    iLastVideoFinishSec = iParsed;
    // This key and iUsCA are used without Key(). SaveSettings does the same, and both sides must
    // agree.
    iAppStartCount = PlayerPrefs::GetInt("iAppStartCount", 0);

    const int32_t iStoredCheck = PlayerPrefs::GetInt("iUsCA", 0);
    // Tested on the values as read, before levels and counts are mended: a mended level could fail
    // the check and cost the whole profile. A mismatch discards everything read so far except the
    // difficulty and the game type.
    if (iStoredCheck != GetCheck(iLevel, iTotalStarCount[0], iCheckConst)) {
        ResetSettings();
        SaveSettings();
    }

    // Level indices and counts below zero, or a level beyond the one after the last, would
    // index level tables out of bounds.
    auto mendLevel = [&](int32_t& v) {
        if (v >= 0 && v <= iLevelCount) return;
        v = 0;
        bMended = true;
    };
    mendLevel(iLevel);
    mendLevel(iLevelUserMax);
    // With |= the repair runs even when bMended is already true; a short-circuiting || would skip
    // the remaining entries.
    for (auto& v : iTotalStarCount) bMended |= MendNonNegative(v);
    for (auto* levels : {&iTurretLevelUpg, &iGasLevelUpg})
        for (auto& v : *levels) bMended |= MendNonNegative(v) || MendAtMost(v, iUpgLevelMax);
    bMended |= MendNonNegative(iVideoWatchCount);
    bMended |= MendNonNegative(iStartedLevelCount);
    bMended |= MendNonNegative(iAppStartCount);
    if (bMended) {
        Debug::Log("US:LoadSettings : out of range values reset");
        SaveSettings();
    }
}

void US::SaveSettings() {
    // Other code may have replaced an array with one of another length; writing or reading
    // past its end must not happen.
    MendLength(iTurretLevelUpg, static_cast<size_t>(TurUpgMngr::iTurretCount));
    MendLength(iGasLevelUpg, kGasCount);
    MendLength(iTotalStarCount, kDifficultyCount);

    // The furthest level follows the current one up but not down, so selecting an earlier level
    // keeps the progress.
    if (iLevelUserMax < iLevel) iLevelUserMax = iLevel;
    PlayerPrefs::SetInt(Key("iLevel"), iLevel);
    PlayerPrefs::SetInt(Key("iLevelUserMax"), iLevelUserMax);
    PlayerPrefs::SetInt(Key("iExp"), iExp);
    PlayerPrefs::SetInt(Key("iExpAdReward"), iExpAdReward);
    for (size_t d = 0; d < kDifficultyCount; ++d)
        PlayerPrefs::SetInt(Key("iTotalStarCount_" + std::to_string(d)), iTotalStarCount[d]);
    PlayerPrefs::SetInt(Key("levelDifficulty"), static_cast<int32_t>(levelDifficulty));
    PlayerPrefs::SetInt(Key("gameType"), static_cast<int32_t>(gameType));
    for (size_t t = 0; t < iTurretLevelUpg.size(); ++t)
        PlayerPrefs::SetInt(Key("iTurretLevelUpg_" + std::to_string(t)), iTurretLevelUpg[t]);
    for (size_t g = 0; g < iGasLevelUpg.size(); ++g)
        PlayerPrefs::SetInt(Key("iGasLevelUpg_" + std::to_string(g)), iGasLevelUpg[g]);
    PlayerPrefs::SetInt(Key("bMusic"), bMusic ? 1 : 0);
    PlayerPrefs::SetInt(Key("bSoundEffect"), bSoundEffect ? 1 : 0);
    PlayerPrefs::SetInt(Key("iVideoWatchCount"), iVideoWatchCount);
    PlayerPrefs::SetInt(Key("iStartedLevelCount"), iStartedLevelCount);
    PlayerPrefs::SetString(Key("iLastVideoFinishSec"), std::to_string(iLastVideoFinishSec));
    PlayerPrefs::SetInt("iAppStartCount", iAppStartCount);
    // Computed from the same values as written above. Code that stored iLevel or the Casual star
    // total without it would make the next load reset the profile.
    PlayerPrefs::SetInt("iUsCA", GetCheck(iLevel, iTotalStarCount[0], iCheckConst));
}

// For level 4 on Casual the stars come from the key for l_4_ followed by Casual_iStarCount, and
// the lock from the one followed by bLocked. The lock key holds no difficulty, so opening a level
// opens it for all of them. A level never saved comes back locked with 0 stars, except level 0,
// which is always open.
LevelSaveObj US::GetLevelSaveObj(int32_t iLevel_, LevelDifficulties levelDif) {
    LevelSaveObj lso;
    lso.bLocked = true;
    lso.iLevel = iLevel_;
    lso.levelDifficulty = levelDif;
    const std::string sLevel = Key("l_" + std::to_string(iLevel_) + "_");
    lso.iStarCount = PlayerPrefs::GetInt(sLevel + ToString(levelDif) + "_iStarCount", 0);
    lso.bLocked = PlayerPrefs::GetInt(sLevel + "bLocked", 1) == 1;
    if (iLevel_ == 0) lso.bLocked = false;
    // A star count outside 0..3 would index the star sprites out of bounds.
    if (lso.iStarCount < 0 || lso.iStarCount > kMaxStars) {
        Debug::Log("US:GetLevelSaveObj : star count out of range at level " +
                   std::to_string(iLevel_));
        lso.iStarCount = 0;
        SaveLevelSaveObj(&lso);
    }
    return lso;
}

LevelSaveObj US::GetLeveSaveObjCurrentLevel() {
    return GetLevelSaveObj(iLevel, levelDifficulty);
}

void US::SaveLevelSaveObj(LevelSaveObj* lso) {
    if (lso == nullptr) return;
    if (lso->iLevel == 0) lso->bLocked = false;
    const std::string sLevel = Key("l_" + std::to_string(lso->iLevel) + "_");
    PlayerPrefs::SetInt(sLevel + ToString(lso->levelDifficulty) + "_iStarCount", lso->iStarCount);
    PlayerPrefs::SetInt(sLevel + "bLocked", lso->bLocked ? 1 : 0);
}

std::string US::GetLevelSceneName() const {
    // iLevel counts from 0 and scene names from 1, so index 6 gives Level_007.
    return LevelName::Scene(iLevel + 1);
}

void US::LoadLevel() {
    SceneManager::LoadScene(GetLevelSceneName());
}

// The check mixes the current level and the Casual star total with a fixed salt:
//   ((iH * 37 + iF * 101 + iR * 13) mod 999983, taken non-negative) + 1
// in 64-bit arithmetic, so no input overflows and the result lies in 1..999983. It is never
// 0, so a store without a profile always fails the check once and gets a complete key set.
int32_t US::GetCheck(int32_t iH, int32_t iF, int32_t iR) {
    constexpr int64_t kMod = 999983;
    int64_t v = static_cast<int64_t>(iH) * 37 + static_cast<int64_t>(iF) * 101 +
                static_cast<int64_t>(iR) * 13;
    v %= kMod;
    // The remainder keeps the sign of the sum: a sum of -37 becomes 999946 here, and the result is
    // 999947.
    if (v < 0) v += kMod;
    return static_cast<int32_t>(v + 1);
}

int64_t US::GetDateInSec(DateTime date) {
    return std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count();
}

US::DateTime US::GetDateFromSec(int64_t seconds) {
    // Seconds beyond what 100 ns ticks can hold in 64 bits would overflow.
    constexpr int64_t kTicksPerSec = 10000000;
    // Comes to 922337203685 seconds; anything larger is held at this limit with its sign kept.
    constexpr int64_t kMaxSec = std::numeric_limits<int64_t>::max() / kTicksPerSec;
    if (seconds > kMaxSec || seconds < -kMaxSec) {
        Debug::Log("US:GetDateFromSec : out of range " + std::to_string(seconds));
        seconds = seconds > 0 ? kMaxSec : -kMaxSec;
    }
    return DateTime{Ticks{seconds * kTicksPerSec}};
}

int32_t US::GetExpForLevel(int32_t i) {
    if (i < 0 || i >= static_cast<int32_t>(std::size(kExpForLevel))) return 0;
    return kExpForLevel[i];
}

// Works out the turret levels a player might have on reaching iDebugLevel. It earns the experience
// of each earlier level in turn and, before going on, buys the cheapest upgrade for as long as it
// can pay. Turret levels start from 0 and the remainder becomes iExp, so the profile's own values
// are overwritten and saved.
void US::UpdateUpgradesForDebug(int32_t iDebugLevel) {
    TurUpgMngr* tum = TurUpgMngr::ins;
    if (tum == nullptr) {
        Debug::Log("US:UpdateUpgradesForDebug : no TurUpgMngr");
        return;
    }
    MendLength(iTurretLevelUpg, static_cast<size_t>(TurUpgMngr::iTurretCount));
    for (auto& v : iTurretLevelUpg) v = 0;
    int32_t iSum = 0;
    for (int32_t j = 0; j < iDebugLevel; ++j) {
        iSum += GetExpForLevel(j);
        // Every second level counts twice, as if played again: for iDebugLevel 2 the earnings are
        // 294 + 294 + 323 = 911.
        if (j % 2 == 0) iSum += GetExpForLevel(j);
        for (;;) {
            int32_t iBest = 0;
            int32_t iBestPrice = std::numeric_limits<int32_t>::max();
            for (int32_t t = 0; t < TurUpgMngr::iTurretCount; ++t) {
                int32_t p = tum->GetUpgradeExp(t, iTurretLevelUpg[static_cast<size_t>(t)]);
                if (p < iBestPrice) {
                    iBestPrice = p;
                    iBest = t;
                }
            }
            // A free upgrade (a scene-set table of zeros) would never end the loop.
            if (iBestPrice <= 0 || iSum < iBestPrice) break;
            ++iTurretLevelUpg[static_cast<size_t>(iBest)];
            iSum -= iBestPrice;
        }
    }
    iExp = iSum;
    SaveSettings();
    Debug::Log("Upgrades for Level " + std::to_string(iDebugLevel));
    for (int32_t t = 0; t < TurUpgMngr::iTurretCount; ++t)
        Debug::Log(Turret::ToString(static_cast<Turret::TurretTypes>(t)) + " : " +
                   std::to_string(iTurretLevelUpg[static_cast<size_t>(t)]));
}

void US::DebugOnSceneStart() {
    if (!bDebugUpgradeTurrets) return;
    for (int i = 0; i < 6; ++i) Debug::Log("---------------------DEBUG-----------------");
    Debug::Log("---------------- US->LoadLevel ------------");
    UpdateUpgradesForDebug(iLevel);
}

// Empties the store and unlocks every level while keeping the current one, which is set aside
// first because ResetSettings zeroes it. One Casual record per level is enough, since the
// difficulties share the lock.
void US::DebugResetAll() {
    const int32_t iLevelKeep = iLevel;
    Debug::Log("************debug only begin US RESET**************");
    PlayerPrefs::DeleteAll();
    ResetSettings();
    for (int32_t i = 0; i < iLevelCount; ++i) {
        LevelSaveObj lso = GetLevelSaveObj(i, LevelDifficulties::Casual);
        lso.bLocked = false;
        SaveLevelSaveObj(&lso);
    }
    iLevel = iLevelKeep;
    iLevelUserMax = iLevelCount - 1;
    SaveSettings();
}

std::string US::GetShareText(int32_t iScoreShare, int32_t iLevelShare) const {
    // A score of 0 or less picks the general text; ShareGame passes -1 to get it.
    std::string s = iScoreShare <= 0
                        ? std::string("Check this awesome game.")
                        : "I have scored " + std::to_string(iScoreShare) + " at level " +
                              std::to_string(iLevelShare) + " Can you beat me?";
    s += "\n\nAndroid\n" + sUrlAndroid;
    s += "\n\niOS\n" + sUrlIos;
    s += "\n\nFacebook\n" + sUrlFacebook;
    return s;
}

void US::Share(int32_t iScoreShare, int32_t iLevelShare) {
    // Without a share service (no phone runtime) sharing has no effect.
    if (hookShareText) hookShareText(GetShareText(iScoreShare, iLevelShare));
}

void US::ShareGame() {
    Share(-1, -1);
}

void US::OpenStoreLink(const std::string& productId, const std::string& url) {
    // The click is reported first, before opening the link can take the player out of the game.
    // Either hook may be unset and is then skipped.
    if (hookSendDownloadClick) hookSendDownloadClick(productId);
    if (hookOpenURL) hookOpenURL(url);
}

void US::OpenRatePage() {
    OpenStoreLink("Rate", sUrlRate);
}

void US::DownloadPromoAt(size_t i) {
    // An index past the end of the list is logged and opens nothing.
    if (i >= listPromoGames.size()) {
        Debug::Log("US:DownloadPromo : no promoted game " + std::to_string(i));
        return;
    }
    OpenStoreLink(listPromoGames[i].sId, listPromoGames[i].sUrl);
}

// This and the numbered methods below pass a list index, while the ids count from 1: this one
// opens promo_1 and DownloadPromo8 opens promo_9.
void US::DownloadPromo() {
    DownloadPromoAt(0);
}
void US::DownloadPromo1() {
    DownloadPromoAt(1);
}
void US::DownloadPromo2() {
    DownloadPromoAt(2);
}
void US::DownloadPromo3() {
    DownloadPromoAt(3);
}
void US::DownloadPromo4() {
    DownloadPromoAt(4);
}
void US::DownloadPromo5() {
    DownloadPromoAt(5);
}
void US::DownloadPromo6() {
    DownloadPromoAt(6);
}
void US::DownloadPromo7() {
    DownloadPromoAt(7);
}
void US::DownloadPromo8() {
    DownloadPromoAt(8);
}
