#include "platform/JsonText.h"

#include <cstdio>

using nlohmann::json;

namespace {

// Length of the UTF-8 sequence that starts at s[i] with its code point, or 0 when the bytes
// there are not UTF-8 (stray continuation, overlong form, surrogate, beyond U+10FFFF, cut).
size_t DecodeUtf8(std::string_view s, size_t i, uint32_t& cp) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80           ? 1
                 : (c >> 5) == 0x6  ? 2
                 : (c >> 4) == 0xE  ? 3
                 : (c >> 3) == 0x1E ? 4
                                    : 0;
    if (len == 0 || i + len > s.size()) return 0;
    cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
    for (size_t k = 1; k < len; ++k) {
        auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc >> 6) != 0x2) return 0;
        cp = (cp << 6) | (cc & 0x3Fu);
    }
    bool overlong =
        (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

bool JsonText::IsUtf8(std::string_view s) {
    uint32_t cp = 0;
    for (size_t i = 0, len = 0; i < s.size(); i += len)
        if ((len = DecodeUtf8(s, i, cp)) == 0) return false;
    return true;
}

namespace {

void AppendHex(std::string& out, const char* format, unsigned value) {
    char buf[12];
    std::snprintf(buf, sizeof buf, format, value);
    out += buf;
}

// Appends `s` escaped; stops after `limit` characters and reports whether it had to.
bool AppendEscaped(std::string& out, std::string_view s, bool quoted, size_t limit) {
    size_t shown = 0;
    for (size_t i = 0; i < s.size();) {
        if (shown == limit) return true;
        ++shown;
        uint32_t cp = 0;
        size_t len = DecodeUtf8(s, i, cp);
        if (len == 0) {
            AppendHex(out, "\\x%02x", static_cast<unsigned char>(s[i]));
            ++i;
            continue;
        }
        if (quoted && (cp == '"' || cp == '\\')) {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp == '\n') {
            out += "\\n";
        } else if (cp == '\r') {
            out += "\\r";
        } else if (cp == '\t') {
            out += "\\t";
        } else if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 ||
                   cp == 0x2029) {
            AppendHex(out, "\\u%04x", cp);
        } else {
            out.append(s.substr(i, len));
        }
        i += len;
    }
    return false;
}

// Cuts the part of a library message between its first and last single quote (the text it
// last read, which may be the whole rest of a file) to kMaxQuoted characters.
std::string ShortenQuotedPart(const std::string& message) {
    size_t open = message.find('\'');
    size_t close = message.rfind('\'');
    std::string out;
    if (open == std::string::npos || close <= open) {
        AppendEscaped(out, message, false, std::string::npos);
        return out;
    }
    std::string_view m = message;
    AppendEscaped(out, m.substr(0, open + 1), false, std::string::npos);
    bool cut =
        AppendEscaped(out, m.substr(open + 1, close - open - 1), false, JsonText::kMaxQuoted);
    out += cut ? "...'" : "'";
    AppendEscaped(out, m.substr(close + 1), false, std::string::npos);
    return out;
}

// Follows the parse without building anything: where it fails, or where the nesting first
// goes deeper than allowed.
struct Probe : nlohmann::json_sax<json> {
    int maxDepth = JsonText::kMaxDepth;
    int depth = 0;
    bool tooDeep = false;
    size_t position = 0;
    std::string message;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return --depth, true; }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return --depth, true; }
    bool parse_error(std::size_t pos, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        position = pos;
        message = ex.what();
        return false;
    }

    bool Enter() {
        if (++depth <= maxDepth) return true;
        tooDeep = true;
        return false;
    }
};

// Byte offset of the bracket that opens nesting level maxDepth + 1. Only called on text that
// parsed well up to there, so strings and their escapes are well formed before it.
size_t TooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

std::string LineAndColumn(std::string_view text, size_t offset) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

}  // namespace

namespace JsonText {

bool Parse(std::string_view text, json& out, std::string& why, int maxDepth) {
    out = nullptr;
    Probe probe;
    probe.maxDepth = maxDepth;
    bool ok = false;
    try {
        ok = json::sax_parse(text, &probe);
    } catch (const json::exception& e) {
        // The parser reports its faults to the probe; this is only a second net.
        probe.message = e.what();
    }
    if (!ok) {
        if (probe.tooDeep) {
            why = LineAndColumn(text, TooDeepAt(text, maxDepth)) + ": nested deeper than " +
                  std::to_string(maxDepth) + " levels";
            return false;
        }
        // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error
        // while parsing value - ...": the place is given our way, the reason as it stands.
        std::string what = probe.message;
        size_t colon = what.find(": ", what.find("parse error"));
        if (colon != std::string::npos) {
            what = what.substr(colon + 2);
        } else if (size_t bracket = what.find("] "); bracket != std::string::npos) {
            what = what.substr(bracket + 2);
        }
        size_t upto = probe.position > 0 ? probe.position - 1 : 0;
        why = LineAndColumn(text, upto) + ": invalid JSON: " + ShortenQuotedPart(what);
        return false;
    }
    try {
        out = json::parse(text, nullptr, false);
    } catch (const json::exception&) {
        out = json::value_t::discarded;
    }
    if (out.is_discarded()) {
        out = nullptr;
        why = "invalid JSON";
        return false;
    }
    return true;
}

std::string Quote(std::string_view s) {
    std::string out = "\"";
    bool cut = AppendEscaped(out, s, true, kMaxQuoted);
    out += cut ? "\"..." : "\"";
    return out;
}

std::string Shorten(std::string_view s) {
    std::string out;
    if (AppendEscaped(out, s, false, kMaxQuoted)) out += "...";
    return out;
}

std::string Describe(const json& v) {
    switch (v.type()) {
        case json::value_t::string:
            return Quote(v.get_ref<const std::string&>());
        case json::value_t::array:
            return "an array of " + std::to_string(v.size()) + " entries";
        case json::value_t::object:
            return "an object of " + std::to_string(v.size()) + " fields";
        case json::value_t::null:
        case json::value_t::boolean:
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return v.dump();
        default:
            return v.type_name();
    }
}

std::string OneLine(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    AppendEscaped(out, s, false, std::string::npos);
    return out;
}

}  // namespace JsonText
