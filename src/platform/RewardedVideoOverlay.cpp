/*
 * Builds the picture of a running video and keeps it in step with the state it shares with that
 * video. Open wires the object tree; Update then reads the state under its mutex, refreshes the
 * countdown and destroys the tree once the video stops showing or quits. A press on the close
 * button only sets a request in the state, so the overlay stays until the video itself reacts.
 */
#include "platform/RewardedVideoOverlay.h"

#include <cmath>
#include <string>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace {

// Anchor and pivot are the same point, so `pos` is the offset between matching points of element
// and parent: {1, 1} with {-20, -20} puts the element's corner 20 units in from the parent's. `go`
// must come from CreateUI, as the cast is unchecked.
RectTransform* Place(GameObject* go, Vector2 anchor, Vector2 pos, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(go->transform);
    rt->anchor = anchor;
    rt->pivot = anchor;
    rt->SetAnchoredPosition(pos);
    rt->sizeDelta = size;
    return rt;
}

Text* Label(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
            const std::string& text, int fontSize) {
    GameObject* go = GameObject::CreateUI(name, parent);
    Place(go, anchor, pos, size);
    Text* tx = go->AddComponent<Text>();
    tx->text = text;
    tx->fontSize = fontSize;
    return tx;
}

}  // namespace

RewardedVideoOverlay* RewardedVideoOverlay::Open(
    std::shared_ptr<DesktopRewardedVideo::State> state) {
    GameObject* root = GameObject::CreateUI("RewardedVideoOverlay");
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;

    // The video covers the game and swallows every press that is not its close button.
    GameObject* back = GameObject::CreateUI("Back", root->transform);
    Place(back, {0.5f, 0.5f}, {0, 0}, {8000, 8000});
    Image* imgBack = back->AddComponent<Image>();
    imgBack->color = Color(0.05f, 0.05f, 0.08f, 0.95f);
    imgBack->raycastTarget = true;

    Label("Title", root->transform, {0.5f, 0.5f}, {0, 60}, {900, 80}, "Advertisement", 48);
    Text* txCountdown =
        Label("Countdown", root->transform, {0.5f, 0.5f}, {0, -30}, {900, 60}, "", 30);

    GameObject* close = GameObject::CreateUI("BtnClose", root->transform);
    Place(close, {1.0f, 1.0f}, {-20, -20}, {80, 80});
    close->AddComponent<Image>()->color = Color(0.8f, 0.8f, 0.8f, 1.0f);
    Button* btnClose = close->AddComponent<Button>();
    // Wide enough for a finger on a phone (48 dp is about 81 units of a 720-unit screen).
    btnClose->minHitSize = {84, 84};
    Label("Label", close->transform, {0.5f, 0.5f}, {0, 0}, {80, 80}, "X", 40)->color =
        Color(0.1f, 0.1f, 0.1f, 1.0f);

    RewardedVideoOverlay* overlay = root->AddComponent<RewardedVideoOverlay>();
    overlay->state = std::move(state);
    overlay->txCountdown = txCountdown;
    btnClose->onClick = [overlay] { overlay->BtnCloseClick(); };
    DontDestroyOnLoad(root);
    // Fills in the countdown at once instead of showing an empty label until the next update.
    overlay->Update();
    return overlay;
}

void RewardedVideoOverlay::Update() {
    if (!state) return;
    int iLeft = 0;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        if (!state->bShowing || state->bQuit) {
            state.reset();
            Destroy(gameObject);
            return;
        }
        const double fLeft = static_cast<double>(state->fVideoSeconds) -
                             (DesktopRewardedVideo::SteadySeconds() - state->fShowStartedAt);
        // Rounded up, so 4.2 seconds left read as 5 and 0 appears only when the time is over.
        iLeft = fLeft > 0.0 ? static_cast<int>(std::ceil(fLeft)) : 0;
    }
    // The text is rebuilt only when the whole second changes; iShownSeconds_ starts at -1, so the
    // first call always writes.
    if (iLeft == iShownSeconds_ || !txCountdown) return;
    iShownSeconds_ = iLeft;
    txCountdown->text = "Reward in " + std::to_string(iLeft) + " s";
}

void RewardedVideoOverlay::BtnCloseClick() {
    // Update drops the state when the video ends, but the object lives on until the end of the
    // frame and may still get a click.
    if (!state) return;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        if (!state->bShowing) return;
        state->bCloseRequested = true;
    }
    state->cv.notify_all();
}
