// Recorded games: recorded from the command line, played back headless and checked, refused
// when damaged or made on another level file, kept in the save folder, and the replays kept in
// the tree played back as they were recorded.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "run/Replay.h"
#include "run/ReplayRun.h"
#include "run/ReplayShelf.h"
#include "run/RunStatus.h"

namespace fs = std::filesystem;

namespace {

const std::string kLevels = std::string(CORVANTA_SOURCE_DIR) + "/data/levels";

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// The program as a user starts it, in `dir`.
Outcome Launch(const fs::path& dir, const std::string& flags) {
    const std::string cmd =
        "cd '" + dir.string() + "' && '" + CORVANTA_APP + "' " + flags + " >out.txt 2>err.txt";
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir / "out.txt"),
            ReadFile(dir / "err.txt")};
}

// Plays a replay back in this process; the line and the one error line are kept.
Outcome Check(const fs::path& file, const std::string& dataDir = kLevels) {
    Outcome r;
    std::ostringstream out;
    testing::internal::CaptureStderr();
    r.status = RunReplay(file.string(), dataDir, out);
    r.err = testing::internal::GetCapturedStderr();
    r.out = out.str();
    return r;
}

// The headless runner's own fields, as both the recording and the playback print them.
nlohmann::json RunFields(const std::string& line) {
    nlohmann::json j = nlohmann::json::parse(line);
    nlohmann::json k;
    for (const char* f :
         {"level", "difficulty", "gameType", "result", "lifeRem", "wave", "waves", "frames"})
        k[f] = j[f];
    return k;
}

// A replay of level 5 recorded once for the whole suite (autoplay, from the command line).
class ReplayTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new fs::path(TempFolder("replay"));
        recorded_ = new Outcome(Launch(*dir_, "--headless --level 5 --autoplay --record r.bin"));
    }
    static void TearDownTestSuite() {
        fs::remove_all(*dir_);
        delete dir_;
        delete recorded_;
    }
    static fs::path* dir_;
    static Outcome* recorded_;
};
fs::path* ReplayTest::dir_ = nullptr;
Outcome* ReplayTest::recorded_ = nullptr;

}  // namespace

TEST_F(ReplayTest, AnAutoplayedLevelPlaysBackAsRecordedFromTheCommandLine) {
    ASSERT_EQ(recorded_->status, RunStatus::kOk) << recorded_->err;
    const Outcome played = Launch(*dir_, "--headless --replay r.bin");
    ASSERT_EQ(played.status, RunStatus::kOk) << played.err;
    const nlohmann::json line = nlohmann::json::parse(played.out);
    EXPECT_EQ(line["replay"], "ok") << played.out;
    EXPECT_EQ(RunFields(played.out), RunFields(recorded_->out));
    EXPECT_EQ(line["result"], "won");
}

TEST_F(ReplayTest, AGameThatGoesAnotherWayIsReportedAtTheFirstFrameThatDiffers) {
    Replay replay;
    std::string error;
    ASSERT_TRUE(Replay::Load((*dir_ / "r.bin").string(), replay, error)) << error;
    ASSERT_GT(replay.hashes.size(), 10u);
    // The recorded state after frame 600 is not the one the game reaches.
    replay.hashes[9] ^= 1;
    ASSERT_TRUE(replay.Save((*dir_ / "other.bin").string()));
    const Outcome r = Check(*dir_ / "other.bin");
    EXPECT_EQ(r.status, RunStatus::kReplayDiverged);
    const nlohmann::json line = nlohmann::json::parse(r.out);
    EXPECT_EQ(line["replay"], "diverged");
    EXPECT_EQ(line["frame"], 600);

    // A tape that lost its last frames: the game does not end where the recording did.
    ASSERT_TRUE(Replay::Load((*dir_ / "r.bin").string(), replay, error)) << error;
    replay.frames.resize(replay.frames.size() - 200);
    replay.hashes.resize(replay.frames.size() / Replay::kHashEvery);
    ASSERT_TRUE(replay.Save((*dir_ / "short.bin").string()));
    const Outcome s = Check(*dir_ / "short.bin");
    EXPECT_EQ(s.status, RunStatus::kReplayDiverged);
    EXPECT_EQ(nlohmann::json::parse(s.out)["frame"], replay.frames.size());
}

TEST_F(ReplayTest, ALevelFileChangedSinceTheRecordingIsNamedInOneLine) {
    const fs::path levels = *dir_ / "levels";
    fs::create_directories(levels);
    fs::copy(kLevels, levels, fs::copy_options::recursive);
    std::string text = ReadFile(levels / "Level_005.json");
    const size_t at = text.find("\"fHealth\": ");
    ASSERT_NE(at, std::string::npos);
    text.insert(at + 11, "1");  // one enemy's health, 26 -> 126
    WriteFile(levels / "Level_005.json", text);

    const Outcome r = Check(*dir_ / "r.bin", levels.string());
    EXPECT_EQ(r.status, RunStatus::kNotRunnable);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_EQ(r.err, "replay " + (*dir_ / "r.bin").string() +
                         ": recorded on another Level_005.json; the level file has changed "
                         "since\n");
}

TEST_F(ReplayTest, ADamagedReplayIsRefusedWithOneLineNamingFileAndField) {
    const std::string good = ReadFile(*dir_ / "r.bin");
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    std::string version = good;
    version[4] = 9;
    struct Case {
        const char* name;
        std::string bytes;
        const char* field;
    };
    const std::vector<Case> cases = {
        {"empty", "", "magic: the file ends early"},
        {"not a replay", "{\"level\":5}\n" + good.substr(12), "magic: not a replay file"},
        {"another format version", version, "version: 9 is not a version this game reads"},
        {"cut short", good.substr(0, good.size() / 3), "checksum: the file is damaged"},
        {"a bit flipped", flipped, "checksum: the file is damaged"},
        {"bytes after the end", good + "xx", "checksum: the file is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = *dir_ / "bad.bin";
        WriteFile(file, c.bytes);
        const Outcome r = Check(file);
        EXPECT_EQ(r.status, RunStatus::kNotRunnable);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_EQ(r.err.rfind("replay " + file.string() + ": " + c.field, 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// Damage that the checksum does not see (a file written by a faulty recorder): every field is
// checked on its own.
TEST(Replay, FieldsOutOfRangeAreRefusedEvenWithAGoodChecksum) {
    Replay base;
    base.gameVersion = "0.1";
    base.level = 5;
    base.frames.resize(130, ReplayFrame{1.0f / 60.0f, 1280, 720, {}});
    base.hashes = {1, 2};
    struct Case {
        const char* field;
        void (*spoil)(Replay&);
    };
    const std::vector<Case> cases = {
        {"level: 0 is not within", [](Replay& r) { r.level = 0; }},
        {"difficulty: 3", [](Replay& r) { r.difficulty = 3; }},
        {"gameType: 7", [](Replay& r) { r.gameType = 7; }},
        {"exp: must be >= 0", [](Replay& r) { r.exp = -5; }},
        {"turretUpg[]: must be >= 0",
         [](Replay& r) {
             r.turretUpg = {0, -1};
         }},
        {"frames.frameTime: out of range", [](Replay& r) { r.frames[7].frameTime = -1.0f; }},
        {"frames.x: out of range", [](Replay& r) { r.frames[3].input.position.x = 1.0f / 0.0f; }},
        {"frames.width: 8 is not within", [](Replay& r) { r.frames[0].width = 8; }},
        {"hashes: 1 for 130 frames", [](Replay& r) { r.hashes.pop_back(); }},
    };
    std::string error;
    Replay back;
    ASSERT_TRUE(Replay::Parse(base.Serialize(), "t.bin", back, error)) << error;
    EXPECT_EQ(back.frames.size(), 130u);
    EXPECT_EQ(back.hashes, base.hashes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Replay r = base;
        c.spoil(r);
        error.clear();
        EXPECT_FALSE(Replay::Parse(r.Serialize(), "t.bin", back, error));
        EXPECT_EQ(error.rfind(std::string("replay t.bin: ") + c.field, 0), 0u) << error;
    }
}

TEST(Replay, TheSaveFolderKeepsTheLastTwentyGames) {
    const fs::path dir = TempFolder("replay_shelf");
    Replay r;
    r.gameVersion = "0.1";
    for (int i = 1; i <= static_cast<int>(kReplaysKept) + 3; ++i) {
        r.level = i;
        KeepReplay(r, dir.string(), i % 2 ? "won" : "failed");
    }
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir / "replays"))
        names.push_back(e.path().filename().string());
    ASSERT_EQ(names.size(), kReplaysKept);
    // The three oldest went; the newest is there under its date, level and result.
    for (const std::string& n : names) EXPECT_EQ(n.find("Level_001"), std::string::npos) << n;
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const std::string& n) {
        return n.find("_Level_023_won.cvr") != std::string::npos;
    }));
    EXPECT_FALSE(std::any_of(names.begin(), names.end(), [](const std::string& n) {
        return n.find("_Level_003_") != std::string::npos;
    }));
    fs::remove_all(dir);
}

// The replays in the tree: recorded with `./corvanta.sh record-replays`, and recorded again in
// the same commit whenever gameplay changes on purpose.
TEST(Replay, TheReplaysInTheTreePlayBackAsRecorded) {
    const fs::path folder = fs::path(CORVANTA_SOURCE_DIR) / "tests/data/replays";
    int seen = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().extension() != ".cvr") continue;
        ++seen;
        const std::string name = e.path().stem().string();
        SCOPED_TRACE(name);
        const Outcome r = Check(e.path());
        ASSERT_EQ(r.status, RunStatus::kOk) << r.err << r.out;
        const nlohmann::json line = nlohmann::json::parse(r.out);
        EXPECT_EQ(line["replay"], "ok");
        // The name says how the game ended.
        EXPECT_EQ(name.substr(0, name.find('_')), line["result"]) << r.out;
    }
    EXPECT_GE(seen, 3);
}
