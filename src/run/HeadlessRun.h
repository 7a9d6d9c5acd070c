#pragma once
// Plays one level without a display and without turrets, frame by frame at a fixed 1/60 s,
// and prints one JSON line with the outcome:
//   {"level":1,"difficulty":"Casual","gameType":"Normal","result":"failed","lifeRem":0,
//    "wave":3,"waves":8,"frames":4242}
// "result" is "won" (the level ended after its last wave), "failed" (the lives ran out) or
// "running" (the frame limit came first).

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "core/US.h"

class FrameTap;
struct RunOptions {
    int32_t level = 1;      // one-based, 1 .. 100
    int64_t frames = 0;     // stop after this many frames; 0: when the level is over
    uint32_t seed = 1;      // Random seed
    std::string dataDir;    // the folder of Level_NNN.json
    std::string assetsDir;  // optional: sprite atlases are read from assetsDir/sprites
    US::LevelDifficulties difficulty = US::LevelDifficulties::Casual;
    US::GameTypes gameType = US::GameTypes::Normal;
    // Where the profile is stored; empty: in memory only, nothing the player owns is touched.
    std::string saveDir;
    // The pointer is read as touches (--touch).
    bool touch = false;
    // Screen size in pixels.
    int width = 1280;
    int height = 720;
    // Drawn and saved as PNG after the last frame; empty: nothing is drawn at all.
    std::string screenshot;
    // The canvas elements of the last frame written here as JSON (UiDump); empty: not written.
    std::string dumpUi;
    // The level designer sits in the level: the level waits until it is started.
    bool designer = false;
    // A player: called before each frame with the number of frames run so far.
    std::function<void(int64_t frame)> player;
    // Called after each frame with the number of frames run so far; false stops the run.
    std::function<bool(int64_t framesRun)> afterFrame;
    // Every frame goes through it (a replay being played back); nullptr: the run records
    // itself instead, into `record` and, with a saveDir, into saveDir/replays.
    FrameTap* tap = nullptr;
    // Before the level loads, with the boot profile in US::ins (a replay sets its values).
    std::function<void()> beforeLevel;
    // The game is written here as a replay when the run ends; empty: not written.
    std::string record;
    // Appends fields to the line: `,"name":value...` written just before its closing brace.
    std::function<void(std::ostream& out)> extraFields;
};

// Without a frame limit a run stops here: an hour of play.
inline constexpr int64_t kHeadlessMaxFrames = 60 * 60 * 60;

// Writes the level (one-based), difficulty and game type into the stored profile, as the main
// menu does before it loads a level. Needs a running engine; loads a small boot scene.
void ChooseLevelInProfile(int32_t level, US::LevelDifficulties difficulty, US::GameTypes gameType);

// "won", "failed" or "running", for the level loaded now.
const char* RunResult();
// The line's fields from "level" to "frames" for the level loaded now, opening brace included
// and closing brace left out (callers append fields of their own).
void WriteRunFields(std::ostream& out, int32_t level, US::LevelDifficulties difficulty,
                    US::GameTypes gameType, int64_t frames);

// Runs the level in an engine of its own (started and shut down here) and writes the line to
// `out`. Returns a RunStatus: kOk when the level ran; kNotRunnable when the options or the
// level file are unusable or the screenshot could not be saved; kProfileNotSaved when it ran
// but the profile in `saveDir` could not be written (one log line says why, in each case).
int RunHeadlessLevel(const RunOptions& options, std::ostream& out);
// The same, printing to standard output.
int RunHeadlessLevel(const RunOptions& options);
