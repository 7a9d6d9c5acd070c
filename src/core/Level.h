#pragma once
// The running level: its economy (coins to spend in the level, experience earned in it,
// lives), the pause flag and the game speed, the level state with its panels, the lists of
// enemies and turrets in play, the main target and the pools the weapons and waves draw from.
// One per level scene, reachable through Level::ins while that scene is loaded.

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class Enemy;
class Turret;
class Pooler;
class GameEnd;
class MenuAnim;
class GameObject;
class Text;
class Image;
struct Sprite;

class Level : public Component {
  public:
    enum class LevelStates : int32_t { Game = 0, GameEnd = 1, GameFailed = 2, PauseMenu = 3 };

    static inline Level* ins = nullptr;

    int32_t iCoin = 0;
    int32_t iExp = 0;
    int32_t iLife = 10;
    int32_t iLifeRem = 0;
    int32_t iCoinTarget = 0;
    int32_t iExpTarget = 0;
    bool bPaused = false;
    int32_t iSpeed = 1;
    int32_t iSpeedLast = 1;
    LevelStates levelState = LevelStates::Game;
    Pooler* poolerBulletIce = nullptr;
    Pooler* poolerRocket = nullptr;
    Pooler* poolerPlasma = nullptr;
    Pooler* poolerFlame = nullptr;
    Pooler* poolerAcid = nullptr;
    Text* txCoin = nullptr;
    Text* txExp = nullptr;
    Text* txLife = nullptr;
    Image* imgPauseUnsel = nullptr;
    Image* imgPauseSel = nullptr;
    Image* imgPlayUnsel = nullptr;
    Image* imgPlaySel = nullptr;
    Image* imgPlayForwardUnsel = nullptr;
    Image* imgPlayForwardSel = nullptr;
    GameObject* goMenuBottom = nullptr;
    GameObject* goMenuGame = nullptr;
    GameObject* goMenuBg = nullptr;
    GameObject* goMenuLoading = nullptr;
    GameObject* goMenuUpgrade = nullptr;
    GameObject* goMenuFailed = nullptr;
    GameObject* goMenuPaused = nullptr;
    GameEnd* gameEndScr = nullptr;
    MenuAnim* menuAnimUpgrage = nullptr;
    std::vector<Enemy*> listEnemyInGame;
    std::vector<Turret*> listTurretInGame;
    Pooler* poolerEnemy = nullptr;
    Text* txWaveNo = nullptr;
    Enemy* enemyMainTarget = nullptr;
    Pooler* poolerWayArrow = nullptr;
    Text* txWaveSec = nullptr;
    Image* imgPausedSound = nullptr;
    const Sprite* spSoundOn = nullptr;
    const Sprite* spSoundOff = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Sent away (background, focus lost) a running level stops at its pause menu; coming
    // back leaves it there until the player resumes.
    void OnApplicationPause(bool pauseStatus) override;

    void OnEnemySpawn(Enemy* enemy);
    void OnEnemyHide(Enemy* enemy);
    void OnTurretSpawn(Turret* turret);
    void OnTurretHide(Turret* turret);

    // Moves the coin target (negative to spend); the shown coins count toward it per frame.
    void AddCoin(int32_t iCoinAdd);
    void AddExp(int32_t iExpAdd);
    // Sets shown value and target together, without counting.
    void SetCoin(int32_t iNewCoin);
    void SetExp(int32_t iNewExp);
    // Takes lives in the play state only; the last one fails the level once.
    void LifeLose(int32_t iLifeLose);
    void LevelEnd();
    void ChangeLevelState(LevelStates levelStateNew);

    void UpdatePlayButtons();
    void UpdateLifeText();
    void UpdateExpText();
    void UpdateCoinText();

    void BtnPauseClick();
    void BtnPlayClick();
    void BtnPlayForwardClick();
    void BtnMenuClick();
    void BtnPausedPlayClick();
    void BtnPausedReplayClick();
    void BtnPausedMainMenuClick();
    void BtnFailedReplayClick();
    void BtnFailedMainMenuClick();
    void BtnGameEndFinishClick();
    void BtnSoundClick();
    void UpgradeScrReplay();

    // `v` with its depth set from its height (lower is nearer), in single precision.
    static Vector3 GetFixedPosZ(Vector3 v);
    // `v` snapped to the centre of the unit square holding it, then the depth rule.
    static Vector3 GetFixedPosXYZ(Vector3 v);

  private:
    // One step of the counting display; true when the shown value changed.
    static bool CountToward(int32_t& shown, int32_t target, float tRise, float tFall);
    void ShowSoundState();
};
