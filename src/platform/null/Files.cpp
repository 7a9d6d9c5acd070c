// The null platform's files: the file system, with no packed assets.

#include "platform/Files.h"

#include <fstream>
#include <iterator>

namespace Files {

// `out` changes only on success, since the bytes gather in a local first. An empty file succeeds
// with an empty string.
bool ReadAll(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    out = std::move(data);
    return true;
}

// Needs all `count` bytes: asking for 16 from a 10-byte file returns false.
bool ReadStart(const std::string& path, size_t count, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string data(count, '\0');
    in.read(data.data(), static_cast<std::streamsize>(count));
    if (static_cast<size_t>(in.gcount()) != count) return false;
    out = std::move(data);
    return true;
}

// Tests by opening, so an unreadable file counts as absent.
bool Exists(const std::string& path) {
    return std::ifstream(path, std::ios::binary).good();
}

}  // namespace Files
