// Sprites and their atlases, and the registry of sprite renderers switched on. The backend
// uploads the textures (Backend::UploadTexture); everything here runs without a renderer.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Backend.h"
#include "platform/Debug.h"
#include "platform/Files.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Texture.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct SpriteStore {
    std::unordered_map<std::string, std::unique_ptr<Sprite>> byName;
    std::vector<std::unique_ptr<Texture>> textures;
    std::set<std::string> loadedAtlases;  // canonical paths
    std::unordered_set<std::string> missingLogged;
    std::string folder;  // of the last LoadFolder
};

SpriteStore& Store() {
    static SpriteStore s;
    return s;
}

// The white square outlives Clear(): game code compares sprites against White().
Texture& WhiteTexture() {
    static Texture t = [] {
        Texture w;
        w.white = true;
        w.width = 4;
        w.height = 4;
        return w;
    }();
    return t;
}

}  // namespace

// The renderers switched on, in the order they were switched on. Switching one off leaves a
// gap rather than closing the list up behind it (a pool switches hundreds off a frame); the
// gaps are closed, keeping the order, before anyone reads the list.
struct SpriteRendererList {
    std::vector<SpriteRenderer*> list;
    size_t gaps = 0;

    void Add(SpriteRenderer* sr) {
        if (sr->listSlot_ >= 0) return;
        sr->listSlot_ = static_cast<int32_t>(list.size());
        // The list holds at most every renderer and as many gaps: room for that is made
        // once, rather than growing it when a busier moment switches more of them on.
        if (list.size() == list.capacity())
            list.reserve(std::max(2 * list.capacity(), 2 * SpriteRenderer::Alive() + 128));
        list.push_back(sr);
    }
    void Remove(SpriteRenderer* sr) {
        if (sr->listSlot_ < 0) return;
        list[static_cast<size_t>(sr->listSlot_)] = nullptr;
        sr->listSlot_ = -1;
        ++gaps;
        // Gaps cost memory and the next read's time; close them once they are half the list.
        if (gaps > 64 && 2 * gaps > list.size()) Close();
    }
    void Close() {
        if (gaps == 0) return;
        size_t n = 0;
        for (SpriteRenderer* sr : list) {
            if (!sr) continue;
            sr->listSlot_ = static_cast<int32_t>(n);
            list[n++] = sr;
        }
        list.resize(n);
        gaps = 0;
    }
};

namespace {

SpriteRendererList& Renderers() {
    static SpriteRendererList list;
    return list;
}

// Width and height from a PNG's header, without decoding it.
bool PngSize(const fs::path& file, int& w, int& h) {
    std::string head;
    if (!Files::ReadStart(file.string(), 24, head)) return false;
    const auto* b = reinterpret_cast<const unsigned char*>(head.data());
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(sig, sig + 8, b) || head.compare(12, 4, "IHDR") != 0) return false;
    auto be = [&](int at) {
        return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
               static_cast<uint32_t>(b[at + 2]) << 8 | static_cast<uint32_t>(b[at + 3]);
    };
    uint32_t uw = be(16), uh = be(20);
    if (uw == 0 || uh == 0 || uw > 1u << 15 || uh > 1u << 15) return false;
    w = static_cast<int>(uw);
    h = static_cast<int>(uh);
    return true;
}

// Reads one numeric field of a sprite entry; false after logging the faulty field.
bool ReadNumber(const json& entry, const char* key, bool required, float fallback, float& out,
                const std::string& where) {
    auto it = entry.find(key);
    if (it == entry.end()) {
        if (!required) {
            out = fallback;
            return true;
        }
        Debug::Log(where + "." + key + ": missing");
        return false;
    }
    if (!it->is_number()) {
        Debug::Log(where + "." + key + ": must be a number");
        return false;
    }
    out = it->get<float>();
    return true;
}

}  // namespace

// ---- sprites --------------------------------------------------------------------------

namespace Sprites {

namespace {
std::string AtlasKey(const std::string& jsonPath) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(jsonPath, ec);
    return ec ? jsonPath : canonical.string();
}
}  // namespace

bool LoadAtlas(const std::string& jsonPath) {
    auto& store = Store();
    const std::string key = AtlasKey(jsonPath);
    if (store.loadedAtlases.count(key)) return true;

    std::string text;
    if (!Files::ReadAll(jsonPath, text)) {
        Debug::Log(jsonPath + ": cannot be opened");
        return false;
    }
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        Debug::Log(jsonPath + ": not valid JSON");
        return false;
    }
    if (!doc.is_object()) {
        Debug::Log(jsonPath + ": must be an object with \"texture\" and \"sprites\"");
        return false;
    }
    auto tex = doc.find("texture");
    if (tex == doc.end() || !tex->is_string() || tex->get<std::string>().empty()) {
        Debug::Log(jsonPath + ": texture: must be the name of a PNG file");
        return false;
    }
    auto list = doc.find("sprites");
    if (list == doc.end() || !list->is_object()) {
        Debug::Log(jsonPath + ": sprites: must be an object of named sprites");
        return false;
    }
    fs::path png = fs::path(jsonPath).parent_path() / tex->get<std::string>();
    auto texture = std::make_unique<Texture>();
    texture->path = png.string();
    texture->index = key;
    if (!PngSize(png, texture->width, texture->height)) {
        Debug::Log(jsonPath + ": texture: '" + png.string() + "' is not a readable PNG file");
        return false;
    }

    // Every entry is checked before any is kept: a broken index adds nothing.
    std::vector<std::unique_ptr<Sprite>> parsed;
    for (auto it = list->begin(); it != list->end(); ++it) {
        const std::string where = jsonPath + ": sprites." + it.key();
        if (!it->is_object()) {
            Debug::Log(where + ": must be an object");
            return false;
        }
        float x, y, w, h, px, py, ppu;
        if (!ReadNumber(*it, "x", true, 0, x, where) || !ReadNumber(*it, "y", true, 0, y, where) ||
            !ReadNumber(*it, "w", true, 0, w, where) || !ReadNumber(*it, "h", true, 0, h, where) ||
            !ReadNumber(*it, "pivotX", false, 0.5f, px, where) ||
            !ReadNumber(*it, "pivotY", false, 0.5f, py, where) ||
            !ReadNumber(*it, "ppu", false, 128.0f, ppu, where))
            return false;
        if (w <= 0 || h <= 0) {
            Debug::Log(where + "." + (w <= 0 ? "w" : "h") + ": must be > 0");
            return false;
        }
        if (ppu <= 0) {
            Debug::Log(where + ".ppu: must be > 0");
            return false;
        }
        if (x < 0 || y < 0 || x + w > texture->width || y + h > texture->height) {
            Debug::Log(where + ": the rectangle lies outside the " +
                       std::to_string(texture->width) + "x" + std::to_string(texture->height) +
                       " texture");
            return false;
        }
        auto s = std::make_unique<Sprite>();
        s->name = it.key();
        s->texture = texture.get();
        s->rect = Rect{x, y, w, h};
        s->pivot = Vector2{px, py};
        s->pixelsPerUnit = ppu;
        parsed.push_back(std::move(s));
    }

    for (auto& s : parsed) {
        auto [at, inserted] = store.byName.try_emplace(s->name, nullptr);
        if (!inserted) {
            Debug::Log(jsonPath + ": sprites." + s->name + ": already loaded from another atlas; " +
                       "the first is kept");
            continue;
        }
        at->second = std::move(s);
    }
    // The pixels are decoded when first drawn (or on Preload): a scene that never shows an
    // atlas (the main menu and the turrets) never pays for decoding it.
    store.textures.push_back(std::move(texture));
    store.loadedAtlases.insert(key);
    return true;
}

bool UnloadAtlas(const std::string& jsonPath) {
    auto& store = Store();
    const std::string key = AtlasKey(jsonPath);
    if (!store.loadedAtlases.erase(key)) return false;
    auto owned = std::find_if(store.textures.begin(), store.textures.end(),
                              [&](const std::unique_ptr<Texture>& t) { return t->index == key; });
    if (owned == store.textures.end()) return true;
    Texture* texture = owned->get();
    std::erase_if(store.byName,
                  [&](const auto& entry) { return entry.second->texture == texture; });
    Backend::ReleaseTexture(*texture);
    store.textures.erase(owned);
    return true;
}

bool IsAtlasLoaded(const std::string& jsonPath) {
    return Store().loadedAtlases.count(AtlasKey(jsonPath)) > 0;
}

const std::string& LoadedFolder() {
    return Store().folder;
}

bool LoadFolder(const std::string& folder) {
    std::error_code ec;
    std::vector<fs::path> indexes;
    // A packed folder (an APK's assets) cannot be listed: the packing step writes the list.
    std::string listed;
    if (Files::ReadAll(folder + "/" + kAtlasList, listed)) {
        std::istringstream lines(listed);
        for (std::string line; std::getline(lines, line);) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            if (!line.empty()) indexes.push_back(fs::path(folder) / line);
        }
    } else if (fs::is_directory(folder, ec)) {
        for (const auto& e : fs::directory_iterator(folder, ec))
            if (e.path().extension() == ".json") indexes.push_back(e.path());
    } else {
        Debug::Log("Sprites: folder '" + folder + "' not found");
        return false;
    }
    Store().folder = folder;
    std::sort(indexes.begin(), indexes.end());  // the same order on every machine
    bool ok = true;
    for (const auto& p : indexes) ok = LoadAtlas(p.string()) && ok;
    return ok;
}

const Sprite* Find(const std::string& name) {
    auto& m = Store().byName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second.get();
}

const Sprite* Get(const std::string& name) {
    if (const Sprite* s = Find(name)) return s;
    if (Store().missingLogged.insert(name).second) Debug::Log("Sprite '" + name + "' not found");
    return nullptr;
}

const Sprite* White() {
    static const Sprite white = [] {
        Sprite s;
        s.name = "white";
        s.texture = &WhiteTexture();
        s.rect = Rect{0, 0, 4, 4};
        s.pivot = Vector2{0.5f, 0.5f};
        s.pixelsPerUnit = 4.0f;
        return s;
    }();
    return &white;
}

void Clear() {
    auto& store = Store();
    for (auto& t : store.textures) Backend::ReleaseTexture(*t);
    store.textures.clear();
    store.byName.clear();
    store.loadedAtlases.clear();
    store.missingLogged.clear();
    store.folder.clear();
}

size_t Count() {
    return Store().byName.size();
}

void Preload() {
    for (auto& t : Store().textures) Backend::UploadTexture(*t);
}

void PreloadShape(const Sprite* sprite) {
    if (sprite && sprite->texture) Backend::UploadTextureShape(*sprite->texture);
}

size_t TextureBytes() {
    if (!Backend::IsOpen()) return 0;
    size_t bytes = 0;
    for (const auto& t : Store().textures)
        if (!t->failed) bytes += static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4;
    return bytes;
}

}  // namespace Sprites

// ---- textures, for the backend -----------------------------------------------------------

size_t Textures::ReleaseAll() {
    size_t freed = 0;
    auto release = [&freed](Texture& t) {
        if (t.native) ++freed;
        if (t.nativeShape) ++freed;
        Backend::ReleaseTexture(t);
        t.failed = false;
        t.shapeFailed = false;
    };
    for (auto& t : Store().textures) release(*t);
    release(WhiteTexture());
    return freed;
}

// ---- sprite renderers -----------------------------------------------------------------

void SpriteRenderer::OnEnable() {
    Renderers().Add(this);
}

void SpriteRenderer::OnDisable() {
    Renderers().Remove(this);
}

const std::vector<SpriteRenderer*>& SpriteRenderer::Active() {
    Renderers().Close();
    return Renderers().list;
}
