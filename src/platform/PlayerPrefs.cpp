// Placeholder in-memory store; the file-backed store replaces it.
#include "platform/PlayerPrefs.h"

#include <map>

namespace {
std::map<std::string, int32_t> gInts;
std::map<std::string, std::string> gStrings;
}  // namespace

namespace PlayerPrefs {
int32_t GetInt(const std::string& key, int32_t d) {
    auto it = gInts.find(key);
    return it == gInts.end() ? d : it->second;
}
void SetInt(const std::string& key, int32_t v) { gInts[key] = v; }
std::string GetString(const std::string& key, const std::string& d) {
    auto it = gStrings.find(key);
    return it == gStrings.end() ? d : it->second;
}
void SetString(const std::string& key, const std::string& v) { gStrings[key] = v; }
bool HasKey(const std::string& key) { return gInts.count(key) || gStrings.count(key); }
void DeleteKey(const std::string& key) {
    gInts.erase(key);
    gStrings.erase(key);
}
void DeleteAll() {
    gInts.clear();
    gStrings.clear();
}
void Save() {}
void Open(const std::string&, bool) { DeleteAll(); }
void FlushIfDirty() {}
void Close() {}
std::string FilePath() { return ""; }
}  // namespace PlayerPrefs
