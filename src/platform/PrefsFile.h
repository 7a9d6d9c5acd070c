#pragma once
// The preference store's file format: one JSON object
//   {"version": 1, "ints": {"key": 12, ...}, "strings": {"key": "text", ...}}
// with keys sorted, so the same store always gives the same bytes. Reading accepts exactly
// this and refuses anything else with one line that says why; it never throws.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace PrefsFile {

inline constexpr int kFormatVersion = 1;

struct Contents {
    std::map<std::string, int32_t> ints;
    std::map<std::string, std::string> strings;
};

// The file's text. Bytes that are not UTF-8 are written as U+FFFD.
std::string Serialize(const std::map<std::string, int32_t>& ints,
                      const std::map<std::string, std::string>& strings);

// False, with `why` set to one safe line ("ints.\"iExp\": expected a 32-bit integer, found
// 1.5"), for text that is not a store; `out` is left alone then.
bool Parse(std::string_view text, Contents& out, std::string& why);

}  // namespace PrefsFile
