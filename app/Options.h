#pragma once
// The executable's command line, parsed once at boot; the game reads what it needs from it.

#include <cstdint>
#include <string>

struct Options {
    bool headless = false;
    int64_t frames = 0;      // > 0: stop after this many frames
    std::string screenshot;  // saved after the last frame
    std::string dumpUi;      // the canvas elements written as JSON after the last frame
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool touch = false;
    uint32_t seed = 0;  // 0: from the clock
    std::string font;
    std::string saveDir;  // empty: the SDL save folder
    std::string dataDir;  // empty: resolved by ResolveFolders
    std::string assetsDir;
    bool help = false;
    // For the game's run modes.
    int level = 0;  // 0: none given
    std::string difficulty;
    std::string gameType;
    bool autoplay = false;
    bool campaign = false;
    int from = 1;  // --campaign: first and last level
    int to = 100;
    // With --level: the level designer sits in the level scene (the level waits for Enter).
    bool designer = false;
    // The level editor: editorLevel is the level opened (1 .. 100), editorNew a blank level.
    int editorLevel = 0;
    // With --headless: the game is written as a replay here (--record), or a replay is
    // played back and checked (--replay).
    std::string record;
    std::string replay;
    bool editorNew = false;

    // Parses argv; false with `error` set on an unknown or malformed flag.
    static bool Parse(int argc, const char* const* argv, Options& out, std::string& error);
    static std::string Usage();
    // Fills empty data and assets folders from the executable's folder `baseDir`: the
    // installed ones under ../share/corvanta, else the source tree a build tree came from.
    // False, with `error` naming where it looked, when a folder is nowhere.
    bool ResolveFolders(const std::string& baseDir, std::string& error);
};
