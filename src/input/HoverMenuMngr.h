#pragma once
// The small menus that open over a pressed parcel (New over an empty one, NewConfirm once a
// kind is picked, Update over a turret) and the turret settings panel with its six priority
// radio buttons. It owns the seven turret pools and performs every purchase, upgrade and sale
// of a turret in the level, including the purchase at the end of a drag from the bar.
// Menus stand at the parcel's screen point and grow from half size.
//
// Index of this file:
//   [SECTION] Menu kinds
//   [SECTION] Scene links and state
//   [SECTION] Engine hooks
//   [SECTION] Opening and closing menus
//   [SECTION] Buying
//   [SECTION] Button handlers
//   [SECTION] The priority panel
//   [SECTION] Inside the manager

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "turrets/Turret.h"

class Button;
class Parcel;
class GameObject;
class Image;
class MenuAnim;
class Pooler;
class Text;

class HoverMenuMngr : public Component {
  public:
    // ---- [SECTION] Menu kinds -------------------------------------------------------------------
    enum class HoverMenuTypes : int32_t {
        New = 0,
        Update = 1,
        NewConfirm = 2,
        Settings = 3,
        All = 4
    };

    // ---- [SECTION] Scene links and state --------------------------------------------------------
    static inline HoverMenuMngr* ins = nullptr;

    GameObject* goHoverMenuNew = nullptr;
    GameObject* goHoverMenuNewConfirm = nullptr;
    GameObject* goHoverMenuUpdate = nullptr;
    // Index i marks the radio button of Turret::ShootPriority value i.
    std::vector<GameObject*> listGoImgRadioRedShootPriority;
    MenuAnim* animHoverSettings = nullptr;
    Pooler* poolerTurGun = nullptr;
    Pooler* poolerTurSlow = nullptr;
    Pooler* poolerTurPlasma = nullptr;
    Pooler* poolerTurFlame = nullptr;
    Pooler* poolerTurAcid = nullptr;
    Pooler* poolerTurRocket = nullptr;
    Pooler* poolerTurTesla = nullptr;
    Button* btnNewGun = nullptr;
    Button* btnNewSlow = nullptr;
    Button* btnNewPlasma = nullptr;
    Button* btnNewFlame = nullptr;
    Button* btnNewAcid = nullptr;
    Button* btnNewRocket = nullptr;
    Button* btnNewTesla = nullptr;
    Image* imgNewGun = nullptr;
    Image* imgNewSlow = nullptr;
    Image* imgNewPlasma = nullptr;
    Image* imgNewFlame = nullptr;
    Image* imgNewAcid = nullptr;
    Image* imgNewRocket = nullptr;
    Image* imgNewTesla = nullptr;
    Button* btnUpdUpgrade = nullptr;
    Text* txUpdUpgrade = nullptr;
    Text* txUpdDestroy = nullptr;
    Image* imgUpdUpgrade = nullptr;
    HoverMenuTypes hoverMenuType = HoverMenuTypes::New;
    GameObject* goMenu = nullptr;
    Turret* turretNew = nullptr;
    Turret* turretUpd = nullptr;
    Turret* turretSettings = nullptr;
    int32_t iParcelX = -1;
    int32_t iParcelY = -1;
    // The part of the screen (pixels) a menu is kept inside; a scene setting, the safe area
    // when unset. The level scene leaves out its top strip, so a menu never hides its buttons.
    std::function<Rect()> menuArea;
    // Panels that step aside for the menus (the next-wave preview; a scene setting): each is
    // switched off while an open menu or the priority panel stands over it and on again once
    // none does, so a menu's buttons and prices never lie over the panel's texts.
    std::vector<GameObject*> listGoYield;

    // ---- [SECTION] Engine hooks -----------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- [SECTION] Opening and closing menus ----------------------------------------------------
    // Opens a menu at screen point vPos for parcel (iParcelX, iParcelY); `turret` is the
    // parcel's turret for Update, the new one for NewConfirm, none for New.
    void ShowMenu(HoverMenuTypes hoverMenuType, Vector3 vPos, Turret* turret, int32_t iParcelX,
                  int32_t iParcelY);
    // Closes the menus of the kind and forgets the parcel; an unconfirmed turret goes back
    // to its pool.
    void HideMenu(HoverMenuTypes menuType);
    // Stands the open menu over its parcel again, as it lies on the screen now (after the
    // window changed size and the camera was fitted anew); its growth goes on undisturbed.
    void PlaceMenuAtParcel();
    // Enables the New buttons and the upgrade button by what the shown coins afford.
    void UpdateMenuButtons();
    // A turret of the kind from its pool, standing on parcel (x, y), not yet working.
    GameObject* GetTurretGo(Turret::TurretTypes turretType, int32_t x, int32_t y);

    // ---- [SECTION] Buying -----------------------------------------------------------------------
    void BuyNewTurretClick(Turret::TurretTypes turretType);
    // Pays for and places a turret. A price above the real balance is refused and logged; the
    // turret then goes back to its pool and the parcel stays empty.
    void BuyNewTurret(Turret* turretBuy, int32_t x, int32_t y);
    void BuyNewTurret(Turret::TurretTypes turretBuyType, int32_t x, int32_t y);

    // ---- [SECTION] Button handlers --------------------------------------------------------------
    void BtnHvNewCloseClick();
    void BtnHvNewGunClick();
    void BtnHvNewSlowClick();
    void BtnHvNewPlasmaClick();
    void BtnHvNewFlameClick();
    void BtnHvNewAcidClick();
    void BtnHvNewRocketClick();
    void BtnHvNewTeslaClick();
    void BtnHvNewConfCloseClick();
    void BtnHvNewConfConfirmClick();
    void BtnHvUpdUpgradeClick();
    void BtnHvUpdDestroyClick();
    void BtnHvUpdSettingsClick();
    void BtnTurSetFirstContact();
    void BtnTurSetLastContact();
    void BtnTurSetFastest();
    void BtnTurSetSlowest();
    void BtnTurSetStrongest();
    void BtnTurSetWeakest();

    // ---- [SECTION] The priority panel -----------------------------------------------------------
    void SetTurSetShootPriority(Turret::ShootPriority shootPritority);
    // Hides the settings panel 0.3 s of game time later, with a slide to the right.
    Routine WaitAndHideSettings();

    void ShowTurretPreInf() {}
    void HideTurretPreInf() {}

  private:
    // ---- [SECTION] Inside the manager -----------------------------------------------------------
    std::vector<GameObject*> yielded_;  // the panels of listGoYield switched off here
    void YieldToMenus();
    void DrawRadios();
    Parcel* ParcelAt(int32_t x, int32_t y) const;
};
