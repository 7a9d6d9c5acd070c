#pragma once
// The preference store: int and string values by key. Changes are kept in memory and written
// at the end of the frame in which they happened, and at exit, by atomic replace (temporary
// file, flush, rename, flush the folder). The write before last stays as a backup. On load:
// the store file, else the backup, else empty; an unreadable file is moved aside (never
// deleted) with one clear log line.

#include <cstdint>
#include <string>

namespace PlayerPrefs {
int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
void SetInt(const std::string& key, int32_t value);
std::string GetString(const std::string& key, const std::string& defaultValue = "");
void SetString(const std::string& key, const std::string& value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
// Writes now if anything changed since the last write.
void Save();

// Engine side. Opens the store file in `folder` (memoryOnly: nothing is read or written).
void Open(const std::string& folder, bool memoryOnly);
void FlushIfDirty();  // frame step 7
void Close();         // flushes
// Where the store lives ("" in memory); tests look at its files.
std::string FilePath();
}  // namespace PlayerPrefs
