/*
 * Turns the two preference maps into JSON text and back, holding no state and touching no disk.
 * Writing puts both maps under one root object with a version number. Reading works from the
 * outside in (syntax, root, version, then the two sections) and stops at the first mismatch, so
 * `why` describes that one only.
 */
#include "platform/PrefsFile.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/JsonText.h"

using nlohmann::json;

namespace PrefsFile {

std::string Serialize(const std::map<std::string, int32_t>& ints,
                      const std::map<std::string, std::string>& strings) {
    // object() matters for an empty map: a default json value is null, which Parse would refuse as
    // not being an object.
    json jints = json::object();
    for (const auto& [k, v] : ints) jints[k] = v;
    json jstrings = json::object();
    for (const auto& [k, v] : strings) jstrings[k] = v;
    json root = json::object();
    root["version"] = kFormatVersion;
    root["ints"] = std::move(jints);
    root["strings"] = std::move(jstrings);
    // nlohmann objects are ordered maps: the same store always gives the same bytes.
    return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool Parse(std::string_view text, Contents& out, std::string& why) {
    json root;
    if (!JsonText::Parse(text, root, why)) return false;
    if (!root.is_object()) {
        why = "expected a JSON object, found " + std::string(root.type_name());
        return false;
    }
    auto version = root.find("version");
    // The version has to be stored as an integer, so 1.0 and "1" are refused just as 2 is.
    if (version == root.end() || !version->is_number_integer() || *version != kFormatVersion) {
        why = "version: expected 1, found " +
              (version == root.end() ? std::string("nothing") : JsonText::Describe(*version));
        return false;
    }
    Contents c;
    // A missing section is no error; its map simply stays empty.
    if (auto ints = root.find("ints"); ints != root.end()) {
        if (!ints->is_object()) {
            why = "ints: expected an object, found " + std::string(ints->type_name());
            return false;
        }
        for (const auto& [k, v] : ints->items()) {
            // Unsigned values are compared as uint64_t, because 18446744073709551615 read as
            // int64_t would become -1 and pass the range test. So 2147483648 is refused and
            // -2147483648 accepted.
            bool fits = v.is_number_integer() &&
                        (v.is_number_unsigned()
                             ? v.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                             : v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                   v.get<int64_t>() <= std::numeric_limits<int32_t>::max());
            if (!fits) {
                why = "ints." + JsonText::Quote(k) + ": expected a 32-bit integer, found " +
                      JsonText::Describe(v);
                return false;
            }
            c.ints[k] = static_cast<int32_t>(v.get<int64_t>());
        }
    }
    if (auto strings = root.find("strings"); strings != root.end()) {
        if (!strings->is_object()) {
            why = "strings: expected an object, found " + std::string(strings->type_name());
            return false;
        }
        for (const auto& [k, v] : strings->items()) {
            if (!v.is_string()) {
                why = "strings." + JsonText::Quote(k) + ": expected a string, found " +
                      JsonText::Describe(v);
                return false;
            }
            // The ints are all read by now, so this catches every key that appears in both
            // sections.
            if (c.ints.count(k)) {
                why = "key " + JsonText::Quote(k) + " is both an int and a string";
                return false;
            }
            c.strings[k] = v.get<std::string>();
        }
    }
    out = std::move(c);
    return true;
}

}  // namespace PrefsFile
