#include "platform/Input.h"

#include <array>

#include "platform/Engine.h"

namespace {
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

struct PointerState {
    Vector2 position{};
    bool held = false;
};

// What the next poll takes: the backend's latest pointer, or the injected one.
PointerState gBackendPointer;
PointerState gInjectedPointer;
bool gInjected = false;
bool gInjectCancel = false;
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

void Input::InjectPointer(Vector2 position, bool held) {
    gInjectedPointer = {position, held};
    gInjected = true;
}

void Input::InjectTouchCancel() { gInjectCancel = true; }

void Input::InjectKey(KeyCode key) { gKeyDownPending[Index(key)] = true; }

void Input::Reset() {
    gBackendPointer = gInjectedPointer = gPointer = {};
    gInjected = gInjectCancel = false;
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

    gWasHeld = gPointer.held;
    Vector2 previous = gPointer.position;
    gPointer = next;
    gDown = gPointer.held && !gWasHeld;
    gUp = !gPointer.held && gWasHeld;

    // Touch 0 follows the pointer: Began on press, Moved/Stationary while held, Ended on
    // release (reported for that one frame), Canceled when the touch was lost.
    if (cancel && (gTouchActive || gPointer.held)) {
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

    for (size_t i = 0; i < kKeys; ++i) {
        bool held = gBackendKeys[i];
        gKeysDown[i] = gKeyDownPending[i] || (held && !gKeysHeld[i]);
        gKeysHeld[i] = held || gKeyDownPending[i];
        gKeyDownPending[i] = false;
    }
}

void Input::BackendPointer(Vector2 position, bool held) {
    gBackendPointer = {position, held};
    gInjected = false;  // a real pointer takes over from a script
}

void Input::BackendKeyDown(KeyCode key) {
    if (!gBackendKeys[Index(key)]) gKeyDownPending[Index(key)] = true;
    gBackendKeys[Index(key)] = true;
}

void Input::BackendKeyUp(KeyCode key) { gBackendKeys[Index(key)] = false; }
