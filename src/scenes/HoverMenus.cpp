#include "scenes/HoverMenus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/Pooler.h"
#include "core/ScrMngr.h"
#include "input/HoverMenuMngr.h"
#include "input/InputMngr.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Screen.h"
#include "platform/ScreenLayout.h"
#include "platform/SpriteRenderer.h"
#include "platform/StableMath.h"
#include "presentation/MenuAnim.h"
#include "scenes/PoolKit.h"
#include "scenes/TurretLook.h"
#include "scenes/TurretPrefabs.h"
#include "scenes/UiKit.h"
#include "turrets/ShootPoint.h"
#include "turrets/TeslaBolt.h"
#include "turrets/TurUpgMngr.h"
#include "turrets/Turret.h"

namespace {

using UiKit::CanvasSize;
using UiKit::kPanel;
using UiKit::MakeButton;
using UiKit::MakeImage;
using UiKit::MakeRect;
using UiKit::MakeText;
using Kind = Turret::TurretTypes;

const Color kRound = Color::Hex(0x2a3644);
const Color kGreen = Color::Hex(0x3f9b4f);
const Color kRed = Color::Hex(0xa5453b);

// A parcel measures 72 canvas units on screens at least as wide as the field (16:10); the
// menus are sized to the cells around their parcel that the input manager leaves to them (two
// cells for New, one for the others). Near the screen's edges a menu is moved back on screen,
// and its buttons keep their presses wherever it stands.
constexpr float kCell = 72.0f;
// The priority panel: the title's band on top, then one row per priority at a finger's
// pitch (UiKit::kFingerSide and a little).
constexpr float kPriorityTop = 46.0f;
constexpr float kPriorityPitch = 84.0f;

// An inactive square of five cells, 360 units a side. The buttons are its children and are placed
// from its centre, so moving the root to a parcel carries the whole menu along.
GameObject* MakeMenuRoot(const std::string& name, Transform* canvas) {
    GameObject* go = MakeRect(name, canvas, {0, 0}, {0.5f, 0.5f}, {0, 0}, {5 * kCell, 5 * kCell});
    go->SetActive(false);
    return go;
}

// A round button with a picture on it; the picture is returned.
Image* MakeIconButton(const std::string& name, Transform* parent, Vector2 pos, float size,
                      const std::string& plate, Color plateColor, const std::string& icon,
                      Color iconColor, std::function<void()> onClick, Button** outButton) {
    Button* b = MakeButton(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {size, size}, plate,
                           plateColor, "", std::move(onClick));
    // Callers that don't need the button itself pass null.
    if (outButton) *outButton = b;
    // The picture takes 72% of the button, about 46 units on a button of 64, so the plate shows as
    // a rim around it.
    return MakeImage(name + "Img", b->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                     {size * 0.72f, size * 0.72f}, icon, iconColor);
}

void BuildNewMenu(HoverMenuMngr* hm, Transform* canvas) {
    GameObject* menu = MakeMenuRoot("HoverMenuNew", canvas);
    hm->goHoverMenuNew = menu;
    std::array<Button**, 7> btns = {&hm->btnNewGun,   &hm->btnNewSlow, &hm->btnNewPlasma,
                                    &hm->btnNewFlame, &hm->btnNewAcid, &hm->btnNewRocket,
                                    &hm->btnNewTesla};
    std::array<Image**, 7> imgs = {&hm->imgNewGun,   &hm->imgNewSlow, &hm->imgNewPlasma,
                                   &hm->imgNewFlame, &hm->imgNewAcid, &hm->imgNewRocket,
                                   &hm->imgNewTesla};
    const std::array<void (HoverMenuMngr::*)(), 7> handlers = {
        &HoverMenuMngr::BtnHvNewGunClick,    &HoverMenuMngr::BtnHvNewSlowClick,
        &HoverMenuMngr::BtnHvNewPlasmaClick, &HoverMenuMngr::BtnHvNewFlameClick,
        &HoverMenuMngr::BtnHvNewAcidClick,   &HoverMenuMngr::BtnHvNewRocketClick,
        &HoverMenuMngr::BtnHvNewTeslaClick};
    TurUpgMngr prices;
    // Seven kinds on a ring around the parcel, Gun at the top, then clockwise. Each button is
    // a finger wide on a phone (48 dp, 81 canvas units at 1080 px high) and the ring leaves
    // room between neighbours.
    // Square press areas on a ring: the radius keeps the two lower-right neighbours (whose
    // centres are closest in height) apart, not just their round plates.
    const float radius = 1.72f * kCell;
    constexpr float kRingButton = 82.0f;
    for (size_t k = 0; k < 7; ++k) {
        const auto kind = static_cast<Kind>(k);
        const float a = 1.5707964f - 6.2831855f * static_cast<float>(k) / 7.0f;
        const Vector2 pos{radius * StableMath::Cos(a), radius * StableMath::Sin(a)};
        Color tint = TurretLook::Placeholder(kind);
        std::string icon = TurretLook::IconSprite(kind);
        if (!Sprites::Find(icon)) icon = TurretLook::BodySprite(kind);
        auto handler = handlers[k];
        *imgs[k] = MakeIconButton(
            HoverMenuButtons::NewTurret(kind), menu->transform, pos, kRingButton, "ui_round_button",
            kRound, icon, tint, [hm, handler] { (hm->*handler)(); }, btns[k]);
        // The price under each kind, on a dark tab so it reads over grass and roads alike;
        // prices never change during a level.
        Image* tab =
            MakeImage("TxNewTab" + Turret::ToString(kind), (*btns[k])->transform, {0.5f, 0},
                      {0.5f, 1}, {0, 3}, {50, 24}, "", Color::Hex(0x101820, 0.78f));
        MakeText("TxNew" + Turret::ToString(kind), tab->transform, {0.5f, 0.5f}, {0.5f, 0.5f},
                 {0, 0}, {50, 24}, std::to_string(prices.GetBuyPrice(kind, 0)), 18);
    }
    MakeIconButton(
        "BtnHvNewClose", menu->transform, {0, 0}, 64, "ui_button_red", kRed, "icon_close",
        Color::white(), [hm] { hm->BtnHvNewCloseClick(); }, nullptr);
}

void BuildConfirmMenu(HoverMenuMngr* hm, Transform* canvas) {
    GameObject* menu = MakeMenuRoot("HoverMenuNewConfirm", canvas);
    hm->goHoverMenuNewConfirm = menu;
    Button* confirm = nullptr;
    MakeIconButton(
        HoverMenuButtons::kConfirmPurchase, menu->transform, {0, 0.95f * kCell}, 62,
        "ui_button_green", kGreen, "icon_check", Color::white(),
        [hm] { hm->BtnHvNewConfConfirmClick(); }, &confirm);
    // The purchase itself sounds, in place of the press.
    confirm->clickFeedback = false;
    MakeIconButton(
        "BtnHvNewConfClose", menu->transform, {0, -0.95f * kCell}, 52, "ui_button_red", kRed,
        "icon_close", Color::white(), [hm] { hm->BtnHvNewConfCloseClick(); }, nullptr);
}

// A wide button with a coin and a price on it.
Button* MakePriceButton(const std::string& name, Transform* parent, Vector2 pos,
                        const std::string& plate, Color plateColor, Image** coin, Text** price,
                        std::function<void()> onClick) {
    Button* b = MakeButton(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {100, 44}, plate,
                           plateColor, "", std::move(onClick));
    Image* img = MakeImage(name + "Coin", b->transform, {0, 0.5f}, {0, 0.5f}, {8, 0}, {26, 26},
                           "icon_coin", Color::Hex(0xffcc33));
    // The price starts blank, and the pointer handed out below is what lets it be filled in later.
    // It begins at 38, just past the coin, which spans 8 to 34.
    Text* tx = MakeText(name + "Price", b->transform, {0, 0.5f}, {0, 0.5f}, {38, 0}, {58, 40}, "",
                        22, TextAnchor::MiddleLeft);
    // Either pointer may be null: the destroy button asks for its price text but not for its coin.
    if (coin) *coin = img;
    if (price) *price = tx;
    return b;
}

void BuildUpdateMenu(HoverMenuMngr* hm, Transform* canvas) {
    GameObject* menu = MakeMenuRoot("HoverMenuUpdate", canvas);
    hm->goHoverMenuUpdate = menu;
    hm->btnUpdUpgrade = MakePriceButton(
        HoverMenuButtons::kUpgrade, menu->transform, {0, 0.92f * kCell}, "ui_button_green", kGreen,
        &hm->imgUpdUpgrade, &hm->txUpdUpgrade, [hm] { hm->BtnHvUpdUpgradeClick(); });
    Button* sell = MakePriceButton("BtnHvUpdDestroy", menu->transform,
                                   {-0.72f * kCell, -0.92f * kCell}, "ui_button_red", kRed, nullptr,
                                   &hm->txUpdDestroy, [hm] { hm->BtnHvUpdDestroyClick(); });
    // The upgrade and the sale sound as a purchase and a sale, in place of the press.
    hm->btnUpdUpgrade->clickFeedback = false;
    sell->clickFeedback = false;
    MakeIconButton(
        HoverMenuButtons::kSettings, menu->transform, {0.8f * kCell, -0.92f * kCell}, 48,
        "ui_round_button", kRound, "icon_menu", Color::white(),
        [hm] { hm->BtnHvUpdSettingsClick(); }, nullptr);
}

void BuildSettingsPanel(HoverMenuMngr* hm, Transform* canvas) {
    // The slide moves the root to the screen centre; the panel hangs on its right edge.
    GameObject* root =
        MakeRect("HoverSettings", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, CanvasSize());
    hm->animHoverSettings = root->AddComponent<MenuAnim>();
    // Between the top strip and the bottom bar; the layout below sizes it.
    Image* panel = MakeImage("HoverSettingsPanel", root->transform, {1, 0.5f}, {1, 0.5f}, {0, 20},
                             {200, kPriorityTop + 6 * kPriorityPitch + 4}, "ui_panel", kPanel);
    panel->raycastTarget = true;
    Text* title = MakeText("HoverSettingsTitle", panel->transform, {0.5f, 1}, {0.5f, 1}, {0, -4},
                           {184, 40}, "Priority", 28);

    static const std::array<const char*, 6> labels = {"First contact", "Last contact", "Fastest",
                                                      "Slowest",       "Strongest",    "Weakest"};
    const std::array<void (HoverMenuMngr::*)(), 6> handlers = {
        &HoverMenuMngr::BtnTurSetFirstContact, &HoverMenuMngr::BtnTurSetLastContact,
        &HoverMenuMngr::BtnTurSetFastest,      &HoverMenuMngr::BtnTurSetSlowest,
        &HoverMenuMngr::BtnTurSetStrongest,    &HoverMenuMngr::BtnTurSetWeakest};
    std::vector<Button*> rows;
    std::vector<RectTransform*> texts;
    for (size_t i = 0; i < labels.size(); ++i) {
        const std::string name = HoverMenuButtons::Priority(static_cast<Turret::ShootPriority>(i));
        auto handler = handlers[i];
        Button* row =
            MakeButton(name, panel->transform, {0.5f, 1}, {0.5f, 1}, {0, 0}, {180, 70}, "ui_button",
                       Color::Hex(0x34495e), "", [hm, handler] { (hm->*handler)(); });
        Image* ring = MakeImage(name + "Radio", row->transform, {0, 0.5f}, {0, 0.5f}, {8, 0},
                                {30, 30}, "ui_round_button", Color::Hex(0xd0d8e0));
        Image* mark = MakeImage(name + "Mark", ring->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                {18, 18}, "ui_round_button", Color::white());
        mark->color = Color::Hex(0xe0343a);
        hm->listGoImgRadioRedShootPriority.push_back(mark->gameObject);
        Text* tx = MakeText(name + "Label", row->transform, {0, 0.5f}, {0, 0.5f}, {44, 0},
                            {130, 60}, labels[i], 20, TextAnchor::MiddleLeft);
        rows.push_back(row);
        texts.push_back(static_cast<RectTransform*>(tx->transform));
    }
    auto* rootRt = static_cast<RectTransform*>(root->transform);
    auto* panelRt = static_cast<RectTransform*>(panel->transform);
    auto* titleRt = static_cast<RectTransform*>(title->transform);
    ScreenLayout::Add(canvas, [hm, rootRt, panelRt, titleRt, rows, texts] {
        const Vector2 canvasSize = CanvasSize();
        // The panel covers the two rightmost columns and the margin beside the field; the
        // narrowest panel (16:9) still fits "First contact" on one line.
        const float cell = std::min(kCell, canvasSize.x / 16.0f);
        const float margin = std::max(0.0f, (canvasSize.x - 16.0f * cell) * 0.5f);
        // Left of the play screen's buttons where they stand in a column down the margin.
        const float unit = Screen::height > 0 ? 720.0f / static_cast<float>(Screen::height) : 1;
        float right = canvasSize.x;
        if (hm->menuArea) right = std::min(right, hm->menuArea().xMax() * unit);
        const float width = std::max(200.0f, margin + 2.0f * cell - (canvasSize.x - right));
        rootRt->sizeDelta = canvasSize;
        panelRt->sizeDelta.x = width;
        titleRt->sizeDelta.x = width - 16;
        // It stands between the top strip and the bar, whose presses it must leave alone.
        // The rows keep a finger's pitch where that room allows (16:9 and wider) and share
        // the room out on squarer screens, whose canvas units measure more on the glass.
        float top = 360.0f - 84.0f, bottom = -288.0f;  // canvas units from the centre
        if (hm->menuArea) top = (hm->menuArea().yMax() - Screen::height * 0.5f) * unit;
        // The camera is fitted here too: this may run before the level's first frame fits it.
        if (ScrMngr::ins) ScrMngr::ins->UpdateOrhograpicSize();
        if (InputMngr::ins && Camera::main)
            bottom = (Camera::main->WorldToScreenPoint({0, InputMngr::ins->fBottomMenuTopY, 0}).y -
                      Screen::height * 0.5f) *
                     unit;
        const float room = top - bottom - 4.0f;
        const float pitch = std::clamp((room - kPriorityTop - 4.0f) / 6.0f, 40.0f, kPriorityPitch);
        panelRt->sizeDelta.y = kPriorityTop + 6.0f * pitch + 4.0f;
        panelRt->SetAnchoredPosition({right - canvasSize.x, (top + bottom) * 0.5f});
        for (size_t i = 0; i < rows.size(); ++i) {
            auto* r = static_cast<RectTransform*>(rows[i]->transform);
            r->sizeDelta = {width - 20, pitch - 14.0f};
            r->SetAnchoredPosition({0, -kPriorityTop - pitch * static_cast<float>(i) - 7.0f});
            rows[i]->minHitSize = {UiKit::kFingerSide, pitch - 1.5f};
        }
        for (RectTransform* t : texts) t->sizeDelta.x = width - 70;
    });
    root->SetActive(false);
}

Pooler* MakeTurretPool(Transform* pools, Kind kind, int32_t count) {
    return PoolKit::MakePool("PoolTur" + Turret::ToString(kind), pools, count,
                             ::TurretPrefab(kind));
}

}  // namespace

namespace HoverMenuButtons {

std::string NewTurret(Turret::TurretTypes kind) {
    return "BtnNew" + Turret::ToString(kind);
}

std::string Priority(Turret::ShootPriority priority) {
    return "BtnTurSet" + std::to_string(static_cast<int32_t>(priority));
}

}  // namespace HoverMenuButtons

HoverMenuMngr* BuildHoverMenus(Transform* canvas, Transform* pools) {
    auto* hm = GameObject::Create("HoverMenuMngr")->AddComponent<HoverMenuMngr>();
    BuildNewMenu(hm, canvas);
    BuildConfirmMenu(hm, canvas);
    BuildUpdateMenu(hm, canvas);
    BuildSettingsPanel(hm, canvas);

    hm->poolerTurGun = MakeTurretPool(pools, Kind::Gun, 12);
    hm->poolerTurSlow = MakeTurretPool(pools, Kind::Slow, 8);
    hm->poolerTurPlasma = MakeTurretPool(pools, Kind::Plasma, 8);
    hm->poolerTurFlame = MakeTurretPool(pools, Kind::Flame, 6);
    hm->poolerTurAcid = MakeTurretPool(pools, Kind::Acid, 6);
    hm->poolerTurRocket = MakeTurretPool(pools, Kind::Rocket, 4);
    hm->poolerTurTesla = MakeTurretPool(pools, Kind::Tesla, 4);
    // A player may build far more of one kind than its pool holds (the reference player
    // has stood 70 guns on one field): the pools grow into spares made before play.
    for (Pooler* p : {hm->poolerTurSlow, hm->poolerTurPlasma, hm->poolerTurFlame, hm->poolerTurAcid,
                      hm->poolerTurRocket, hm->poolerTurTesla})
        p->iSpareCount = 16;
    hm->poolerTurGun->iSpareCount = 64;
    return hm;
}
