/*
 * Walks the canvases depth first and flattens their buttons, texts and images into one list, which
 * Write turns into JSON. Collect starts Visit at each active canvas, and the Walk handed down the
 * recursion carries the output list and the draw counter, so numbering runs on from one canvas to
 * the next. Entries from the worldElements hook are appended last.
 */
#include "platform/UiDump.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Backend.h"
#include "platform/Canvas.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"

namespace {

struct Walk {
    std::vector<UiElement>& out;
    int order = 0;
};

// Looks at direct children only: a text nested deeper gives no label, and inactive children or
// disabled texts are passed over.
std::string LabelOf(const GameObject* go) {
    // A button's label is the first text among its children.
    for (const Transform* ch : go->transform->children()) {
        const GameObject* c = ch->gameObject;
        if (!c->activeSelf()) continue;
        if (const auto* tx = c->GetComponent<Text>(); tx && tx->enabled) return tx->text;
    }
    return "";
}

// `root` is true just for the canvas that starts a walk: it gets that object past the
// nested-canvas check and keeps it out of the list.
void Visit(const Transform* t, const std::string& parentPath, Walk& w, bool root) {
    const GameObject* go = t->gameObject;
    if (!go->activeSelf() || go->isDestroyed()) return;
    if (!root && go->GetComponent<Canvas>()) return;  // drawn in its own turn
    const std::string path = parentPath.empty() ? go->name : parentPath + "/" + go->name;
    const auto* rt = dynamic_cast<const RectTransform*>(t);
    if (rt && !root) {
        const Button* button = nullptr;
        const Text* text = nullptr;
        bool image = false, target = false;
        // One object gives at most one element, with button winning over text and text over image:
        // a Button beside an Image is listed once, as "button".
        for (const auto& c : go->components()) {
            if (!c->enabled) continue;
            if (const auto* b = dynamic_cast<const Button*>(c.get())) {
                if (!button) button = b;
            } else if (const auto* tx = dynamic_cast<const Text*>(c.get())) {
                if (!text) text = tx;
            } else if (const auto* img = dynamic_cast<const Image*>(c.get())) {
                image = true;
                target = target || img->raycastTarget;
            }
        }
        if (button || text || image) {
            UiElement e;
            e.path = path;
            e.kind = button ? "button" : text ? "text" : "image";
            e.rect = e.ink = e.picture = rt->ScreenRect();
            if (button) e.rect = button->HitRect();
            if (text) {
                e.text = text->text;
                Rect ink;
                if (Backend::TextInk(*text, ink)) e.ink = ink;
            } else if (button) {
                e.text = LabelOf(go);
            }
            e.interactable = button && button->interactable;
            e.blocks = button || target;
            e.order = w.order++;
            e.object = go;
            w.out.push_back(std::move(e));
        }
    }
    // Children come after their parent and so get larger orders; objects without a RectTransform
    // are not listed but still descended through.
    for (const Transform* ch : t->children()) Visit(ch, path, w, false);
}

// Works in double because a float such as 12.3f would print as 12.300000190734863 in the JSON.
double Round1(float v) {
    return std::round(static_cast<double>(v) * 10.0) / 10.0;
}

}  // namespace

namespace UiDump {

std::vector<UiElement> Collect() {
    std::vector<UiElement> out;
    Walk w{out};
    for (const Canvas* c : Canvas::all()) {
        // Visit checks only activeSelf, so inactive ancestors above the canvas have to be caught
        // here.
        if (!c->gameObject->activeInHierarchy()) continue;
        Visit(c->transform, "", w, true);
    }
    if (worldElements) {
        const size_t first = out.size();
        worldElements(out);
        // World content is drawn under every canvas.
        for (size_t i = first; i < out.size(); ++i) {
            out[i].world = true;
            out[i].order = -1;
        }
    }
    return out;
}

bool Write(const std::string& file) {
    std::ofstream f(file, std::ios::trunc);
    if (!f) {
        Debug::Log("--dump-ui: cannot write " + file);
        return false;
    }
    const float h = static_cast<float>(Screen::height);
    // Flips y to the top edge: with a screen height of 1080, a yMax of 150 is written as 930.
    auto box = [h](Rect r) {
        return nlohmann::ordered_json::array(
            {Round1(r.x), Round1(h - r.yMax()), Round1(r.width), Round1(r.height)});
    };
    const std::vector<UiElement> all = Collect();
    f << "[\n";
    for (size_t i = 0; i < all.size(); ++i) {
        const UiElement& e = all[i];
        nlohmann::ordered_json j;
        j["path"] = e.path;
        j["kind"] = e.kind;
        j["rect"] = box(e.rect);
        if (e.kind == "text") j["ink"] = box(e.ink);
        if (e.kind == "button" &&
            (e.picture.width != e.rect.width || e.picture.height != e.rect.height))
            j["picture"] = box(e.picture);
        if (!e.text.empty()) j["text"] = e.text;
        j["interactable"] = e.interactable;
        if (e.world) j["world"] = true;
        f << "  " << j.dump() << (i + 1 < all.size() ? ",\n" : "\n");
    }
    f << "]\n";
    // Pushes buffered bytes out now, so that a full disk shows in the stream state before success
    // is reported.
    f.flush();
    if (!f) {
        Debug::Log("--dump-ui: cannot write " + file);
        return false;
    }
    return true;
}

}  // namespace UiDump
