#pragma once
// The preference store: int and string values by key. Changes are kept in memory and written
// at the end of the frame in which they happened, and at exit, by atomic replace (temporary
// file, flush, rename, flush the folder). The write before last stays as a backup. On load:
// the store file, else the backup, else empty; an unreadable file is moved aside (never
// deleted) with one clear log line.
//
// Files in the save folder: prefs.json (the store), prefs.json.bak (the write before last),
// prefs.json.tmp (only while a write is under way, or after one died), and
// prefs.json.damaged-YYYYMMDD-HHMMSS / prefs.json.bak.damaged-... (unreadable files set aside).
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

namespace PlayerPrefs {
int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
void SetInt(const std::string& key, int32_t value);
std::string GetString(const std::string& key, const std::string& defaultValue = "");
void SetString(const std::string& key, const std::string& value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
// Writes now if anything changed since the last write. True when the file holds every change
// (always true in memory); false after a failed write, whose data stays in memory and is
// written again at the next change, Save or Close.
bool Save();

// True from a failed write until a write succeeds: the player's progress is then only in
// memory. The failure itself is logged once per reason.
bool LastWriteFailed();

// Engine side. Opens the store file in `folder` (memoryOnly: nothing is read or written).
void Open(const std::string& folder, bool memoryOnly);
void FlushIfDirty();  // frame step 7
void Close();         // flushes
// Where the store lives ("" in memory); tests look at its files.
std::string FilePath();

// Test seam: the next write dies after `afterBytes` bytes of the temporary file, as if the
// process were killed there. With `afterBytes` >= the file's size the temporary file is
// complete and the death falls between the two renames (old store already the backup, new
// store not yet in place). After it nothing is written until the next Open. Negative: off.
void SetWriteFaultForTest(int afterBytes);
// Test seam: every file operation of the store is appended to `operations` ("write
// prefs.json.tmp", "sync prefs.json.tmp", "rename prefs.json prefs.json.bak", "sync folder",
// ...); nullptr stops it.
void SetTraceForTest(std::vector<std::string>* operations);
}  // namespace PlayerPrefs
