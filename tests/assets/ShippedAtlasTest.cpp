// The committed sprite atlases against the names, sizes and pivots the game code relies on.
// The atlases are loaded by the engine exactly as the game loads them; the PNG headers are
// read directly so a rectangle outside its texture is caught even if the loader forgave it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "leveldata/StageTheme.h"
#include "platform/Engine.h"
#include "platform/Sprite.h"

namespace {

// Compares the committed sprite atlases with a table of the names, sizes, pivots and scales that
// are required of them. Contract and ThemeContract build that table, and ExpectContract looks up
// each entry among the sprites the engine loaded. ReadIndexes and PngSize give a second view taken
// straight from the files, against which the loaded rectangles and texture bytes are checked. The
// loaded sprites are shared global state: the fixture clears them around each test, and theme
// tiles are present only between StageThemes::Use and Release. Totals of the shared atlases alone
// must therefore be taken outside that span.
const std::string kSprites = std::string(CORVANTA_SOURCE_DIR) + "/assets/sprites";

// With w above 0 the size must match exactly. With w at 0, h is ignored and each side must lie
// between 1 and maxSide, so such an entry needs a maxSide.
struct Expect {
    std::string name;
    int w;  // 0: any size up to maxSide
    int h;
    float pivotX;
    float pivotY;
    float ppu;
    int maxSide = 0;
};

// Pads to two digits as the frame names do: 3 gives "03" and 23 gives "23".
std::string Two(int k) {
    return (k < 10 ? "0" : "") + std::to_string(k);
}

const std::vector<std::string> kTurrets = {"Gun",  "Slow",   "Plasma", "Flame",
                                           "Acid", "Rocket", "Tesla"};

// The battlefield tiles every theme atlas holds.
std::vector<Expect> ThemeContract() {
    std::vector<Expect> out;
    auto add = [&](const std::string& n) { out.push_back({n, 128, 128, 0.5f, 0.5f, 128.0f}); };
    for (int i = 0; i < 4; ++i) add("parcel_empty_" + std::to_string(i));
    // The count comes from the game's own constant, so raising it makes this test ask each theme
    // for the added tile.
    for (int i = 0; i < StageThemes::kDisableVariants; ++i)
        add("parcel_disable_" + std::to_string(i));
    // These numbers are not padded: road_0 to road_15, and the same for air.
    for (int m = 0; m < 16; ++m) {
        add("road_" + std::to_string(m));
        add("air_" + std::to_string(m));
    }
    return out;
}

std::vector<Expect> Contract() {
    std::vector<Expect> out;
    // An exact size, by default with a centred pivot and 128 pixels to the world unit.
    auto add = [&](const std::string& n, int w, int h, float px = 0.5f, float py = 0.5f,
                   float ppu = 128.0f) {
        out.push_back({n, w, h, px, py, ppu});
    };
    // Any size up to maxSide, with the pivot always centred.
    auto any = [&](const std::string& n, int maxSide, float ppu = 128.0f) {
        out.push_back({n, 0, 0, 0.5f, 0.5f, ppu, maxSide});
    };
    // 15 kinds in 4 directions make 60 names.
    for (const char* kind :
         {"DronA", "DronB", "DronC", "SUV", "CombatVehicle", "TankA", "TankB", "TankC", "TankD",
          "TankE", "SmallPlaneA", "SmallPlaneB", "BuggyA", "BuggyB", "BuggyC"}) {
        for (const char* dir : {"down", "left", "right", "up"}) {
            any(std::string("enemy_") + kind + "_" + dir, 128);
        }
    }
    // The pivot lies on the left edge, so a bar scaled in width keeps its left end in place.
    add("healthbar_bg", 77, 10, 0.0f, 0.5f);
    add("healthbar_green", 77, 10, 0.0f, 0.5f);
    for (const auto& t : kTurrets) {
        for (int level = 0; level < 3; ++level) {
            // 7 turrets, 3 levels and 24 frames make 504 names. Turrets that do not turn need all
            // 24 too.
            for (int k = 0; k < 24; ++k) {
                add("turret_" + t + "_" + std::to_string(level) + "_" + Two(k), 128, 128);
            }
        }
        add("bar_btn_" + t, 128, 128);
        any("upg_turret_" + t, 256, 100.0f);
    }
    for (const char* n : {"range_disc", "range_disc_green", "range_disc_red", "bar_row_green",
                          "bar_row_red", "bar_col_green", "bar_col_red"}) {
        add(n, 128, 128);
    }
    // The flash and the bolt extend from their left end, which sits at the object's position.
    add("gun_flash", 64, 40, 0.0f, 0.5f);
    add("tesla_bolt", 256, 48, 0.0f, 0.5f);
    for (const char* n : {"bullet_ice", "bullet_plasma", "bullet_rocket", "main_target"}) {
        any(n, 128);
    }
    for (int i = 0; i < 12; ++i) any("explosion_" + Two(i), 128);
    for (int i = 0; i < 10; ++i) {
        any("flame_" + Two(i), 128);
        any("acid_" + Two(i), 128);
    }
    for (const char* dir : {"down", "left", "right", "up"}) {
        any(std::string("way_arrow_") + dir, 64);
    }
    for (const char* n : {"bar_btn_target_prev", "bar_btn_target_set", "bar_btn_target_next",
                          "bar_btn_gas_slow", "bar_btn_gas_acid", "bar_btn_bomb", "bar_bg"}) {
        add(n, 128, 128);
    }
    add("bar_cooldown", 128, 12, 0.0f, 0.5f);
    // From here on, interface pictures use 100 pixels per unit instead of 128.
    add("ui_panel", 512, 512, 0.5f, 0.5f, 100.0f);
    add("ui_background", 1280, 720, 0.5f, 0.5f, 100.0f);
    for (const char* n : {"ui_panel_small",
                          "ui_button",
                          "ui_button_green",
                          "ui_button_red",
                          "ui_button_disabled",
                          "ui_round_button",
                          "star_on",
                          "star_off",
                          "btn_level",
                          "btn_level_locked",
                          "btn_difficulty_Casual",
                          "btn_difficulty_Normal",
                          "btn_difficulty_Veteran",
                          "btn_gametype_Normal",
                          "btn_gametype_SingleLife",
                          "btn_gametype_Endless",
                          "upg_gas_0",
                          "upg_gas_1",
                          "ui_logo",
                          "btn_level_plate"}) {
        any(n, 1024, 100.0f);
    }
    for (const char* n : {"pause", "play",  "speed2", "menu",  "help",   "sound_on", "sound_off",
                          "coin",  "exp",   "life",   "close", "replay", "home",     "next",
                          "prev",  "share", "rate",   "video", "lock",   "check"}) {
        any(std::string("icon_") + n, 128, 100.0f);
    }
    return out;
}

// Width and height from a PNG's IHDR chunk; {0, 0} when the file is not a PNG.
std::array<uint32_t, 2> PngSize(const std::string& path) {
    // A PNG opens with 8 signature bytes, then the first chunk's length and its type, IHDR, at
    // byte 12. Width follows at byte 16 and height at byte 20, so 24 bytes are enough.
    std::ifstream f(path, std::ios::binary);
    unsigned char b[24] = {};
    if (!f.read(reinterpret_cast<char*>(b), sizeof b)) return {0, 0};
    const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(sig, sig + 8, b) || std::string(b + 12, b + 16) != "IHDR") return {0, 0};
    auto be = [&](int o) {
        // Big-endian, so the bytes 00 00 05 00 give 1280. Each byte is widened to unsigned before
        // the shift, since a high byte of 0x80 or more shifted by 24 would overflow an int.
        return uint32_t(b[o]) << 24 | uint32_t(b[o + 1]) << 16 | uint32_t(b[o + 2]) << 8 | b[o + 3];
    };
    return {be(16), be(20)};
}

// One index file with the size of its texture. An index that cannot be used keeps size {0, 0} and
// no sprites.
struct Atlas {
    std::string file;
    std::array<uint32_t, 2> size;
    nlohmann::json sprites;
};

std::vector<Atlas> ReadIndexes() {
    std::vector<Atlas> out;
    std::vector<std::filesystem::path> files;
    // Looks at this folder only and not below it, which leaves out the themes subfolder.
    for (const auto& e : std::filesystem::directory_iterator(kSprites)) {
        if (e.path().extension() == ".json") files.push_back(e.path());
    }
    // Directory order is unspecified; sorting makes the reports the same on every machine.
    std::sort(files.begin(), files.end());
    for (const auto& p : files) {
        std::ifstream f(p);
        nlohmann::json j = nlohmann::json::parse(f, nullptr, false);
        Atlas a{p.filename().string(), {0, 0}, nlohmann::json::object()};
        if (j.is_object() && j.contains("texture") && j.contains("sprites")) {
            a.size = PngSize(kSprites + "/" + j["texture"].get<std::string>());
            a.sprites = j["sprites"];
        }
        // A broken index is added as well, so that the size check in the tests can name it instead
        // of the file silently going missing.
        out.push_back(a);
    }
    return out;
}

class ShippedAtlasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineConfig cfg = HeadlessConfig();
        cfg.render = true;  // opens the backend, as the game does before it loads its atlases
        cfg.assetsDir = std::string(CORVANTA_SOURCE_DIR) + "/assets";
        ASSERT_TRUE(Engine::Init(cfg));
        // Starting from nothing makes the later count and byte totals cover just this folder.
        Sprites::Clear();
        ASSERT_TRUE(Sprites::LoadFolder(kSprites));
    }
    void TearDown() override {
        // The sprites refer to textures loaded while the engine was up, so they are let go before
        // it shuts down.
        Sprites::Clear();
        Engine::Shutdown();
    }
};

void ExpectContract(const std::vector<Expect>& contract) {
    for (const Expect& e : contract) {
        SCOPED_TRACE(e.name);
        const Sprite* s = Sprites::Find(e.name);
        // Ends this list at the first missing name, since the checks below read through the
        // pointer. The calling test itself goes on.
        ASSERT_NE(s, nullptr);
        EXPECT_NE(s->texture, nullptr);
        if (e.w > 0) {
            EXPECT_EQ(s->rect.width, e.w);
            EXPECT_EQ(s->rect.height, e.h);
        } else {
            EXPECT_GT(s->rect.width, 0);
            EXPECT_GT(s->rect.height, 0);
            EXPECT_LE(s->rect.width, e.maxSide);
            EXPECT_LE(s->rect.height, e.maxSide);
        }
        EXPECT_FLOAT_EQ(s->pivot.x, e.pivotX);
        EXPECT_FLOAT_EQ(s->pivot.y, e.pivotY);
        EXPECT_FLOAT_EQ(s->pixelsPerUnit, e.ppu);
    }
}

TEST_F(ShippedAtlasTest, EveryContractNameLoadsWithItsSizePivotAndScale) {
    ExpectContract(Contract());
    // The battlefield tiles are not shared: they come with the level's theme.
    EXPECT_EQ(Sprites::Find("parcel_empty_0"), nullptr);
    for (const StageTheme& t : StageThemes::All()) {
        SCOPED_TRACE(t.name);
        ASSERT_TRUE(StageThemes::Use(t.name));
        ExpectContract(ThemeContract());
    }
    // One parcel and one range disc are exactly one world unit; the bolt is two units long.
    EXPECT_FLOAT_EQ(Sprites::Find("parcel_empty_0")->worldSize().x, 1.0f);
    // 128 pixels at 128 per unit give 1, and the bolt's 256 give 2. The parcel is found because
    // the last theme of the loop is still in use.
    EXPECT_FLOAT_EQ(Sprites::Find("range_disc")->worldSize().x, 1.0f);
    EXPECT_FLOAT_EQ(Sprites::Find("tesla_bolt")->worldSize().x, 2.0f);
}

TEST_F(ShippedAtlasTest, EveryRectLiesInsideItsTextureAndMatchesWhatWasLoaded) {
    size_t names = 0;
    size_t bytes = 0;
    // Maps each sprite name to the atlas that first held it. A second atlas with the same name
    // fails the emplace below, and the message names both.
    std::map<std::string, std::string> owner;
    for (const Atlas& a : ReadIndexes()) {
        SCOPED_TRACE(a.file);
        ASSERT_GT(a.size[0], 0u) << "unreadable index or texture";
        EXPECT_LE(a.size[0], 2048u);
        EXPECT_LE(a.size[1], 2048u);
        // Four bytes a pixel, so a full 2048 by 2048 texture takes 16 MiB.
        bytes += size_t(a.size[0]) * a.size[1] * 4;
        for (const auto& [name, r] : a.sprites.items()) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(owner.emplace(name, a.file).second) << "also in " << owner[name];
            ++names;
            const int x = r["x"], y = r["y"], w = r["w"], h = r["h"];
            EXPECT_GE(x, 0);
            EXPECT_GE(y, 0);
            // The far edge may touch the border: x 1920 with width 128 ends at 2048, which fits a
            // texture 2048 wide.
            EXPECT_LE(uint32_t(x + w), a.size[0]);
            EXPECT_LE(uint32_t(y + h), a.size[1]);
            const Sprite* s = Sprites::Find(name);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->rect.x, x);
            EXPECT_EQ(s->rect.y, y);
            EXPECT_EQ(s->rect.width, w);
            EXPECT_EQ(s->rect.height, h);
        }
    }
    // Catches sprites the loader dropped as well as ones no index lists.
    EXPECT_EQ(Sprites::Count(), names);
    EXPECT_EQ(Sprites::TextureBytes(), bytes);
}

TEST_F(ShippedAtlasTest, TurningTurretsHaveDistinctFramesAndFixedOnesShareOne) {
    for (const auto& t : kTurrets) {
        const bool turns = t != "Slow" && t != "Tesla";
        for (int level = 0; level < 3; ++level) {
            SCOPED_TRACE(t + " level " + std::to_string(level));
            const std::string prefix = "turret_" + t + "_" + std::to_string(level) + "_";
            const Sprite* f0 = Sprites::Find(prefix + "00");
            // Frame 6 is a quarter of the way through the 24, far enough from frame 0 for a
            // turning turret to need another picture.
            const Sprite* f6 = Sprites::Find(prefix + "06");
            ASSERT_NE(f0, nullptr);
            ASSERT_NE(f6, nullptr);
            // The same texture and the same corner mean one shared picture; the contract already
            // fixes both frames at 128 by 128.
            const bool same =
                f0->texture == f6->texture && f0->rect.x == f6->rect.x && f0->rect.y == f6->rect.y;
            EXPECT_EQ(same, !turns);
        }
    }
}

// Texture memory of the phone budget: everything the game ships fits in 64 MiB even if it
// were all loaded at once; in a level only the shared atlases and one theme are.
TEST_F(ShippedAtlasTest, AllAtlasesTogetherStayWithinTheTextureBudget) {
    // 64 shifted by 20 bits is 67108864 bytes.
    constexpr size_t kBudget = size_t(64) << 20;
    size_t shared = 0;
    for (const Atlas& a : ReadIndexes()) shared += size_t(a.size[0]) * a.size[1] * 4;
    // No theme is in use yet, so the engine's total must equal the shared atlases alone.
    EXPECT_EQ(Sprites::TextureBytes(), shared);

    size_t themes = 0, largest = 0;
    std::set<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(kSprites + "/themes")) {
        if (e.path().extension() != ".json") continue;
        found.insert(e.path().stem().string());
        std::ifstream f(e.path());
        nlohmann::json j = nlohmann::json::parse(f, nullptr, false);
        ASSERT_TRUE(j.is_object() && j.contains("texture")) << e.path();
        auto size = PngSize(kSprites + "/themes/" + j["texture"].get<std::string>());
        size_t bytes = size_t(size[0]) * size[1] * 4;
        // An unreadable texture has size {0, 0} and ends the test here instead of counting as
        // free.
        ASSERT_GT(bytes, 0u) << e.path();
        themes += bytes;
        largest = std::max(largest, bytes);
    }
    // The game's table and the shipped atlases name the same lands.
    std::set<std::string> table;
    for (const StageTheme& t : StageThemes::All()) table.insert(t.name);
    // Equal sets rule out both a theme without an atlas and an atlas no theme names.
    EXPECT_EQ(found, table);
    EXPECT_GE(table.size(), 5u);
    EXPECT_LE(shared + themes, kBudget) << "shared " << shared << " themes " << themes;

    // One theme at a time: taking another lets the first go.
    for (const StageTheme& t : StageThemes::All()) {
        ASSERT_TRUE(StageThemes::Use(t.name));
        // If the theme before were kept, two of equal size would already exceed this bound. The
        // check below it shows that a theme was really loaded.
        EXPECT_LE(Sprites::TextureBytes(), shared + largest) << t.name;
        EXPECT_GT(Sprites::TextureBytes(), shared) << t.name;
    }
    StageThemes::Release();
    // Releasing must give back every theme byte and also drop the tile names, as the lookup of
    // road_5 shows.
    EXPECT_EQ(Sprites::TextureBytes(), shared);
    EXPECT_EQ(Sprites::Find("road_5"), nullptr);
}

}  // namespace
