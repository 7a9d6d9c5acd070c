#include "platform/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <vector>

#include "platform/Debug.h"
#include "platform/JsonText.h"
#include "platform/PrefsFile.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kStoreName = "prefs.json";

struct Store {
    std::map<std::string, int32_t> ints;
    std::map<std::string, std::string> strings;
    std::string folder;
    bool memoryOnly = true;
    bool dirty = false;
    // A failed write is retried at the next change, Save or Close, not every frame: a full
    // disk would otherwise fill the log at 60 lines a second.
    bool failedSinceChange = false;
    // The store file could not be moved aside: rotating it into the backup would replace the
    // last good copy with a damaged one.
    bool keepBackup = false;
    // Why the last write failed; empty once a write succeeds. A run of failures for the same
    // reason (a full disk stays full) is logged once.
    std::string lastFailure;
    int writeFaultAfter = -1;
    bool dead = false;  // a simulated crash happened; the "process" writes nothing more
    std::vector<std::string>* trace = nullptr;
};

Store& P() {
    static Store s;
    return s;
}

// Records a file operation for the tests that check the order of a write.
void Trace(const std::string& op) {
    if (P().trace) P().trace->push_back(op);
}

void Log(const std::string& line) {
    // Paths come from the command line and keys from files: one printable line whatever they
    // hold.
    Debug::Log(JsonText::OneLine(line));
}

std::string ErrnoText() {
    return std::strerror(errno);
}

std::string StorePath() {
    return P().folder + "/" + kStoreName;
}

void CheckUtf8(const std::string& key, const std::string* value) {
    // Strings are stored as UTF-8 JSON; bytes that are not UTF-8 cannot round-trip, so they
    // are reported once, when set, instead of disappearing silently at the write.
    if (!JsonText::IsUtf8(key))
        Log("PlayerPrefs: key '" + key + "' is not valid UTF-8; its bad bytes are saved as U+FFFD");
    else if (value && !JsonText::IsUtf8(*value))
        Log("PlayerPrefs: value of '" + key +
            "' is not valid UTF-8; its bad bytes are saved as U+FFFD");
}

void MarkChanged() {
    P().dirty = true;
    P().failedSinceChange = false;
}

std::string Serialize() {
    return PrefsFile::Serialize(P().ints, P().strings);
}

enum class ReadResult { Missing, Ok, Damaged };

using Contents = PrefsFile::Contents;

ReadResult ReadStoreFile(const std::string& path, Contents& out, std::string& why) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        why = "cannot be read: " + ErrnoText();
        return ReadResult::Damaged;
    }
    std::string text;
    char chunk[4096];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = "cannot be read: " + ErrnoText();
            ::close(fd);
            return ReadResult::Damaged;
        }
        if (n == 0) break;
        text.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    // Whatever the parser or the format check refuses makes the file damaged, never the start.
    return PrefsFile::Parse(text, out, why) ? ReadResult::Ok : ReadResult::Damaged;
}

std::string FileName(const std::string& path) {
    return fs::path(path).filename().string();
}

void SyncFolder(const std::string& folder) {
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    // Some file systems cannot sync a folder (EINVAL); the renames are still in place.
    if (::fsync(dfd) != 0 && errno != EINVAL)
        Log("PlayerPrefs: cannot flush the folder " + folder + ": " + ErrnoText());
    Trace("sync folder");
    ::close(dfd);
}

// Renames `path` to "<name>.damaged-YYYYMMDD-HHMMSS" (with "-2", "-3", ... when that name is
// taken: an earlier damaged file is never replaced). Returns the new file name, or "" with
// `error` set.
std::string MoveAside(const std::string& path, std::string& error) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = path + ".damaged-" + stamp;
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        error = ErrnoText();
        return "";
    }
    Trace("rename " + FileName(path) + " " + fs::path(target).filename().string());
    SyncFolder(fs::path(path).parent_path().string());
    return fs::path(target).filename().string();
}

// Writes all of `data`, or stops after `limit` bytes; false on an I/O error.
bool WriteAll(int fd, const std::string& data, size_t limit) {
    // limit must not exceed data.size(). write may take fewer bytes than asked, so the next call
    // starts after those already taken; on false, errno still holds the cause.
    size_t done = 0;
    while (done < limit) {
        ssize_t n = ::write(fd, data.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool WriteFailed(const std::string& what) {
    Store& s = P();
    if (what != s.lastFailure)
        Log("PlayerPrefs: the profile could not be saved (" + what +
            "); the last saved one is kept, the changes stay in memory and are written again "
            "at the next change");
    s.lastFailure = what;
    s.failedSinceChange = true;
    return false;
}

// The atomic replace. At every instant the folder holds a complete store or a complete
// backup: the new data is complete and on disk before the old store becomes the backup, and
// the old backup is only replaced by a complete store. The folder is flushed after each
// rename: a file system may otherwise reach the disk with the second rename and without the
// first, and a power loss then would leave the new store without its backup or neither.
bool WriteStore() {
    Store& s = P();
    const std::string path = StorePath();
    const std::string tmp = path + ".tmp";
    const std::string bak = path + ".bak";
    const std::string data = Serialize();

    size_t limit = data.size();
    bool dieInTmp = false, dieBeforeCommit = false;
    if (s.writeFaultAfter >= 0) {
        if (static_cast<size_t>(s.writeFaultAfter) < data.size()) {
            limit = static_cast<size_t>(s.writeFaultAfter);
            dieInTmp = true;
        } else {
            dieBeforeCommit = true;
        }
        s.writeFaultAfter = -1;
    }

    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return WriteFailed("cannot create " + tmp + ": " + ErrnoText());
    if (!WriteAll(fd, data, limit)) {
        std::string err = ErrnoText();
        ::close(fd);
        ::unlink(tmp.c_str());  // a partial file only takes space a full disk does not have
        return WriteFailed("cannot write " + tmp + ": " + err);
    }
    Trace("write " + FileName(tmp));
    if (dieInTmp) {
        ::close(fd);
        s.dead = true;
        Log("PlayerPrefs: simulated crash after " + std::to_string(limit) + " bytes of " +
            FileName(tmp));
        return false;
    }
    if (::fsync(fd) != 0) {
        std::string err = ErrnoText();
        ::close(fd);
        ::unlink(tmp.c_str());
        return WriteFailed("cannot flush " + tmp + " to disk: " + err);
    }
    Trace("sync " + FileName(tmp));
    if (::close(fd) != 0) {
        std::string err = ErrnoText();
        ::unlink(tmp.c_str());
        return WriteFailed("cannot close " + tmp + ": " + err);
    }

    bool hadStore = ::access(path.c_str(), F_OK) == 0;
    bool rotated = false;
    if (hadStore && !s.keepBackup) {
        if (::rename(path.c_str(), bak.c_str()) != 0)
            return WriteFailed("cannot keep the backup " + bak + ": " + ErrnoText());
        Trace("rename " + FileName(path) + " " + FileName(bak));
        SyncFolder(s.folder);
        rotated = true;
    }
    if (dieBeforeCommit) {
        s.dead = true;
        Log("PlayerPrefs: simulated crash before " + FileName(tmp) + " was renamed in");
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string err = ErrnoText();
        // Put the previous store back so the folder still has a store file.
        if (rotated && ::rename(bak.c_str(), path.c_str()) == 0) SyncFolder(s.folder);
        return WriteFailed("cannot rename " + tmp + " to " + path + ": " + err);
    }
    Trace("rename " + FileName(tmp) + " " + FileName(path));
    SyncFolder(s.folder);
    s.keepBackup = false;
    s.dirty = false;
    s.failedSinceChange = false;
    s.lastFailure.clear();
    return true;
}

void LoadFromFolder() {
    Store& s = P();
    const std::string path = StorePath();
    const std::string tmp = path + ".tmp";
    const std::string bak = path + ".bak";

    Contents c;
    std::string why;
    ReadResult store = ReadStoreFile(path, c, why);
    if (store == ReadResult::Ok) {
        s.ints = std::move(c.ints);
        s.strings = std::move(c.strings);
        return;
    }
    if (store == ReadResult::Missing) {
        // A complete temporary file without a store file: the last write died between its
        // two renames, after the data was on disk. It is the newest complete store.
        std::string tmpWhy;
        if (ReadStoreFile(tmp, c, tmpWhy) == ReadResult::Ok &&
            ::rename(tmp.c_str(), path.c_str()) == 0) {
            Trace("rename " + FileName(tmp) + " " + FileName(path));
            SyncFolder(s.folder);
            Log(std::string(kStoreName) + ": missing; completed the interrupted write from " +
                FileName(tmp));
            s.ints = std::move(c.ints);
            s.strings = std::move(c.strings);
            return;
        }
    }

    std::string storeLine;
    if (store == ReadResult::Damaged) {
        std::string err;
        std::string aside = MoveAside(path, err);
        if (aside.empty()) {
            s.keepBackup = true;
            storeLine =
                std::string(kStoreName) + ": " + why + "; could not be moved aside (" + err + ")";
        } else {
            storeLine = std::string(kStoreName) + ": " + why + "; moved aside as " + aside;
        }
    }

    Contents b;
    std::string bakWhy;
    ReadResult backup = ReadStoreFile(bak, b, bakWhy);
    if (backup == ReadResult::Ok) {
        s.ints = std::move(b.ints);
        s.strings = std::move(b.strings);
        Log((storeLine.empty() ? std::string(kStoreName) + ": missing" : storeLine) +
            "; using the backup " + FileName(bak));
        return;
    }
    if (!storeLine.empty())
        Log(storeLine + (backup == ReadResult::Missing
                             ? "; no backup, starting empty"
                             : "; the backup is unreadable too, starting empty"));
    if (backup == ReadResult::Damaged) {
        std::string err;
        std::string aside = MoveAside(bak, err);
        Log(FileName(bak) + ": " + bakWhy +
            (aside.empty() ? "; could not be moved aside (" + err + ")"
                           : "; moved aside as " + aside) +
            "; starting empty");
    }
}

}  // namespace

namespace PlayerPrefs {

// A key that holds a string counts as absent here: no conversion is tried and the default comes
// back. GetString does the same for ints.
int32_t GetInt(const std::string& key, int32_t defaultValue) {
    auto it = P().ints.find(key);
    return it == P().ints.end() ? defaultValue : it->second;
}

void SetInt(const std::string& key, int32_t value) {
    Store& s = P();
    bool wasString = s.strings.erase(key) > 0;
    // try_emplace leaves an existing value alone, so old and new can be compared next: setting 5
    // over 5 returns without marking a change.
    auto [it, inserted] = s.ints.try_emplace(key, value);
    if (!inserted && !wasString && it->second == value) return;
    if (inserted) CheckUtf8(key, nullptr);
    it->second = value;
    MarkChanged();
}

std::string GetString(const std::string& key, const std::string& defaultValue) {
    auto it = P().strings.find(key);
    return it == P().strings.end() ? defaultValue : it->second;
}

void SetString(const std::string& key, const std::string& value) {
    Store& s = P();
    // Erased before the insert so the key is not in both maps, which would make the next load
    // reject the written file.
    bool wasInt = s.ints.erase(key) > 0;
    auto [it, inserted] = s.strings.try_emplace(key, value);
    if (!inserted && !wasInt && it->second == value) return;
    it->second = value;
    CheckUtf8(key, &value);
    MarkChanged();
}

bool HasKey(const std::string& key) {
    return P().ints.count(key) || P().strings.count(key);
}

void DeleteKey(const std::string& key) {
    if (P().ints.erase(key) + P().strings.erase(key) > 0) MarkChanged();
}

void DeleteAll() {
    Store& s = P();
    if (s.ints.empty() && s.strings.empty()) return;
    s.ints.clear();
    s.strings.clear();
    MarkChanged();
}

// True means nothing is waiting for the disk, which includes a memory-only store. Ignores
// failedSinceChange, so an explicit call retries after a failure.
bool Save() {
    Store& s = P();
    if (s.memoryOnly || !s.dirty) return true;
    if (s.dead) return false;
    return WriteStore();
}

void Open(const std::string& folder, bool memoryOnly) {
    Store& s = P();
    std::vector<std::string>* trace = s.trace;
    s = Store{};
    s.trace = trace;
    s.folder = memoryOnly ? "" : folder;
    s.memoryOnly = memoryOnly || folder.empty();
    if (s.memoryOnly) return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Log("PlayerPrefs: cannot create the save folder " + folder + ": " + ec.message() +
            "; nothing can be saved");
        return;
    }
    LoadFromFolder();
}

// After a failed write it does nothing until MarkChanged clears failedSinceChange, so repeated
// calls do not repeat the log line.
void FlushIfDirty() {
    Store& s = P();
    if (s.memoryOnly || !s.dirty || s.failedSinceChange || s.dead) return;
    WriteStore();
}

void Close() {
    Store& s = P();
    if (!s.memoryOnly && s.dirty && !s.dead) WriteStore();
    std::vector<std::string>* trace = s.trace;
    s = Store{};
    s.trace = trace;
}

std::string FilePath() {
    return P().memoryOnly ? "" : StorePath();
}

bool LastWriteFailed() {
    return !P().lastFailure.empty();
}

// Call after Open, which resets the store and with it this setting. It acts on the next write that
// reaches WriteStore; a negative count means no fault.
void SetWriteFaultForTest(int afterBytes) {
    P().writeFaultAfter = afterBytes;
}

void SetTraceForTest(std::vector<std::string>* operations) {
    P().trace = operations;
}

}  // namespace PlayerPrefs
