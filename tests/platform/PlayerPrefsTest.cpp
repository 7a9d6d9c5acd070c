/*
 * Checks that saved integers and strings survive a restart, and that damaged, half-written or
 * blocked store files fall back to the newest good data. PlayerPrefs calls change values in
 * memory, the end of Engine::Step or a shutdown writes them to prefs.json, and Restart closes and
 * reopens the engine so that reads come from disk. Several tests plant a store, backup or
 * temporary file by hand, then compare values, folder contents and captured log lines. Loading
 * happens inside Start, so planted files and Debug::StartCapture have to come before it.
 */
#include "platform/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "EngineFixture.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, the same as an empty file, so tests that
// care about absence ask fs::exists. Binary mode keeps the bytes exact for the equality checks.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces earlier content. The unnamed stream closes at the end of the statement, so the bytes
// are in the file before Start reads it.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Filters out unrelated startup messages so that tests can count lines. The order is kept, and a
// search for "prefs.json" also finds lines about prefs.json.bak.
std::vector<std::string> LinesWith(const std::vector<std::string>& lines, const std::string& part) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
}

// Looks at one level of the folder, which must exist because directory_iterator throws otherwise.
// Sorting removes the unspecified directory order.
std::vector<std::string> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string n = e.path().filename().string();
        // With a start position of 0, rfind can match only at the beginning, so
        // "prefs.json.damaged-" does not pick up "prefs.json.bak.damaged-" files.
        if (n.rfind(prefix, 0) == 0) out.push_back(n);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Written compactly on purpose of comparison: the store itself writes indented text, so a backup
// still equal to these bytes was not rewritten. The value 700 appears in no damaged file's
// expectations, so reading it means the backup was used.
const char* kGoodStore = R"({"version":1,"ints":{"Slot_98_iExp":700},"strings":{}})";

// Gives each test a folder named after the process and the test, so parallel runs do not share
// files. SetUp leaves the engine stopped, which lets a test plant files before calling Start.
class PlayerPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("corvanta_prefs_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes leftovers of an earlier run that had the same process id. The folder is not
        // created again here, so tests that need it before Start create it themselves.
        fs::remove_all(dir);
    }
    void TearDown() override {
        // Shutdown comes before the removal because closing writes pending changes, which could
        // otherwise bring files back. Some tests have already shut down by now, so a second call
        // has to be harmless.
        Engine::Shutdown();
        fs::remove_all(dir);
    }
    void Start(bool memoryPrefs = false) {
        EngineConfig c = HeadlessConfig();
        c.saveDir = dir.string();
        c.memoryPrefs = memoryPrefs;
        ASSERT_TRUE(Engine::Init(c));
    }
    // Closing flushes what is pending and the new Init loads from the folder. It comes back with
    // the file store, since memoryPrefs takes its default.
    void Restart() {
        Engine::Shutdown();
        Start();
    }
    // Built from dir at each call, so it follows a test that changes dir.
    fs::path Store() const { return dir / "prefs.json"; }

    fs::path dir;
};

TEST_F(PlayerPrefsTest, ValuesSurviveCloseAndOpen) {
    Start();
    EXPECT_EQ(PlayerPrefs::FilePath(), Store().string());
    PlayerPrefs::SetInt("Slot_98_iExp", 1250);
    // The two ends of the 32-bit range must pass the loader's range check, not just values in the
    // middle.
    PlayerPrefs::SetInt("min", std::numeric_limits<int32_t>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<int32_t>::max());
    PlayerPrefs::SetString("Slot_98_iLastVideoFinishSec", "1717171717");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("unicode", "Türmchen 塔 🛡 \"quoted\"\n");
    // Each of the next two pairs stores one key first as one kind and then as the other. The later
    // call has to remove the earlier entry, or both kinds would be found after loading.
    PlayerPrefs::SetInt("kind", 5);
    PlayerPrefs::SetString("kind", "now a string");
    PlayerPrefs::SetString("kind2", "was a string");
    PlayerPrefs::SetInt("kind2", 9);
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::DeleteKey("gone");
    Restart();

    EXPECT_EQ(PlayerPrefs::GetInt("Slot_98_iExp"), 1250);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(PlayerPrefs::GetString("Slot_98_iLastVideoFinishSec", "-1"), "1717171717");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // The default differs from the stored value, so an empty string mistaken for a missing key
    // would come back as "x".
    EXPECT_EQ(PlayerPrefs::GetString("empty", "x"), "");
    EXPECT_EQ(PlayerPrefs::GetString("unicode"), "Türmchen 塔 🛡 \"quoted\"\n");
    // A key holds one kind: the other kind reads as its default.
    EXPECT_EQ(PlayerPrefs::GetString("kind"), "now a string");
    EXPECT_EQ(PlayerPrefs::GetInt("kind", -7), -7);
    EXPECT_EQ(PlayerPrefs::GetInt("kind2"), 9);
    EXPECT_EQ(PlayerPrefs::GetString("kind2", "d"), "d");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetInt("gone", 3), 3);
}

// Keys are set in the order b, z, a but saved as a, z within "ints", and the top-level names are
// sorted too, which puts "version" last. Equal contents therefore give equal bytes, whatever the
// order of the calls.
TEST_F(PlayerPrefsTest, FileIsSortedJsonWithDeterministicBytes) {
    Start();
    PlayerPrefs::SetString("b", "x");
    PlayerPrefs::SetInt("z", 2);
    PlayerPrefs::SetInt("a", -1);
    Engine::Step();
    EXPECT_EQ(ReadFile(Store()),
              "{\n"
              "  \"ints\": {\n"
              "    \"a\": -1,\n"
              "    \"z\": 2\n"
              "  },\n"
              "  \"strings\": {\n"
              "    \"b\": \"x\"\n"
              "  },\n"
              "  \"version\": 1\n"
              "}\n");
}

TEST_F(PlayerPrefsTest, DeleteAllEmptiesTheSavedStore) {
    Start();
    PlayerPrefs::SetInt("Slot_98_iLevel", 12);
    PlayerPrefs::SetString("s", "v");
    // Puts both keys on disk first. Without this write the test would pass even if DeleteAll never
    // reached the file.
    Engine::Step();
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("Slot_98_iLevel"));
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("Slot_98_iLevel"));
    EXPECT_FALSE(PlayerPrefs::HasKey("s"));
}

// Sets a value during Update and looks at the file right there.
class SetsDuringUpdate : public Component {
  public:
    std::string path;
    std::string seenMidFrame;
    int32_t value = 0;
    void Update() override {
        // Zero means idle. A test arms the component with another value, and the reset below makes
        // it act in one frame only.
        if (value == 0) return;
        PlayerPrefs::SetInt("Slot_98_iExp", value);
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        seenMidFrame = s.str();
        value = 0;
    }
};

TEST_F(PlayerPrefsTest, ChangesReachTheFileAtTheEndOfTheirFrame) {
    Start();
    auto* setter = GameObject::Create("setter")->AddComponent<SetsDuringUpdate>();
    setter->path = Store().string();
    PlayerPrefs::SetInt("Slot_98_iExp", 100);
    // The setter is still idle here, so this frame saves 100 and gives the reference bytes for the
    // comparisons below.
    Engine::Step();
    const std::string first = ReadFile(Store());
    ASSERT_NE(first.find("100"), std::string::npos);

    setter->value = 200;
    Engine::Step();
    // Update had already set 200 when it read the file, yet saw the old bytes: the write comes
    // after the updates of the frame.
    EXPECT_EQ(setter->seenMidFrame, first);
    const std::string second = ReadFile(Store());
    EXPECT_NE(second.find("200"), std::string::npos);
    // The write before last is the backup.
    EXPECT_EQ(ReadFile(dir / "prefs.json.bak"), first);

    // Frames without a change (setting an equal value is none) write nothing.
    PlayerPrefs::SetInt("Slot_98_iExp", 200);
    // Had any of these frames written, the 200 version would have been moved into the backup and
    // the comparison with first would fail.
    for (int i = 0; i < 3; ++i) Engine::Step();
    EXPECT_EQ(ReadFile(dir / "prefs.json.bak"), first);
    EXPECT_EQ(ReadFile(Store()), second);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}

TEST_F(PlayerPrefsTest, MemoryOnlyStoreTouchesNoFile) {
    // Created by hand because a memory store makes no folder, and FilesStartingWith needs one to
    // list.
    fs::create_directories(dir);
    Start(/*memoryPrefs=*/true);
    PlayerPrefs::SetInt("k", 1);
    Engine::Step();
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
    Engine::Shutdown();
    EXPECT_TRUE(FilesStartingWith(dir, "prefs").empty());
}

struct DamagedCase {
    const char* label;
    std::string content;
    std::string reason;  // part of the log line
};

TEST_F(PlayerPrefsTest, DamagedStoreIsMovedAsideAndTheBackupUsed) {
    // Each row pairs a store with the words its log line must contain. The out of range value is
    // 2^32, which would silently become 0 if it were cut to 32 bits instead of being refused.
    const std::vector<DamagedCase> cases = {
        {"syntax", "{\n  \"version\": 1,\n  \"ints\": { \"a\" 1 }\n}\n", "line 3"},
        {"truncated", "{\"version\":1,\"ints\":{\"Slot_98_iExp\":12", "unexpected end of input"},
        {"empty", "", "line 1"},
        {"string as int", R"({"version":1,"ints":{"a":"1"},"strings":{}})",
         "ints.\"a\": expected a 32-bit integer"},
        {"out of range", R"({"version":1,"ints":{"a":4294967296},"strings":{}})",
         "expected a 32-bit integer, found 4294967296"},
        {"int as string", R"({"version":1,"ints":{},"strings":{"s":3}})",
         "strings.\"s\": expected a string"},
        {"version", R"({"version":2,"ints":{}})", "version: expected 1, found 2"},
        {"not an object", "[1,2]", "expected a JSON object, found array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Starting from a clean folder makes the one set-aside file found below belong to this
        // row.
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteFile(Store(), c.content);
        WriteFile(dir / "prefs.json.bak", kGoodStore);

        Debug::StartCapture();
        Start();
        auto lines = LinesWith(Debug::StopCapture(), "prefs.json");
        EXPECT_EQ(PlayerPrefs::GetInt("Slot_98_iExp"), 700);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("prefs.json: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("moved aside as prefs.json.damaged-"), std::string::npos);
        EXPECT_NE(lines[0].find("using the backup prefs.json.bak"), std::string::npos);
        auto aside = FilesStartingWith(dir, "prefs.json.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        // The time stamp changes from run to run, so only the length of the name is compared.
        EXPECT_EQ(aside[0].size(), std::string("prefs.json.damaged-YYYYMMDD-HHMMSS").size());
        EXPECT_EQ(ReadFile(dir / aside[0]), c.content);
        EXPECT_FALSE(fs::exists(Store()));

        // The next write neither replaces the set-aside file nor the good backup.
        PlayerPrefs::SetInt("Slot_98_iExp", 800);
        // A write normally moves the current store to prefs.json.bak. Here the store was set aside
        // and is missing, so there is nothing to move and the good backup stays.
        Engine::Step();
        EXPECT_EQ(ReadFile(dir / aside[0]), c.content);
        EXPECT_EQ(ReadFile(dir / "prefs.json.bak"), kGoodStore);
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("Slot_98_iExp"), 800);
        Engine::Shutdown();
    }
}

// The damaged files kept from hand and fuzz testing. Each one, as the store or as the
// temporary file of a write that died, must leave the game starting on the good backup with one
// short printable line, whatever the parser or the format check found wrong.
TEST_F(PlayerPrefsTest, DamagedFilesFromTheFieldFallBackToTheBackupInOneSafeLine) {
    const fs::path damaged = fs::path(CORVANTA_SOURCE_DIR) / "tests/data/damaged/profile";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"version-1e400.json", "line 1, column 16: invalid JSON: number overflow parsing '1e400'"},
        {"value-minus-1e999.json",
         "line 1, column 42: invalid JSON: number overflow parsing '-1e999'"},
        {"nested-100000.json", "line 1, column 117: nested deeper than 64 levels"},
        {"key-with-escapes.json",
         "ints.\"Slot_98_iExp\\n\\u001b[31mforged line\": expected a 32-bit integer, found "
         "\"x\""},
        {"long-bad-array.json",
         "strings.\"Slot_98_iLastVideoFinishSec\": expected a string, found an array of 4000 "
         "entries"},
        {"long-key.json",
         "ints.\"" + std::string(120, 'k') + "\"...: expected a 32-bit integer, found 1.5"},
        {"long-token.json", "line 1, column 5026: invalid JSON: number overflow parsing '1" +
                                std::string(119, '0') + "...'"},
    };
    for (const auto& [file, reason] : cases) {
        // Under the second name there is no prefs.json at all. The unusable temporary file is then
        // passed over without being mentioned, and the line speaks only of the missing store.
        for (const char* asName : {"prefs.json", "prefs.json.tmp"}) {
            SCOPED_TRACE(file + " as " + asName);
            fs::remove_all(dir);
            fs::create_directories(dir);
            fs::copy_file(damaged / file, dir / asName);
            WriteFile(dir / "prefs.json.bak", kGoodStore);

            Debug::StartCapture();
            Start();
            auto lines = LinesWith(Debug::StopCapture(), "prefs.json");
            EXPECT_EQ(PlayerPrefs::GetInt("Slot_98_iExp"), 700);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_LT(lines[0].size(), 400u) << lines[0];
            // Bytes below 0x20 are control characters such as line feed and escape. The loop
            // variable is unsigned because a signed char would make bytes from 0x80 up negative
            // and fail the check.
            for (unsigned char c : lines[0]) EXPECT_GE(c, 0x20) << lines[0];
            if (std::string(asName) == "prefs.json") {
                EXPECT_NE(lines[0].find("prefs.json: " + reason + "; moved aside as"),
                          std::string::npos)
                    << lines[0];
                EXPECT_EQ(FilesStartingWith(dir, "prefs.json.damaged-").size(), 1u);
            } else {
                EXPECT_EQ(lines[0], "prefs.json: missing; using the backup prefs.json.bak");
            }
            Engine::Shutdown();
        }
    }
}

TEST_F(PlayerPrefsTest, DamagedFilesWithoutAGoodBackupStartEmptyAndKeepEveryFile) {
    fs::create_directories(dir);
    WriteFile(Store(), "{oops");
    // Stands for damage set aside by an earlier start, which must keep its name and content.
    WriteFile(dir / "prefs.json.damaged-20240101-000000", "older damage");
    Debug::StartCapture();
    Start();
    auto lines = LinesWith(Debug::StopCapture(), "prefs.json");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no backup, starting empty"), std::string::npos) << lines[0];
    EXPECT_FALSE(PlayerPrefs::HasKey("Slot_98_iExp"));
    EXPECT_EQ(FilesStartingWith(dir, "prefs.json.damaged-").size(), 2u);
    EXPECT_EQ(ReadFile(dir / "prefs.json.damaged-20240101-000000"), "older damage");

    // Both damaged: one line per file, each named.
    Engine::Shutdown();
    WriteFile(Store(), "{oops");
    WriteFile(dir / "prefs.json.bak", "[");
    Debug::StartCapture();
    Start();
    lines = LinesWith(Debug::StopCapture(), "prefs.json");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("prefs.json: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("prefs.json.bak: ", 0), 0u) << lines[1];
    EXPECT_EQ(FilesStartingWith(dir, "prefs.json.bak.damaged-").size(), 1u);
    // The older file plus one from each start. Both starts can fall within the same second, so the
    // count also needs the later file to get a name of its own.
    EXPECT_EQ(FilesStartingWith(dir, "prefs.json.damaged-").size(), 3u);
}

TEST_F(PlayerPrefsTest, CrashDuringAWriteLeavesACompleteStore) {
    struct Case {
        int afterBytes;
        int32_t expected;  // what the next start reads
    };
    // Dying inside the temporary file keeps the previous store; dying after the data is
    // complete on disk (between the two renames) keeps the new one.
    for (Case c : {Case{0, 100}, Case{25, 100}, Case{1 << 20, 200}}) {
        SCOPED_TRACE(c.afterBytes);
        fs::remove_all(dir);
        Start();
        PlayerPrefs::SetInt("Slot_98_iExp", 100);
        PlayerPrefs::SetString("name", "first");
        Engine::Step();
        const std::string before = ReadFile(Store());

        // Nothing here switches the fault off again, so the rounds rely on it ending with the
        // shutdown and start that follow.
        PlayerPrefs::SetWriteFaultForTest(c.afterBytes);
        PlayerPrefs::SetInt("Slot_98_iExp", 200);
        Engine::Step();
        EXPECT_FALSE(PlayerPrefs::Save());
        Engine::Shutdown();  // the process is gone: Close writes nothing
        if (c.expected == 100) {
            EXPECT_EQ(ReadFile(Store()), before);
        } else {
            // The old store has already become the backup and the new data still sits in the
            // temporary file. The next start must prefer that file, or it would read 100 from the
            // backup.
            EXPECT_FALSE(fs::exists(Store()));
            EXPECT_EQ(ReadFile(dir / "prefs.json.bak"), before);
        }

        Debug::StartCapture();
        Start();
        auto lines = LinesWith(Debug::StopCapture(), "prefs.json");
        EXPECT_EQ(PlayerPrefs::GetInt("Slot_98_iExp"), c.expected);
        EXPECT_EQ(PlayerPrefs::GetString("name"), "first");
        EXPECT_TRUE(FilesStartingWith(dir, "prefs.json.damaged-").empty());
        // Recovery from the complete temporary file is reported once. A partial one beside an
        // intact store is no news and logs nothing.
        EXPECT_EQ(lines.size(), c.expected == 200 ? 1u : 0u);
        Engine::Shutdown();
    }
}

TEST_F(PlayerPrefsTest, FailedWriteKeepsDataAndRetriesAtTheNextChange) {
    Start();
    PlayerPrefs::SetInt("Slot_98_iExp", 100);
    Engine::Step();
    // A folder in the way of the temporary file makes every write fail, even for root.
    fs::create_directory(dir / "prefs.json.tmp");

    Debug::StartCapture();
    PlayerPrefs::SetInt("Slot_98_iExp", 300);
    for (int i = 0; i < 5; ++i) Engine::Step();
    auto lines = Debug::StopCapture();
    ASSERT_EQ(lines.size(), 1u);  // not one per frame
    EXPECT_NE(lines[0].find("the profile could not be saved"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("prefs.json.tmp"), std::string::npos) << lines[0];
    EXPECT_TRUE(PlayerPrefs::LastWriteFailed());
    // Later changes failing for the same reason add no line: a full disk stays full.
    Debug::StartCapture();
    PlayerPrefs::SetInt("Slot_98_iLevel", 3);
    Engine::Step();
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(Debug::StopCapture().empty());
    EXPECT_EQ(PlayerPrefs::GetInt("Slot_98_iExp"), 300);
    // The failure comes before any rename, so the last good store is still in place while memory
    // holds 300.
    EXPECT_NE(ReadFile(Store()).find("100"), std::string::npos);

    fs::remove(dir / "prefs.json.tmp");
    // A new change triggers the write again. It saves the whole store, so the 300 that failed
    // earlier is saved along with this value.
    PlayerPrefs::SetInt("Slot_98_iLevel", 4);
    Engine::Step();
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::LastWriteFailed());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Slot_98_iExp"), 300);
    EXPECT_EQ(PlayerPrefs::GetInt("Slot_98_iLevel"), 4);
}

TEST_F(PlayerPrefsTest, AWriteFlushesTheDataAndTheFolderAfterEachRename) {
    Start();
    PlayerPrefs::SetInt("Slot_98_iExp", 1);
    // Creates prefs.json before tracing starts; a first write would have no old store to rename to
    // the backup.
    Engine::Step();
    std::vector<std::string> ops;
    PlayerPrefs::SetTraceForTest(&ops);
    PlayerPrefs::SetInt("Slot_98_iExp", 2);
    Engine::Step();
    // Detached before ops goes out of scope, since the shutdown in TearDown runs later.
    PlayerPrefs::SetTraceForTest(nullptr);
    // The data is flushed before its file takes the real name, so prefs.json never names unflushed
    // bytes. The folder flush between the renames puts the backup on disk before the new store
    // replaces it.
    EXPECT_EQ(ops, (std::vector<std::string>{"write prefs.json.tmp", "sync prefs.json.tmp",
                                             "rename prefs.json prefs.json.bak", "sync folder",
                                             "rename prefs.json.tmp prefs.json", "sync folder"}));
}

TEST_F(PlayerPrefsTest, CloseWritesWhatTheLastFrameDidNot) {
    Start();
    PlayerPrefs::SetInt("Slot_98_iExp", 42);  // never stepped
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Slot_98_iExp"), 42);
}

TEST_F(PlayerPrefsTest, OpenCreatesAMissingNestedFolder) {
    dir /= "nested/deeper";
    Start();
    PlayerPrefs::SetInt("k", 1);
    Engine::Step();
    EXPECT_TRUE(fs::exists(Store()));
    // Goes back up the two added levels so that TearDown removes the whole tree.
    dir = dir.parent_path().parent_path();
}

TEST_F(PlayerPrefsTest, BytesThatAreNotUtf8AreReportedAndStillSaved) {
    Start();
    Debug::StartCapture();
    // The byte 0xff cannot occur in UTF-8. The warning comes from this call, not from the later
    // write, and names the key.
    PlayerPrefs::SetString("bad", std::string("a\xff", 2));
    auto lines = Debug::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'bad'"), std::string::npos) << lines[0];
    PlayerPrefs::SetInt("other", 1);
    Restart();
    // Saving replaces the bad byte with the three bytes of the replacement character, so one bad
    // string does not stop the other keys from being saved.
    EXPECT_EQ(PlayerPrefs::GetString("bad"), "a\xEF\xBF\xBD");  // U+FFFD
    EXPECT_EQ(PlayerPrefs::GetInt("other"), 1);
}
}  // namespace
