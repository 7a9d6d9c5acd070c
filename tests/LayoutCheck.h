#pragma once
// Layout checks over what the canvases show (UiDump::Collect), for any page at any screen
// size, without reading pixels:
//   - every button (and every press zone of the world's bar) lies inside the safe area;
//   - no two buttons a player can reach overlap;
//   - every text a player can see stays inside the panel or button it stands on (or the
//     screen, standing on none), and no two such texts overlap.
// An element counts as out of reach (and unseen) when a press-taking element drawn later,
// outside its own line of parents and children, covers it whole: the play screen under the
// pause menu's dimmer, say.
//
//   std::vector<std::string> p = LayoutCheck::Problems(UiDump::Collect());
//   EXPECT_TRUE(p.empty()) << LayoutCheck::Join(p);
//
// Texts are measured as drawn when the engine renders (EngineConfig::render); without a font
// their rectangles stand in.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "platform/UiDump.h"

namespace LayoutCheck {

// Pixels two rectangles may share, or one may stick out, before it counts: the canvas
// rounds positions to fractions of a pixel.
inline constexpr float kSlack = 1.0f;

inline bool Inside(const Rect& in, const Rect& out, float slack = kSlack) {
    return in.xMin() >= out.xMin() - slack && in.yMin() >= out.yMin() - slack &&
           in.xMax() <= out.xMax() + slack && in.yMax() <= out.yMax() + slack;
}

inline bool Overlap(const Rect& a, const Rect& b, float slack = kSlack) {
    const float ox = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    const float oy = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    return ox > slack && oy > slack;
}

// `a` stands somewhere below `b` in the hierarchy.
inline bool Below(const UiElement& a, const UiElement& b) {
    if (!a.object || !b.object) return false;
    for (const Transform* t = a.object->transform->parent(); t; t = t->parent())
        if (t->gameObject == b.object) return true;
    return false;
}

// One element lies in the other's subtree.
inline bool Related(const UiElement& a, const UiElement& b) {
    return a.object == b.object || Below(a, b) || Below(b, a);
}

inline std::string Describe(const UiElement& e, bool ink = false) {
    const Rect r = ink ? e.ink : e.rect;
    std::ostringstream s;
    s << e.path << " [" << r.x << "," << r.y << " " << r.width << "x" << r.height << "]";
    if (!e.text.empty()) s << " \"" << e.text << "\"";
    return s.str();
}

inline std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// Covered whole by something drawn over it that takes presses.
inline bool Hidden(const UiElement& e, const std::vector<UiElement>& all) {
    for (const UiElement& o : all)
        if (o.blocks && !o.world && o.order > e.order && !Related(o, e) &&
            Inside(e.rect, o.rect, 0.0f))
            return true;
    return false;
}

// The panel a text stands on: its nearest parent drawn as an image or a button.
inline const UiElement* PanelOf(const UiElement& text, const std::vector<UiElement>& all) {
    if (!text.object) return nullptr;
    for (const Transform* t = text.object->transform->parent(); t; t = t->parent())
        for (const UiElement& o : all)
            if (o.object == t->gameObject && o.kind != "text" && !o.world) return &o;
    return nullptr;
}

inline std::vector<std::string> Problems(const std::vector<UiElement>& all,
                                         Rect safe = Screen::safeArea) {
    std::vector<std::string> out;
    std::vector<const UiElement*> buttons, texts;
    for (const UiElement& e : all) {
        if (e.kind == "button") {
            if (!Inside(e.rect, safe)) out.push_back("off screen: " + Describe(e));
            if (!Hidden(e, all)) buttons.push_back(&e);
        } else if (e.kind == "text" && !e.text.empty() && !Hidden(e, all)) {
            texts.push_back(&e);
        }
    }
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (!Related(*buttons[i], *buttons[j]) && Overlap(buttons[i]->rect, buttons[j]->rect))
                out.push_back("buttons overlap: " + Describe(*buttons[j]) + " and " +
                              Describe(*buttons[i]));
    for (size_t i = 0; i < texts.size(); ++i) {
        const UiElement& t = *texts[i];
        const UiElement* panel = PanelOf(t, all);
        const Rect room = panel ? panel->picture : safe;
        if (!Inside(t.ink, room, 2.0f))
            out.push_back("text outside " + (panel ? panel->path : std::string("the screen")) +
                          ": " + Describe(t, true));
        for (size_t j = 0; j < i; ++j)
            if (Overlap(t.ink, texts[j]->ink))
                out.push_back("texts overlap: " + Describe(*texts[j], true) + " and " +
                              Describe(t, true));
    }
    return out;
}

// The buttons a player can reach whose shorter side is below `minSide` pixels.
inline std::vector<std::string> SmallTargets(const std::vector<UiElement>& all, float minSide) {
    std::vector<std::string> out;
    for (const UiElement& e : all)
        if (e.kind == "button" && !Hidden(e, all) &&
            std::min(e.rect.width, e.rect.height) < minSide)
            out.push_back("smaller than " + std::to_string(static_cast<int>(minSide)) +
                          " px: " + Describe(e));
    return out;
}

}  // namespace LayoutCheck
