#include "scenes/NextWavePanel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/ScrMngr.h"
#include "enemies/EnemyInfo.h"
#include "enemies/MenuNextWave.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/ScreenLayout.h"
#include "presentation/MenuAnim.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiKit.h"

namespace {

constexpr int kRows = 3;
constexpr float kRowHeight = 52.0f;
constexpr float kBoxWidth = 240.0f;

// A point of a way in world units; the ends of a way weigh most, since covering where enemies
// come in or where they leave hides what the player must see.
struct WayMark {
    Vector2 at;
    bool end = false;
};

std::vector<WayMark> WayMarks(const LevelData& data) {
    std::vector<WayMark> marks;
    for (const LevelWayData& w : data.ways) {
        for (size_t i = 0; i < w.points.size(); ++i) {
            const Vector3 a = LevelData::ParcelPointToWorld(w.points[i]);
            const bool end = i == 0 || i + 1 == w.points.size();
            marks.push_back({a.xy(), end});
            if (i + 1 == w.points.size()) break;
            const Vector3 b = LevelData::ParcelPointToWorld(w.points[i + 1]);
            const int steps = static_cast<int>(std::ceil(Vector2::Distance(a.xy(), b.xy()) * 4));
            for (int k = 1; k < steps; ++k)
                marks.push_back({a.xy() + (b.xy() - a.xy()) * (static_cast<float>(k) / steps)});
        }
    }
    return marks;
}

// How much of the ways a box on screen (pixels) hides: each end under it (or within half a
// parcel of it) counts a hundred, any other point of a way one.
int Covered(Rect box, const std::vector<WayMark>& marks) {
    const Camera* cam = Camera::main;
    if (!cam) return 0;
    const Vector3 lo = cam->ScreenToWorldPoint({box.xMin(), box.yMin(), 0});
    const Vector3 hi = cam->ScreenToWorldPoint({box.xMax(), box.yMax(), 0});
    int cost = 0;
    for (const WayMark& m : marks) {
        const float pad = m.end ? 0.5f : 0.0f;
        if (m.at.x >= lo.x - pad && m.at.x <= hi.x + pad && m.at.y >= lo.y - pad &&
            m.at.y <= hi.y + pad)
            cost += m.end ? 100 : 1;
    }
    return cost;
}

// Puts the box in the corner of the field that hides the least of the ways (below the top
// strip, above the bottom bar), or in the margin beside the field when the screen has one wide
// enough: there it hides nothing.
void PlaceNextWaveBox(RectTransform* box, const std::vector<WayMark>& marks,
                      const RectTransform* topButtons) {
    if (ScrMngr::ins) ScrMngr::ins->UpdateOrhograpicSize();
    const Camera* cam = Camera::main;
    const Vector2 canvas = UiKit::CanvasSize();
    const float unit = Screen::height > 0 ? 720.0f / static_cast<float>(Screen::height) : 1.0f;
    // The field's edges in canvas units, from the camera's fit.
    float fieldL = 0, fieldR = canvas.x, barTop = 72;
    if (cam) {
        fieldL = cam->WorldToScreenPoint({-8, 0, 0}).x * unit;
        fieldR = cam->WorldToScreenPoint({8, 0, 0}).x * unit;
        barTop = cam->WorldToScreenPoint({0, -4, 0}).y * unit;
    }
    const float top = canvas.y - 96.0f, gap = 8.0f;  // below the top strip
    // The play screen's buttons, where they stand in a column down the right margin.
    float right = canvas.x;
    if (topButtons) {
        const Rect b = topButtons->ScreenRect();
        if (b.height > b.width) right = b.xMin() * unit;
    }
    const Vector2 size = box->sizeDelta;
    struct Spot {
        Vector2 anchor;
        Vector2 pos;
    };
    // Bottom-left corners of the box, in canvas units: the margins first, then the field's
    // corners, then the middle of its left and right edges (never its middle, where the
    // fighting is).
    std::vector<Spot> spots;
    const float margin = std::min(fieldL, canvas.x - fieldR);
    if (margin >= size.x + 2 * gap) {
        spots.push_back({{0, 0}, {(fieldL - size.x) * 0.5f, top - size.y}});
        if (right - fieldR >= size.x + 2 * gap)
            spots.push_back({{0, 0}, {fieldR + (right - fieldR - size.x) * 0.5f, top - size.y}});
    }
    const float x0 = std::max(gap, fieldL + gap);
    const float x3 = std::min({canvas.x - gap, fieldR - gap, right - gap}) - size.x;
    const float yTop = top - size.y, yLow = barTop + gap, yMid = (yTop + yLow) * 0.5f;
    for (float y : {yTop, yLow})
        for (float x : {x0, x3}) spots.push_back({{0, 0}, {x, y}});
    for (float x : {x0, x3}) spots.push_back({{0, 0}, {x, yMid}});
    // Stands the box on a spot and tells what it hides there, measured with the panel at the
    // screen's centre, where it rests while it shows.
    auto tryAt = [box, &marks](const Spot& s) {
        box->anchor = s.anchor;
        box->pivot = s.anchor;
        box->SetAnchoredPosition(s.pos);
        Rect onScreen = box->ScreenRect();
        if (const auto* panel = dynamic_cast<const RectTransform*>(box->parent())) {
            const Vector3 p = panel->position();
            onScreen.x += static_cast<float>(Screen::width) * 0.5f - p.x;
            onScreen.y += static_cast<float>(Screen::height) * 0.5f - p.y;
        }
        return Covered(onScreen, marks);
    };
    int best = -1;
    for (const Spot& s : spots) {
        const int cost = tryAt(s);
        if (cost == 0) return;
        if (best < 0 || cost < best) best = cost;
    }
    // No spot is free: the first that hides the least.
    for (const Spot& s : spots)
        if (tryAt(s) == best) return;
}

}  // namespace

MenuNextWave* BuildNextWavePanel(Transform* canvas, const LevelData& data,
                                 const RectTransform* topButtons) {
    // The holder stays on while the panel slides and is switched off between waves, so the
    // stay routine always has a live object to run on.
    GameObject* holder =
        UiKit::MakeRect("MenuNextWave", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* menu = holder->AddComponent<MenuNextWave>();

    // A screen-sized, see-through panel: "centred" puts its box in a corner of the field that
    // the ways leave free, below the top strip.
    GameObject* panel = UiKit::MakeRect("NextWavePanel", holder->transform, {0.5f, 0.5f},
                                        {0.5f, 0.5f}, {0, 0}, UiKit::CanvasSize());
    MenuWidgets::CoverScreen(panel);
    menu->menuAnim = panel->AddComponent<MenuAnim>();
    float boxHeight = 46.0f + kRowHeight * kRows;
    Image* box =
        UiKit::MakeImage("NextWaveBox", panel->transform, {0, 1}, {0, 1}, {12, -100},
                         {kBoxWidth, boxHeight}, "ui_panel_small", UiKit::PanelColor(0.85f));
    UiKit::MakeText("NextWaveTitle", box->transform, {0.5f, 1}, {0.5f, 1}, {0, -4},
                    {kBoxWidth - 16, 36}, "Next wave", 22);
    for (int r = 0; r < kRows; ++r) {
        std::string n = "NextWaveRow" + std::to_string(r);
        GameObject* row = UiKit::MakeRect(n, box->transform, {0, 1}, {0, 1},
                                          {8, -40 - kRowHeight * static_cast<float>(r)},
                                          {kBoxWidth - 16, kRowHeight});
        NextWaveItem item;
        item.goBase = row;
        item.imgEnemy = UiKit::MakeImage(n + "Enemy", row->transform, {0, 0.5f}, {0, 0.5f}, {0, 0},
                                         {46, 46}, "", Color::white());
        item.imgEnemy->preserveAspect = true;
        item.txCount = UiKit::MakeText(n + "Count", row->transform, {0, 1}, {0, 1}, {56, -2},
                                       {160, 24}, "Count : 0", 20, TextAnchor::MiddleLeft);
        item.txHp = UiKit::MakeText(n + "Hp", row->transform, {0, 1}, {0, 1}, {56, -26}, {160, 24},
                                    "T.HP:0", 20, TextAnchor::MiddleLeft);
        menu->listNextWaveItem.push_back(item);
    }
    auto* boxRt = static_cast<RectTransform*>(box->transform);
    ScreenLayout::Add(canvas, [boxRt, marks = WayMarks(data), topButtons] {
        PlaceNextWaveBox(boxRt, marks, topButtons);
    });
    const Sprite* standIn = UiKit::WhiteAs(1.0f, {0.5f, 0.5f});
    for (int32_t k = 0; k < EnemyInfo::iEnemyTypeCount; ++k)
        menu->listSpriteEnemy.push_back(UiKit::SpriteOrStandIn(
            "enemy_" + EnemyInfo::ToString(static_cast<EnemyInfo::EnemyTypes>(k)) + "_down",
            standIn));
    return menu;
}
