/*
 * Looks up the themes in a fixed table and keeps track of the one atlas loaded through Use. Use
 * takes its path from AtlasPath, releases the previous atlas first and records name and path only
 * after a successful load, so the two file-level strings change together. OfLevelFile takes just
 * the theme name out of a level's JSON and maps it through Find to a table entry.
 */
#include "leveldata/StageTheme.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Sprite.h"

namespace {
std::string gInUse;
std::string gInUsePath;
}  // namespace

namespace StageThemes {

const std::array<StageTheme, 5>& All() {
    // The tints match the art tool's theme table (tools/art/themes.py).
    static const std::array<StageTheme, 5> themes = {{
        {"grassland", Color::Hex(0x2f6f9f)},
        {"desert", Color::Hex(0xb0742e)},
        {"snowfield", Color::Hex(0x4f8fb8)},
        {"industrial", Color::Hex(0x6a6f78)},
        {"volcanic", Color::Hex(0xa63c2a)},
    }};
    return themes;
}

const StageTheme* Find(std::string_view name) {
    // The string_view comparison is by characters, not by pointer, and it is case-sensitive.
    for (const StageTheme& t : All())
        if (name == t.name) return &t;
    return nullptr;
}

std::string NameList() {
    std::string out;
    for (const StageTheme& t : All()) out += (out.empty() ? "" : ", ") + std::string(t.name);
    return out;
}

std::string AtlasPath(const std::string& name) {
    std::string folder = Sprites::LoadedFolder();
    if (folder.empty() && !Engine::config().assetsDir.empty())
        folder = Engine::config().assetsDir + "/sprites";
    if (folder.empty()) return "";
    return folder + "/themes/" + name + ".json";
}

void Release() {
    // Unloads by the recorded path, since AtlasPath may give a different folder by now.
    if (!gInUsePath.empty()) Sprites::UnloadAtlas(gInUsePath);
    gInUse.clear();
    gInUsePath.clear();
}

bool Use(const std::string& name) {
    const std::string path = AtlasPath(name);
    if (path.empty()) return false;
    // The name alone is not enough: the sprite folder may have changed, or the atlas may have been
    // unloaded elsewhere.
    if (gInUse == name && gInUsePath == path && Sprites::IsAtlasLoaded(path)) return true;
    // From here the old theme is gone, so a failed load leaves no theme in use.
    Release();
    if (!Sprites::LoadAtlas(path)) {
        Debug::Log("StageThemes: the ground of theme '" + name + "' cannot be loaded");
        return false;
    }
    gInUse = name;
    gInUsePath = path;
    return true;
}

const std::string& InUse() {
    return gInUse;
}

const StageTheme& OfLevelFile(const std::string& path) {
    // Dereferenced unchecked, so kDefault must stay one of the names in the table.
    const StageTheme& fallback = *Find(kDefault);
    std::string text;
    if (!Files::ReadAll(path, text)) return fallback;
    // With exceptions off, malformed text gives a discarded value, which fails the object test
    // below.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return fallback;
    auto it = doc.find("theme");
    if (it == doc.end() || !it->is_string()) return fallback;
    const StageTheme* t = Find(it->get<std::string>());
    return t ? *t : fallback;
}

}  // namespace StageThemes
