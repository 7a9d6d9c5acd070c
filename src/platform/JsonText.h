#pragma once
// Reading JSON text that may be damaged in any way, and showing what it holds in one-line
// messages. Nothing here throws, and nothing here walks a value recursively beyond the
// nesting that Parse lets through.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace JsonText {

// Deeper than any file of ours nests (a level file nests five deep); a file nested deeper is
// refused while it is read, so no walk over its value can run out of stack.
inline constexpr int kMaxDepth = 64;
// Characters of a key or value that a message shows before it is cut with "...".
inline constexpr size_t kMaxQuoted = 120;

// Parses `text` into `out`. On failure `out` is null and `why` tells where and what, in one
// line: "line 3, column 7: invalid JSON: ..." or "line 1, column 65: nested deeper than 64
// levels". Numbers too large for a double count as invalid JSON.
bool Parse(std::string_view text, nlohmann::json& out, std::string& why, int maxDepth = kMaxDepth);

// `s` in double quotes, with quotes and backslashes escaped and the rest as by OneLine, cut
// after kMaxQuoted characters: "a\nb", "\u001b[31m", "xxxx"... (the dots after the quote).
std::string Quote(std::string_view s);

// `s` escaped as by OneLine and cut after kMaxQuoted characters with "...", for a message
// that sets the text off in its own way (single quotes).
std::string Shorten(std::string_view s);

// A value as a message shows it: numbers, true, false and null as written, strings quoted,
// arrays and objects by kind and size only.
std::string Describe(const nlohmann::json& v);

// Whether `s` is well-formed UTF-8 (no stray continuation bytes, overlong forms, surrogates
// or code points beyond U+10FFFF, nothing cut off at the end).
bool IsUtf8(std::string_view s);

// `s` as one printable line: control characters (C0, DEL, C1), the Unicode line separators
// and bytes that are not UTF-8 are escaped (\n, \t, \u001b, \u2028, \xff).
std::string OneLine(std::string_view s);

}  // namespace JsonText
