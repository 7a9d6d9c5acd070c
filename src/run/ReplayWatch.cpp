/*
 * Runs a replay inside the open window at a speed the watcher controls. Begin restarts the engine
 * with the recorded settings, loads the level and makes this object the frame tap. Each Tick
 * either redraws while paused or waits, steps the engine once and checks the result; during that
 * step the engine calls back into FrameTime and InputPolled, which read the window's keys and pass
 * the tape on from player_. Once over_ is set the tape is left alone and the level runs on with
 * resting input.
 */
#include "run/ReplayWatch.h"

#include <chrono>
#include <memory>
#include <sstream>
#include <thread>

#include "core/Level.h"
#include "platform/Backend.h"
#include "platform/Canvas.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "run/HeadlessRun.h"
#include "run/ReplayRun.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"

namespace {

// Above every canvas of the level.
constexpr int kLineCanvasOrder = 100;
// The picture is not drawn more often than a screen shows it.
constexpr double kDrawEvery = 1.0 / 60.0 - 0.002;
// Fallen this far behind (a slow machine, a window dragged), the clock starts again from now
// instead of racing to catch up.
constexpr double kMostBehind = 0.25;

uint32_t Bit(KeyCode k) {
    // The key's number is its bit in the keysHeld and keysDown masks, so it has to be below 32.
    return 1u << static_cast<uint32_t>(k);
}

bool LevelOver() {
    return Level::ins && (Level::ins->levelState == Level::LevelStates::GameEnd ||
                          Level::ins->levelState == Level::LevelStates::GameFailed);
}

void Wait(double seconds) {
    if (seconds > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

ReplayWatch::~ReplayWatch() {
    // The engine holds a plain pointer to this tap, which must be taken back before the object
    // goes.
    End();
}

bool ReplayWatch::Begin(const Replay& replay, const std::string& name, const std::string& dataDir,
                        std::string& error) {
    error = ReplayMismatch(replay, name, dataDir);
    if (!error.empty()) return false;
    // player_ keeps a reference to this copy, so the caller's replay may go away but replay_ must
    // outlive the player.
    replay_ = replay;
    EngineConfig c = Engine::config();
    // ApplyReplayProfile below saves the settings; with the preferences in memory and no save
    // folder, that does not overwrite the player's own profile.
    c.memoryPrefs = true;
    c.saveDir.clear();
    c.seed = replay_.seed;
    c.touchMode = replay_.touch;
    c.width = replay_.width;
    c.height = replay_.height;
    if (!Engine::Restart(c)) {
        error = "replay " + name + ": the engine could not start again";
        return false;
    }
    // The game sees the recorded screen, whatever the window's size.
    Screen::Set(replay_.width, replay_.height);
    Scenes::RegisterAll(dataDir);
    Scenes::SeedEachLevel(true, replay_.seed);
    ChooseLevelInProfile(replay_.level, static_cast<US::LevelDifficulties>(replay_.difficulty),
                         static_cast<US::GameTypes>(replay_.gameType));
    // Goes before the scene load, since the level reads experience and upgrades while loading.
    ApplyReplayProfile(replay_);
    SceneManager::LoadSceneNow(Scenes::LevelSceneName(replay_.level));
    if (!Scenes::LastLoadError().empty()) {
        error = "replay " + name + ": " + Scenes::LastLoadError();
        return false;
    }
    player_ = std::make_unique<ReplayPlayer>(replay_);
    // Set after the last way to fail, so a refused replay leaves no tap behind, and after the
    // load, so the tape's first frame goes to the first Step.
    Engine::SetFrameTap(this);
    watching_ = true;

    // Under the top strip on the left, clear of the play screen's own texts.
    GameObject* canvas = UiKit::MakeCanvas("CanvasReplay", kLineCanvasOrder);
    Image* back = UiKit::MakeImage("ReplayLineBack", canvas->transform, {0.0f, 1.0f}, {0.0f, 1.0f},
                                   {12, -76}, {300, 40}, "", Color::Hex(0x0e151c, 0.75f));
    // A recorded press at this spot has to reach the game as it did when recorded.
    back->raycastTarget = false;
    text_ = UiKit::MakeText("ReplayLine", back->transform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                            {290, 40}, "", 24);
    text_->color = Color::Hex(0xffe28a);
    ShowLine();
    return true;
}

void ReplayWatch::End() {
    // Makes a second End harmless: it will not remove a tap that someone else has set since.
    if (watching_) {
        Engine::SetFrameTap(nullptr);
        Engine::SkipDrawing(false);
        watching_ = false;
    }
    player_.reset();
    text_ = nullptr;
}

bool ReplayWatch::Tick() {
    if (!watching_ || leave_ || !Engine::IsRunning() || Engine::quitRequested()) return false;
    const bool window = !Engine::config().headless;
    if (paused_ && !stepOne_) {
        Engine::Redraw();
        // No frame is stepped while paused, so InputPolled does not run and the keys are read
        // here. A press of Space or Right takes effect on the next Tick.
        ReadKeys(Input::Capture());
        ShowLine();
        if (window) Wait(1.0 / 60.0);
        return !leave_ && !Engine::quitRequested();
    }
    double now = Backend::NowSeconds();
    if (!stepOne_ && (speed_ != Speed::Fast || over_)) {
        // The frame about to be played: with 600 on the tape and 590 left, index 10.
        const float dt =
            !over_ ? replay_.frames[replay_.frames.size() - player_->FramesLeft()].frameTime
                   : 1.0f / 60.0f;
        // Only the wait is halved at 2x. The game still gets the full recorded frame time, or its
        // state would leave the tape.
        const double step = over_ || speed_ == Speed::Normal ? dt : dt * 0.5;
        if (due_ <= 0.0 || now - due_ > kMostBehind) due_ = now;
        if (window) Wait(due_ - now);
        // Counted from the due time, not from now, so that small oversleeps do not add up.
        due_ += step;
        now = Backend::NowSeconds();
    }
    // A stepped frame is drawn however soon it comes. Otherwise about 14.7 ms must have passed: at
    // 2x, frames 8.3 ms apart are drawn every other time.
    const bool draw = stepOne_ || now - drawnAt_ >= kDrawEvery;
    if (draw) drawnAt_ = now;
    Engine::SkipDrawing(!draw);
    RunFrame();
    stepOne_ = false;
    ShowLine();
    return !leave_ && !Engine::quitRequested();
}

void ReplayWatch::RunFrame() {
    Engine::Step();
    ++framesRun_;
    if (over_) return;
    // Checked before the end of the tape, so a differing hash on the last frame is reported as
    // such and Finish is not asked.
    if (!player_->FrameDone(framesRun_)) {
        over_ = true;
        paused_ = true;  // held where the game left the tape
    } else if (player_->FramesLeft() == 0 || LevelOver()) {
        // Finish also wants the frame counts to agree: a level that is over at frame 900 of a
        // 1000-frame tape has diverged.
        ok_ = player_->Finish(framesRun_);
        over_ = true;
        if (!ok_) paused_ = true;
    }
    if (over_ && !replay_.frames.empty()) {
        const ReplayFrame& last = replay_.frames.back();
        // Only the position is carried over; a button or key held in the last recorded frame would
        // otherwise stay down for good.
        rest_ = Input::Frame{};
        rest_.position = last.input.position;
    }
}

float ReplayWatch::FrameTime(float measured) {
    return over_ ? measured : player_->FrameTime(measured);
}

void ReplayWatch::InputPolled() {
    // Has to come before the tape's frame is restored, which replaces the window's input with the
    // recorded one.
    ReadKeys(Input::Capture());
    if (!over_) {
        player_->InputPolled();
        return;
    }
    const ReplayFrame& last = replay_.frames.back();
    if (Screen::width != last.width || Screen::height != last.height)
        Screen::Set(last.width, last.height);
    Input::Restore(rest_);
}

bool ReplayWatch::ApplicationPause(bool paused) {
    // While the tape runs the player lets only its own pauses through; afterwards none reach the
    // game.
    return !over_ && player_->ApplicationPause(paused);
}

void ReplayWatch::ReadKeys(const Input::Frame& own) {
    // The game's keys are the tape's, so a key the window holds on would look pressed anew at
    // every poll: a press is a key not held at the poll before.
    const uint32_t pressed = own.keysDown & ~ownHeld_;
    ownHeld_ = own.keysHeld;
    if (pressed & Bit(KeyCode::Escape)) leave_ = true;
    if (pressed & Bit(KeyCode::Space)) paused_ = !paused_;
    // Looked at after Space, so Space and Right in the same poll pause the playback and still run
    // one frame.
    if (paused_ && (pressed & (Bit(KeyCode::Right) | Bit(KeyCode::Period)))) stepOne_ = true;
    if (pressed & Bit(KeyCode::Alpha1)) speed_ = Speed::Normal;
    if (pressed & Bit(KeyCode::Alpha2)) speed_ = Speed::Double;
    if (pressed & Bit(KeyCode::Alpha3)) speed_ = Speed::Fast;
    // A new speed, or going on after a pause, counts time from now.
    if (pressed) due_ = 0.0;
}

void ReplayWatch::ShowLine() {
    // A divergence stays on screen even though it pauses the playback; a good result gives way to
    // "Paused" when the watcher pauses.
    if (over_ && (!ok_ || !paused_)) {
        line_ =
            ok_ ? "Replay ok" : "Replay diverged at frame " + std::to_string(player_->divergedAt());
    } else if (paused_) {
        line_ = "Paused";
    } else {
        line_ = speed_ == Speed::Normal   ? "Replay 1x"
                : speed_ == Speed::Double ? "Replay 2x"
                                          : "Replay fast";
    }
    if (text_ && text_->text != line_) text_->text = line_;
}

std::string ReplayWatch::CheckFields() const {
    std::ostringstream o;
    // ok_ is false until Finish succeeds, so asking before Over would give "diverged" with frame
    // -1.
    if (ok_)
        o << ",\"replay\":\"ok\"";
    else
        o << ",\"replay\":\"diverged\",\"frame\":" << DivergedAt();
    return o.str();
}
