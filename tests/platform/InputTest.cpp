// The pointer and touch phases a frame reports for an injected press, drag, hold, release
// and a touch the phone took away.

#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "platform/Input.h"

namespace {

// What one frame reports, copied out so a test can compare it as a whole. The phase carries
// meaning only when touches is above zero.
struct Seen {
    bool down, held, up;
    int touches;
    TouchPhase phase;
};

// GetTouch(0) is asked for only when a touch exists; with none, Ended fills the field as a
// placeholder.
Seen Now() {
    return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
            Input::touchCount(),
            Input::touchCount() > 0 ? Input::GetTouch(0).phase : TouchPhase::Ended};
}

void ExpectSeen(const Seen& s, bool down, bool held, bool up, int touches, TouchPhase phase) {
    EXPECT_EQ(s.down, down);
    EXPECT_EQ(s.held, held);
    EXPECT_EQ(s.up, up);
    EXPECT_EQ(s.touches, touches);
    // With no touch expected the phase is not compared, so the phase passed by such callers has no
    // effect.
    if (touches > 0) {
        EXPECT_EQ(s.phase, phase);
    }
}

}  // namespace

class InputTest : public EngineFixture {
  protected:
    void Configure(EngineConfig& c) override { c.touchMode = true; }
};

TEST_F(InputTest, PressDragHoldReleaseGiveTheTouchPhasesInTurn) {
    using P = TouchPhase;
    struct FrameCase {
        Vector2 pos;
        bool held;
        bool down, heldSeen, up;
        int touches;
        TouchPhase phase;
    };
    // Rows are consecutive frames of one gesture, so their order matters: the second (120, 60) is
    // Stationary only because the row before ended there, and the move to (130, 60) reports Ended
    // rather than Moved because the hold ends in that same frame.
    const FrameCase frames[] = {
        {{100, 50}, true, true, true, false, 1, P::Began},
        {{120, 60}, true, false, true, false, 1, P::Moved},
        {{120, 60}, true, false, true, false, 1, P::Stationary},
        {{130, 60}, false, false, false, true, 1, P::Ended},  // released where it moved to
        {{130, 60}, false, false, false, false, 0, P::Ended},
    };
    int i = 0;
    for (const FrameCase& f : frames) {
        SCOPED_TRACE(i++);
        Input::InjectPointer(f.pos, f.held);
        Step();
        ExpectSeen(Now(), f.down, f.heldSeen, f.up, f.touches, f.phase);
        EXPECT_EQ(Input::mousePosition(), f.pos);
        if (f.touches > 0) {
            EXPECT_EQ(Input::GetTouch(0).position, f.pos);
        }
    }
}

// The backend reports events as they come; a frame takes at most one press or release, at the
// place of its own event, and what came after it waits for the next frames.
TEST_F(InputTest, EventsOfOneFrameKeepThePressWhereItHappened) {
    using P = TouchPhase;
    struct Event {
        Vector2 pos;
        bool held;
    };
    struct Frame {
        Vector2 pos;
        bool down, held, up;
        TouchPhase phase;
    };
    struct Case {
        const char* name;
        std::vector<Event> events;
        std::vector<Frame> frames;
    };
    const Case cases[] = {
        {"press then moves",
         {{{10, 10}, true}, {{20, 30}, true}, {{40, 60}, true}},
         {{{10, 10}, true, true, false, P::Began}, {{40, 60}, false, true, false, P::Moved}}},
        {"tap within one frame",
         {{{10, 10}, true}, {{12, 10}, true}, {{14, 10}, false}},
         {{{10, 10}, true, true, false, P::Began},
          {{12, 10}, false, true, false, P::Moved},
          {{14, 10}, false, false, true, P::Ended}}},
        {"moves before a press",
         {{{5, 5}, false}, {{10, 10}, true}},
         {{{10, 10}, true, true, false, P::Began}, {{10, 10}, false, true, false, P::Stationary}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        Step();
        for (const Event& e : c.events) Input::BackendPointer(e.pos, e.held);
        int i = 0;
        for (const Frame& f : c.frames) {
            SCOPED_TRACE(i++);
            Step();
            ExpectSeen(Now(), f.down, f.held, f.up, 1, f.phase);
            EXPECT_EQ(Input::mousePosition(), f.pos);
        }
    }
}

TEST_F(InputTest, CancelledTouchEndsWithoutARelease) {
    Press({10, 10});
    Input::InjectTouchCancel();
    Step();
    // The cancelled touch is still counted for this one frame, but up stays false, so code waiting
    // for a release sees none.
    ExpectSeen(Now(), false, false, false, 1, TouchPhase::Canceled);
    Step();  // the pointer stays up until pressed anew
    ExpectSeen(Now(), false, false, false, 0, TouchPhase::Ended);
    Press({10, 10});
    ExpectSeen(Now(), true, true, false, 1, TouchPhase::Began);

    // A cancel with no touch down changes nothing.
    Release({10, 10});
    // Lets the frame that reports the release pass, so the cancel below finds no touch.
    Step();
    Input::InjectTouchCancel();
    Step();
    ExpectSeen(Now(), false, false, false, 0, TouchPhase::Ended);
}

TEST_F(InputTest, MouseModeHasNoTouchesAndKeysLastOneFrame) {
    config.touchMode = false;
    Restart();
    Press({5, 5});
    ExpectSeen(Now(), true, true, false, 0, TouchPhase::Ended);
    EXPECT_FALSE(Input::touchSupported());

    // No key release is injected: the key drops by itself after one frame.
    Input::InjectKey(KeyCode::Escape);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

// Two presses of one key between two frames (a quick double tap of Escape, Back on a phone
// that stalls a frame) are two presses: one this frame, the other the next.
TEST_F(InputTest, TwoPressesOfAKeyInOneFrameAreSeenOnTwoFrames) {
    struct Case {
        const char* what;
        int presses;
        int framesSeen;
    };
    for (const Case c :
         {Case{"one press", 1, 1}, Case{"two presses", 2, 2}, Case{"a burst", 9, 4}}) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < c.presses; ++i) {
            Input::BackendKeyDown(KeyCode::Escape);
            Input::BackendKeyUp(KeyCode::Escape);
        }
        int seen = 0;
        for (int f = 0; f < 8; ++f) {
            Step();
            seen += Input::GetKeyDown(KeyCode::Escape) ? 1 : 0;
        }
        EXPECT_EQ(seen, c.framesSeen);
        EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    }
    // A key held down is one press however many frames it stays down.
    Input::BackendKeyDown(KeyCode::Space);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Step(3);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Input::BackendKeyUp(KeyCode::Space);
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}
