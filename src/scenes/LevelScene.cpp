#include "scenes/LevelScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "battlefield/Parcel.h"
#include "battlefield/ParcelMngr.h"
#include "battlefield/ParcelRow.h"
#include "battlefield/Way.h"
#include "battlefield/WayArrow.h"
#include "core/CamUI.h"
#include "core/Level.h"
#include "core/LevelHelper.h"
#include "core/Pooler.h"
#include "core/ScrMngr.h"
#include "core/ScrShoot.h"
#include "core/US.h"
#include "core/WatchReplay.h"
#include "enemies/LeakReport.h"
#include "enemies/MenuNextWave.h"
#include "enemies/WaveMngr.h"
#include "input/HoverMenuMngr.h"
#include "leveldata/StageTheme.h"
#include "menus/MenuSettings.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/ScreenLayout.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "presentation/MenuAnim.h"
#include "scenes/BottomBar.h"
#include "scenes/EnemyPrefab.h"
#include "scenes/HelpPages.h"
#include "scenes/HoverMenus.h"
#include "scenes/LeakPanel.h"
#include "scenes/MenuWidgets.h"
#include "scenes/NextWavePanel.h"
#include "scenes/PoolKit.h"
#include "scenes/ResultScreen.h"
#include "scenes/ServicesScene.h"
#include "scenes/SettingsPage.h"
#include "scenes/SoundScene.h"
#include "scenes/TargetOverlayKit.h"
#include "scenes/TurretInfoPanel.h"
#include "scenes/TurretPrefabs.h"
#include "scenes/UiKit.h"
#include "scenes/UpgradePanel.h"
#include "scenes/WeaponPools.h"
#include "turrets/TurUpgMngr.h"

namespace {

using PoolKit::MakePool;
using UiKit::CanvasSize;
using UiKit::MakeButton;
using UiKit::MakeImage;
using UiKit::MakePanel;
using UiKit::MakeRect;
using UiKit::MakeText;

constexpr int kX = LevelData::kCountX;
constexpr int kY = LevelData::kCountY;

// Parcels lie behind everything that moves over them; air lanes just in front of the ground.
constexpr float kGridDepth = 1.0f;
constexpr float kAirLaneDepth = 0.9f;

const Color kButton = Color::Hex(0x3b6ea5);
const Color kButtonGreen = Color::Hex(0x3f9b4f);
const Color kButtonRed = Color::Hex(0xa5453b);

// A stable choice among the `count` variants of a tile, so a level always looks the same and
// the game's seeded randomness is left untouched.
int Variant(int x, int y, int count) {
    return (x * 7 + y * 13 + x * y) % count;
}

// A field position that can serve as a local one, because the grid and air-lane roots are shifted
// in z only; the depth comes from the root.
Vector3 ParcelLocal(int x, int y) {
    return Level::GetFixedPosZ(
        LevelData::ParcelPointToWorld({static_cast<float>(x), static_cast<float>(y)}));
}

ParcelMngr* BuildGrid(const LevelData& data) {
    GameObject* root = GameObject::Create("ParcelMngr");
    root->transform->localPosition = {0, 0, kGridDepth};
    auto* mngr = root->AddComponent<ParcelMngr>();

    auto isWay = [&](int x, int y) {
        return x >= 0 && x < kX && y >= 0 && y < kY &&
               data.grid[static_cast<size_t>(y)][static_cast<size_t>(x)] ==
                   ParcelMngr::ParcelStates::Way;
    };
    // A road that starts or ends on the border runs on off the field.
    std::array<std::array<int, kX>, kY> outward{};
    for (const LevelWayData& w : data.ways) {
        if (w.wayType != Way::WayTypes::WayGround) continue;
        for (const Vector2& p : {w.points.front(), w.points.back()}) {
            int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
            int bits =
                (y == kY - 1 ? 1 : 0) | (x == kX - 1 ? 2 : 0) | (y == 0 ? 4 : 0) | (x == 0 ? 8 : 0);
            outward[static_cast<size_t>(y)][static_cast<size_t>(x)] |= bits;
        }
    }

    for (int y = 0; y < kY; ++y) {
        GameObject* rowGo = GameObject::Create("Row " + std::to_string(y), root->transform);
        auto* row = rowGo->AddComponent<ParcelRow>();
        mngr->listParcelRow.push_back(row);
        for (int x = 0; x < kX; ++x) {
            auto state = data.grid[static_cast<size_t>(y)][static_cast<size_t>(x)];
            std::string sprite;
            Color fallback;
            switch (state) {
                case ParcelMngr::ParcelStates::Disable:
                    sprite = "parcel_disable_" +
                             std::to_string(Variant(x, y, StageThemes::kDisableVariants));
                    fallback = Color::Hex(0x4a4f45);
                    break;
                case ParcelMngr::ParcelStates::Way: {
                    int mask = NeighbourMask(isWay(x, y + 1), isWay(x + 1, y), isWay(x, y - 1),
                                             isWay(x - 1, y)) |
                               outward[static_cast<size_t>(y)][static_cast<size_t>(x)];
                    sprite = "road_" + std::to_string(mask);
                    fallback = Color::Hex(0xb59a6a);
                    break;
                }
                default:
                    sprite = "parcel_empty_" + std::to_string(Variant(x, y, 4));
                    fallback = (x + y) % 2 ? Color::Hex(0x3f6b3a) : Color::Hex(0x467540);
                    break;
            }
            SpriteRenderer* sr =
                UiKit::MakeSprite("Parcel " + std::to_string(x) + "_" + std::to_string(y),
                                  rowGo->transform, ParcelLocal(x, y), sprite, fallback);
            auto* parcel = sr->gameObject->AddComponent<Parcel>();
            parcel->state = state;
            row->listParcel.push_back(parcel);
        }
    }
    return mngr;
}

// The parcels an air way flies over, each drawn as an air-lane tile joined to its neighbours.
void BuildAirLanes(const LevelData& data) {
    GameObject* root = GameObject::Create("AirLanes");
    root->transform->localPosition = {0, 0, kAirLaneDepth};
    for (size_t w = 0; w < data.ways.size(); ++w) {
        const LevelWayData& way = data.ways[w];
        if (way.wayType != Way::WayTypes::WayAir) continue;
        // One set per way: the samples below hit a parcel many times but it gets one tile, and two
        // air ways that cross each draw their own tiles.
        std::set<std::pair<int, int>> cells;
        for (size_t i = 1; i < way.points.size(); ++i) {
            Vector2 a = way.points[i - 1], b = way.points[i];
            // Eight samples per parcel length, rounded up: a segment 2 long gets 16 steps.
            // ReadWays refuses a point that repeats the one before it, so steps is at least 1 and
            // the division below never divides by 0.
            int steps = static_cast<int>(std::ceil(Vector2::Distance(a, b) * 8.0f));
            for (int s = 0; s <= steps; ++s) {
                Vector2 p = a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps));
                // Parcel centres lie on whole numbers, so adding 0.5 and flooring picks the
                // nearest: 2.4 gives 2, 2.6 gives 3.
                int x = static_cast<int>(std::floor(p.x + 0.5f));
                int y = static_cast<int>(std::floor(p.y + 0.5f));
                // An air way may end on the outer edge; x = 15.5 rounds to 16, which is no parcel
                // and is left out.
                if (x >= 0 && x < kX && y >= 0 && y < kY) cells.insert({x, y});
            }
        }
        auto in = [&](int x, int y) { return cells.count({x, y}) > 0; };
        for (auto [x, y] : cells) {
            // The bits come from this way's own parcels, so a tile joins only to tiles of the same
            // way.
            int mask = NeighbourMask(in(x, y + 1), in(x + 1, y), in(x, y - 1), in(x - 1, y));
            SpriteRenderer* sr = UiKit::MakeSprite(
                "AirLane " + std::to_string(w) + " " + std::to_string(x) + "_" + std::to_string(y),
                root->transform, ParcelLocal(x, y), "air_" + std::to_string(mask),
                Color::Hex(0x9fd8ff, 0.35f));
            // Scales the alpha MakeSprite left rather than setting one, so an alpha of 0.35 drops
            // to about 0.3.
            sr->color.a *= 0.85f;
        }
    }
}

// The result has the order of data.ways, which LevelData::WavesOn needs to resolve its indices.
// Object names count from 1, so data.ways[0] is "Way 1".
std::vector<Way*> BuildWays(const LevelData& data) {
    std::vector<Way*> ways;
    GameObject* root = GameObject::Create("Ways");
    for (size_t w = 0; w < data.ways.size(); ++w) {
        GameObject* go = GameObject::Create("Way " + std::to_string(w + 1), root->transform);
        go->tag = "Way";
        auto* way = go->AddComponent<Way>();
        way->wayType = data.ways[w].wayType;
        for (size_t i = 0; i < data.ways[w].points.size(); ++i) {
            GameObject* p = GameObject::Create("Point " + std::to_string(i), go->transform);
            p->transform->localPosition =
                Level::GetFixedPosZ(LevelData::ParcelPointToWorld(data.ways[w].points[i]));
            way->listPoints.push_back(p);
        }
        ways.push_back(way);
    }
    return ways;
}

Prefab WayArrowPrefab() {
    return [](Transform* parent) {
        SpriteRenderer* sr =
            UiKit::MakeSprite("WayArrow", parent, {}, "way_arrow_right", Color::Hex(0xffe066));
        GameObject* go = sr->gameObject;
        // Without the real arrow art the white square would be a whole parcel wide.
        if (!Sprites::Find("way_arrow_right")) go->transform->localScale = {0.4f, 0.4f, 1};
        auto* arrow = go->AddComponent<WayArrow>();
        arrow->spriteRenderer = sr;
        // SpriteOr takes a colour argument that is of no use here; the renderer already has its
        // own colour.
        Color ignore;
        arrow->spriteRight = UiKit::SpriteOr("way_arrow_right", ignore);
        arrow->spriteLeft = UiKit::SpriteOr("way_arrow_left", ignore);
        arrow->spriteTop = UiKit::SpriteOr("way_arrow_up", ignore);
        arrow->spriteBottom = UiKit::SpriteOr("way_arrow_down", ignore);
        return go;
    };
}

void BuildPools(Level* level, GameObject* root) {
    Transform* t = root->transform;
    // The enemies' template comes with the rest of their part, at the end of the build.
    level->poolerEnemy = MakePool("PoolEnemy", t, 40);
    level->poolerWayArrow = MakePool("PoolWayArrow", t, 8, WayArrowPrefab());
    BuildWeaponPools(level, t);
}

// The top strip, in canvas units at full size. Its buttons take presses on a square slot
// wider and taller than their round plate, so a finger on a phone finds them (48 dp is
// about 81 canvas units on a 1080 px high phone); the slots touch but never overlap.
constexpr float kStripHeight = 76.0f;
constexpr float kSlot = 84.0f;
constexpr float kPlate = 60.0f;
constexpr int kTopButtons = 6;
constexpr float kCounterIcon = 40.0f;
// Each counter's text is as wide as the longest figure it shows in play.
constexpr float kCoinText = 96.0f, kExpText = 150.0f, kLifeText = 56.0f;
constexpr float kCounterGap = 8.0f;
constexpr float kCountersWidth =
    3 * (kCounterIcon + 6) + kCoinText + kExpText + kLifeText + 2 * kCounterGap;
constexpr float kWaveWidth = 236.0f;
constexpr float kEdge = 10.0f;
constexpr float kFieldCell = 72.0f;  // a parcel, in canvas units, on screens as wide as the field
constexpr float kStripNeed =
    kEdge + kCountersWidth + kEdge + kWaveWidth + kEdge + kSlot * kTopButtons + 2.0f;

// A top-strip button: the slot takes the press, the plate and the pictures sit on it.
Button* MakeTopButton(const std::string& name, Transform* parent, int slot,
                      std::function<void()> onClick) {
    Button* btn = MakeButton(name, parent, {1, 1}, {1, 1}, {-kSlot * static_cast<float>(slot), 0},
                             {kSlot, kSlot}, "", Color::clear(), "", std::move(onClick));
    MakeImage(name + "Plate", btn->transform, {0.5f, 1}, {0.5f, 0.5f}, {0, -kStripHeight * 0.5f},
              {kPlate, kPlate}, "ui_round_button", Color::Hex(0x2a3644));
    return btn;
}

// A round button with an unselected and a selected look (two images on its plate).
Button* MakeToggleButton(const std::string& name, Transform* parent, int slot,
                         const std::string& icon, Image*& unsel, Image*& sel,
                         std::function<void()> onClick) {
    Button* btn = MakeTopButton(name, parent, slot, std::move(onClick));
    Transform* plate = btn->transform->children().back();
    unsel = MakeImage(name + "Unsel", plate, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40}, icon,
                      Color::Hex(0x8894a0));
    unsel->color.a = 0.6f;
    sel = MakeImage(name + "Sel", plate, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {48, 48}, icon,
                    Color::Hex(0xffd84d));
    return btn;
}

float MakeCounter(Transform* parent, const std::string& name, float x, float textWidth,
                  const std::string& icon, Color iconColor, Text*& label) {
    const float width = kCounterIcon + 6 + textWidth;
    GameObject* box = MakeRect(name, parent, {0, 1}, {0, 1}, {x, 0}, {width, kStripHeight});
    MakeImage(name + "Icon", box->transform, {0, 0.5f}, {0, 0.5f}, {0, 0},
              {kCounterIcon, kCounterIcon}, icon, iconColor);
    label = MakeText(name + "Text", box->transform, {0, 0.5f}, {0, 0.5f}, {kCounterIcon + 6, 0},
                     {textWidth, 48}, "0", 28, TextAnchor::MiddleLeft);
    return x + width + kCounterGap;
}

// Builds the play screen; returns the part of the screen its top strip leaves free (for
// the hover menus).
std::function<Rect()> BuildPlayScreen(Level* level, Transform* canvas) {
    // The play screen covers the canvas; its strip runs along the top edge with the counters
    // on the left, the wave texts between and the buttons on the right, on a backing that
    // keeps them readable over any ground.
    GameObject* game =
        MakeRect("MenuGame", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, CanvasSize());
    level->goMenuGame = game;
    MenuWidgets::CoverScreen(game);
    Image* strip = MakeImage("TopBar", game->transform, {0.5f, 1}, {0.5f, 1}, {0, 0},
                             {CanvasSize().x, kStripHeight}, "", Color::Hex(0x101820, 0.72f));

    GameObject* left = MakeRect("Counters", strip->transform, {0, 1}, {0, 1}, {0, 0},
                                {kCountersWidth, kStripHeight});
    float x = MakeCounter(left->transform, "Coin", 0, kCoinText, "icon_coin", Color::Hex(0xffcc33),
                          level->txCoin);
    x = MakeCounter(left->transform, "Exp", x, kExpText, "icon_exp", Color::Hex(0x66ccff),
                    level->txExp);
    MakeCounter(left->transform, "Life", x, kLifeText, "icon_life", Color::Hex(0xff5566),
                level->txLife);

    GameObject* wave = MakeRect("WaveInfo", strip->transform, {0, 1}, {0.5f, 1}, {0, 0},
                                {kWaveWidth, kStripHeight});
    level->txWaveNo = MakeText("WaveNo", wave->transform, {0.5f, 1}, {0.5f, 1}, {0, -4},
                               {kWaveWidth, 34}, "Wave 1 of 1", 26);
    level->txWaveSec = MakeText("WaveSec", wave->transform, {0.5f, 1}, {0.5f, 1}, {0, -40},
                                {kWaveWidth, 30}, "Wave starts in 5", 22);

    GameObject* right = MakeRect("TopButtons", strip->transform, {1, 1}, {1, 1}, {0, 0},
                                 {kSlot * kTopButtons, kSlot});
    Transform* r = right->transform;
    Button* menu =
        MakeTopButton(PlayScreenButtons::kMenu, r, 0, [level] { level->BtnMenuClick(); });
    MakeImage("BtnMenuIcon", menu->transform->children().back(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
              {40, 40}, "icon_menu", Color::Hex(0xd0d8e0));
    MakeToggleButton(PlayScreenButtons::kPlayForward, r, 1, "icon_speed2",
                     level->imgPlayForwardUnsel, level->imgPlayForwardSel,
                     [level] { level->BtnPlayForwardClick(); });
    MakeToggleButton(PlayScreenButtons::kPlay, r, 2, "icon_play", level->imgPlayUnsel,
                     level->imgPlaySel, [level] { level->BtnPlayClick(); });
    MakeToggleButton(PlayScreenButtons::kPause, r, 3, "icon_pause", level->imgPauseUnsel,
                     level->imgPauseSel, [level] { level->BtnPauseClick(); });
    // The help pages and the aids overlay put their buttons' looks on these slots.
    MakeTopButton(PlayScreenButtons::kHelp, r, 4, nullptr);
    MakeTopButton(PlayScreenButtons::kOverlay, r, 5, nullptr);

    auto* stripRt = static_cast<RectTransform*>(strip->transform);
    auto* leftRt = static_cast<RectTransform*>(left->transform);
    auto* waveRt = static_cast<RectTransform*>(wave->transform);
    auto* rightRt = static_cast<RectTransform*>(right->transform);
    std::vector<RectTransform*> slots;
    for (Transform* t : r->children()) slots.push_back(static_cast<RectTransform*>(t));
    ScreenLayout::Add(canvas, [stripRt, leftRt, waveRt, rightRt, slots] {
        const Vector2 size = CanvasSize();
        // Safe-area insets in canvas units.
        const float unit = Screen::height > 0 ? 720.0f / static_cast<float>(Screen::height) : 1;
        const Rect safe = Screen::safeArea;
        const float insetL = safe.xMin() * unit;
        const float insetR = (static_cast<float>(Screen::width) - safe.xMax()) * unit;
        const float insetT = (static_cast<float>(Screen::height) - safe.yMax()) * unit;
        const float room = size.x - insetL - insetR;
        // The margin right of the field, from the camera's fit (fitted here too: this may run
        // before the level's first frame fits it).
        if (ScrMngr::ins) ScrMngr::ins->UpdateOrhograpicSize();
        float margin = 0;
        if (const Camera* cam = Camera::main)
            margin = std::max(0.0f, size.x - insetR - cam->WorldToScreenPoint({8, 0, 0}).x * unit);
        // A row of buttons along the top covers the field's top row, whose parcels a player
        // must still press. Where the screen is wider than the field, the buttons stand in a
        // column down the margin instead (over at most the right half of the last column):
        // every parcel keeps a part that takes its press.
        const bool column = margin >= kSlot - kFieldCell * 0.5f;
        // Narrower than 16:10, the whole strip shrinks to keep one row.
        const float need = column ? kStripNeed - kSlot * (kTopButtons - 1) : kStripNeed;
        const float s = std::min(1.0f, room / need);
        stripRt->sizeDelta = {size.x, kStripHeight * s + insetT};
        for (RectTransform* g : {leftRt, waveRt, rightRt}) g->localScale = {s, s, 1};
        leftRt->SetAnchoredPosition({insetL + kEdge * s, -insetT});
        for (size_t i = 0; i < slots.size(); ++i) {
            const float k = static_cast<float>(i);
            slots[i]->SetAnchoredPosition(column ? Vector2{0, -kSlot * k} : Vector2{-kSlot * k, 0});
        }
        const float buttonsWidth = column ? kSlot : kSlot * kTopButtons;
        rightRt->sizeDelta =
            column ? Vector2{kSlot, kSlot * kTopButtons} : Vector2{buttonsWidth, kSlot};
        // In a margin wider than the column, the column stands in its middle.
        const float inMargin = column ? std::max(2.0f, (margin - kSlot) * 0.5f) : 2.0f * s;
        rightRt->SetAnchoredPosition({-insetR - inMargin, -insetT});
        // The wave texts stand at the screen's centre, or in the middle of the room between
        // the counters and the buttons when the centre is too close to either.
        const float lo = insetL + (kEdge + kCountersWidth + kEdge) * s;
        const float hi = size.x - insetR - inMargin - (buttonsWidth + kEdge) * s;
        const float half = kWaveWidth * 0.5f * s;
        float cx = size.x * 0.5f;
        if (cx - half < lo || cx + half > hi) cx = (lo + hi) * 0.5f;
        waveRt->SetAnchoredPosition({cx, -insetT});
    });
    // Menus stand below the strip and clear of the buttons.
    return [stripRt, rightRt] {
        Rect free = Screen::safeArea;
        const Rect buttons = rightRt->ScreenRect();
        const bool column = buttons.height > buttons.width;
        const float below = column ? stripRt->ScreenRect().yMin()
                                   : std::min(stripRt->ScreenRect().yMin(), buttons.yMin());
        free.height = std::max(0.0f, std::min(free.yMax(), below) - free.y);
        if (column) free.width = std::max(0.0f, std::min(free.xMax(), buttons.xMin()) - free.x);
        return free;
    };
}

// The holder of the play screen's top buttons.
const RectTransform* TopButtons(const Level* level) {
    if (!level->goMenuGame) return nullptr;
    for (const Transform* t : level->goMenuGame->transform->children())
        for (const Transform* ch : t->children())
            if (ch->gameObject->name == "TopButtons") return dynamic_cast<const RectTransform*>(ch);
    return nullptr;
}

void BuildPanels(Level* level, Transform* canvas, int32_t iWaveCount) {
    // Wide enough for the widest screen in canvas units (2400 x 1080 is 1600 wide at 720).
    Image* bg = MakeImage("MenuBg", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {4000, 1000}, "",
                          Color(0, 0, 0, 0.55f));
    bg->raycastTarget = true;
    level->goMenuBg = bg->gameObject;

    // Its buttons stand a finger's hit area apart (UiKit::kFingerSide).
    GameObject* paused = MakePanel("MenuPaused", canvas, {520, 460}, "Paused");
    MakeButton("BtnPausedPlay", paused->transform, {0.5f, 1}, {0.5f, 1}, {0, -106}, {320, 64},
               "ui_button_green", kButtonGreen, "Play", [level] { level->BtnPausedPlayClick(); });
    MakeButton("BtnPausedReplay", paused->transform, {0.5f, 1}, {0.5f, 1}, {0, -190}, {320, 64},
               "ui_button", kButton, "Replay", [level] { level->BtnPausedReplayClick(); });
    MakeButton("BtnPausedMainMenu", paused->transform, {0.5f, 1}, {0.5f, 1}, {0, -274}, {320, 64},
               "ui_button", kButton, "Main menu", [level] { level->BtnPausedMainMenuClick(); });
    MakeButton("BtnPausedSettings", paused->transform, {0.5f, 1}, {0.5f, 1}, {-50, -360}, {220, 64},
               "ui_button", kButton, "Settings", [] {
                   if (MenuSettings::ins) MenuSettings::ins->Open();
               });
    Button* sound = MakeButton("BtnSound", paused->transform, {0.5f, 1}, {0.5f, 1}, {120, -360},
                               {72, 72}, "ui_round_button", Color::Hex(0x2a3644), "",
                               [level] { level->BtnSoundClick(); });
    level->imgPausedSound = MakeImage("SoundIcon", sound->transform, {0.5f, 0.5f}, {0.5f, 0.5f},
                                      {0, 0}, {48, 48}, "icon_sound_on", Color::Hex(0xd0d8e0));
    Color ignore;
    level->spSoundOn = UiKit::SpriteOr("icon_sound_on", ignore);
    level->spSoundOff = UiKit::SpriteOr("icon_sound_off", ignore);
    level->goMenuPaused = paused;

    GameObject* failed = MakePanel("MenuFailed", canvas, {760, 560}, "Level failed");
    MakeText("FailedInfo", failed->transform, {0.5f, 1}, {0.5f, 1}, {0, -84}, {700, 36},
             "The enemies got through.", 26);
    // Where the level was lost, so the next try can cover that road.
    BuildLeakChart("FailedLeak", failed->transform, {0, -126}, {700, 300}, iWaveCount);
    // Three ways on: try again, watch the game just lost, or leave. 84 units stay a finger's
    // width (121 px) on the smallest phone canvas.
    MakeButton("BtnFailedReplay", failed->transform, {0.5f, 0}, {0.5f, 0}, {-240, 24}, {220, 84},
               "ui_button_green", kButtonGreen, "Replay",
               [level] { level->BtnFailedReplayClick(); });
    MakeButton("BtnFailedWatchReplay", failed->transform, {0.5f, 0}, {0.5f, 0}, {0, 24}, {220, 84},
               "ui_button", kButton, "Watch replay", [] { WatchReplay::Ask(); });
    MakeButton("BtnFailedMainMenu", failed->transform, {0.5f, 0}, {0.5f, 0}, {240, 24}, {220, 84},
               "ui_button", kButton, "Main menu", [level] { level->BtnFailedMainMenuClick(); });
    level->goMenuFailed = failed;

    GameObject* upgrade = BuildUpgradePanel(canvas);
    level->goMenuUpgrade = upgrade;
    level->menuAnimUpgrage = upgrade->GetComponent<MenuAnim>();

    Image* loading = MakeImage("MenuLoading", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                               {4000, 1000}, "", Color::Hex(0x0c1117));
    loading->raycastTarget = true;
    MakeText("LoadingText", loading->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 60},
             "Loading...", 36);
    level->goMenuLoading = loading->gameObject;
}

// The enemies' part: their explosion pool and template, the leak report and the wave manager
// with the level's waves, start coins and lives. It is made last: creation order is update
// order, and the recorded replays and the balance runs play back the same only in this order.
void BuildEnemies(const LevelSceneParts& parts, const LevelData& data) {
    Level* level = parts.level;
    Pooler* poolerExp =
        MakePool("PoolEnemyExplosion", parts.pools->transform, 24, EnemyExplosionPrefab());
    PoolKit::SetTemplate(level->poolerEnemy, EnemyPrefab(poolerExp));

    GameObject* leaks = GameObject::Create("LeakReport");
    auto* report = leaks->AddComponent<LeakReport>();
    report->listWay = parts.ways;
    std::vector<bool> air;
    std::vector<float> startX, startY;
    for (const LevelWayData& w : data.ways) {
        air.push_back(w.wayType == Way::WayTypes::WayAir);
        startX.push_back(w.points.empty() ? 0.0f : w.points.front().x);
        startY.push_back(w.points.empty() ? 0.0f : w.points.front().y);
    }
    report->listWayName = LeakReport::NameWays(air, startX, startY);
    report->iWaveCount = static_cast<int32_t>(data.waves.size());

    auto* waves = GameObject::Create("WaveMngr")->AddComponent<WaveMngr>();
    waves->listWave = data.WavesOn(parts.ways);
    waves->iLevelStartCoin = data.iLevelStartCoin;
    waves->iLevelStartLife = data.iLevelStartLife;
}

}  // namespace

// Packs the four sides into a number from 0 to 15 that ends a tile's name: a horizontal piece is 2
// | 8 = 10, a crossing 15, a lone tile 0. Changing a bit also means changing the road_ and air_
// sprite names and the outward bits in BuildGrid.
int NeighbourMask(bool up, bool right, bool down, bool left) {
    return (up ? 1 : 0) | (right ? 2 : 0) | (down ? 4 : 0) | (left ? 8 : 0);
}

LevelSceneParts BuildLevelScene(const LevelData& data) {
    LevelSceneParts parts;
    // Before any tile is made: the tiles look their sprites up by name in the theme's atlas.
    StageThemes::Use(data.theme);
    // The turrets, enemies and effects show up in play: decoded now, not mid-fight, and so is
    // the silhouette a slowed, acid or marked enemy is drawn with.
    Sprites::Preload();
    Sprites::PreloadShape(Sprites::Find("enemy_SUV_right"));
    EnsureSoundMngr(Engine::config().assetsDir);
    EnsureServices();

    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform->localPosition = {0, 0, -10};
    cam->AddComponent<Camera>();
    cam->AddComponent<ScrMngr>();
    // The canvas is drawn by the same camera, so it is the camera of the interface too.
    cam->AddComponent<CamUI>();
    GameObject::Create("ScrShoot")->AddComponent<ScrShoot>();
    GameObject::Create("LevelHelper")->AddComponent<LevelHelper>();

    GameObject::Create("US")->AddComponent<US>();
    GameObject::Create("TurUpgMngr")->AddComponent<TurUpgMngr>();

    GameObject* levelGo = GameObject::Create("Level");
    Level* level = levelGo->AddComponent<Level>();
    parts.level = level;

    parts.parcelMngr = BuildGrid(data);
    BuildAirLanes(data);
    parts.ways = BuildWays(data);

    // The bottom bar is world content (turret kinds, main target, gas, bomb): the input
    // manager fills this object.
    GameObject* bottom = GameObject::Create("MenuBottom");
    bottom->transform->localPosition = Level::GetFixedPosZ({0, -4.5f, 0});
    level->goMenuBottom = bottom;

    parts.pools = GameObject::Create("Pools");
    BuildPools(level, parts.pools);

    GameObject* canvas = UiKit::MakeCanvas("Canvas");
    parts.canvas = canvas;
    std::function<Rect()> menuArea = BuildPlayScreen(level, canvas->transform);
    BuildOverlayEyeButton(BuildTargetOverlay(), level->goMenuGame->transform);
    // The preview belongs with the play screen, under the bar's prices and every panel.
    MenuNextWave* preview = BuildNextWavePanel(canvas->transform, data, TopButtons(level));
    // The bar's prices draw with the play screen, under the panels that come after it.
    GameObject* prices =
        MakeRect("BarPrices", canvas->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, CanvasSize());
    MenuWidgets::CoverScreen(prices);
    BuildPanels(level, canvas->transform, static_cast<int32_t>(data.waves.size()));
    BuildTurretInfoPanel(canvas->transform);
    HoverMenuMngr* hm = BuildHoverMenus(canvas->transform, parts.pools->transform);
    hm->menuArea = std::move(menuArea);
    parts.hoverMenus = hm;
    // A menu opened over the preview's box puts the box aside until it closes: the menu is
    // what the player is working with, the preview comes back with the rest of its page.
    hm->listGoYield.push_back(preview->menuAnim->transform->children().front()->gameObject);
    parts.turretPools = {hm->poolerTurGun,   hm->poolerTurSlow, hm->poolerTurPlasma,
                         hm->poolerTurFlame, hm->poolerTurAcid, hm->poolerTurRocket,
                         hm->poolerTurTesla};
    BottomBarParts bar = BuildBottomBar(bottom);
    BuildBarPrices(prices->transform, bar.inputMngr, bottom);
    BuildResultScreen(level, static_cast<int32_t>(data.waves.size()));
    BuildHelpPages(level);
    BuildSettingsPage();
    // Hidden until the level starts so nothing flashes before its first frame.
    level->goMenuPaused->SetActive(false);
    level->goMenuFailed->SetActive(false);
    level->goMenuUpgrade->SetActive(false);
    level->goMenuBg->SetActive(false);
    BuildEnemies(parts, data);
    return parts;
}

void BuildLevelErrorScene(const std::string& message) {
    StageThemes::Release();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform->localPosition = {0, 0, -10};
    cam->AddComponent<Camera>();
    GameObject* canvas = UiKit::MakeCanvas("Canvas");
    GameObject* panel =
        MakePanel("LevelError", canvas->transform, {1100, 300}, "This level cannot be played");
    MakeText("ErrorText", panel->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {1040, 90},
             message, 22);
    MakeButton("BtnMainMenu", panel->transform, {0.5f, 0}, {0.5f, 0}, {0, 28}, {320, 64},
               "ui_button", kButton, "Main menu", [] { SceneManager::LoadScene("MainMenu"); });
}
