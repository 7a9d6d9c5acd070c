#include "input/InputMngr.h"

#include <cmath>
#include <limits>

#include "battlefield/Parcel.h"
#include "battlefield/ParcelMngr.h"
#include "battlefield/ParcelRow.h"
#include "core/Level.h"
#include "core/ScrMngr.h"
#include "core/US.h"
#include "enemies/Enemy.h"
#include "input/HoverMenuMngr.h"
#include "input/HoverTurret.h"
#include "input/TurretPreInfMngr.h"
#include "menus/HelpMngr.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/UiDump.h"
#include "presentation/MenuAnim.h"
#include "presentation/ModalPage.h"
#include "turrets/MainTarget.h"
#include "turrets/TurUpgMngr.h"

#if defined(__ANDROID__)
static constexpr bool kPhoneBuild = true;
#elif defined(__APPLE__)
#include <TargetConditionals.h>
// TARGET_OS_IPHONE is 1 on iOS and 0 on macOS, so a Mac build takes the mouse path.
static constexpr bool kPhoneBuild = TARGET_OS_IPHONE;
#else
static constexpr bool kPhoneBuild = false;
#endif

namespace {

using States = HoverTouch::HoverTouchStates;
using Types = HoverItem::HoverItemTypes;

// How close to a press an enemy on a way must stand to be picked, in both axes.
constexpr float kEnemyPickDist = 0.35f;

// The button art is white-tinted, so only the alpha changes; a placeholder keeps its hue.
void SetEnabledLook(SpriteRenderer* sr, bool enabled) {
    if (sr) sr->color.a = enabled ? 1.0f : 0.5f;
}

// Whether the press went to a button of the open hover menu or the settings panel. A menu
// moved in from the screen edge has buttons beyond the cells around its parcel, and a menu
// over the lowest free row has buttons over the bottom bar: those presses are the menu's too.
bool PressOnMenu(const HoverMenuMngr* hm) {
    const Button* b = CanvasInput::PressedButton();
    if (!b) return false;
    const Transform* menu = hm->iParcelX >= 0 && hm->goMenu ? hm->goMenu->transform : nullptr;
    const Transform* settings =
        hm->animHoverSettings && hm->animHoverSettings->gameObject->activeSelf()
            ? hm->animHoverSettings->transform
            : nullptr;
    for (const Transform* t = b->transform; t; t = t->parent())
        if ((menu && t == menu) || (settings && t == settings)) return true;
    return false;
}

// Level and stored experience count as one purse: with 30 earned in the level and 25 stored, a
// price of 50 is affordable. Pay in the powers code uses the same sum, but also refuses when no
// enemy is on the field, so a lit button can still be pressed without effect.
bool CanAfford(int32_t iPrice, float fRem) {
    const int32_t have = (Level::ins ? Level::ins->iExp : 0) + (US::ins ? US::ins->iExp : 0);
    return have >= iPrice && fRem <= 0.0f;
}

}  // namespace

void InputMngr::Awake() {
    ins = this;
    UiDump::worldElements = [](std::vector<UiElement>& out) {
        if (InputMngr::ins) InputMngr::ins->BarZones(out);
    };
}

void InputMngr::OnDestroy() {
    if (ins == this) {
        ins = nullptr;
        UiDump::worldElements = nullptr;
    }
}

void InputMngr::BarZones(std::vector<UiElement>& out) const {
    const Camera* cam = Camera::main;
    if (!cam) return;
    for (const HoverItem& item : listHoverItems) {
        const SpriteRenderer* sr = item.spriteRendererButton;
        if (!sr || !sr->enabled || !sr->gameObject->activeInHierarchy()) continue;
        const float bx = sr->transform->position().x;
        const Vector3 lo = cam->WorldToScreenPoint({bx - fBtnHalfWidth, fBottomMenuTopY, 0});
        const Vector3 hi = cam->WorldToScreenPoint({bx + fBtnHalfWidth, fBottomMenuTopY, 0});
        UiElement e;
        e.path = "MenuBottom/" + sr->gameObject->name;
        e.kind = "button";
        // Every press at or below the bar's top counts, down to the screen's bottom edge.
        e.rect = Rect{lo.x, 0.0f, hi.x - lo.x, hi.y};
        e.ink = e.picture = e.rect;
        e.interactable = item.bBtnEnabled;
        e.blocks = true;
        e.object = sr->gameObject;
        out.push_back(std::move(e));
    }
}

void InputMngr::Start() {
    // The timers have to be zero before UpdateMenuButtons below, which dims a power whose timer is
    // still running.
    fBombUseRem = 0.0f;
    fGasAcidUseRem = 0.0f;
    fGasSlowUseRem = 0.0f;
    if (hoverTurret) hoverTurret->DisableAll();
    // Phones read touches; a desktop build does too when started in touch mode.
    bTouchScreen = kPhoneBuild || Engine::config().touchMode;
    UpdateMenuButtons();
    // UpdateMenuButtons skips these types, and CheckBottomClick ignores items whose flag is off,
    // so they are switched on here once.
    for (HoverItem& item : listHoverItems)
        if (item.type == Types::TargetPrev || item.type == Types::TargetSet ||
            item.type == Types::TargetNext)
            item.bBtnEnabled = true;
    // Without this the stored size would still be 0 by 0, and the first frame would count as a
    // resize.
    screenW_ = Screen::width;
    screenH_ = Screen::height;
}

void InputMngr::Update() {
    CheckScreenSize();
    if (!Level::ins) return;
    // Back (Escape, and Android's Back key) on the pause menu closes it as its play button
    // does; the key is spent, so it does not open the menu again below.
    if (Level::ins->levelState == Level::LevelStates::PauseMenu) {
        if (Input::GetKeyDown(KeyCode::Escape) && !ModalPage::TakesKeys())
            Level::ins->BtnPausedPlayClick();
        return;
    }
    if (Level::ins->levelState != Level::LevelStates::Game) return;
    // The field takes no presses and the powers do not recharge while a help page is open.
    if (HelpMngr::ins && HelpMngr::ins->iCurScr >= 0) {
        CheckHelpKeys();
        return;
    }

    UpdateCooldowns();
    UpdateHoverTouch();
    if (hoverCurrent) {
        CheckMovement();
    } else if (!(HoverMenuMngr::ins && PressOnMenu(HoverMenuMngr::ins)) && CheckBottomClick()) {
        if (HoverMenuMngr::ins) HoverMenuMngr::ins->HideMenu(HoverMenuMngr::HoverMenuTypes::All);
        // Closing the menus also closes the information panel the drag has just opened; the
        // panel belongs to the drag, so it comes back for it.
        if (hoverCurrent && hoverCurrent->type == Types::Turret && TurretPreInfMngr::ins)
            TurretPreInfMngr::ins->ShowMenu(hoverCurrent->turretType);
    } else {
        CheckGameClick();
    }
    CheckKeys();
}

void InputMngr::UpdateCooldowns() {
    // Pausing freezes the recharge. A timer can end slightly below zero, which is why the checks
    // compare with <= 0 and not with equality.
    if (!Level::ins->bPaused) {
        const float dt = Time::deltaTime;
        if (fBombUseRem > 0.0f) fBombUseRem -= dt;
        if (fGasAcidUseRem > 0.0f) fGasAcidUseRem -= dt;
        if (fGasSlowUseRem > 0.0f) fGasSlowUseRem -= dt;
    }
    // A power that has just recharged becomes usable again before its bar goes.
    auto barShown = [](SpriteRenderer* sr) { return sr && sr->gameObject->activeSelf(); };
    // A finished timer whose bar is still showing marks the frame in which the recharge ended.
    // drawBar hides the bar further down, so the buttons are refreshed once per recharge; drawing
    // first would lose that signal.
    if (fBombUseRem <= 0.0f && barShown(srBombTime)) UpdateMenuButtons();
    if (fGasAcidUseRem <= 0.0f && barShown(srGasAcidTime)) UpdateMenuButtons();
    if (fGasSlowUseRem <= 0.0f && barShown(srGasSlowTime)) UpdateMenuButtons();

    auto drawBar = [](SpriteRenderer* sr, float rem, float total) {
        if (!sr) return;
        const bool recharging = rem > 0.0f;
        // Touches the object only when its visibility has to change, not in every frame.
        if (sr->gameObject->activeSelf() != recharging) sr->gameObject->SetActive(recharging);
        // The bar fills from left out as time passes: a bomb with 7.5 of 30 seconds remaining gets
        // an x scale of (30 - 7.5) / 30 = 0.75. The test on total keeps a zero recharge time from
        // dividing by zero.
        if (recharging && total > 0.0f)
            sr->transform->localScale = {(total - rem) / total, 1.0f, 1.0f};
    };
    drawBar(srBombTime, fBombUseRem, fBombUseTotal);
    drawBar(srGasSlowTime, fGasSlowUseRem, fGasSlowUseTotal);
    drawBar(srGasAcidTime, fGasAcidUseRem, fGasAcidUseTotal);
}

void InputMngr::UpdateHoverTouch() {
    HoverTouch& t = hoverTouch;
    if (bTouchScreen) {
        // A finger that vanishes without an ended phase still gives one frame of End.
        t.state =
            (t.state == States::Began || t.state == States::Move) ? States::End : States::None;
        if (Input::touchCount() > 0) {
            // Only the first touch counts; further fingers are ignored.
            const Touch touch = Input::GetTouch(0);
            t.fTouchX = touch.position.x;
            t.fTouchY = touch.position.y;
            switch (touch.phase) {
                case TouchPhase::Began:
                    t.state = States::Began;
                    break;
                case TouchPhase::Ended:
                case TouchPhase::Canceled:
                    t.state = States::End;
                    break;
                default:
                    t.state = States::Move;
                    break;
            }
        }
    } else {
        t.state = States::None;
        // The press is tested before the hold because a button that has just gone down also
        // reports as held; the other way round Began would never be seen.
        if (Input::GetMouseButtonDown(0)) {
            t.state = States::Began;
            t.fTouchX = Input::mousePosition().x;
            t.fTouchY = Input::mousePosition().y;
        } else if (Input::GetMouseButton(0)) {
            t.state = States::Move;
            t.fTouchX = Input::mousePosition().x;
            t.fTouchY = Input::mousePosition().y;
        } else if (Input::GetMouseButtonUp(0)) {
            // The position is not read on release, so End keeps the screen point of the last frame
            // in which the button was held.
            t.state = States::End;
        }
    }
    // Converted in every frame, even without a press, so the world point follows the camera. With
    // no main camera the previous world position stays.
    if (Camera::main) {
        const Vector3 w = Camera::main->ScreenToWorldPoint({t.fTouchX, t.fTouchY, 0.0f});
        t.fWorldX = w.x;
        t.fWorldY = w.y;
    }
}

// Needs hoverCurrent to be set, which Update checks. Only a turret item moves the preview; for the
// other items this merely waits for the release, so that holding a button cannot start anything
// else.
void InputMngr::CheckMovement() {
    const bool dragging = hoverCurrent->type == Types::Turret && hoverTurret;
    if (hoverTouch.state == States::End) {
        // The last argument tells the preview whether the drag has ended: true on release, false
        // while it moves.
        if (dragging) hoverTurret->UpdatePos(hoverTouch.fWorldX, hoverTouch.fWorldY, true);
        hoverCurrent = nullptr;
    } else if (hoverTouch.state == States::Move && dragging) {
        hoverTurret->UpdatePos(hoverTouch.fWorldX, hoverTouch.fWorldY, false);
    }
}

bool InputMngr::CheckBottomClick() {
    if (hoverTouch.state != States::Began) return false;
    if (hoverTouch.fWorldY > fBottomMenuTopY) return false;
    const float x = hoverTouch.fWorldX;
    for (HoverItem& item : listHoverItems) {
        if (!item.bBtnEnabled || !item.spriteRendererButton) continue;
        const float bx = item.spriteRendererButton->transform->position().x;
        if (!(x > bx - fBtnHalfWidth && x < bx + fBtnHalfWidth)) continue;
        hoverCurrent = &item;
        switch (item.type) {
            case Types::Turret:
                if (hoverTurret) {
                    hoverTurret->StartGame(item.turretType);
                    hoverTurret->UpdatePos(hoverTouch.fWorldX, hoverTouch.fWorldY, false);
                }
                break;
            case Types::TargetPrev:
                if (MainTarget::ins) MainTarget::ins->BtnTargetPrevClick();
                break;
            case Types::TargetSet:
                if (MainTarget::ins) MainTarget::ins->BtnTargetSetClick();
                break;
            case Types::TargetNext:
                if (MainTarget::ins) MainTarget::ins->BtnTargetNextClick();
                break;
            case Types::GasSlow:
                BtnGasSlowClick();
                break;
            case Types::GasAcid:
                BtnGasAcidClick();
                break;
            case Types::Bomb:
                BtnBombClick();
                break;
        }
        return true;
    }
    return false;
}

int32_t InputMngr::WorldToCell(float v, int32_t count) {
    const float f = std::floor(v);
    // NaN fails both comparisons and lands with the infinities outside every grid.
    const bool fits = f >= -2147483648.0f && f < 2147483648.0f;
    // Converting a float that int32 cannot hold is undefined behaviour, so the range is checked
    // first. The upper bound is strict because 2147483648 is already one too many.
    const int32_t i = fits ? static_cast<int32_t>(f) : std::numeric_limits<int32_t>::min();
    // Adding half of a small grid to the smallest int32 cannot overflow.
    return i + count / 2;
}

// Acts on the first frame of a press only. The open settings panel gets it first, then an open
// hover menu, then the parcel under it; the first two end the handling even when the press closes
// them, so opening another menu takes a second press.
void InputMngr::CheckGameClick() {
    if (hoverTouch.state != States::Began) return;
    ParcelMngr* pm = ParcelMngr::ins;
    HoverMenuMngr* hm = HoverMenuMngr::ins;
    if (!pm || !hm || pm->listParcelRow.empty()) return;
    // The first row sets the column count for the whole grid.
    const int32_t cols = static_cast<int32_t>(pm->listParcelRow[0]->listParcel.size());
    const int32_t rows = static_cast<int32_t>(pm->listParcelRow.size());
    const int32_t col = WorldToCell(hoverTouch.fWorldX, cols);
    const int32_t row = WorldToCell(hoverTouch.fWorldY, rows);

    if (hm->animHoverSettings && hm->animHoverSettings->gameObject->activeSelf()) {
        // The panel covers the two rightmost columns; presses there belong to it.
        if (col <= cols - 3) hm->StartCoroutine(hm->WaitAndHideSettings());
        return;
    }
    // A non-negative iParcelX means a menu is open on that parcel. The build menu keeps presses
    // within two cells and the other menu within one: a New menu on column 4, row 3 stays open for
    // columns 2 to 6 and rows 1 to 5.
    if (hm->iParcelX >= 0) {
        const int32_t d = hm->hoverMenuType == HoverMenuMngr::HoverMenuTypes::New ? 2 : 1;
        const bool near = col >= hm->iParcelX - d && col <= hm->iParcelX + d &&
                          row >= hm->iParcelY - d && row <= hm->iParcelY + d;
        if (!near && !PressOnMenu(hm)) hm->HideMenu(HoverMenuMngr::HoverMenuTypes::All);
        return;
    }
    // After this check col and row are not negative, which the casts to size_t below depend on.
    if (col < 0 || col > cols - 1 || row < 0 || row > rows - 1) {
        hm->HideMenu(HoverMenuMngr::HoverMenuTypes::All);
        return;
    }
    // A press that a button of the play screen took (pause, speed, menu) is that button's;
    // it must not also open a menu on the parcel underneath. Closing menus above still
    // happens, as for any press outside them.
    if (CanvasInput::PressTakenByCanvas()) return;
    // The way back from cell to world: with 10 columns, column 7 gives 0.5 - 5 + 7 = 2.5, the
    // middle of the stretch from 2 to 3 that WorldToCell maps to 7.
    const Vector3 centre{0.5f - static_cast<float>(cols) * 0.5f + static_cast<float>(col),
                         0.5f - static_cast<float>(rows) * 0.5f + static_cast<float>(row), 0.0f};
    const Vector3 p = ScrMngr::ins
                          ? ScrMngr::ins->WorldPointToUICanvasPoint(centre)
                          : (Camera::main ? Camera::main->WorldToScreenPoint(centre) : centre);
    const ParcelRow* parcelRow = pm->listParcelRow[static_cast<size_t>(row)];
    // cols was taken from the first row, so a shorter row needs its own check.
    if (static_cast<size_t>(col) >= parcelRow->listParcel.size()) return;
    Parcel* parcel = parcelRow->listParcel[static_cast<size_t>(col)];
    switch (parcel->state) {
        case ParcelMngr::ParcelStates::Way: {
            if (!Level::ins) return;
            const float x = hoverTouch.fWorldX, y = hoverTouch.fWorldY;
            // The first enemy in list order inside the square is taken, not the nearest. For a
            // press at x = 1.0 that square runs from 0.65 to 1.35. A press that hits nobody leaves
            // the target as it is.
            for (Enemy* e : Level::ins->listEnemyInGame) {
                const Vector3 ep = e->transform->position();
                if (x - kEnemyPickDist <= ep.x && ep.x <= x + kEnemyPickDist &&
                    y - kEnemyPickDist <= ep.y && ep.y <= y + kEnemyPickDist) {
                    if (MainTarget::ins) MainTarget::ins->SelectTarget(e);
                    break;
                }
            }
            break;
        }
        case ParcelMngr::ParcelStates::Empty:
            hm->ShowMenu(HoverMenuMngr::HoverMenuTypes::New, p, nullptr, col, row);
            break;
        case ParcelMngr::ParcelStates::Turret:
            hm->ShowMenu(HoverMenuMngr::HoverMenuTypes::Update, p, parcel->turret, col, row);
            break;
        case ParcelMngr::ParcelStates::Disable:
            break;
    }
}

// The flags set here decide which presses CheckBottomClick accepts. The frame step calls this only
// when a recharge ends, so a change in coins or experience has to be followed by a call of its
// own.
void InputMngr::UpdateMenuButtons() {
    for (HoverItem& item : listHoverItems) {
        switch (item.type) {
            case Types::Turret:
                // Turrets are paid in coins, unlike the powers below. Without a level or a price
                // source the button stays off.
                item.bBtnEnabled =
                    Level::ins && TurUpgMngr::ins &&
                    Level::ins->iCoin >= TurUpgMngr::ins->GetBuyPrice(item.turretType, 0);
                break;
            case Types::GasSlow:
                item.bBtnEnabled = CanAfford(US::ins ? US::ins->iGasSlowExp : 0, fGasSlowUseRem);
                break;
            case Types::GasAcid:
                item.bBtnEnabled = CanAfford(US::ins ? US::ins->iGasAcidExp : 0, fGasAcidUseRem);
                break;
            case Types::Bomb:
                item.bBtnEnabled = CanAfford(US::ins ? US::ins->iBombExp : 0, fBombUseRem);
                break;
            default:
                // Skips the look below as well as the flag, so the main-target buttons are never
                // dimmed here.
                continue;
        }
        SetEnabledLook(item.spriteRendererButton, item.bBtnEnabled);
    }
}

void InputMngr::HideAll() {
    if (hoverTurret) hoverTurret->DisableAll();
    if (TurretPreInfMngr::ins) TurretPreInfMngr::ins->HideMenu();
    // With the item dropped, the rest of a press still being held has no effect: the bar and the
    // field react only to Began, so the next action needs a new press.
    hoverCurrent = nullptr;
}

// The powers (bomb and gases) live in InputMngrPowers.cpp.

void InputMngr::CheckKeys() {
    Level* level = Level::ins;
    if (Input::GetKeyDown(KeyCode::Space)) level->BtnPauseClick();
    if (Input::GetKeyDown(KeyCode::Alpha1)) level->BtnPlayClick();
    if (Input::GetKeyDown(KeyCode::Alpha2)) level->BtnPlayForwardClick();
    if (Input::GetKeyDown(KeyCode::Escape)) Back();
}

void InputMngr::Back() {
    // One step at a time: a drag, an open hover menu or priority panel goes first; with
    // nothing open Back opens the pause menu.
    HoverMenuMngr* hm = HoverMenuMngr::ins;
    const bool settings =
        hm && hm->animHoverSettings && hm->animHoverSettings->gameObject->activeSelf();
    if (hoverCurrent) {
        HideAll();
    } else if (hm && (hm->iParcelX >= 0 || settings)) {
        hm->HideMenu(HoverMenuMngr::HoverMenuTypes::All);
    } else if (Level::ins) {
        Level::ins->BtnMenuClick();
    }
}

// A help page holds the field, and the first level opens one by itself, so these are often
// a desktop player's first keys. Escape closes the page; Space resumes what the page paused,
// which is closing it; 1 and 2 close it on their own and set their speed.
void InputMngr::CheckHelpKeys() {
    Level* level = Level::ins;
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Space)) {
        if (HelpMngr::ins && HelpMngr::ins->iCurScr >= 0)
            HelpMngr::ins->CloseScr(HelpMngr::ins->iCurScr);
    } else if (Input::GetKeyDown(KeyCode::Alpha1)) {
        level->BtnPlayClick();
    } else if (Input::GetKeyDown(KeyCode::Alpha2)) {
        level->BtnPlayForwardClick();
    }
}

void InputMngr::CheckScreenSize() {
    if (Screen::width == screenW_ && Screen::height == screenH_) return;
    screenW_ = Screen::width;
    screenH_ = Screen::height;
    if (ScrMngr::ins) ScrMngr::ins->UpdateOrhograpicSize();
    // An open menu stood at its parcel's screen point of the old size; it follows the parcel.
    if (HoverMenuMngr::ins) HoverMenuMngr::ins->PlaceMenuAtParcel();
}
