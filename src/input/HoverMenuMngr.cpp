/*
 * Runs the parcel menus as a small state machine over the open menu, its parcel and the turret it
 * concerns. ShowMenu closes everything before it sets that state, and HideMenu clears the parcel
 * and both turret links, so a handler must read what it needs before it calls either. A new turret
 * is taken from its pool and stood on the parcel unpaid; only BuyNewTurret takes the coins and
 * gives it to the parcel. The priority panel works on turretSettings, a link of its own that
 * outlives the menu it was opened from.
 */
#include "input/HoverMenuMngr.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "battlefield/Parcel.h"
#include "battlefield/ParcelMngr.h"
#include "battlefield/ParcelRow.h"
#include "core/Level.h"
#include "core/Pooler.h"
#include "core/ScrMngr.h"
#include "input/TurretPreInfMngr.h"
#include "platform/Canvas.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "presentation/MenuAnim.h"
#include "presentation/SoundMngr.h"
#include "turrets/TurUpgMngr.h"

namespace {

// The pictures are white-tinted art, so only the alpha changes; a placeholder keeps its hue.
void SetAlpha(Image* img, bool enabled) {
    if (img) img->color.a = enabled ? 1.0f : 0.5f;
}

// Takes a signed amount: purchases pass a negative price, a sale passes its refund. Without a
// level nothing is booked.
void PayCoins(int32_t iCoinAdd) {
    if (Level::ins) Level::ins->AddCoin(iCoinAdd);
}

// Buttons are enabled by the shown coins, which may still be counting down from the last
// purchase; the real balance is the target. A payment beyond it is refused, so coins never
// go below zero however fast the player presses.
bool TryPay(int32_t iPrice, const char* what) {
    // With 150 coins shown, a balance of 100 and a price of 120, the button is still enabled but
    // the payment is refused here. Without a level there is no balance to test, and the payment
    // counts as made.
    if (Level::ins && iPrice > Level::ins->iCoinTarget) {
        // Into a buffer of its own: a refused press must not cost the frame a heap block.
        char line[128];
        std::snprintf(line, sizeof line,
                      "HoverMenuMngr : %s refused, it costs %d and the balance is %d", what,
                      static_cast<int>(iPrice), static_cast<int>(Level::ins->iCoinTarget));
        Debug::Log(line);
        return false;
    }
    PayCoins(-iPrice);
    return true;
}

// Without an upgrade manager the price is 0, so no button is disabled for lack of coins.
int32_t BuyPrice(Turret::TurretTypes t, int32_t level) {
    return TurUpgMngr::ins ? TurUpgMngr::ins->GetBuyPrice(t, level) : 0;
}

// The least move along one axis that brings [lo, hi] inside [safeLo, safeHi]; a span wider
// than the safe one is centred on it, so both ends stay equally reachable.
float ShiftInto(float lo, float hi, float safeLo, float safeHi) {
    // A span 90 to 130 in a safe range 0 to 120 moves by -10. A span 0 to 200 in 0 to 100 is too
    // wide and moves by -50, to -50 to 150, which shares the centre 50.
    if (hi - lo > safeHi - safeLo) return (safeLo + safeHi - lo - hi) * 0.5f;
    if (lo < safeLo) return safeLo - lo;
    if (hi > safeHi) return safeHi - hi;
    return 0.0f;
}

// Stands `go` at screen point vPos, moved by the least amount that keeps its rectangle at
// full size inside `safe` (the screen's safe area, or the part the scene leaves to menus): over a
// parcel on the border the menu would otherwise hang past the edge with buttons nobody can press.
void PlaceOnScreen(GameObject* go, Vector3 vPos, Rect safe) {
    Transform* t = go->transform;
    t->SetPosition({vPos.x, vPos.y, 0.0f});
    const auto* rt = dynamic_cast<const RectTransform*>(t);
    if (!rt) return;
    // Measured at full size, because the menu opens at half size and would outgrow the area if
    // fitted at that scale. The scale stays at 1 afterwards, so a caller that wants another one
    // sets it after this call.
    t->localScale = {1.0f, 1.0f, 1.0f};
    const Rect r = rt->ScreenRect();
    const float dx = ShiftInto(r.xMin(), r.xMax(), safe.xMin(), safe.xMax());
    const float dy = ShiftInto(r.yMin(), r.yMax(), safe.yMin(), safe.yMax());
    if (dx != 0.0f || dy != 0.0f) t->SetPosition({vPos.x + dx, vPos.y + dy, 0.0f});
}

}  // namespace

void HoverMenuMngr::Awake() {
    ins = this;
}

void HoverMenuMngr::OnDestroy() {
    // Only the current instance clears the link, so a manager destroyed after its successor woke
    // does not take the successor's link away.
    if (ins == this) ins = nullptr;
}

void HoverMenuMngr::Start() {
    // Also switches off menus that the scene was loaded with active.
    HideMenu(HoverMenuTypes::All);
}

namespace {

// What a menu covers on screen: the rectangles of its parts (a menu's root is only a frame
// around them).
bool Footprint(const GameObject* menu, Rect& out) {
    // Stays false if no active direct child has a rectangle; `out` is then left untouched and must
    // not be read.
    bool any = false;
    for (const Transform* ch : menu->transform->children()) {
        const auto* rt = dynamic_cast<const RectTransform*>(ch);
        if (!rt || !ch->gameObject->activeSelf()) continue;
        const Rect r = rt->ScreenRect();
        if (!any) {
            out = r;
        } else {
            // All four corners are worked out before `out` is overwritten. Parts at (0, 0) and
            // (20, 5), each 10 by 10, give a rectangle from (0, 0) that is 30 wide and 15 high.
            const float x0 = std::min(out.xMin(), r.xMin()), y0 = std::min(out.yMin(), r.yMin());
            const float x1 = std::max(out.xMax(), r.xMax()), y1 = std::max(out.yMax(), r.yMax());
            out = Rect{x0, y0, x1 - x0, y1 - y0};
        }
        any = true;
    }
    return any;
}

bool Overlaps(const Rect& a, const Rect& b) {
    // Strict comparisons: rectangles that merely share an edge do not overlap, so a panel right
    // beside a menu stays on.
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

}  // namespace

void HoverMenuMngr::YieldToMenus() {
    if (listGoYield.empty()) return;
    // Room for every panel is reserved once, so the push_back below does not allocate in the
    // middle of play.
    if (yielded_.capacity() < listGoYield.size()) yielded_.reserve(listGoYield.size());
    Rect menus[2];
    int n = 0;
    // goMenu still points at the last menu after a hide, so the parcel and the active state decide
    // whether it counts. A slot of `menus` is used up only when Footprint succeeds; otherwise the
    // next menu writes over it.
    if (iParcelX >= 0 && goMenu && goMenu->activeInHierarchy() && Footprint(goMenu, menus[n])) ++n;
    if (animHoverSettings && animHoverSettings->gameObject->activeInHierarchy() &&
        Footprint(animHoverSettings->gameObject, menus[n]))
        ++n;
    for (GameObject* go : listGoYield) {
        if (!go) continue;
        const auto* rt = dynamic_cast<const RectTransform*>(go->transform);
        bool covered = false;
        for (int i = 0; i < n && rt; ++i) covered = covered || Overlaps(rt->ScreenRect(), menus[i]);
        const auto at = std::find(yielded_.begin(), yielded_.end(), go);
        // Only a panel that was on and is switched off here is remembered. One that other code had
        // already switched off is not recorded, so it is not switched on by mistake when the menu
        // goes.
        if (covered && at == yielded_.end() && go->activeSelf()) {
            go->SetActive(false);
            yielded_.push_back(go);
        } else if (!covered && at != yielded_.end()) {
            go->SetActive(true);
            yielded_.erase(at);
        }
    }
}

void HoverMenuMngr::Update() {
    // Comes before the early return below, since panels must also come back when no menu is open
    // or growing.
    YieldToMenus();
    if (iParcelX < 0 || !goMenu || goMenu->transform->localScale.x >= 1.0f) return;
    // Each frame closes a part of the gap to full size: at 0.02 s k is 0.2, and a scale of 0.5
    // goes to 0.6, then 0.68. The clamp keeps a frame longer than 0.1 s from overshooting.
    const float k = std::clamp(Time::deltaTime * 10.0f, 0.0f, 1.0f);
    Vector3& s = goMenu->transform->localScale;
    s = {s.x + (1.0f - s.x) * k, s.y + (1.0f - s.y) * k, s.z + (1.0f - s.z) * k};
}

void HoverMenuMngr::ShowMenu(HoverMenuTypes type, Vector3 vPos, Turret* turret, int32_t x,
                             int32_t y) {
    // Has to come first, because it resets the parcel and the turret links set below. x and y are
    // passed by value, so a caller may hand in iParcelX and iParcelY themselves.
    HideMenu(HoverMenuTypes::All);
    iParcelX = x;
    iParcelY = y;
    hoverMenuType = type;
    if (type == HoverMenuTypes::NewConfirm) {
        turretNew = turret;
        if (turret && TurretPreInfMngr::ins) TurretPreInfMngr::ins->ShowMenu(turret->turretType);
    } else {
        if (TurretPreInfMngr::ins) TurretPreInfMngr::ins->HideMenu();
        if (type == HoverMenuTypes::Update) {
            turretUpd = turret;
            if (turret) turret->ShowRadius();
        }
    }

    goMenu = nullptr;
    switch (type) {
        case HoverMenuTypes::NewConfirm:
            goMenu = goHoverMenuNewConfirm;
            break;
        case HoverMenuTypes::Update:
            goMenu = goHoverMenuUpdate;
            if (txUpdDestroy && turret && TurUpgMngr::ins) {
                // The sign goes in place: GCC 12 at -O3 misreads "-" + std::string&& as an
                // overlapping copy.
                std::string price = std::to_string(
                    TurUpgMngr::ins->GetDestroyPrice(turret->turretType, turret->iLevel));
                price.insert(0, 1, '-');
                txUpdDestroy->text = std::move(price);
            }
            // Needs turretUpd, which was set above; without it the upgrade button and its price
            // would be skipped.
            UpdateMenuButtons();
            break;
        case HoverMenuTypes::New:
            goMenu = goHoverMenuNew;
            UpdateMenuButtons();
            break;
        default:
            break;
    }
    if (!goMenu) {
        Debug::Log("HoverMenuMngr->HideMenu invalid menu option.");
        return;
    }
    // The order matters: placing sets the scale to 1, so the half size from which Update grows the
    // menu is set afterwards, and the menu is switched on once both are right.
    PlaceOnScreen(goMenu, vPos, menuArea ? menuArea() : Screen::safeArea);
    goMenu->transform->localScale = {0.5f, 0.5f, 1.0f};
    goMenu->SetActive(true);
}

void HoverMenuMngr::PlaceMenuAtParcel() {
    if (iParcelX < 0 || iParcelY < 0 || !goMenu || !ScrMngr::ins) return;
    const Vector3 world = ScrMngr::ins->ParcelToWorld(iParcelX, iParcelY);
    // Kept and put back below, because PlaceOnScreen sets the scale to 1 and a menu still growing
    // would jump to full size.
    const Vector3 scale = goMenu->transform->localScale;
    PlaceOnScreen(goMenu, ScrMngr::ins->WorldPointToUICanvasPoint({world.x, world.y, 0.0f}),
                  menuArea ? menuArea() : Screen::safeArea);
    goMenu->transform->localScale = scale;
}

void HoverMenuMngr::HideMenu(HoverMenuTypes menuType) {
    // The parcel is forgotten for every kind, even when only one menu is closed. From here on the
    // purchase clicks and PlaceMenuAtParcel do nothing until ShowMenu sets a parcel again.
    iParcelX = -1;
    iParcelY = -1;
    auto off = [](GameObject* go) {
        if (go) go->SetActive(false);
    };
    GameObject* goSettings = animHoverSettings ? animHoverSettings->gameObject : nullptr;
    switch (menuType) {
        case HoverMenuTypes::New:
            off(goHoverMenuNew);
            break;
        case HoverMenuTypes::Update:
            off(goHoverMenuUpdate);
            break;
        case HoverMenuTypes::NewConfirm:
            off(goHoverMenuNewConfirm);
            break;
        case HoverMenuTypes::Settings:
            off(goSettings);
            break;
        case HoverMenuTypes::All:
            off(goHoverMenuNew);
            off(goHoverMenuUpdate);
            off(goHoverMenuNewConfirm);
            off(goSettings);
            break;
    }
    // A hide still waiting would slide the closed panel back in just to slide it out, and
    // bring the play screen's top panel back over whatever now stands there. The routines of
    // this component are only those hides.
    if (menuType == HoverMenuTypes::Settings || menuType == HoverMenuTypes::All)
        StopAllCoroutines();
    // Whatever turret is still linked here counts as unconfirmed. Code that has placed it must
    // clear turretNew before hiding, or the bought turret is switched off.
    if (turretNew) {
        turretNew->gameObject->SetActive(false);
        turretNew = nullptr;
    }
    // turretSettings is left alone on purpose of the panel: it is still needed after the Update
    // menu closes.
    if (turretUpd) {
        turretUpd->HideRadius();
        turretUpd = nullptr;
    }
    if (TurretPreInfMngr::ins) TurretPreInfMngr::ins->HideMenu();
}

void HoverMenuMngr::UpdateMenuButtons() {
    const int32_t iCoin = Level::ins ? Level::ins->iCoin : 0;
    // Both arrays must follow the numeric order of Turret::TurretTypes, because the index is cast
    // to the kind whose price is looked up. Either entry may be null.
    Button* const btns[] = {btnNewGun,  btnNewSlow,   btnNewPlasma, btnNewFlame,
                            btnNewAcid, btnNewRocket, btnNewTesla};
    Image* const imgs[] = {imgNewGun,  imgNewSlow,   imgNewPlasma, imgNewFlame,
                           imgNewAcid, imgNewRocket, imgNewTesla};
    for (int32_t k = 0; k < 7; ++k) {
        const bool enabled = iCoin >= BuyPrice(static_cast<Turret::TurretTypes>(k), 0);
        if (btns[k]) btns[k]->interactable = enabled;
        SetAlpha(imgs[k], enabled);
    }
    if (!turretUpd) return;
    // Stays false at level 2, where the price text is emptied as well. Below that the price is the
    // one of the next level, so a turret at level 0 shows the price of level 1.
    bool enabled = false;
    if (turretUpd->iLevel >= 2) {
        if (txUpdUpgrade) txUpdUpgrade->text.clear();
    } else {
        const int32_t p = BuyPrice(turretUpd->turretType, turretUpd->iLevel + 1);
        if (txUpdUpgrade) txUpdUpgrade->text = std::to_string(p);
        enabled = iCoin >= p;
    }
    if (btnUpdUpgrade) btnUpdUpgrade->interactable = enabled;
    SetAlpha(imgUpdUpgrade, enabled);
}

GameObject* HoverMenuMngr::GetTurretGo(Turret::TurretTypes turretType, int32_t x, int32_t y) {
    Pooler* pool = nullptr;
    switch (turretType) {
        case Turret::TurretTypes::Gun:
            pool = poolerTurGun;
            break;
        case Turret::TurretTypes::Slow:
            pool = poolerTurSlow;
            break;
        case Turret::TurretTypes::Plasma:
            pool = poolerTurPlasma;
            break;
        case Turret::TurretTypes::Flame:
            pool = poolerTurFlame;
            break;
        case Turret::TurretTypes::Acid:
            pool = poolerTurAcid;
            break;
        case Turret::TurretTypes::Rocket:
            pool = poolerTurRocket;
            break;
        case Turret::TurretTypes::Tesla:
            pool = poolerTurTesla;
            break;
        case Turret::TurretTypes::None:
            break;
    }
    // None, a kind without a linked pool and a pooled object without a Turret all end in the log
    // line and a null result. On success the object is active, and the caller must either place it
    // or switch it off again.
    GameObject* go = pool ? pool->GetGo() : nullptr;
    Turret* turret = go ? go->GetComponent<Turret>() : nullptr;
    if (!turret) {
        Debug::Log("HoverMenuMngr : invalid turret game object");
        return nullptr;
    }
    if (ScrMngr::ins) go->transform->SetPosition(ScrMngr::ins->ParcelToWorld(x, y));
    go->SetActive(true);
    turret->StartGame(0);
    return go;
}

Parcel* HoverMenuMngr::ParcelAt(int32_t x, int32_t y) const {
    ParcelMngr* pm = ParcelMngr::ins;
    // The sign is tested before the cast, since -1 as size_t would be a huge index. The column is
    // checked against its own row, so rows may differ in length. After a hide the parcel is (-1,
    // -1) and the result is null.
    if (!pm || y < 0 || static_cast<size_t>(y) >= pm->listParcelRow.size()) return nullptr;
    const auto& row = pm->listParcelRow[static_cast<size_t>(y)]->listParcel;
    if (x < 0 || static_cast<size_t>(x) >= row.size()) return nullptr;
    return row[static_cast<size_t>(x)];
}

void HoverMenuMngr::BuyNewTurretClick(Turret::TurretTypes turretType) {
    if (iParcelX < 0 || iParcelY < 0) return;
    GameObject* go = GetTurretGo(turretType, iParcelX, iParcelY);
    Turret* t = go ? go->GetComponent<Turret>() : nullptr;
    if (!t) return;
    // Read before ShowMenu changes goMenu, so the confirm menu opens where the New menu stood,
    // including any shift that kept it on the screen.
    const Vector3 pos = goMenu ? goMenu->transform->position() : Vector3{};
    ShowMenu(HoverMenuTypes::NewConfirm, pos, t, iParcelX, iParcelY);
}

void HoverMenuMngr::BuyNewTurret(Turret* turretBuy, int32_t x, int32_t y) {
    if (!turretBuy) return;
    Parcel* parcel = ParcelAt(x, y);
    if (!parcel) {
        // A turret bought for no parcel would stand nowhere and never be sold.
        Debug::Log("HoverMenuMngr : no parcel " + std::to_string(x) + "," + std::to_string(y));
        turretBuy->gameObject->SetActive(false);
        return;
    }
    // Payment is the last step that can fail. The parcel was checked before it, so no coins are
    // taken for a turret that cannot be placed.
    if (!TryPay(BuyPrice(turretBuy->turretType, 0), "purchase")) {
        turretBuy->gameObject->SetActive(false);
        return;
    }
    parcel->SetTurret(turretBuy);
    turretBuy->Activate();
    SoundMngr::PlayPurchase();
}

void HoverMenuMngr::BuyNewTurret(Turret::TurretTypes turretBuyType, int32_t x, int32_t y) {
    // The turret exists before the price is checked; if the purchase fails, the other overload
    // switches it off again.
    GameObject* go = GetTurretGo(turretBuyType, x, y);
    if (go) BuyNewTurret(go->GetComponent<Turret>(), x, y);
}

void HoverMenuMngr::BtnHvNewCloseClick() {
    HideMenu(HoverMenuTypes::All);
}
// The seven kind buttons share one path: BuyNewTurretClick shows the turret on the parcel, and
// nothing is paid until the confirm button is pressed.
void HoverMenuMngr::BtnHvNewGunClick() {
    BuyNewTurretClick(Turret::TurretTypes::Gun);
}
void HoverMenuMngr::BtnHvNewSlowClick() {
    BuyNewTurretClick(Turret::TurretTypes::Slow);
}
void HoverMenuMngr::BtnHvNewPlasmaClick() {
    BuyNewTurretClick(Turret::TurretTypes::Plasma);
}
void HoverMenuMngr::BtnHvNewFlameClick() {
    BuyNewTurretClick(Turret::TurretTypes::Flame);
}
void HoverMenuMngr::BtnHvNewAcidClick() {
    BuyNewTurretClick(Turret::TurretTypes::Acid);
}
void HoverMenuMngr::BtnHvNewRocketClick() {
    BuyNewTurretClick(Turret::TurretTypes::Rocket);
}
void HoverMenuMngr::BtnHvNewTeslaClick() {
    BuyNewTurretClick(Turret::TurretTypes::Tesla);
}

void HoverMenuMngr::BtnHvNewConfCloseClick() {
    HideMenu(HoverMenuTypes::All);
}

void HoverMenuMngr::BtnHvNewConfConfirmClick() {
    BuyNewTurret(turretNew, iParcelX, iParcelY);
    // Cleared before hiding, because HideMenu would switch off the turret just placed. After a
    // refused purchase BuyNewTurret has already switched it off.
    turretNew = nullptr;
    HideMenu(HoverMenuTypes::All);
}

void HoverMenuMngr::BtnHvUpdUpgradeClick() {
    if (!turretUpd) return;
    if (turretUpd->iLevel >= 2) {
        // Level 2 is the highest; there is no price for a level beyond it.
        Debug::Log("HoverMenuMngr : turret already at the highest level");
        return;
    }
    // A refused payment closes the menu with the level unchanged, while the highest level, handled
    // above, leaves the menu open.
    if (!TryPay(BuyPrice(turretUpd->turretType, turretUpd->iLevel + 1), "upgrade")) {
        HideMenu(HoverMenuTypes::All);
        return;
    }
    // Raised only after the payment, and before SetLevelValues, which takes no level of its own.
    turretUpd->iLevel += 1;
    turretUpd->SetLevelValues();
    SoundMngr::PlayPurchase();
    turretUpd->HideRadius();
    turretUpd = nullptr;
    HideMenu(HoverMenuTypes::All);
}

void HoverMenuMngr::BtnHvUpdDestroyClick() {
    if (!turretUpd) return;
    // The refund depends on kind and level, so it is worked out while the turret is still linked.
    // Without an upgrade manager the turret goes without a refund.
    if (TurUpgMngr::ins)
        PayCoins(TurUpgMngr::ins->GetDestroyPrice(turretUpd->turretType, turretUpd->iLevel));
    SoundMngr::PlaySale();
    turretUpd->gameObject->SetActive(false);
    // Must run before HideMenu, which resets the coordinates; the parcel would otherwise keep its
    // link to a turret that was switched off.
    if (Parcel* parcel = ParcelAt(iParcelX, iParcelY)) parcel->SetEmpty();
    turretUpd->HideRadius();
    turretUpd = nullptr;
    HideMenu(HoverMenuTypes::All);
}

void HoverMenuMngr::BtnHvUpdSettingsClick() {
    // Copied first, because HideMenu clears turretUpd. That call also cancels a slide-out still
    // waiting from an earlier choice, so the panel opened below is not closed by it.
    turretSettings = turretUpd;
    HideMenu(HoverMenuTypes::All);
    if (!turretSettings) return;
    DrawRadios();
    if (animHoverSettings)
        animHoverSettings->StartAnim(MenuAnim::MenuAnimTypes::RightToCenter, nullptr, 0.4f);
    if (TurretPreInfMngr::ins) TurretPreInfMngr::ins->ShowMenu(turretSettings->turretType);
}

void HoverMenuMngr::BtnTurSetFirstContact() {
    SetTurSetShootPriority(Turret::ShootPriority::FirstContact);
}
void HoverMenuMngr::BtnTurSetLastContact() {
    SetTurSetShootPriority(Turret::ShootPriority::LastContact);
}
void HoverMenuMngr::BtnTurSetFastest() {
    SetTurSetShootPriority(Turret::ShootPriority::Fastest);
}
void HoverMenuMngr::BtnTurSetSlowest() {
    SetTurSetShootPriority(Turret::ShootPriority::Slowest);
}
void HoverMenuMngr::BtnTurSetStrongest() {
    SetTurSetShootPriority(Turret::ShootPriority::Strongest);
}
void HoverMenuMngr::BtnTurSetWeakest() {
    SetTurSetShootPriority(Turret::ShootPriority::Weakest);
}

void HoverMenuMngr::SetTurSetShootPriority(Turret::ShootPriority shootPritority) {
    // Started before the null test, so a press closes the panel even when no turret is linked.
    StartCoroutine(WaitAndHideSettings());
    if (!turretSettings) return;
    turretSettings->shootPriority = shootPritority;
    // Set on every press, also when the chosen priority was already in force.
    turretSettings->bOrderedListDirty = true;
    DrawRadios();
}

Routine HoverMenuMngr::WaitAndHideSettings() {
    // The pause leaves the newly drawn radio mark visible for a moment. HideMenu for Settings or
    // All ends the routine here, and then neither the slide nor the hiding of the info panel below
    // takes place.
    co_await WaitForSeconds{0.3f};
    if (animHoverSettings)
        animHoverSettings->StartAnim(MenuAnim::MenuAnimTypes::CenterToRight, nullptr, 0.4f);
    if (TurretPreInfMngr::ins) TurretPreInfMngr::ins->HideMenu();
}

void HoverMenuMngr::DrawRadios() {
    if (!turretSettings) return;
    // The priority's number is the index into the list, so exactly one mark is on if the list has
    // an object there. With a shorter list all marks go off.
    const auto chosen = static_cast<size_t>(turretSettings->shootPriority);
    for (size_t i = 0; i < listGoImgRadioRedShootPriority.size(); ++i)
        if (GameObject* go = listGoImgRadioRedShootPriority[i]) go->SetActive(i == chosen);
}
