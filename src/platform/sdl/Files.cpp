/*
 * Reads files through SDL's RWops, opening and closing a handle within each call and filling `out`
 * only after a complete read.
 */
#include "platform/Files.h"

#include <SDL.h>

namespace Files {

bool ReadAll(const std::string& path, std::string& out) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    std::string data;
    const Sint64 size = SDL_RWsize(rw);
    // SDL_RWsize is negative when the size is unknown; the loop then reads until nothing more
    // comes, and the length check is skipped.
    if (size > 0) data.reserve(static_cast<size_t>(size));
    char buf[16384];
    size_t n = 0;
    while ((n = SDL_RWread(rw, buf, 1, sizeof buf)) > 0) data.append(buf, n);
    SDL_RWclose(rw);
    // A file that claims a size and gives fewer bytes was cut off under us.
    if (size > 0 && static_cast<Sint64>(data.size()) != size) return false;
    out = std::move(data);
    return true;
}

bool ReadStart(const std::string& path, size_t count, std::string& out) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    std::string data(count, '\0');
    // A count of 0 skips the read and succeeds if the file opens.
    const size_t got = count ? SDL_RWread(rw, data.data(), 1, count) : 0;
    SDL_RWclose(rw);
    if (got != count) return false;
    out = std::move(data);
    return true;
}

bool Exists(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

}  // namespace Files
