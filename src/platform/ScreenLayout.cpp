/*
 * Keeps layout steps on the root object they belong to and reruns them when the screen size
 * changes. Each ScreenLayout enters itself in a shared list while it exists, and ApplyIfResized
 * walks that list.
 */
#include "platform/ScreenLayout.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

namespace {
struct Registry {
    std::vector<ScreenLayout*> roots;
    // No real screen has size -1, so the first ApplyIfResized counts as a resize.
    int width = -1;
    int height = -1;
};
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

ScreenLayout::ScreenLayout() {
    receivesUpdate_ = false;
    R().roots.push_back(this);
}

ScreenLayout::~ScreenLayout() {
    auto& roots = R().roots;
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
}

void ScreenLayout::Add(Transform* under, std::function<void()> step) {
    if (!under || !step) return;
    Transform* root = under;
    while (root->parent()) root = root->parent();
    auto* layout = root->gameObject->GetComponent<ScreenLayout>();
    if (!layout) layout = root->gameObject->AddComponent<ScreenLayout>();
    // Runs before it is stored; pending_ makes a new root run it again at the next ApplyIfResized.
    step();
    layout->steps_.push_back(std::move(step));
}

void ScreenLayout::Apply() {
    // A step may add another (a rebuilt part): walk by index.
    for (size_t i = 0; i < steps_.size(); ++i) steps_[i]();
}

void ScreenLayout::ApplyIfResized() {
    auto& r = R();
    const bool resized = r.width != Screen::width || r.height != Screen::height;
    r.width = Screen::width;
    r.height = Screen::height;
    // Index walk: a step may build (and so register) another root while the list is walked.
    for (size_t i = 0; i < r.roots.size(); ++i) {
        ScreenLayout* l = r.roots[i];
        if (!resized && !l->pending_) continue;
        l->pending_ = false;
        // A destroyed root stays listed until its destructor runs, so it is skipped here.
        if (l->gameObject && !l->gameObject->isDestroyed()) l->Apply();
    }
}
