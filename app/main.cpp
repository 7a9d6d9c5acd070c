// Boot: flags, engine, the first scene, the main loop, the closing screenshot.

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "Options.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ScreenCapture.h"
#include "platform/Sprite.h"
#include "scenes/Autoplay.h"
#include "scenes/Scenes.h"

namespace fs = std::filesystem;

namespace {

std::string ExePath(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(argv0 ? argv0 : "") : self.string();
}

// A level played by the autoplay player, headless, printing its result line.
int RunAutoplayFromOptions(const Options& options) {
    RunOptions run;
    run.level = options.level > 0 ? options.level : 1;
    run.frames = options.frames;
    run.width = options.width;
    run.height = options.height;
    run.seed = options.seed != 0 ? options.seed : 1;  // runs repeat unless a seed is given
    run.dataDir = options.dataDir;
    run.assetsDir = options.assetsDir;
    bool ok = true;
    if (options.difficulty == "Normal")
        run.difficulty = US::LevelDifficulties::Normal;
    else if (options.difficulty == "Veteran")
        run.difficulty = US::LevelDifficulties::Veteran;
    else
        ok = options.difficulty.empty() || options.difficulty == "Casual";
    if (options.gameType == "SingleLife")
        run.gameType = US::GameTypes::SingleLife;
    else if (options.gameType == "Endless")
        run.gameType = US::GameTypes::Endless;
    else
        ok = ok && (options.gameType.empty() || options.gameType == "Normal");
    if (!ok) {
        std::fprintf(stderr,
                     "corvanta: --difficulty is Casual, Normal or Veteran; --game-type "
                     "is Normal, SingleLife or Endless\n%s",
                     Options::Usage().c_str());
        return 2;
    }
    if (!options.saveDir.empty()) {
        std::error_code ec;
        fs::create_directories(options.saveDir, ec);
        run.saveDir = options.saveDir;
    }
    if (!options.screenshot.empty()) {
        std::error_code ec;
        run.screenshot = fs::absolute(options.screenshot, ec).string();
        if (ec) run.screenshot = options.screenshot;
    }
    return RunAutoplay(run);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!Options::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "corvanta: %s\n%s", error.c_str(), Options::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(Options::Usage().c_str(), stdout);
        return 0;
    }
    if (!options.headless && !Backend::HasDisplay()) {
        std::fputs("corvanta: no display to open a window on; run with --headless\n", stderr);
        return 1;
    }
    options.ResolveFolders(ExePath(argc > 0 ? argv[0] : nullptr));
    if (options.autoplay) return RunAutoplayFromOptions(options);

    EngineConfig config;
    config.headless = options.headless;
    config.render = true;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    config.touchMode = options.touch;
    config.fixedDeltaTime = options.headless ? 1.0f / 60.0f : 0.0f;
    config.seed = options.seed;
    config.fontPath = options.font;
    config.dataDir = options.dataDir;
    config.assetsDir = options.assetsDir;
    if (!options.saveDir.empty()) {
        std::error_code ec;
        fs::create_directories(options.saveDir, ec);
        config.saveDir = options.saveDir;
    }
    if (!Engine::Init(config)) return 1;

    // A screenshot named on the command line lands where the user stands, not in the save
    // folder.
    std::string screenshot;
    if (!options.screenshot.empty()) {
        std::error_code ec;
        screenshot = fs::absolute(options.screenshot, ec).string();
        if (ec) screenshot = options.screenshot;
    }

    std::error_code ec;
    if (fs::is_directory(fs::path(options.assetsDir) / "sprites", ec))
        Sprites::LoadFolder((fs::path(options.assetsDir) / "sprites").string());

    Scenes::RegisterAll(options.dataDir);
    std::string first = options.level > 0 ? Scenes::LevelSceneName(options.level) : "MainMenu";
    SceneManager::LoadSceneNow(first);
    // Headless runs are scripted: a level that cannot be played is an error (its one line is
    // already logged). In a window the player reads the message and goes back to the menu.
    if (options.headless && options.level > 0 && !Scenes::LastLoadError().empty()) {
        Engine::Shutdown();
        return 1;
    }
    Engine::Run(options.frames);

    int status = 0;
    if (!screenshot.empty() && !ScreenCapture::SaveLastFrame(screenshot)) status = 1;
    Engine::Shutdown();
    return status;
}
