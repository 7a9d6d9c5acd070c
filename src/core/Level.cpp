/*
 * Runs one level from scene start to win, loss or exit. Start takes the opening coins and lives
 * from the wave manager and enters the play state; later state changes go through
 * ChangeLevelState, which sets the panels, the pause flag, the time scale and the music together.
 * Coins and experience are each a shown value and a target: earning and spending move the target,
 * and Update walks the shown value to it. The button handlers switch state, speed, sound or
 * panels, or load another scene.
 */
#include "core/Level.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battlefield/LevelDesigner.h"
#include "core/GameEnd.h"
#include "core/LevelHooks.h"
#include "core/US.h"
#include "enemies/WaveMngr.h"
#include "input/HoverMenuMngr.h"
#include "input/InputMngr.h"
#include "input/TurretPreInfMngr.h"
#include "menus/HelpMngr.h"
#include "menus/MenuUpgMngr.h"
#include "platform/Canvas.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "presentation/SoundMngr.h"

namespace {
void SetShown(GameObject* go, bool show) {
    if (go) go->SetActive(show);
}
void SetShown(Image* img, bool show) {
    if (img) img->gameObject->SetActive(show);
}
// Writes into the label's own buffer so that counting frames do not allocate.
void WriteNumber(Text* tx, int32_t n) {
    if (!tx) return;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", n);
    tx->text.assign(buf);
}
// The parts of the level scene the level drives; each may be missing (tests, tools), and each
// call then does nothing.
void HideHelp() {
    if (HelpMngr::ins) HelpMngr::ins->HideAll();
}
void CloseOpenHelp() {
    if (HelpMngr::ins && HelpMngr::ins->iCurScr >= 0)
        HelpMngr::ins->CloseScr(HelpMngr::ins->iCurScr);
}
void RefreshUpgradeScreen() {
    if (MenuUpgMngr::ins) MenuUpgMngr::ins->UpdateScr(true);
}
void ShowResultScreen(GameEnd* scr, bool show) {
    if (scr) scr->gameObject->SetActive(show);
}
}  // namespace

void Level::Awake() {
    ins = this;
    listEnemyInGame.clear();
    // Room for a crowded field up front keeps spawns from allocating during play.
    listEnemyInGame.reserve(256);
    listTurretInGame.reserve(160);
    if (txWaveSec) txWaveSec->gameObject->SetActive(false);
}

void Level::OnDestroy() {
    // If another Level has already taken over ins, destroying this one leaves it in place.
    if (ins == this) ins = nullptr;
}

void Level::Start() {
    // Comes before the labels are filled: the debug upgrade run rewrites the profile's experience,
    // which UpdateExpText prints.
    if (US::ins) US::ins->DebugOnSceneStart();
    ShowSoundState();
    if (US::ins) {
        US::ins->iStartedLevelCount += 1;
        US::ins->SaveSettings();
    }
    SoundMngr::StartGame();
    enemyMainTarget = nullptr;

    int32_t startCoin = 0;
    int32_t startLife = iLife;
    if (WaveMngr::ins) {
        startCoin = WaveMngr::ins->iLevelStartCoin;
        startLife = WaveMngr::ins->iLevelStartLife;
    }
    iCoin = iCoinTarget = startCoin;
    iLife = startLife;
    UpdateCoinText();
    iExp = iExpTarget = 0;
    UpdateExpText();

    bPaused = false;
    iSpeed = iSpeedLast = 1;
    // Set after the wave manager's lives so that it overrides them. iLife is also the life total
    // handed to the result screen, which then sees 1.
    if (US::ins && US::ins->gameType == US::GameTypes::SingleLife) iLife = 1;
    iLifeRem = iLife;

    UpdatePlayButtons();
    UpdateLifeText();
    SetShown(goMenuLoading, false);
    SetShown(goMenuUpgrade, false);
    SetShown(goMenuFailed, false);
    if (TurretPreInfMngr::ins) TurretPreInfMngr::ins->HideMenu();

    if (WaveMngr::ins) WaveMngr::ins->CalculateTotals();
    ChangeLevelState(LevelStates::Game);
    // ChangeLevelState clears bPaused, so the designer's pause has to come after it.
    if (LevelDesigner::ins) bPaused = true;

    HideHelp();
    // Also after the state change, which hides all help.
    if (US::ins && US::ins->iLevel == 0 && HelpMngr::ins) HelpMngr::ins->ShowScr(0);
}

// Moves the shown value by the share t of the remaining gap, cut to a whole number. From 50 toward
// 100 with t 0.5 the counter shows 75, 87, 93, 96, 98, 99 and 100.
bool Level::CountToward(int32_t& shown, int32_t target, float tRise, float tFall) {
    if (shown == target) return false;
    bool rising = target > shown;
    // A long frame can push the share past 1: 0.1 s at rate 15 gives 1.5, which would overshoot
    // the target.
    float t = std::clamp(rising ? tRise : tFall, 0.0f, 1.0f);
    float step = static_cast<float>(shown) + static_cast<float>(target - shown) * t;
    auto candidate = static_cast<int32_t>(std::trunc(step));
    bool keep = rising ? candidate < target : candidate > target;
    // Near the end the cut step can equal the shown value, as 99.5 becomes 99, and the count would
    // never finish; it then jumps to the target.
    shown = (keep && candidate != shown) ? candidate : target;
    return true;
}

void Level::Update() {
    float d = Time::deltaTime;
    // Counting runs while paused too, so purchases made from a paused field show at once.
    if (CountToward(iCoin, iCoinTarget, d * 15.0f, d * 5.0f)) {
        UpdateCoinText();
        if (HoverMenuMngr::ins) HoverMenuMngr::ins->UpdateMenuButtons();
        if (InputMngr::ins) InputMngr::ins->UpdateMenuButtons();
    }
    if (CountToward(iExp, iExpTarget, d * 5.0f, d * 5.0f)) {
        UpdateExpText();
        if (InputMngr::ins) InputMngr::ins->UpdateMenuButtons();
    }
}

void Level::OnEnemySpawn(Enemy* enemy) {
    listEnemyInGame.push_back(enemy);
}

void Level::OnEnemyHide(Enemy* enemy) {
    auto it = std::find(listEnemyInGame.begin(), listEnemyInGame.end(), enemy);
    if (it != listEnemyInGame.end()) listEnemyInGame.erase(it);
}

void Level::OnTurretSpawn(Turret* turret) {
    listTurretInGame.push_back(turret);
}

void Level::OnTurretHide(Turret* turret) {
    auto it = std::find(listTurretInGame.begin(), listTurretInGame.end(), turret);
    if (it != listTurretInGame.end()) listTurretInGame.erase(it);
}

void Level::AddCoin(int32_t iCoinAdd) {
    iCoinTarget += iCoinAdd;
    // When the target comes back to the shown value, as after +5 and -5 in one frame, Update sees
    // no difference and leaves the label alone, so it is written here.
    if (iCoinTarget == iCoin) UpdateCoinText();
}

void Level::AddExp(int32_t iExpAdd) {
    iExpTarget += iExpAdd;
    if (iExpTarget == iExp) UpdateExpText();
}

void Level::SetCoin(int32_t iNewCoin) {
    iCoin = iCoinTarget = iNewCoin;
    UpdateCoinText();
}

void Level::SetExp(int32_t iNewExp) {
    iExp = iExpTarget = iNewExp;
    UpdateExpText();
}

void Level::LifeLose(int32_t iLifeLose) {
    if (levelState != LevelStates::Game) return;
    iLifeRem -= iLifeLose;
    // Losing 5 with 2 left gives -3, which is held at 0. Leaving the play state makes later calls
    // return at the top.
    if (iLifeRem <= 0) {
        iLifeRem = 0;
        ChangeLevelState(LevelStates::GameFailed);
    }
    UpdateLifeText();
}

void Level::LevelEnd() {
    ChangeLevelState(LevelStates::GameEnd);
}

// levelState is assigned only after the panels are set, so code called from here, the result
// screen included, still sees the old state.
void Level::ChangeLevelState(LevelStates levelStateNew) {
    HideHelp();
    bool inGame = levelStateNew == LevelStates::Game;
    if (inGame) {
        SoundMngr::SetMusicVolume(SoundMngr::fVolumeGame);
        bPaused = false;
        // A level left at speed 2 resumes at speed 2.
        Time::timeScale = static_cast<float>(iSpeedLast);
    } else {
        SoundMngr::SetMusicVolume(SoundMngr::fVolumeMenu);
        if (HoverMenuMngr::ins) HoverMenuMngr::ins->HideMenu(HoverMenuMngr::HoverMenuTypes::All);
        if (InputMngr::ins) InputMngr::ins->HideAll();
        // Pausing rests on this flag: the time scale goes to 1, not 0, so scaled time keeps
        // running and code that must stop has to test bPaused.
        bPaused = true;
        Time::timeScale = 1.0f;
    }
    SetShown(goMenuGame, inGame);
    SetShown(goMenuBottom, inGame);
    SetShown(goMenuBg, !inGame);
    SetShown(goMenuFailed, levelStateNew == LevelStates::GameFailed);
    SetShown(goMenuPaused, levelStateNew == LevelStates::PauseMenu);

    if (levelStateNew == LevelStates::GameEnd) {
        // The last kills may still be counting up; the result screen scores and credits what
        // was earned, not what the counters happen to show.
        SetCoin(iCoinTarget);
        SetExp(iExpTarget);
        ShowResultScreen(gameEndScr, true);
        if (gameEndScr) {
            int32_t totalExp = WaveMngr::ins ? WaveMngr::ins->iTotalExp : 0;
            gameEndScr->StartGame(iLife, iLifeRem, totalExp, iExp, iCoin);
        }
    } else {
        ShowResultScreen(gameEndScr, false);
    }

    levelState = levelStateNew;
    UpdatePlayButtons();

    // A failure is reported only on the player's furthest level, with -1 in place of a star count.
    if (levelStateNew == LevelStates::GameFailed && US::ins &&
        US::ins->iLevel == US::ins->iLevelUserMax)
        LevelHooks::analyticsLevelResult(false, -1);
}

void Level::UpdatePlayButtons() {
    bool pauseSel = bPaused;
    bool playSel = !bPaused && iSpeed == 1;
    bool forwardSel = !bPaused && iSpeed == 2;
    SetShown(imgPauseSel, pauseSel);
    SetShown(imgPauseUnsel, !pauseSel);
    SetShown(imgPlaySel, playSel);
    SetShown(imgPlayUnsel, !playSel);
    SetShown(imgPlayForwardSel, forwardSel);
    SetShown(imgPlayForwardUnsel, !forwardSel);
}

void Level::UpdateLifeText() {
    WriteNumber(txLife, iLifeRem);
}

void Level::UpdateCoinText() {
    WriteNumber(txCoin, iCoin);
}

void Level::UpdateExpText() {
    if (!txExp) return;
    char buf[32];
    // Prints the profile's experience and what this level has earned, such as 1200+85. Two numbers
    // of 11 characters, the plus sign and the terminator need 24 bytes.
    std::snprintf(buf, sizeof buf, "%d+%d", US::ins ? US::ins->iExp : 0, iExp);
    txExp->text.assign(buf);
}

void Level::BtnPauseClick() {
    iSpeed = iSpeedLast;
    bPaused = !bPaused;
    Time::timeScale = static_cast<float>(iSpeedLast);
    UpdatePlayButtons();
}

void Level::BtnPlayClick() {
    CloseOpenHelp();
    iSpeed = iSpeedLast = 1;
    bPaused = false;
    Time::timeScale = 1.0f;
    UpdatePlayButtons();
}

void Level::BtnPlayForwardClick() {
    CloseOpenHelp();
    iSpeed = iSpeedLast = 2;
    bPaused = false;
    Time::timeScale = 2.0f;
    UpdatePlayButtons();
}

void Level::BtnMenuClick() {
    // The menu button lives on the play screen; from an ended or failed level it must not
    // reopen play through the pause menu.
    if (levelState != LevelStates::Game) return;
    HideHelp();
    ChangeLevelState(LevelStates::PauseMenu);
}

void Level::OnApplicationPause(bool pauseStatus) {
    // Going through the menu button applies its state test, so a won, failed or already paused
    // level is left as it is.
    if (pauseStatus) BtnMenuClick();
}

void Level::BtnPausedPlayClick() {
    if (levelState != LevelStates::PauseMenu) return;
    ChangeLevelState(LevelStates::Game);
}

// Swaps panels without a state change: levelState stays PauseMenu and bPaused stays set until
// UpgradeScrReplay loads the level again.
void Level::BtnPausedReplayClick() {
    SetShown(goMenuPaused, false);
    SetShown(goMenuUpgrade, true);
    RefreshUpgradeScreen();
}

void Level::BtnPausedMainMenuClick() {
    SetShown(goMenuPaused, false);
    SetShown(goMenuLoading, true);
    SceneManager::LoadScene("MainMenu");
}

void Level::BtnFailedReplayClick() {
    SetShown(goMenuBg, false);
    SetShown(goMenuFailed, false);
    SetShown(goMenuUpgrade, true);
    RefreshUpgradeScreen();
}

void Level::BtnFailedMainMenuClick() {
    SetShown(goMenuFailed, false);
    SetShown(goMenuLoading, true);
    SceneManager::LoadScene("MainMenu");
}

void Level::BtnGameEndFinishClick() {
    ShowResultScreen(gameEndScr, false);
    SetShown(goMenuLoading, true);
    SceneManager::LoadScene("MainMenu");
}

void Level::UpgradeScrReplay() {
    SetShown(goMenuUpgrade, false);
    SetShown(goMenuLoading, true);
    if (US::ins)
        US::ins->LoadLevel();
    else
        Debug::Log("Level:UpgradeScrReplay : no profile to load the level from");
}

void Level::BtnSoundClick() {
    SoundMngr::SwitchAll();
    ShowSoundState();
}

void Level::ShowSoundState() {
    if (!imgPausedSound) return;
    bool enabled = SoundMngr::IsSoundEnabled();
    imgPausedSound->sprite = enabled ? spSoundOn : spSoundOff;
}

// The incoming z is dropped. At x 3 and y 20 the depth is 2.0 - 0.0003 = 1.9997: height decides,
// and x separates objects at the same height, the one further right being nearer.
Vector3 Level::GetFixedPosZ(Vector3 v) {
    float z = v.y * 0.1f;
    z = z + v.x * -0.0001f;
    return {v.x, v.y, z};
}

Vector3 Level::GetFixedPosXYZ(Vector3 v) {
    // 2.3 gives 2.5 and -2.3 gives -2.5. The branches mirror each other, so a whole number moves
    // away from zero: 2 to 2.5, -2 to -2.5, while 0 goes to 0.5.
    auto snap = [](float c) { return c < 0.0f ? std::ceil(c) - 0.5f : std::floor(c) + 0.5f; };
    return GetFixedPosZ({snap(v.x), snap(v.y), 0.0f});
}
