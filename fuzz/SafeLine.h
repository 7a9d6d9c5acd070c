#pragma once
// What every fuzz target holds the game's error lines to: one line of valid UTF-8 without
// control characters, short enough for a log, never empty. A line that breaks it stops the
// run as a finding.

#include <cstdio>
#include <cstdlib>
#include <string_view>

inline void CheckSafeLine(std::string_view line, size_t maxLength = 2000) {
    bool ok = !line.empty() && line.size() <= maxLength;
    for (size_t i = 0; ok && i < line.size();) {
        auto c = static_cast<unsigned char>(line[i]);
        size_t len = c < 0x80           ? 1
                     : (c >> 5) == 0x6  ? 2
                     : (c >> 4) == 0xE  ? 3
                     : (c >> 3) == 0x1E ? 4
                                        : 0;
        ok = len > 0 && i + len <= line.size() && c >= 0x20 && c != 0x7F;
        // C1 controls are U+0080..U+009F, encoded C2 80..C2 9F.
        if (ok && len == 2 && c == 0xC2) ok = static_cast<unsigned char>(line[i + 1]) > 0x9F;
        for (size_t k = 1; ok && k < len; ++k)
            ok = (static_cast<unsigned char>(line[i + k]) >> 6) == 0x2;
        i += len ? len : 1;
    }
    if (ok) return;
    std::fprintf(stderr, "unsafe error line (%zu bytes): %.*s\n", line.size(),
                 static_cast<int>(line.size() < 300 ? line.size() : 300), line.data());
    std::abort();
}
