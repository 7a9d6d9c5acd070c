// The executable as a user starts it: flags, exit codes, and the closing screenshot.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/ScreenCapture.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status;
    std::string err;
};

// Runs the program in `dir` with the environment prefix and flags; stderr is kept.
Outcome Launch(const fs::path& dir, const std::string& env, const std::string& flags) {
    fs::path err = dir / "stderr.txt";
    std::string cmd = "cd '" + dir.string() + "' && " + env + " '" + CORVANTA_APP + "' " + flags +
                      " >/dev/null 2>'" + err.string() + "'";
    int raw = std::system(cmd.c_str());
    Outcome r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, {}};
    std::ifstream in(err);
    r.err.assign(std::istreambuf_iterator<char>(in), {});
    return r;
}

fs::path Folder(const std::string& name) {
    return TempFolder("app_" + name);
}

}  // namespace

TEST(App, FlagsThatCannotBeUnderstoodPrintUsageAndExit2) {
    fs::path dir = Folder("flags");
    const std::vector<std::string> bad = {
        "--bogus",      "--frames",  "--frames 0", "--frames ten",   "--size 1280",
        "--size 0x720", "--seed -1", "--level x",  "--headless=yes", "--screenshot"};
    for (const std::string& flags : bad) {
        SCOPED_TRACE(flags);
        Outcome r = Launch(dir, "", flags);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage: corvanta"), std::string::npos) << r.err;
    }
    EXPECT_EQ(Launch(dir, "", "--help").status, 0);
}

TEST(App, WithoutADisplayItSaysSoAndSuggestsHeadless) {
    fs::path dir = Folder("nodisplay");
    Outcome r = Launch(dir, "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy",
                       "--save-dir save --frames 1");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST(App, HeadlessRunSavesANonBlankScreenshotWhereTheUserStands) {
    fs::path dir = Folder("shot");
    Outcome r =
        Launch(dir, "", "--headless --frames 60 --screenshot out.png --save-dir save --seed 7");
    ASSERT_EQ(r.status, 0) << r.err;
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    ASSERT_TRUE(ScreenCapture::ReadPng((dir / "out.png").string(), w, h, px));
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    std::set<uint32_t> colours(px.begin(), px.end());
    EXPECT_GE(colours.size(), 10u);  // background, squares, button and anti-aliased text

    ASSERT_EQ(Launch(dir, "",
                     "--headless --frames 2 --size 320x200 --screenshot=small.png "
                     "--save-dir save --level 3 --difficulty Casual --autoplay")
                  .status,
              0);
    ASSERT_TRUE(ScreenCapture::ReadPng((dir / "small.png").string(), w, h, px));
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
}
