#include "platform/Input.h"

#include <array>

#include "platform/Engine.h"

namespace {
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

struct PointerState {
    Vector2 position{};
    bool held = false;
};

// What the next poll takes: the backend's pointer, or the injected one. A frame sees at most
// one press or release, at the place where it happened: once the sample holds one, what
// the backend reports later waits in the queue for the following frames. So a quick tap is
// never lost, and a flick keeps its press where the finger came down.
PointerState gBackendPointer;
bool gBackendChanged = false;
std::array<PointerState, 16> gQueued{};
size_t gQueuedCount = 0;
PointerState gInjectedPointer;
bool gInjected = false;
bool gInjectCancel = false;
bool gInjectLost = false;
std::array<bool, kKeys> gBackendKeys{};
std::array<bool, kKeys> gKeyDownPending{};

// This frame's state.
PointerState gPointer;
bool gWasHeld = false;
bool gDown = false, gUp = false;
bool gTouchActive = false;
TouchPhase gTouchPhase = TouchPhase::Ended;
Vector2 gLastTouchPos{};
std::array<bool, kKeys> gKeysHeld{};
std::array<bool, kKeys> gKeysDown{};

size_t Index(KeyCode k) { return static_cast<size_t>(k); }
}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && gDown; }
bool Input::GetMouseButton(int button) { return button == 0 && gPointer.held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && gUp; }
Vector2 Input::mousePosition() { return gPointer.position; }

bool Input::touchSupported() { return Engine::config().touchMode; }

int Input::touchCount() {
    if (!touchSupported()) return 0;
    return gTouchActive ? 1 : 0;
}

Touch Input::GetTouch(int /*index*/) {
    Touch t;
    t.fingerId = 0;
    t.position = gPointer.position;
    t.phase = gTouchPhase;
    return t;
}

bool Input::GetKeyDown(KeyCode key) { return gKeysDown[Index(key)]; }
bool Input::GetKey(KeyCode key) { return gKeysHeld[Index(key)]; }

static_assert(kKeys <= 32, "key masks are 32 bits");

Input::Frame Input::Capture() {
    Frame f;
    f.position = gPointer.position;
    f.held = gPointer.held;
    f.down = gDown;
    f.up = gUp;
    f.touchActive = gTouchActive;
    f.touchPhase = gTouchPhase;
    for (size_t i = 0; i < kKeys; ++i) {
        if (gKeysHeld[i]) f.keysHeld |= 1u << i;
        if (gKeysDown[i]) f.keysDown |= 1u << i;
    }
    return f;
}

void Input::Restore(const Frame& f) {
    gPointer = {f.position, f.held};
    gDown = f.down;
    gUp = f.up;
    gTouchActive = f.touchActive;
    gTouchPhase = f.touchPhase;
    for (size_t i = 0; i < kKeys; ++i) {
        gKeysHeld[i] = (f.keysHeld >> i) & 1u;
        gKeysDown[i] = (f.keysDown >> i) & 1u;
    }
}

void Input::InjectPointer(Vector2 position, bool held) {
    gInjectedPointer = {position, held};
    gInjected = true;
}

void Input::InjectTouchCancel() { gInjectCancel = true; }

void Input::InjectTouchLost() { gInjectLost = true; }

void Input::InjectKey(KeyCode key) { gKeyDownPending[Index(key)] = true; }

void Input::Reset() {
    gBackendPointer = gInjectedPointer = gPointer = {};
    gBackendChanged = false;
    gQueuedCount = 0;
    gInjected = gInjectCancel = gInjectLost = false;
    gWasHeld = gDown = gUp = gTouchActive = false;
    gTouchPhase = TouchPhase::Ended;
    gBackendKeys.fill(false);
    gKeyDownPending.fill(false);
    gKeysHeld.fill(false);
    gKeysDown.fill(false);
}

void Input::Poll() {
    PointerState next = gInjected ? gInjectedPointer : gBackendPointer;
    bool cancel = gInjectCancel;
    gInjectCancel = false;
    const bool lost = gInjectLost;
    gInjectLost = false;

    gWasHeld = gPointer.held;
    Vector2 previous = gPointer.position;
    gPointer = next;
    gDown = gPointer.held && !gWasHeld;
    gUp = !gPointer.held && gWasHeld;

    // Touch 0 follows the pointer: Began on press, Moved/Stationary while held, Ended on
    // release (reported for that one frame), Canceled when the touch was lost.
    if (lost) {
        gTouchActive = false;
        gTouchPhase = TouchPhase::Ended;
        gPointer.held = false;
        gDown = false;
        gUp = false;
        if (gInjected) gInjectedPointer.held = false;
    } else if (cancel && (gTouchActive || gPointer.held)) {
        gTouchActive = true;
        gTouchPhase = TouchPhase::Canceled;
        gPointer.held = false;
        gDown = false;
        gUp = false;
        if (gInjected) gInjectedPointer.held = false;
    } else if (gDown) {
        gTouchActive = true;
        gTouchPhase = TouchPhase::Began;
    } else if (gPointer.held) {
        gTouchActive = true;
        gTouchPhase = (gPointer.position == previous) ? TouchPhase::Stationary : TouchPhase::Moved;
    } else if (gUp) {
        gTouchActive = true;
        gTouchPhase = TouchPhase::Ended;
    } else {
        gTouchActive = false;
        gTouchPhase = TouchPhase::Ended;
    }

    // The next frame's backend sample: the oldest event still waiting.
    gBackendChanged = false;
    if (gQueuedCount > 0) {
        const PointerState q = gQueued[0];
        for (size_t i = 1; i < gQueuedCount; ++i) gQueued[i - 1] = gQueued[i];
        --gQueuedCount;
        gBackendChanged = q.held != gBackendPointer.held;
        gBackendPointer = q;
    }

    for (size_t i = 0; i < kKeys; ++i) {
        bool held = gBackendKeys[i];
        gKeysDown[i] = gKeyDownPending[i] || (held && !gKeysHeld[i]);
        gKeysHeld[i] = held || gKeyDownPending[i];
        gKeyDownPending[i] = false;
    }
}

void Input::BackendPointer(Vector2 position, bool held) {
    gInjected = false;  // a real pointer takes over from a script
    const PointerState sample{position, held};
    if (gQueuedCount > 0) {
        // Moves merge into the last waiting sample; a press or release waits behind it.
        PointerState& last = gQueued[gQueuedCount - 1];
        if (last.held == held)
            last.position = position;
        else if (gQueuedCount < gQueued.size())
            gQueued[gQueuedCount++] = sample;
        return;
    }
    if (gBackendChanged) {
        gQueued[gQueuedCount++] = sample;
        return;
    }
    gBackendChanged = held != gBackendPointer.held;
    gBackendPointer = sample;
}

void Input::BackendKeyDown(KeyCode key) {
    if (!gBackendKeys[Index(key)]) gKeyDownPending[Index(key)] = true;
    gBackendKeys[Index(key)] = true;
}

void Input::BackendKeyUp(KeyCode key) { gBackendKeys[Index(key)] = false; }
