// The executable as a user starts it: flags, exit codes, and the closing screenshot.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "core/US.h"
#include "platform/ScreenCapture.h"

namespace fs = std::filesystem;

namespace {

// Runs the built program through the shell, each time in a temporary folder, and judges it by what
// a user could see: the exit status, the text on stderr and the files left behind. A test lays out
// its folder, calls Launch, then reads those files back. Folder and OwnFolder empty the folder
// they name, so they must be called before any file is put there, and again for each case that
// needs a fresh start. The statuses expected here are 0 for a good run, 1 for a run that could not
// start, 2 for bad flags and 3 for a profile that was not saved.
struct Outcome {
    int status;
    std::string err;
};

// Runs the program in `dir` with the environment prefix and flags; stderr is kept.
Outcome Launch(const fs::path& dir, const std::string& env, const std::string& flags) {
    fs::path err = dir / "stderr.txt";
    // The quotes keep paths with spaces whole, while the flags stay unquoted so that the shell
    // splits them into words. If the cd fails, the program is not run at all.
    std::string cmd = "cd '" + dir.string() + "' && " + env + " '" + CORVANTA_APP + "' " + flags +
                      " >/dev/null 2>'" + err.string() + "'";
    // std::system returns a wait status, not an exit code, so it is unpacked below. A program
    // killed by a signal normally reaches us through the shell as 128 plus the signal number, for
    // example 134 for an abort, and so cannot pass for one of the expected statuses.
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
    // Covers unknown flags, missing values, values out of range or not a number, and flags that
    // may not be given together.
    const std::vector<std::string> bad = {"--bogus",
                                          "--frames",
                                          "--frames 0",
                                          "--frames ten",
                                          "--size 1280",
                                          "--size 0x720",
                                          "--seed -1",
                                          "--level x",
                                          "--headless=yes",
                                          "--screenshot",
                                          "--designer",
                                          "--editor",
                                          "--editor 0",
                                          "--editor 101",
                                          "--editor new --level 2",
                                          "--headless --replay r.bin --level 2",
                                          "--record"};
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
    // Both display variables are removed so that a desktop session running the tests cannot change
    // the outcome. The flags themselves are valid, hence status 1 and not 2.
    Outcome r = Launch(dir, "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy",
                       "--save-dir save --frames 1");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST(App, HeadlessRunSavesANonBlankScreenshotWhereTheUserStands) {
    fs::path dir = Folder("shot");
    // The relative out.png must land in `dir`, the folder Launch changes into. No --size is given,
    // so the default of 1280 by 720 is checked as well.
    Outcome r =
        Launch(dir, "", "--headless --frames 60 --screenshot out.png --save-dir save --seed 7");
    ASSERT_EQ(r.status, 0) << r.err;
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    ASSERT_TRUE(ScreenCapture::ReadPng((dir / "out.png").string(), w, h, px));
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // A blank picture would leave a single colour in the set.
    std::set<uint32_t> colours(px.begin(), px.end());
    EXPECT_GE(colours.size(), 10u);  // background, squares, button and anti-aliased text

    // The second run also covers the --screenshot=name form, and a real level played by autoplay
    // at another size.
    ASSERT_EQ(Launch(dir, "",
                     "--headless --frames 2 --size 320x200 --screenshot=small.png "
                     "--save-dir save --level 3 --difficulty Casual --autoplay")
                  .status,
              0);
    ASSERT_TRUE(ScreenCapture::ReadPng((dir / "small.png").string(), w, h, px));
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
}

namespace {

// A folder of this test process alone.
fs::path OwnFolder(const std::string& name) {
    return Folder(name + "_" + std::to_string(::getpid()));
}

// A file that cannot be opened gives an empty string.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A newline at the end adds no empty line, but an empty line in the middle counts: "a\n\nb" gives
// "a", "" and "b". Text after the last newline is a line too.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        out.push_back(text.substr(start, nl - start));
    if (start < text.size()) out.push_back(text.substr(start));
    return out;
}

// Tabs and other control bytes fail. The bytes are read as unsigned, so UTF-8 bytes of 0x80 and
// above are not taken for negative values and pass.
bool Printable(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

const fs::path kDamaged = fs::path(CORVANTA_SOURCE_DIR) / "tests/data/damaged";

}  // namespace

// Profile files no parser can take used to abort every start (a number beyond a double) or
// overflow the stack (deep nesting): now they are set aside and the backup's progress loads.
TEST(App, ADamagedProfileIsSetAsideAndTheBackupLoads) {
    // The iUsCA number comes from the game's own US::GetCheck, so the backup follows that formula
    // instead of a copied value.
    const std::string goodBackup = R"({"version":1,"ints":{"Slot_98_iExp":700,"iUsCA":)" +
                                   std::to_string(US::GetCheck(0, 0, US::iCheckConst)) +
                                   "},\"strings\":{}}";
    for (const char* file : {"version-1e400.json", "nested-100000.json"}) {
        for (bool withBackup : {false, true}) {
            SCOPED_TRACE(std::string(file) + (withBackup ? " with a backup" : ""));
            fs::path dir = OwnFolder("damaged_profile");
            fs::create_directories(dir / "D");
            fs::copy_file(kDamaged / "profile" / file, dir / "D/prefs.json");
            // The temporary stream closes at the end of this statement, so the backup is complete
            // on disk before the program starts.
            if (withBackup) std::ofstream(dir / "D/prefs.json.bak") << goodBackup;
            Outcome r = Launch(dir, "", "--headless --frames 5 --save-dir D");
            EXPECT_EQ(r.status, 0) << r.err;
            int aside = 0;
            // rfind with position 0 tests only the start of the name. Each match adds 1, and
            // exactly one file must have been set aside.
            for (const auto& e : fs::directory_iterator(dir / "D"))
                aside += e.path().filename().string().rfind("prefs.json.damaged-", 0) == 0;
            EXPECT_EQ(aside, 1);
            // Parsing without exceptions turns bad JSON into a value that is no object, which the
            // assertion below reports before anything is indexed.
            nlohmann::json profile =
                nlohmann::json::parse(ReadText(dir / "D/prefs.json"), nullptr, false);
            ASSERT_TRUE(profile.is_object()) << ReadText(dir / "D/prefs.json");
            // The default of -1 tells a missing entry apart from the 0 of a fresh profile.
            EXPECT_EQ(profile["ints"].value("Slot_98_iExp", -1), withBackup ? 700 : 0);
        }
    }
}

TEST(App, AnUnloadableLevelExits1WithOneSafeLine) {
    struct Case {
        const char* file;
        const char* flags;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"unknown-key-with-escapes.json", "--headless --level 1",
         "Level_001.json: waves[0].ways[0].attacks[0].\"x\\nforged: line\\u001b[2J\": unknown "
         "field"},
        {"unknown-key-with-escapes.json", "--headless --level 1 --autoplay",
         "Level_001.json: waves[0].ways[0].attacks[0].\"x\\nforged: line\\u001b[2J\": unknown "
         "field"},
        {"speed-1e-50.json", "--headless --level 1 --frames 5",
         "Level_001.json: waves[0].ways[0].attacks[0].fSpeed: must be > 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.flags);
        fs::path dir = OwnFolder("bad_level");
        fs::create_directories(dir / "levels");
        fs::copy_file(kDamaged / "level" / c.file, dir / "levels/Level_001.json");
        Outcome r = Launch(dir, "", std::string(c.flags) + " --data-dir levels");
        EXPECT_EQ(r.status, 1);
        // Comparing the whole list also proves that nothing else was printed.
        EXPECT_EQ(Lines(r.err), std::vector<std::string>{c.message});
        EXPECT_TRUE(Printable(Lines(r.err).empty() ? "" : Lines(r.err)[0]));
    }
}

// A folder in the way of the temporary file makes every write fail, even for root.
TEST(App, AScriptedRunWhoseProfileCannotBeWrittenSaysSoOnceAndExits3) {
    for (const char* flags : {"--headless --level 1 --frames 30 --save-dir D",
                              "--headless --level 1 --frames 30 --save-dir D --autoplay"}) {
        SCOPED_TRACE(flags);
        fs::path dir = OwnFolder("unsaved");
        // A run without trouble first writes a good profile, which the failed save below must
        // leave byte for byte as it was.
        ASSERT_EQ(Launch(dir, "", "--headless --level 2 --frames 2 --save-dir D").status, 0);
        const std::string before = ReadText(dir / "D/prefs.json");
        fs::create_directories(dir / "D/prefs.json.tmp");
        Outcome r = Launch(dir, "", flags);
        EXPECT_EQ(r.status, 3);
        int saying = 0;
        for (const std::string& line : Lines(r.err)) {
            EXPECT_TRUE(Printable(line)) << line;
            saying += line.find("the profile could not be saved") != std::string::npos;
        }
        EXPECT_EQ(saying, 1) << r.err;
        EXPECT_EQ(ReadText(dir / "D/prefs.json"), before);
    }
}

// What a level run shows, written as JSON at its end: at 4:3 and at 21:9 every button lies on
// the screen and no two overlap, the bar's press zones among them.
TEST(App, DumpUiWritesEveryShownElementAfterTheLastFrame) {
    fs::path dir = OwnFolder("dump_ui");
    for (auto [w, h] : {std::pair{800, 600}, std::pair{2560, 1080}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        Outcome r = Launch(
            dir, "", "--headless --size " + size + " --level 2 --frames 400 --dump-ui ui.json");
        ASSERT_EQ(r.status, 0) << r.err;
        std::ifstream in(dir / "ui.json");
        const nlohmann::json all = nlohmann::json::parse(in);
        std::vector<nlohmann::json> buttons;
        bool bar = false, coins = false;
        for (const auto& e : all) {
            ASSERT_TRUE(e.contains("path") && e.contains("kind") && e.contains("rect") &&
                        e.contains("interactable"));
            if (e["kind"] == "button") buttons.push_back(e);
            // The world key may be absent, which counts as false.
            bar = bar || e.value("world", false);
            coins = coins || (e["path"] == "Canvas/MenuGame/TopBar/Counters/Coin/CoinText" &&
                              e.contains("text") && e.contains("ink"));
        }
        EXPECT_TRUE(bar) << "the bar's press zones";
        EXPECT_TRUE(coins) << "the coin counter with its text";
        // Guards the checks below against passing on a nearly empty list.
        ASSERT_GE(buttons.size(), 10u);
        for (size_t i = 0; i < buttons.size(); ++i) {
            const auto& a = buttons[i]["rect"];
            const float x = a[0], y = a[1], bw = a[2], bh = a[3];
            EXPECT_TRUE(x >= -0.5f && y >= -0.5f && x + bw <= w + 0.5f && y + bh <= h + 0.5f)
                << buttons[i]["path"];
            for (size_t j = 0; j < i; ++j) {
                const auto& b = buttons[j]["rect"];
                // The shared width, negative when the two stand apart. Buttons spanning 0 to 100
                // and 99.5 to 200 share 0.5 and pass; only more than 1 pixel on both axes counts
                // as an overlap.
                const float ox = std::min(x + bw, b[0].get<float>() + b[2].get<float>()) -
                                 std::max(x, b[0].get<float>());
                const float oy = std::min(y + bh, b[1].get<float>() + b[3].get<float>()) -
                                 std::max(y, b[1].get<float>());
                EXPECT_FALSE(ox > 1 && oy > 1) << buttons[i]["path"] << " " << buttons[j]["path"];
            }
        }
    }
    fs::remove_all(dir);
}
