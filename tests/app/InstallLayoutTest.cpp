// The executable finds its levels and art from the folder it sits in: an installed tree,
// a build tree, or the folders given on the command line; never a path built into it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

Outcome Launch(const fs::path& exe, const std::string& flags, const fs::path& scratch) {
    const fs::path out = scratch / "stdout.txt", err = scratch / "stderr.txt";
    const std::string cmd = "cd '" + scratch.string() + "' && " CORVANTA_APP_LAUNCHER " '" +
                            exe.string() + "' " + flags + " >'" + out.string() + "' 2>'" +
                            err.string() + "'";
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadAll(out), ReadAll(err)};
}

// The game's executable placed at `to`: a hard link where the file system allows it, since
// the platform reads the executable's folder from the path it was started through.
void PlaceExe(const fs::path& to) {
    fs::create_directories(to.parent_path());
    std::error_code ec;
    fs::create_hard_link(CORVANTA_APP_FILE, to, ec);
    if (ec) fs::copy_file(CORVANTA_APP_FILE, to);
}

// A game folder pair whose level 1 starts with `lives`, so a run shows which tree it read.
void MakeGameTree(const fs::path& root, int lives) {
    fs::create_directories(root / "data" / "levels");
    fs::create_directories(root / "assets");
    std::string text =
        ReadAll(fs::path(CORVANTA_SOURCE_DIR) / "data" / "levels" / "Level_001.json");
    text = std::regex_replace(text, std::regex("\"iLevelStartLife\":\\s*\\d+"),
                              "\"iLevelStartLife\": " + std::to_string(lives));
    std::ofstream(root / "data" / "levels" / "Level_001.json") << text;
}

void WriteNote(const fs::path& exeDir, const fs::path& sourceTree) {
    std::ofstream(exeDir / "corvanta-source-tree") << sourceTree.string() << "\n";
}

std::string LifeRem(const std::string& jsonLine) {
    std::smatch m;
    return std::regex_search(jsonLine, m, std::regex("\"lifeRem\":(\\d+)")) ? m[1].str() : "";
}

}  // namespace

TEST(InstallLayout, EachLayoutFindsItsOwnLevels) {
    struct Case {
        const char* name;
        const char* exe;  // relative to the case's folder
        void (*lay)(const fs::path& root);
        const char* flags;
        int status;
        const char* lifeRem;  // expected on success
        const char* err;      // expected in stderr on failure
    };
    const std::vector<Case> cases = {
        {"installed prefix", "usr/bin/corvanta",
         [](const fs::path& r) { MakeGameTree(r / "usr" / "share" / "corvanta", 7); }, "", 0, "7",
         ""},
        {"build tree reads the source tree its note names", "build/corvanta",
         [](const fs::path& r) {
             MakeGameTree(r / "src", 5);
             WriteNote(r / "build", r / "src");
         },
         "", 0, "5", ""},
        {"an installed tree wins over a stray note", "usr/bin/corvanta",
         [](const fs::path& r) {
             MakeGameTree(r / "usr" / "share" / "corvanta", 7);
             MakeGameTree(r / "src", 5);
             WriteNote(r / "usr" / "bin", r / "src");
         },
         "", 0, "7", ""},
        {"flags override the executable's folder", "usr/bin/corvanta",
         [](const fs::path& r) {
             MakeGameTree(r / "usr" / "share" / "corvanta", 7);
             MakeGameTree(r / "mine", 3);
         },
         "--data-dir mine/data --assets-dir mine/assets", 0, "3", ""},
        {"nothing beside a lone executable", "lone/corvanta", [](const fs::path&) {}, "", 1, "",
         "cannot find the game's data folder"},
        {"a note naming a folder that is gone", "build/corvanta",
         [](const fs::path& r) { WriteNote(r / "build", r / "gone"); }, "", 1, "",
         "give --data-dir"},
    };
    const fs::path base =
        fs::temp_directory_path() / ("corvanta_layout_" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path root = base / std::to_string(&c - cases.data());
        fs::remove_all(root);
        PlaceExe(root / c.exe);
        c.lay(root);
        // Flags name folders relative to where the user stands: the case's folder.
        Outcome r =
            Launch(root / c.exe, std::string("--headless --level 1 --frames 10 ") + c.flags, root);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status == 0) {
            EXPECT_EQ(LifeRem(r.out), c.lifeRem) << r.out;
        } else {
            EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        }
    }
    fs::remove_all(base);
}
