#pragma once
// The player's profile: progress, upgrades, settings and counters, mirrored in the preference
// store. Every change made through US::ins is followed by SaveSettings().
//
// Index of this file:
//   [SECTION] Kinds, names and the calendar
//   [SECTION] The profile
//   [SECTION] Configuration: store links, share texts, service hooks
//   [SECTION] Loading and saving
//   [SECTION] Levels, records and experience
//   [SECTION] Sharing and opening store pages
//   [SECTION] Limits of the stored values
//   [SECTION] A level record: LevelSaveObj

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"

struct LevelSaveObj;

class US : public Component {
  public:
    // ---- [SECTION] Kinds, names and the calendar ------------------------------------------------
    enum class LevelDifficulties : int32_t { Casual = 0, Normal = 1, Veteran = 2 };
    enum class GameTypes : int32_t { Normal = 0, SingleLife = 1, Endless = 2 };

    // Value names as stored in the level record keys and reported to analytics; the number
    // for a value without a name.
    static std::string ToString(LevelDifficulties d);
    static std::string ToString(GameTypes g);

    // Calendar instants counted in ticks of 100 ns since 1970-01-01 00:00:00 UTC.
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
    using DateTime = std::chrono::sys_time<Ticks>;

    static inline US* ins = nullptr;
    static inline int32_t iLevelCount = 100;
    static inline bool bDebugUpgradeTurrets = false;

    // ---- [SECTION] The profile ------------------------------------------------------------------
    LevelDifficulties levelDifficulty = LevelDifficulties::Casual;
    GameTypes gameType = GameTypes::Normal;
    std::vector<int32_t> iTurretLevelUpg;  // one entry per turret kind, made at creation
    std::vector<int32_t> iGasLevelUpg;     // 0 slow gas, 1 acid gas
    std::string sSlot = "Slot_98_";
    int32_t iLevel = 0;
    int32_t iLevelUserMax = 0;
    int32_t iExp = 0;
    int32_t iExpAdReward = 200;
    std::vector<int32_t> iTotalStarCount;  // per LevelDifficulties value
    int32_t iGasSlowExp = 75;
    int32_t iGasAcidExp = 125;
    int32_t iBombExp = 200;
    bool bMusic = true;
    bool bSoundEffect = true;
    int32_t iVideoWatchCount = 0;
    int32_t iStartedLevelCount = 0;
    int64_t iLastVideoFinishSec = -1;
    int32_t iAppStartCount = 0;

    // ---- [SECTION] Configuration: store links, share texts, service hooks
    // ------------------------------------------------ Store links and share texts; configuration
    // values of the build.
    struct PromoGame {
        std::string sId;   // short identifier reported with the click
        std::string sUrl;  // store page
    };
    std::string sUrlAndroid = "https://play.google.com/store/apps/details?id=com.corvanta.game";
    std::string sUrlIos = "https://apps.apple.com/app/corvanta/id0000000000";
    std::string sUrlFacebook = "https://www.facebook.com/corvanta";
    std::string sUrlRate = "https://play.google.com/store/apps/details?id=com.corvanta.game";
    std::vector<PromoGame> listPromoGames;  // nine entries, filled at construction

    // Service hooks, set by the services layer when it is present; each is tested before use
    // and absent in scenes and builds without that service.
    static inline std::function<void(const std::string& productId)> hookSendDownloadClick;
    static inline std::function<void(const std::string& url)> hookOpenURL;
    static inline std::function<void(const std::string& text)> hookShareText;

    // ---- [SECTION] Loading and saving -----------------------------------------------------------
    US();

    void Awake() override;
    void OnDestroy() override;
    // Saved before the app goes to the background: the system may end it there.
    void OnApplicationPause(bool pauseStatus) override;

    void LoadSettings();
    void SaveSettings();
    void ResetSettings();
    void ResetAllUserSettings();

    // ---- [SECTION] Levels, records and experience -----------------------------------------------
    LevelSaveObj GetLevelSaveObj(int32_t iLevel, LevelDifficulties levelDif);
    LevelSaveObj GetLeveSaveObjCurrentLevel();
    // A null record is ignored; a record of level 0 is unlocked before it is written.
    void SaveLevelSaveObj(LevelSaveObj* lso);

    // Loads "Level_" + the three-digit one-based number of iLevel.
    void LoadLevel();
    // The scene name LoadLevel() uses.
    std::string GetLevelSceneName() const;

    static int32_t GetCheck(int32_t iH, int32_t iF, int32_t iR);

    int64_t GetDateInSec(DateTime date);
    DateTime GetDateFromSec(int64_t seconds);

    static int32_t GetExpForLevel(int32_t i);
    void UpdateUpgradesForDebug(int32_t iDebugLevel);
    // The developer switch's log lines and upgrade fill at the start of a menu or level;
    // does nothing unless bDebugUpgradeTurrets is set.
    void DebugOnSceneStart();

    // ---- [SECTION] Sharing and opening store pages
    // ------------------------------------------------------ Sharing and store links.
    void Share(int32_t iScoreShare, int32_t iLevelShare);
    void ShareGame();
    std::string GetShareText(int32_t iScoreShare, int32_t iLevelShare) const;
    void OpenRatePage();
    void DownloadPromo();  // the promoted game on the level-selection button (entry 0)
    void DownloadPromo1();
    void DownloadPromo2();
    void DownloadPromo3();
    void DownloadPromo4();
    void DownloadPromo5();
    void DownloadPromo6();
    void DownloadPromo7();
    void DownloadPromo8();

    // ---- [SECTION] Limits of the stored values --------------------------------------------------
    // The fixed third input of the check value.
    static constexpr int32_t iCheckConst = 7919;

    // The highest permanent upgrade level of a turret or gas kind the profile holds. The
    // next upgrade from level u costs base x (u + 1) experience; with the dearest base of the
    // tables, 300 (Tesla), the price from this level, 2,147,483,400, is the last one that fits
    // int32. A stored level above it is read as this level (logged and saved), as a stored
    // level below 0 is read as 0. No player gets near it: the upgrades up to it cost ~7.7e15.
    static constexpr int32_t iUpgLevelMax = 2147483647 / 300 - 1;

  private:
    std::string Key(const std::string& name) const { return sSlot + name; }
    void OpenStoreLink(const std::string& productId, const std::string& url);
    void DownloadPromoAt(size_t i);
    void DebugResetAll();
};

// ---- [SECTION] A level record: LevelSaveObj -----------------------------------------------------
// One level's best stars at one difficulty and the lock flag shared by all difficulties.
// Made on demand from the store; owned by whoever asked for it.
struct LevelSaveObj {
    bool bLocked = true;
    int32_t iStarCount = 0;
    int32_t iLevel = 0;
    US::LevelDifficulties levelDifficulty = US::LevelDifficulties::Casual;
};
