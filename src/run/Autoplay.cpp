#include "run/Autoplay.h"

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
#include "platform/StableMath.h"
#include "scenes/HoverMenus.h"
#include "scenes/LevelScene.h"
#include "turrets/TurUpgMngr.h"

namespace {

using TT = Turret::TurretTypes;
using SP = Turret::ShootPriority;
using HoverTypes = HoverItem::HoverItemTypes;
using MenuTypes = HoverMenuMngr::HoverMenuTypes;

constexpr TT kKinds[] = {TT::Gun, TT::Slow, TT::Plasma, TT::Flame, TT::Acid, TT::Rocket, TT::Tesla};

constexpr float kSampleStep = 0.25f;
// Distances beyond this are never in range of any turret.
constexpr float kFarthest = 6.5f;
// A parcel is listed as a candidate when this much of a way lies within this reach.
constexpr float kReach = 1.6f;
// A way's measure at which one more unit of cover counts half as much as on a bare way.
constexpr float kBareWay = 30.0f;
// Slows make every turret near them hit longer; they count as this much plain damage, and
// only one in five turrets is a slow.
constexpr float kSlowWorth = 2.0f;
// A parcel's price in coins, once spent: a share of all spent so far per good parcel left.
constexpr float kParcelShare = 0.5f;
// The player waits for a dearer purchase only when it is this much better per coin.
constexpr float kSaveFor = 1.25f;

// An enemy this far along its way is about to get through.
constexpr float kThreatProgress = 0.8f;
// While an enemy is past this share of its way, or a life went within the last ten seconds,
// the field is not calm and nothing is saved for.
constexpr float kCalmProgress = 0.5f;
constexpr int64_t kCalmFrames = 600;

constexpr int kIdleFrames = 6;

Vector2 ParcelCentre(int32_t col, int32_t row) {
    const ParcelMngr* pm = ParcelMngr::ins;
    const int32_t cols = pm ? pm->CountX() : 16, rows = pm ? pm->CountY() : 10;
    return {0.5f - static_cast<float>(cols) * 0.5f + static_cast<float>(col),
            0.5f - static_cast<float>(rows) * 0.5f + static_cast<float>(row)};
}

int32_t Cols() {
    return ParcelMngr::ins ? ParcelMngr::ins->CountX() : 16;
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

int32_t Price(TT kind, int32_t level) {
    return TurUpgMngr::ins ? TurUpgMngr::ins->GetBuyPrice(kind, level) : 1 << 30;
}

// Damage shares against what walks a way: air lanes carry drones and planes, roads about as
// many tanks as other vehicles.
float WayMult(TT kind, bool air) {
    switch (kind) {
        case TT::Gun:
            return air ? 1.0f : 0.85f;
        case TT::Plasma:
            return air ? 0.6f : 1.0f;
        case TT::Flame:
            return air ? 0.6f : 0.8f;
        case TT::Acid:
            return air ? 0.6f : 0.8f;
        default:
            return 1.0f;
    }
}

// Kinds that hit more than one enemy at a time (sprays, blasts, two bolts) deal more.
float Spread(TT kind) {
    switch (kind) {
        case TT::Plasma:
            return 1.3f;
        case TT::Flame:
            return 1.5f;
        case TT::Acid:
            return 1.3f;
        case TT::Rocket:
            return 0.8f;
        case TT::Tesla:
            return 1.2f;
        case TT::Slow:
            return kSlowWorth;
        default:
            return 1.0f;
    }
}

// Heavy single shots go to the strongest, slows to the fastest; the rest take the first.
SP WantedPriority(TT kind) {
    switch (kind) {
        case TT::Plasma:
        case TT::Rocket:
        case TT::Tesla:
            return SP::Strongest;
        case TT::Slow:
            return SP::Fastest;
        default:
            return SP::FirstContact;
    }
}

}  // namespace

Vector2 Autoplay::ToScreen(Vector2 world) {
    if (!Camera::main) return {};
    Vector3 s = Camera::main->WorldToScreenPoint({world.x, world.y, 0.0f});
    return {s.x, s.y};
}

Autoplay::Autoplay() {
    // Room for the longest script a plan writes (a drag and its waits) and the longest name.
    script_.reserve(128);
    untouchable_.reserve(256);
    health_.reserve(4096);
    prioritySet_.reserve(512);
    buttonName_.reserve(64);
}

void Autoplay::Wait(int frames) {
    for (int i = 0; i < frames; ++i) script_.push_back({{}, false, true});
}

void Autoplay::Tap(Vector2 screen, int waitAfter) {
    script_.push_back({screen, true, false});
    script_.push_back({screen, false, false});
    Wait(waitAfter);
}

void Autoplay::TapWorld(Vector2 world, int waitAfter) {
    Tap(ToScreen(world), waitAfter);
}

bool Autoplay::TapButton(const char* name, int waitAfter) {
    // The name is copied into a buffer kept from call to call: a name as long as
    // "BtnHvNewConfConfirm" would otherwise cost a heap block every press.
    buttonName_.assign(name);
    GameObject* go = GameObject::Find(buttonName_);
    auto* rt = go ? dynamic_cast<RectTransform*>(go->transform) : nullptr;
    if (!rt) return false;
    Rect r = rt->ScreenRect();
    Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f}, waitAfter);
    return true;
}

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
    if (next_ >= script_.size()) {
        script_.clear();
        next_ = 0;
        Plan();
        if (script_.empty()) Wait(kIdleFrames);
    }
    const PointerEvent& ev = script_[next_++];
    if (!ev.idle) Input::InjectPointer(ev.screen, ev.held);
}

void Autoplay::ReadField() {
    fieldRead_ = true;
    const ParcelMngr* pm = ParcelMngr::ins;
    if (!pm) return;
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Way")) {
        const Way* way = go->GetComponent<Way>();
        if (!way || way->listPoints.size() < 2) continue;
        WayView view;
        view.way = way;
        view.air = way->wayType == Way::WayTypes::WayAir;
        view.along.push_back(0.0f);
        for (size_t i = 1; i < way->listPoints.size(); ++i) {
            const Vector2 a = way->listPoints[i - 1]->transform->position().xy();
            const Vector2 b = way->listPoints[i]->transform->position().xy();
            const float d = Vector2::Distance(a, b);
            const int n = std::max(1, static_cast<int>(d / kSampleStep));
            for (int s = 0; s < n; ++s)
                view.samples.push_back(a +
                                       (b - a) * (static_cast<float>(s) / static_cast<float>(n)));
            view.length += d;
            view.along.push_back(view.length);
        }
        ways_.push_back(std::move(view));
    }
    const int32_t cols = pm->CountX(), rows = pm->CountY();
    distances_.assign(static_cast<size_t>(cols * rows), {});
    cellBad_.assign(static_cast<size_t>(cols * rows), false);
    struct Scored {
        int32_t col, row;
        float score;
    };
    std::vector<Scored> scored;
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t col = 0; col < cols; ++col) {
            const Vector2 c = ParcelCentre(col, row);
            auto& perWay = distances_[static_cast<size_t>(row * cols + col)];
            perWay.resize(ways_.size());
            for (size_t w = 0; w < ways_.size(); ++w) {
                for (const Vector2& s : ways_[w].samples) {
                    const float d = Vector2::Distance(c, s);
                    if (d <= kFarthest) perWay[w].push_back(d);
                }
                std::sort(perWay[w].begin(), perWay[w].end());
            }
            const Parcel* p = pm->GetParcel(col, row);
            // The top bar's counters lie over the top row and take presses there.
            if (!p || p->state != ParcelMngr::ParcelStates::Empty || row == rows - 1) continue;
            float score = 0.0f;
            for (size_t w = 0; w < ways_.size(); ++w) score += Cover(row * cols + col, w, kReach);
            if (score > 0.0f) scored.push_back({col, row, score});
        }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const Scored& a, const Scored& b) { return a.score > b.score; });
    for (const Scored& s : scored) candidates_.push_back({s.col, s.row});
}

float Autoplay::Cover(int32_t cell, size_t w, float radius) const {
    if (cell < 0 || static_cast<size_t>(cell) >= distances_.size()) return 0.0f;
    const auto& d = distances_[static_cast<size_t>(cell)][w];
    return static_cast<float>(std::upper_bound(d.begin(), d.end(), radius) - d.begin()) *
           kSampleStep;
}

void Autoplay::Contribution(TT kind, int32_t level, int32_t cell, std::vector<float>& out) const {
    out.assign(ways_.size(), 0.0f);
    if (!TurUpgMngr::ins) return;
    const float dps = TurUpgMngr::ins->GetBaseValuePerSec(kind, level) * Spread(kind);
    const float radius = TurUpgMngr::ins->GetRadius(kind, level);
    for (size_t w = 0; w < ways_.size(); ++w)
        out[w] = dps * WayMult(kind, ways_[w].air) * Cover(cell, w, radius);
}

float Autoplay::Gain(const std::vector<float>& add) const {
    float g = 0.0f;
    for (size_t w = 0; w < add.size() && w < measure_.size(); ++w)
        g += StableMath::Log((kBareWay + measure_[w] + add[w]) / (kBareWay + measure_[w]));
    return g;
}

int32_t Autoplay::CellOf(const Turret* t) const {
    const Vector2 p = t->transform->position().xy();
    const ParcelMngr* pm = ParcelMngr::ins;
    const int32_t cols = pm ? pm->CountX() : 16, rows = pm ? pm->CountY() : 10;
    const auto col = static_cast<int32_t>(std::floor(p.x + static_cast<float>(cols) * 0.5f));
    const auto row = static_cast<int32_t>(std::floor(p.y + static_cast<float>(rows) * 0.5f));
    return row * cols + col;
}

float Autoplay::EnemyProgress(const Enemy* e) const {
    for (const WayView& v : ways_) {
        if (v.way != e->way || v.length <= 0.0f) continue;
        const auto i = static_cast<size_t>(std::clamp<int32_t>(
            e->iPointTarget, 0, static_cast<int32_t>(v.way->listPoints.size()) - 1));
        const Vector2 target = v.way->listPoints[i]->transform->position().xy();
        const float left = Vector2::Distance(e->transform->position().xy(), target);
        return std::clamp((v.along[i] - left) / v.length, 0.0f, 1.0f);
    }
    return 0.0f;
}

void Autoplay::CheckLastAction() {
    const Level* level = Level::ins;
    bool ok = true;
    switch (pending_) {
        case Pending::Buy:
            ok = level && level->listTurretInGame.size() > turretsBefore_;
            if (ok) {
                ++purchases_;
                spent_ += action_.price;
            }
            // Taken now, or refused: either way no second try on this parcel.
            if (action_.cell >= 0 && static_cast<size_t>(action_.cell) < cellBad_.size())
                cellBad_[static_cast<size_t>(action_.cell)] = true;
            break;
        case Pending::Upgrade:
            ok = false;
            if (level)
                for (const Turret* t : level->listTurretInGame)
                    if (t == action_.turret) ok = t->iLevel > upgradeLevelBefore_;
            if (ok) spent_ += action_.price;
            // A turret whose menu did not open under the press (the top bar lies over the
            // top row) is left as it stands.
            if (!ok) untouchable_.push_back(action_.turret);
            break;
        case Pending::Priority:
            ok = priorityTurret_ && priorityTurret_->shootPriority == priorityWanted_;
            break;
        default:
            break;
    }
    if (!ok) ++failures_;
    pending_ = Pending::None;
}

bool Autoplay::PlanHelpAndPause() {
    if (HelpMngr::ins && HelpMngr::ins->iCurScr >= 0) return TapButton(PlayScreenButtons::kHelp, 4);
    if (Level::ins->bPaused) return TapButton(PlayScreenButtons::kPlay, 4);
    return false;
}

bool Autoplay::PlanPowers() {
    const auto& enemies = Level::ins->listEnemyInGame;
    if (enemies.empty()) return false;
    int32_t threats = 0;
    for (const Enemy* e : enemies) threats += EnemyProgress(e) >= kThreatProgress ? 1 : 0;
    if (threats == 0) return false;
    auto use = [&](HoverTypes type) {
        const HoverItem* item = BarItem(type);
        if (!item || !item->bBtnEnabled || !item->spriteRendererButton) return false;
        TapWorld(item->spriteRendererButton->transform->position().xy());
        ++powersUsed_;
        return true;
    };
    // The bomb clears the whole field: kept for a crowd at the exit or the last lives.
    if ((threats >= 3 || Level::ins->iLifeRem <= 2) && use(HoverTypes::Bomb)) return true;
    if (use(HoverTypes::GasSlow)) return true;
    if (threats >= 2 && use(HoverTypes::GasAcid)) return true;
    return false;
}

bool Autoplay::PlanMainTarget() {
    // An enemy far stronger than the rest becomes everyone's first choice.
    if (frame_ < nextTargetFrame_ || Level::ins->enemyMainTarget) return false;
    const auto& enemies = Level::ins->listEnemyInGame;
    if (enemies.size() < 3) return false;
    std::vector<float>& health = health_;
    health.clear();
    for (const Enemy* e : enemies) health.push_back(e->fHealthPre);
    std::sort(health.begin(), health.end());
    if (health.back() < 2.0f * health[health.size() / 2]) return false;
    const HoverItem* set = BarItem(HoverTypes::TargetSet);
    if (!set || !set->spriteRendererButton) return false;
    nextTargetFrame_ = frame_ + 3 * 60;
    TapWorld(set->spriteRendererButton->transform->position().xy());
    return true;
}

bool Autoplay::PlanPriority() {
    // An upgrade sets a turret's priority back to first contact: it is set again after each.
    for (const Turret* t : Level::ins->listTurretInGame) {
        const std::pair<const Turret*, int32_t> key{t, t->iLevel};
        if (std::find(prioritySet_.begin(), prioritySet_.end(), key) != prioritySet_.end())
            continue;
        const SP wanted = WantedPriority(t->turretType);
        if (t->shootPriority == wanted ||
            std::find(untouchable_.begin(), untouchable_.end(), t) != untouchable_.end())
            continue;
        prioritySet_.push_back(key);
        pending_ = Pending::Priority;
        priorityTurret_ = t;
        priorityWanted_ = wanted;
        priorityStep_ = 0;
        TapWorld(t->transform->position().xy(), 3);
        return true;
    }
    return false;
}

bool Autoplay::PlanBuild() {
    const Level& level = *Level::ins;
    const ParcelMngr* pm = ParcelMngr::ins;
    if (!pm || ways_.empty()) return false;
    const int32_t coins = level.iCoin;
    const int32_t cols = Cols();

    measure_.assign(ways_.size(), 0.0f);
    std::vector<float>& add = add_;
    int32_t slows = 0;
    for (const Turret* t : level.listTurretInGame) {
        Contribution(t->turretType, t->iLevel, CellOf(t), add);
        for (size_t w = 0; w < add.size(); ++w) measure_[w] += add[w];
        slows += t->turretType == TT::Slow ? 1 : 0;
    }
    const bool slowAllowed = slows < 1 + static_cast<int32_t>(level.listTurretInGame.size()) / 5 &&
                             !level.listTurretInGame.empty();

    auto freeCell = [&](int32_t col, int32_t row) {
        const int32_t cell = row * cols + col;
        const Parcel* p = pm->GetParcel(col, row);
        return !cellBad_[static_cast<size_t>(cell)] && p &&
               p->state == ParcelMngr::ParcelStates::Empty;
    };
    int32_t goodLeft = 0;
    for (const auto& [col, row] : candidates_) {
        if (!freeCell(col, row)) continue;
        float c = 0.0f;
        for (size_t w = 0; w < ways_.size(); ++w) c += Cover(row * cols + col, w, 2.0f);
        goodLeft += c >= 2.0f ? 1 : 0;
    }
    const float parcelCost =
        kParcelShare * static_cast<float>(spent_) / static_cast<float>(std::max(4, goodLeft));

    Action best, bestPaid;
    auto offer = [&](const Action& a) {
        if (a.ratio <= 0.0f) return;
        if (a.ratio > best.ratio) best = a;
        if (a.price <= coins && a.ratio > bestPaid.ratio) bestPaid = a;
    };
    std::vector<float>& now = now_;
    for (const Turret* t : level.listTurretInGame) {
        if (t->iLevel >= 2 ||
            std::find(untouchable_.begin(), untouchable_.end(), t) != untouchable_.end())
            continue;
        const int32_t cell = CellOf(t);
        Contribution(t->turretType, t->iLevel, cell, now);
        Contribution(t->turretType, t->iLevel + 1, cell, add);
        for (size_t w = 0; w < add.size(); ++w) add[w] -= now[w];
        Action a;
        a.upgrade = true;
        a.turret = t;
        a.kind = t->turretType;
        a.price = Price(t->turretType, t->iLevel + 1);
        a.ratio = Gain(add) / static_cast<float>(std::max(1, a.price));
        offer(a);
    }
    for (const auto& [col, row] : candidates_) {
        if (!freeCell(col, row)) continue;
        const int32_t cell = row * cols + col;
        for (TT kind : kKinds) {
            if (kind == TT::Slow && !slowAllowed) continue;
            Contribution(kind, 0, cell, add);
            Action a;
            a.cell = cell;
            a.kind = kind;
            a.price = Price(kind, 0);
            a.ratio = Gain(add) / (static_cast<float>(a.price) + parcelCost);
            offer(a);
        }
    }
    if (best.ratio <= 0.0f) return false;
    if (best.price > coins) {
        bool calm = frame_ - lastLifeLostFrame_ > kCalmFrames;
        for (const Enemy* e : level.listEnemyInGame)
            calm = calm && EnemyProgress(e) < kCalmProgress;
        // Saving: only for something clearly better, within reach, while nothing threatens.
        if (calm && 2 * coins >= best.price &&
            (bestPaid.ratio <= 0.0f || best.ratio > kSaveFor * bestPaid.ratio))
            return false;
    }
    if (bestPaid.ratio <= 0.0f) return false;
    action_ = bestPaid;

    if (action_.upgrade) {
        pending_ = Pending::Upgrade;
        upgradeLevelBefore_ = action_.turret->iLevel;
        TapWorld(action_.turret->transform->position().xy(), 3);
        return true;
    }
    pending_ = Pending::Buy;
    turretsBefore_ = level.listTurretInGame.size();
    const int32_t col = action_.cell % cols, row = action_.cell / cols;
    const Vector2 centre = ParcelCentre(col, row);
    const HoverItem* bar = BarItem(HoverTypes::Turret, action_.kind);
    // Every other purchase is dragged from the bar; the preview stands one row above and
    // half a cell right of the pointer, so the bottom row is left to the build menu.
    if (purchases_ % 2 == 1 && row >= 1 && bar && bar->bBtnEnabled && bar->spriteRendererButton) {
        Drag(ToScreen(bar->spriteRendererButton->transform->position().xy()),
             ToScreen({centre.x + 0.5f, centre.y - 1.0f}));
        return true;
    }
    TapWorld(centre, 3);
    return true;
}

void Autoplay::Plan() {
    Level* level = Level::ins;
    if (!level || level->levelState != Level::LevelStates::Game) return;
    if (!fieldRead_) ReadField();
    if (lastLife_ >= 0 && level->iLifeRem < lastLife_) lastLifeLostFrame_ = frame_;
    lastLife_ = level->iLifeRem;

    // The middle steps of a purchase, an upgrade or a priority through the hover menu.
    if (pending_ == Pending::Buy && MenuOpen(MenuTypes::New)) {
        const std::string name = HoverMenuButtons::NewTurret(action_.kind);
        if (TapButton(name.c_str(), 3)) return;
    }
    if (pending_ == Pending::Buy && MenuOpen(MenuTypes::NewConfirm)) {
        if (TapButton(HoverMenuButtons::kConfirmPurchase, 3)) return;
    }
    if (pending_ == Pending::Upgrade && MenuOpen(MenuTypes::Update)) {
        if (TapButton(HoverMenuButtons::kUpgrade, 3)) return;
    }
    // The priority panel slides in over 0.4 s before its rows can be found where they will
    // stand, and slides out 0.3 s after the choice.
    if (pending_ == Pending::Priority && priorityStep_ == 0 && MenuOpen(MenuTypes::Update)) {
        priorityStep_ = 1;
        if (TapButton(HoverMenuButtons::kSettings, 30)) return;
    }
    if (pending_ == Pending::Priority && priorityStep_ == 1) {
        priorityStep_ = 2;
        const std::string row = HoverMenuButtons::Priority(priorityWanted_);
        if (TapButton(row.c_str(), 50)) return;
    }
    if (pending_ != Pending::None) CheckLastAction();

    // A menu left open by a refused step is closed by a press on a far parcel.
    if (HoverMenuMngr::ins && HoverMenuMngr::ins->iParcelX >= 0) {
        const int32_t col = HoverMenuMngr::ins->iParcelX < 8 ? 14 : 1;
        TapWorld(ParcelCentre(col, 5), 3);
        return;
    }

    if (PlanHelpAndPause()) return;
    if (PlanPowers()) return;
    if (PlanMainTarget()) return;
    if (PlanPriority()) return;
    PlanBuild();
}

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
        << ",\"turrets\":" << (level ? level->listTurretInGame.size() : 0)
        << ",\"powers\":" << powersUsed_;
}

int RunAutoplay(RunOptions options, std::ostream& out) {
    Autoplay player;
    options.player = [&player](int64_t frame) { player.BeforeFrame(frame); };
    options.extraFields = [&player](std::ostream& o) { player.WriteFields(o); };
    return RunHeadlessLevel(options, out);
}

int RunAutoplay(RunOptions options) {
    return RunAutoplay(std::move(options), std::cout);
}
