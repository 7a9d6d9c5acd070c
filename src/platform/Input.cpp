#include "platform/Input.h"

#include <array>
#include <cstdint>

#include "platform/Engine.h"

namespace {
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

struct PointerState {
    Vector2 position{};
    bool held = false;
};

// All of the input module's state, reset by assigning a fresh one.
struct InputState {
    // What the next poll takes: the backend's pointer, or the injected one. A frame sees at
    // most one press or release, at the place where it happened: once the sample holds one,
    // what the backend reports later waits in the queue for the following frames. So a quick
    // tap is never lost, and a flick keeps its press where the finger came down.
    PointerState backendPointer;
    bool backendChanged = false;
    std::array<PointerState, 16> queued{};
    size_t queuedCount = 0;
    PointerState injectedPointer;
    bool injected = false;
    bool injectCancel = false;
    bool injectLost = false;
    std::array<bool, kKeys> backendKeys{};
    // Presses not yet seen, per key: two presses of one key between two frames are two
    // presses, the second seen a frame after the first.
    std::array<uint8_t, kKeys> keyPresses{};

    // This frame's state.
    PointerState pointer;
    bool wasHeld = false;
    bool down = false, up = false;
    bool touchActive = false;
    TouchPhase touchPhase = TouchPhase::Ended;
    std::array<bool, kKeys> keysHeld{};
    std::array<bool, kKeys> keysDown{};
};
InputState gIn;

size_t Index(KeyCode k) {
    return static_cast<size_t>(k);
}

// A burst of presses faster than the frames (a stuck repeat, a script) is kept to a few.
constexpr uint8_t kMaxKeyPresses = 4;

void AddKeyPress(KeyCode k) {
    uint8_t& n = gIn.keyPresses[Index(k)];
    if (n < kMaxKeyPresses) ++n;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && gIn.down;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && gIn.pointer.held;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && gIn.up;
}
Vector2 Input::mousePosition() {
    return gIn.pointer.position;
}

bool Input::touchSupported() {
    return Engine::config().touchMode;
}

int Input::touchCount() {
    if (!touchSupported()) return 0;
    return gIn.touchActive ? 1 : 0;
}

Touch Input::GetTouch(int /*index*/) {
    Touch t;
    t.fingerId = 0;
    t.position = gIn.pointer.position;
    t.phase = gIn.touchPhase;
    return t;
}

bool Input::GetKeyDown(KeyCode key) {
    return gIn.keysDown[Index(key)];
}
bool Input::GetKey(KeyCode key) {
    return gIn.keysHeld[Index(key)];
}

static_assert(kKeys <= 32, "key masks are 32 bits");

Input::Frame Input::Capture() {
    Frame f;
    f.position = gIn.pointer.position;
    f.held = gIn.pointer.held;
    f.down = gIn.down;
    f.up = gIn.up;
    f.touchActive = gIn.touchActive;
    f.touchPhase = gIn.touchPhase;
    for (size_t i = 0; i < kKeys; ++i) {
        if (gIn.keysHeld[i]) f.keysHeld |= 1u << i;
        if (gIn.keysDown[i]) f.keysDown |= 1u << i;
    }
    return f;
}

void Input::Restore(const Frame& f) {
    gIn.pointer = {f.position, f.held};
    gIn.down = f.down;
    gIn.up = f.up;
    gIn.touchActive = f.touchActive;
    gIn.touchPhase = f.touchPhase;
    for (size_t i = 0; i < kKeys; ++i) {
        gIn.keysHeld[i] = (f.keysHeld >> i) & 1u;
        gIn.keysDown[i] = (f.keysDown >> i) & 1u;
    }
}

void Input::InjectPointer(Vector2 position, bool held) {
    gIn.injectedPointer = {position, held};
    gIn.injected = true;
}

void Input::InjectTouchCancel() {
    gIn.injectCancel = true;
}

void Input::InjectTouchLost() {
    gIn.injectLost = true;
}

void Input::InjectKey(KeyCode key) {
    AddKeyPress(key);
}

void Input::Reset() {
    gIn = InputState{};
}

void Input::Poll() {
    PointerState next = gIn.injected ? gIn.injectedPointer : gIn.backendPointer;
    bool cancel = gIn.injectCancel;
    gIn.injectCancel = false;
    const bool lost = gIn.injectLost;
    gIn.injectLost = false;

    gIn.wasHeld = gIn.pointer.held;
    Vector2 previous = gIn.pointer.position;
    gIn.pointer = next;
    gIn.down = gIn.pointer.held && !gIn.wasHeld;
    gIn.up = !gIn.pointer.held && gIn.wasHeld;

    // Touch 0 follows the pointer: Began on press, Moved/Stationary while held, Ended on
    // release (reported for that one frame), Canceled when the touch was lost.
    if (lost) {
        gIn.touchActive = false;
        gIn.touchPhase = TouchPhase::Ended;
        gIn.pointer.held = false;
        gIn.down = false;
        gIn.up = false;
        if (gIn.injected) gIn.injectedPointer.held = false;
    } else if (cancel && (gIn.touchActive || gIn.pointer.held)) {
        gIn.touchActive = true;
        gIn.touchPhase = TouchPhase::Canceled;
        gIn.pointer.held = false;
        gIn.down = false;
        gIn.up = false;
        if (gIn.injected) gIn.injectedPointer.held = false;
    } else if (gIn.down) {
        gIn.touchActive = true;
        gIn.touchPhase = TouchPhase::Began;
    } else if (gIn.pointer.held) {
        gIn.touchActive = true;
        gIn.touchPhase =
            (gIn.pointer.position == previous) ? TouchPhase::Stationary : TouchPhase::Moved;
    } else if (gIn.up) {
        gIn.touchActive = true;
        gIn.touchPhase = TouchPhase::Ended;
    } else {
        gIn.touchActive = false;
        gIn.touchPhase = TouchPhase::Ended;
    }

    // The next frame's backend sample: the oldest event still waiting.
    gIn.backendChanged = false;
    if (gIn.queuedCount > 0) {
        const PointerState q = gIn.queued[0];
        for (size_t i = 1; i < gIn.queuedCount; ++i) gIn.queued[i - 1] = gIn.queued[i];
        --gIn.queuedCount;
        gIn.backendChanged = q.held != gIn.backendPointer.held;
        gIn.backendPointer = q;
    }

    for (size_t i = 0; i < kKeys; ++i) {
        const bool held = gIn.backendKeys[i];
        const bool press = gIn.keyPresses[i] > 0;
        gIn.keysDown[i] = press || (held && !gIn.keysHeld[i]);
        gIn.keysHeld[i] = held || press;
        if (press) --gIn.keyPresses[i];
    }
}

void Input::BackendPointer(Vector2 position, bool held) {
    gIn.injected = false;  // a real pointer takes over from a script
    const PointerState sample{position, held};
    if (gIn.queuedCount > 0) {
        // Moves merge into the last waiting sample; a press or release waits behind it.
        PointerState& last = gIn.queued[gIn.queuedCount - 1];
        if (last.held == held)
            last.position = position;
        else if (gIn.queuedCount < gIn.queued.size())
            gIn.queued[gIn.queuedCount++] = sample;
        return;
    }
    if (gIn.backendChanged) {
        gIn.queued[gIn.queuedCount++] = sample;
        return;
    }
    gIn.backendChanged = held != gIn.backendPointer.held;
    gIn.backendPointer = sample;
}

void Input::BackendKeyDown(KeyCode key) {
    if (!gIn.backendKeys[Index(key)]) AddKeyPress(key);
    gIn.backendKeys[Index(key)] = true;
}

void Input::BackendKeyUp(KeyCode key) {
    gIn.backendKeys[Index(key)] = false;
}
