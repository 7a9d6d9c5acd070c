/*
 * Shows one selected upgrade and sells its next level. The selection is a gas while iGasNo is 0 or
 * more, otherwise the turret kind in typeSel. The click handlers change the selection or the
 * profile and then call UpdateScr, which redraws from that state. SelectedLevel turns the
 * selection into a level and a price for both drawing and buying, so the price shown and the price
 * charged come from one lookup.
 */
#include "menus/MenuUpgMngr.h"

#include <string>

#include "core/Level.h"
#include "core/US.h"
#include "menus/MainMenuController.h"
#include "platform/Canvas.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "presentation/SoundMngr.h"
#include "turrets/TurUpgMngr.h"

void MenuUpgMngr::Awake() {
    ins = this;
}

void MenuUpgMngr::OnDestroy() {
    // Another instance may have taken over `ins` since this one woke; that one must stay
    // registered.
    if (ins == this) ins = nullptr;
}

int32_t* MenuUpgMngr::SelectedLevel(int32_t& iPrice) {
    iPrice = 0;
    if (!US::ins || !TurUpgMngr::ins) return nullptr;
    US& us = *US::ins;
    if (iGasNo >= 0) {
        if (static_cast<size_t>(iGasNo) >= us.iGasLevelUpg.size()) return nullptr;
        // A reference into the profile's own storage: the caller raises the level through the
        // returned pointer.
        int32_t& level = us.iGasLevelUpg[static_cast<size_t>(iGasNo)];
        iPrice = TurUpgMngr::ins->GetGasUpgradeExp(iGasNo, level);
        return &level;
    }
    const int32_t t = static_cast<int32_t>(typeSel);
    if (t < 0 || static_cast<size_t>(t) >= us.iTurretLevelUpg.size()) return nullptr;
    int32_t& level = us.iTurretLevelUpg[static_cast<size_t>(t)];
    iPrice = TurUpgMngr::ins->GetUpgradeExp(t, level);
    return &level;
}

void MenuUpgMngr::UpdateVideoOffer() {
    if (!btnVideoAds) return;
    const bool ready = hookVideoReady && hookVideoReady();
    if (btnVideoAds->gameObject->activeSelf() != ready) btnVideoAds->gameObject->SetActive(ready);
}

void MenuUpgMngr::UpdateScr(bool bIndicateMinExp) {
    // Runs ahead of the profile check, so the video button stays right even when the rest cannot
    // be drawn.
    UpdateVideoOffer();
    if (!US::ins || !TurUpgMngr::ins) {
        Debug::Log("MenuUpgMngr:UpdateScr : no profile or turret tables");
        return;
    }
    US& us = *US::ins;

    if (bIndicateMinExp) {
        // Also a ceiling: if no price lies below it, the current selection stays, gas included.
        int32_t iBest = 2000000;
        for (size_t t = 0; t < us.iTurretLevelUpg.size(); ++t) {
            const int32_t p =
                TurUpgMngr::ins->GetUpgradeExp(static_cast<int32_t>(t), us.iTurretLevelUpg[t]);
            // Strictly less, so a tie goes to the lower index: prices 300, 200, 200 select index
            // 1.
            if (p < iBest) {
                iBest = p;
                typeSel = static_cast<Turret::TurretTypes>(t);
                // A gas left selected would win over typeSel in SelectedLevel.
                iGasNo = -1;
            }
        }
    }

    int32_t iPrice = 0;
    const int32_t* level = SelectedLevel(iPrice);
    // The price is 0 when nothing valid is selected, so without the null test that case would look
    // affordable.
    const bool bCanPay = level && us.iExp >= iPrice;

    if (txUserExp) txUserExp->text = std::to_string(us.iExp);
    // Without a valid selection there is no level and no price to show.
    if (txLevelCur) txLevelCur->text = level ? std::to_string(*level + 1) : "";
    if (txUpgradeCost) txUpgradeCost->text = level ? std::to_string(iPrice) : "";
    if (btnUpgrade) btnUpgrade->interactable = bCanPay;
    if (imgUpgrade) imgUpgrade->color = bCanPay ? Color::white() : colorDisabled;
    if (txUpgrade) txUpgrade->text = bCanPay ? "Upgrade" : "Upgrade Cost";
    if (txExpReward) txExpReward->text = std::to_string(us.iExpAdReward);

    // Both lines start empty, so a kind with a single effect wipes the second line of the previous
    // selection.
    std::string sLine0;
    std::string sLine1;
    if (iGasNo == 0) {
        sLine0 = "Effect Time +0.1 sec";
    } else if (iGasNo == 1) {
        sLine0 = "Damage +5%";
    } else if (iGasNo < 0) {
        switch (typeSel) {
            case Turret::TurretTypes::Gun:
            case Turret::TurretTypes::Plasma:
            case Turret::TurretTypes::Rocket:
            case Turret::TurretTypes::Tesla:
                sLine0 = "Damage +5%";
                sLine1 = "Radius +1%";
                break;
            case Turret::TurretTypes::Slow:
                sLine0 = "Effect Time +1%";
                sLine1 = "Damage +%5,Radius +1%";
                break;
            case Turret::TurretTypes::Flame:
                sLine0 = "Damage +5%";
                break;
            case Turret::TurretTypes::Acid:
                sLine0 = "Effect Time +1%";
                sLine1 = "Damage +5%";
                break;
            case Turret::TurretTypes::None:
                break;
        }
    }
    if (txInfLine0) txInfLine0->text = sLine0;
    if (txInfLine1) txInfLine1->text = sLine1;

    // typeSel keeps its value while a gas is selected; without this test that turret would stay
    // highlighted too.
    const bool bTurretSelected = iGasNo < 0;
    for (size_t i = 0; i < listImgTurret.size(); ++i) {
        if (!listImgTurret[i]) continue;
        const bool bSel =
            bTurretSelected && static_cast<int32_t>(i) == static_cast<int32_t>(typeSel);
        listImgTurret[i]->color = bSel ? Color::white() : colorUnselected;
    }
    for (size_t g = 0; g < listImgGas.size(); ++g) {
        if (!listImgGas[g]) continue;
        listImgGas[g]->color = static_cast<int32_t>(g) == iGasNo ? Color::white() : colorUnselected;
    }
}

void MenuUpgMngr::BtnTurrectClick(int32_t iTurretType) {
    // A kind outside the tables would index the profile's upgrade levels out of range.
    if (iTurretType < 0 || iTurretType >= TurUpgMngr::iTurretCount) {
        Debug::Log("MenuUpgMngr:BtnTurrectClick : unknown turret type " +
                   std::to_string(iTurretType));
        return;
    }
    typeSel = static_cast<Turret::TurretTypes>(iTurretType);
    iGasNo = -1;
    // Passing true here would replace the player's choice with the cheapest turret.
    UpdateScr(false);
}

void MenuUpgMngr::BtnGasClick(int32_t iGasNo_) {
    if (iGasNo_ < 0 || iGasNo_ > 1) {
        Debug::Log("MenuUpgMngr:BtnGasClick : unknown gas " + std::to_string(iGasNo_));
        return;
    }
    iGasNo = iGasNo_;
    UpdateScr(false);
}

void MenuUpgMngr::BtnUpgUpgradeClick() {
    int32_t iPrice = 0;
    int32_t* level = SelectedLevel(iPrice);
    // A non-null level also proves US::ins is set, since SelectedLevel checked it.
    if (level && US::ins->iExp >= iPrice) {
        // The price was read for the level before the raise. With 500 experience and a price of
        // 120, 380 remains and the level goes up by one; saving comes last so both changes are in
        // the profile by then.
        US::ins->iExp -= iPrice;
        *level += 1;
        US::ins->SaveSettings();
        SoundMngr::PlayPurchase();
    }
    UpdateScr(false);
}

void MenuUpgMngr::BtnUpgPlayClick() {
    // The main menu takes precedence; the level is asked only when there is no menu controller,
    // and with neither the click does nothing.
    if (MainMenuController::Ins)
        MainMenuController::Ins->UpgradeScrPlay();
    else if (Level::ins)
        Level::ins->UpgradeScrReplay();
}

void MenuUpgMngr::BtnShowVideoAdsClick() {
    if (hookShowAds) hookShowAds();
}

void MenuUpgMngr::UserRewarded() {
    // Grants nothing itself: the total drawn is what the profile holds at this moment.
    UpdateScr(false);
}
