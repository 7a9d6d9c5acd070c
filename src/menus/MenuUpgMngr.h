#pragma once
// The upgrade screen: spends the profile's experience on permanent upgrades of the seven
// turret kinds and the two gas kinds, one level at a time; its play button starts the level.
// One lives in the main menu and one in every level scene.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "turrets/Turret.h"

class Button;
class Image;
class Text;

class MenuUpgMngr : public Component {
  public:
    static inline MenuUpgMngr* ins = nullptr;

    std::vector<Image*> listImgTurret;   // indexed by Turret::TurretTypes value
    std::array<Image*, 2> listImgGas{};  // 0 slow gas, 1 acid gas
    Text* txLevelCur = nullptr;
    Text* txInfLine0 = nullptr;
    Text* txInfLine1 = nullptr;
    Text* txUpgradeCost = nullptr;
    Text* txUserExp = nullptr;
    Image* imgUpgrade = nullptr;
    Button* btnUpgrade = nullptr;
    Text* txUpgrade = nullptr;
    Text* txExpReward = nullptr;
    Button* btnVideoAds = nullptr;
    Turret::TurretTypes typeSel = Turret::TurretTypes::Gun;
    int32_t iGasNo = -1;  // selected gas kind, or -1 while a turret kind is selected
    Color colorUnselected{0.63f, 0.63f, 0.63f, 0.5f};
    // Alpha 0: the upgrade image vanishes while the upgrade cannot be paid.
    Color colorDisabled{0.5f, 0.5f, 0.5f, 0.0f};

    // The rewarded-video service, set by it while it exists: true when a video may be
    // offered now (manager present, its waiting time over, an ad loaded), and showing it.
    static inline bool (*hookVideoReady)() = nullptr;
    static inline void (*hookShowAds)() = nullptr;

    MenuUpgMngr() { receivesUpdate_ = false; }

    void Awake() override;
    void OnDestroy() override;

    // Redraws from the profile; with bIndicateMinExp first selects the cheapest turret
    // upgrade.
    void UpdateScr(bool bIndicateMinExp);
    // Shows the video offer exactly while a video may be offered; touches the button only
    // when that changes, so it may run every frame.
    void UpdateVideoOffer();
    void BtnTurrectClick(int32_t iTurretType);
    void BtnGasClick(int32_t iGasNo);
    void BtnUpgUpgradeClick();
    void BtnUpgPlayClick();
    void BtnShowVideoAdsClick();
    void UserRewarded();

  private:
    // The profile entry holding the selected kind's upgrade level and the price of its next
    // level; nullptr when nothing valid is selected or the profile or tables are missing.
    int32_t* SelectedLevel(int32_t& iPrice);
};
