#pragma once
// Pointer, touch and keyboard state of the current frame. The backend fills it in frame
// step 1; tests inject the state the next frame will see. Game code reads the raw pointer
// whether or not a canvas button also took the press.

#include <cstdint>

#include "platform/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{};  // pixels from the bottom-left corner
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
    None,
    Space,
    Escape,
    Return,
    Backspace,
    Alpha1,
    Alpha2,
    A,
    D,
    P,
    S,
    W,
    Left,
    Right,
    Up,
    Down,
    F1,
    F12,
    F5,
    F9,
    T,
    Y,
    Z,
    Delete,
    Tab,
    Alpha3,
    Period,
    Count  // not a key: the number of codes above
};

class Input {
  public:
    // Everything a frame's poll settled on, so that a recorded frame can be given back to
    // the game bit for bit.
    struct Frame {
        Vector2 position{};
        bool held = false, down = false, up = false, touchActive = false;
        TouchPhase touchPhase = TouchPhase::Ended;
        uint32_t keysHeld = 0;  // bit i: KeyCode i
        uint32_t keysDown = 0;
    };
    // This frame's state, after the poll.
    static Frame Capture();
    // Replaces this frame's polled state (called right after the poll; replays).
    static void Restore(const Frame& frame);

    // Mouse button 0 only (the left button; touch drives it too on desktop).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();  // pixels from the bottom-left corner
    static int touchCount();
    static Touch GetTouch(int index);  // index 0 only
    static bool touchSupported();      // true in touch mode
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);

    // Tests and autoplay: the state the next frame's poll takes in place of the backend's.
    // The pointer is held or not at a position; Down/Up and touch phases follow from the
    // previous frame.
    static void InjectPointer(Vector2 position, bool held);
    // Touch 0 lost without an end (the phone took it): the next frame reports Canceled.
    static void InjectTouchCancel();
    // Touch 0 gone without any end phase (some phones drop it): from the next frame on there
    // is no touch at all, and the pointer is up.
    static void InjectTouchLost();
    static void InjectKey(KeyCode key);
    // Drops injected and polled state (engine start).
    static void Reset();

    // Engine side: step 1 of the frame.
    static void Poll();
    // Backend side: raw events, in order, as they arrive. Each frame sees at most one press
    // or release, at the position of its own event; later events go to the following frames.
    static void BackendPointer(Vector2 position, bool held);
    static void BackendKeyDown(KeyCode key);
    static void BackendKeyUp(KeyCode key);
};
