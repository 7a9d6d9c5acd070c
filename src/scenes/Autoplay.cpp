/*
 * Plays a level by queueing pointer events and feeding one queue entry per frame. When the queue
 * runs out, Plan looks at the level and queues the next gesture, or a short idle is queued
 * instead. Buying and upgrading span several gestures, so pending_ remembers what was begun: Plan
 * first follows the hover menus it opened, then CheckLastAction compares the level with the values
 * noted beforehand. New decisions come after that, in a fixed priority: help and pause, powers,
 * main target, then building.
 */
#include "scenes/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "battlefield/Parcel.h"
#include "battlefield/ParcelMngr.h"
#include "battlefield/Way.h"
#include "core/GameEnd.h"
#include "core/Level.h"
#include "enemies/Enemy.h"
#include "input/HoverMenuMngr.h"
#include "input/InputMngr.h"
#include "menus/HelpMngr.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"
#include "turrets/TurUpgMngr.h"
#include "turrets/Turret.h"

namespace {

using TT = Turret::TurretTypes;
using HoverTypes = HoverItem::HoverItemTypes;
using MenuTypes = HoverMenuMngr::HoverMenuTypes;

// Cheap guns first to hold the first waves, slows to bunch enemies up, then heavier fire;
// the tail repeats once the list is used up.
constexpr TT kBuildOrder[] = {TT::Gun,    TT::Gun,    TT::Slow,   TT::Gun,   TT::Plasma,
                              TT::Gun,    TT::Plasma, TT::Rocket, TT::Slow,  TT::Tesla,
                              TT::Plasma, TT::Flame,  TT::Rocket, TT::Tesla, TT::Acid};
constexpr size_t kBuildOrderCount = sizeof kBuildOrder / sizeof kBuildOrder[0];
constexpr size_t kBuildRepeatFrom = 9;

// A parcel is worth as much as the stretch of way within this reach of its centre.
constexpr float kReach = 1.6f;
constexpr float kSampleStep = 0.25f;

// Crowd sizes and the share of its way an enemy has walked that call for a power. Powers
// cost the experience that makes the stars, so they are kept for real trouble.
constexpr size_t kCrowdSlow = 10;
constexpr size_t kCrowdAcid = 14;
constexpr size_t kCrowdBomb = 18;
constexpr float kDangerProgress = 0.85f;

constexpr int kIdleFrames = 6;

// Past the 15 listed entries the index cycles through the last six, 9 to 14. Index 15 gives entry
// 9 (Tesla), and index 22 gives 9 + 7 % 6 = 10 (Plasma).
TT KindAt(size_t i) {
    if (i < kBuildOrderCount) return kBuildOrder[i];
    return kBuildOrder[kBuildRepeatFrom +
                       (i - kBuildOrderCount) % (kBuildOrderCount - kBuildRepeatFrom)];
}

// Parcels are one unit square and the grid is centred on the world origin. On 16 by 10 parcels,
// column 0, row 0 has its centre at (-7.5, -4.5) and column 15, row 9 at (7.5, 4.5).
Vector2 ParcelCentre(int32_t col, int32_t row) {
    const ParcelMngr* pm = ParcelMngr::ins;
    const int32_t cols = pm ? pm->CountX() : 16, rows = pm ? pm->CountY() : 10;
    return {0.5f - static_cast<float>(cols) * 0.5f + static_cast<float>(col),
            0.5f - static_cast<float>(rows) * 0.5f + static_cast<float>(row)};
}

// The bar button of a kind of item (and turret kind), when the bar has it.
const HoverItem* BarItem(HoverTypes type, TT kind = TT::None) {
    if (!InputMngr::ins) return nullptr;
    for (const HoverItem& item : InputMngr::ins->listHoverItems)
        if (item.type == type && (type != HoverTypes::Turret || item.turretType == kind))
            return &item;
    return nullptr;
}

bool MenuOpen(MenuTypes type) {
    const HoverMenuMngr* hm = HoverMenuMngr::ins;
    return hm && hm->iParcelX >= 0 && hm->hoverMenuType == type;
}

// How far along its way the enemy has come, 0 at the start to 1 at the end.
float Progress(const Enemy* e) {
    // Progress counts way points, not distance. On a way of five points, a target index of 3 gives
    // 0.75 and 4 gives 1, so kDangerProgress is passed just at the last point. The size check also
    // keeps the divisor above zero.
    if (!e->way || e->way->listPoints.size() < 2) return 0.0f;
    return static_cast<float>(e->iPointTarget) / static_cast<float>(e->way->listPoints.size() - 1);
}

int32_t Price(TT kind, int32_t level) {
    // Without a price source the price is too high for ordinary coin counts, so the affordability
    // tests in PlanBuild turn the action down.
    return TurUpgMngr::ins ? TurUpgMngr::ins->GetBuyPrice(kind, level) : 1 << 30;
}

}  // namespace

Vector2 Autoplay::ToScreen(Vector2 world) {
    if (!Camera::main) return {};
    Vector3 s = Camera::main->WorldToScreenPoint({world.x, world.y, 0.0f});
    return {s.x, s.y};
}

void Autoplay::Wait(int frames) {
    for (int i = 0; i < frames; ++i) script_.push_back({{}, false, true});
}

// Press and release fall on separate frames at the same point. With the default wait of 2, a tap
// takes four frames.
void Autoplay::Tap(Vector2 screen, int waitAfter) {
    script_.push_back({screen, true, false});
    script_.push_back({screen, false, false});
    Wait(waitAfter);
}

void Autoplay::TapWorld(Vector2 world, int waitAfter) {
    Tap(ToScreen(world), waitAfter);
}

bool Autoplay::TapButton(const char* name, int waitAfter) {
    GameObject* go = GameObject::Find(name);
    // An object without a RectTransform has no screen rectangle to aim at. It is treated like a
    // missing button, and the false result lets Plan move on to its next step.
    auto* rt = go ? dynamic_cast<RectTransform*>(go->transform) : nullptr;
    if (!rt) return false;
    Rect r = rt->ScreenRect();
    Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f}, waitAfter);
    return true;
}

// Takes 12 frames: the press, eight held moves, the release and two idle frames. The last move has
// t = 1, so the pointer is already held at the target for a frame before it lets go.
void Autoplay::Drag(Vector2 from, Vector2 to) {
    script_.push_back({from, true, false});
    constexpr int kMoves = 8;
    for (int i = 1; i <= kMoves; ++i) {
        const float t = static_cast<float>(i) / kMoves;
        script_.push_back({from + (to - from) * t, true, false});
    }
    script_.push_back({to, false, false});
    Wait(2);
}

void Autoplay::BeforeFrame(int64_t frame) {
    frame_ = frame;
    // Planning waits until the whole script has been played, so one gesture cannot cut into
    // another. The idle filler also guarantees that the script has an entry to read below.
    if (next_ >= script_.size()) {
        script_.clear();
        next_ = 0;
        Plan();
        if (script_.empty()) Wait(kIdleFrames);
    }
    const PointerEvent& ev = script_[next_++];
    if (!ev.idle) Input::InjectPointer(ev.screen, ev.held);
}

// Scores each empty parcel by how many sample points of the ways lie within kReach of its centre,
// and drops those with none. This runs once per player, so the ranking does not follow later
// changes to the parcels; candidateBad_ tracks the ones already tried.
void Autoplay::FindCandidates() {
    candidatesMade_ = true;
    const ParcelMngr* pm = ParcelMngr::ins;
    if (!pm) return;
    std::vector<Vector2> samples;
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Way")) {
        const Way* way = go->GetComponent<Way>();
        if (!way) continue;
        for (size_t i = 1; i < way->listPoints.size(); ++i) {
            const Vector2 a = way->listPoints[i - 1]->transform->position().xy();
            const Vector2 b = way->listPoints[i]->transform->position().xy();
            // A segment of length 1 gives four samples, at 0, 0.25, 0.5 and 0.75 of its length.
            // Its end is left to the next segment, so a shared point is not counted twice, and a
            // very short segment still gives one sample.
            const int n = std::max(1, static_cast<int>(Vector2::Distance(a, b) / kSampleStep));
            for (int s = 0; s < n; ++s)
                samples.push_back(a + (b - a) * (static_cast<float>(s) / static_cast<float>(n)));
        }
    }
    struct Scored {
        int32_t col, row, score;
    };
    std::vector<Scored> scored;
    for (int32_t row = 0; row < pm->CountY(); ++row)
        for (int32_t col = 0; col < pm->CountX(); ++col) {
            const Parcel* p = pm->GetParcel(col, row);
            if (!p || p->state != ParcelMngr::ParcelStates::Empty) continue;
            const Vector2 c = ParcelCentre(col, row);
            int32_t score = 0;
            for (const Vector2& s : samples) score += Vector2::Distance(c, s) <= kReach ? 1 : 0;
            if (score > 0) scored.push_back({col, row, score});
        }
    // The stable sort keeps parcels of equal score in row, then column order, so the ranking is
    // repeatable.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const Scored& a, const Scored& b) { return a.score > b.score; });
    for (const Scored& s : scored) candidates_.push_back({s.col, s.row});
    candidateBad_.assign(candidates_.size(), false);
}

// Settles a purchase or upgrade once no menu step is left to take. buildIndex_ advances just on
// success, so a refused kind is tried again on the next candidate parcel.
void Autoplay::CheckLastAction() {
    const Level* level = Level::ins;
    bool ok = true;
    switch (pending_) {
        case Pending::Buy:
            ok = level && level->listTurretInGame.size() > turretsBefore_;
            if (ok) {
                ++purchases_;
                ++buildIndex_;
            }
            // Taken now, or refused: either way no second try on this parcel.
            if (pendingCandidate_ < candidateBad_.size()) candidateBad_[pendingCandidate_] = true;
            break;
        case Pending::Upgrade:
            ok = false;
            if (level)
                for (const Turret* t : level->listTurretInGame)
                    if (t == upgradeTurret_) ok = t->iLevel > upgradeLevelBefore_;
            break;
        default:
            break;
    }
    if (!ok) ++failures_;
    pending_ = Pending::None;
}

bool Autoplay::PlanHelpAndPause() {
    if (HelpMngr::ins && HelpMngr::ins->iCurScr >= 0) return TapButton("BtnHelp", 4);
    if (Level::ins->bPaused) return TapButton("BtnPlay", 4);
    return false;
}

bool Autoplay::PlanPowers() {
    const auto& enemies = Level::ins->listEnemyInGame;
    if (enemies.empty()) return false;
    bool danger = false;
    for (const Enemy* e : enemies) danger = danger || Progress(e) >= kDangerProgress;
    // Queues the tap without setting pending_, so the outcome of a power is not checked. False
    // means the button is missing or disabled, and the caller can fall back to a weaker power.
    auto use = [&](HoverTypes type) {
        const HoverItem* item = BarItem(type);
        if (!item || !item->bBtnEnabled || !item->spriteRendererButton) return false;
        TapWorld(item->spriteRendererButton->transform->position().xy());
        return true;
    };
    // A lone enemy near the end is left to the slowing gas; two or more there call for the bomb
    // first. With 15 enemies and no danger, the slowing gas is tried first, and the acid is used
    // if that button is not enabled.
    if ((danger && enemies.size() >= 2) || enemies.size() >= kCrowdBomb)
        if (use(HoverTypes::Bomb)) return true;
    if (danger || enemies.size() >= kCrowdSlow)
        if (use(HoverTypes::GasSlow)) return true;
    if (enemies.size() >= kCrowdAcid && use(HoverTypes::GasAcid)) return true;
    return false;
}

bool Autoplay::PlanMainTarget() {
    // Now and then the strongest enemy becomes everyone's first choice.
    if (frame_ < nextTargetFrame_ || Level::ins->enemyMainTarget) return false;
    if (Level::ins->listEnemyInGame.size() < 3) return false;
    const HoverItem* set = BarItem(HoverTypes::TargetSet);
    if (!set || !set->spriteRendererButton) return false;
    // The next press is at least 600 frames away, whether or not this one results in a target.
    nextTargetFrame_ = frame_ + 10 * 60;
    TapWorld(set->spriteRendererButton->transform->position().xy());
    return true;
}

bool Autoplay::PlanBuild() {
    const Level& level = *Level::ins;
    const int32_t coins = level.iCoin;

    // The cheapest upgrade: lowest turret level first, in placement order.
    const Turret* upg = nullptr;
    // The strict comparison keeps the earliest turret in the list among those of equal level.
    // Turrets at level 2 or above are not considered.
    for (const Turret* t : level.listTurretInGame)
        if (t->iLevel < 2 && (!upg || t->iLevel < upg->iLevel)) upg = t;
    const int32_t upgPrice = upg ? Price(upg->turretType, upg->iLevel + 1) : 1 << 30;

    // An index equal to the list size means that no untried parcel is left.
    size_t cand = candidates_.size();
    for (size_t i = 0; i < candidates_.size(); ++i)
        if (!candidateBad_[i]) {
            cand = i;
            break;
        }
    const TT kind = KindAt(buildIndex_);
    const int32_t buyPrice = cand < candidates_.size() ? Price(kind, 0) : 1 << 30;

    // The first four turrets come before any upgrade; after that the cheaper choice wins, and a
    // tie goes to the upgrade. With an upgrade at 60 and a purchase at 80, 70 coins buy the
    // upgrade, while 50 coins buy nothing and the player waits.
    const bool upgrade = level.listTurretInGame.size() >= 4 && upgPrice <= buyPrice;
    if (upgrade) {
        if (coins < upgPrice) return false;
        pending_ = Pending::Upgrade;
        upgradeTurret_ = upg;
        upgradeLevelBefore_ = upg->iLevel;
        TapWorld(upg->transform->position().xy(), 3);
        return true;
    }
    if (cand >= candidates_.size() || coins < buyPrice) return false;
    pending_ = Pending::Buy;
    pendingCandidate_ = cand;
    // Noted before the gesture is played, since CheckLastAction recognises a purchase by the list
    // having grown past this size.
    turretsBefore_ = level.listTurretInGame.size();
    const auto [col, row] = candidates_[cand];
    const Vector2 centre = ParcelCentre(col, row);
    const HoverItem* bar = BarItem(HoverTypes::Turret, kind);
    // Every other purchase is dragged from the bar; the preview stands one row above and
    // half a cell right of the pointer, so the bottom row is left to the build menu.
    if (purchases_ % 2 == 1 && row >= 1 && bar && bar->bBtnEnabled && bar->spriteRendererButton) {
        // On a 16 by 10 grid, column 3, row 2 has its centre at (-4.5, -2.5), so the drag ends
        // with the pointer at (-4, -3.5).
        Drag(ToScreen(bar->spriteRendererButton->transform->position().xy()),
             ToScreen({centre.x + 0.5f, centre.y - 1.0f}));
        return true;
    }
    // This just opens the build menu. Later calls of Plan choose the kind and confirm it, with
    // pending_ still set to Buy.
    TapWorld(centre, 3);
    return true;
}

void Autoplay::Plan() {
    Level* level = Level::ins;
    if (!level || level->levelState != Level::LevelStates::Game) return;
    if (!candidatesMade_) FindCandidates();

    // The middle steps of a purchase or an upgrade through the hover menu.
    if (pending_ == Pending::Buy && MenuOpen(MenuTypes::New)) {
        // buildIndex_ has not moved since PlanBuild checked the price, so this names the same
        // kind.
        const std::string name = "BtnNew" + Turret::ToString(KindAt(buildIndex_));
        if (TapButton(name.c_str(), 3)) return;
    }
    if (pending_ == Pending::Buy && MenuOpen(MenuTypes::NewConfirm)) {
        if (TapButton("BtnHvNewConfConfirm", 3)) return;
    }
    if (pending_ == Pending::Upgrade && MenuOpen(MenuTypes::Update)) {
        if (TapButton("BtnHvUpdUpgrade", 3)) {
            return;
        }
    }
    // Reached when no expected menu is open or its button was not found, so the action has either
    // gone through or been refused.
    if (pending_ != Pending::None) CheckLastAction();

    // A menu left open by a refused step is closed by a press on a far parcel.
    if (HoverMenuMngr::ins && HoverMenuMngr::ins->iParcelX >= 0) {
        // The press lands at least seven columns from the open parcel: column 7 leads to 14, and
        // column 8 to 1.
        const int32_t col = HoverMenuMngr::ins->iParcelX < 8 ? 14 : 1;
        TapWorld(ParcelCentre(col, 5), 3);
        return;
    }

    if (PlanHelpAndPause()) return;
    if (PlanPowers()) return;
    if (PlanMainTarget()) return;
    PlanBuild();
}

// Each field starts with a comma because the text continues an object the runner has already
// begun. Stars and score stay 0 unless the level has reached GameEnd, so a failed level reports 0
// for both.
void Autoplay::WriteFields(std::ostream& out) const {
    const Level* level = Level::ins;
    int32_t stars = 0, score = 0;
    if (level && level->levelState == Level::LevelStates::GameEnd && level->gameEndScr) {
        score = level->gameEndScr->iTotalPoint;
        stars = level->gameEndScr->GetStarCount(score);
    }
    out << ",\"stars\":" << stars << ",\"score\":" << score
        << ",\"expEarned\":" << (level ? level->iExp : 0)
        << ",\"coinsLeft\":" << (level ? level->iCoin : 0)
        << ",\"turrets\":" << (level ? level->listTurretInGame.size() : 0);
}

int RunAutoplay(RunOptions options, std::ostream& out) {
    Autoplay player;
    // Both callbacks hold a reference to the local player, so they must not be called after this
    // function returns.
    options.player = [&player](int64_t frame) { player.BeforeFrame(frame); };
    options.extraFields = [&player](std::ostream& o) { player.WriteFields(o); };
    return RunHeadlessLevel(options, out);
}

int RunAutoplay(RunOptions options) {
    return RunAutoplay(std::move(options), std::cout);
}
