#pragma once
// Reading the game's shipped files (levels, atlases, themes) through the platform, so that the
// same code reads a folder on a desktop and the assets packed inside an Android APK, where a
// path that is not absolute names a packed file. Main thread or any thread; no state.

#include <cstddef>
#include <string>

namespace Files {
// The whole file into `out`; false (out untouched) when it cannot be opened or read.
bool ReadAll(const std::string& path, std::string& out);
// The first `count` bytes of the file into `out`; false (out untouched) when it cannot be
// opened or is shorter. For reading a header without the whole file.
bool ReadStart(const std::string& path, size_t count, std::string& out);
// Can the file be opened for reading?
bool Exists(const std::string& path);
}  // namespace Files
