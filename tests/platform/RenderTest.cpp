// What the player sees: camera conversions, world sprites far to near, atlases, canvas images
// and text, and screenshots. Frames are drawn headless into the off-screen surface and read
// back pixel by pixel.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "TempFolder.h"
#include "platform/Backend.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ScreenCapture.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Texture.h"

namespace fs = std::filesystem;

namespace {

// Differs from the pure red, green and blue of the sprites by far more than the tolerance in Near,
// so a bare pixel can be told from a drawn one.
constexpr Color kBackground = Color(0.1f, 0.1f, 0.1f, 1.0f);

// A fresh folder per test under the system's temporary folder.

// Writes an RGBA PNG (stored, uncompressed) so atlas tests need no image tool.
void WritePng(const fs::path& file, int w, int h, const std::vector<uint32_t>& rgba) {
    // Table for the CRC-32 that PNG puts after each chunk: entry n is the remainder of the single
    // byte n, worked out bit by bit, so crc below can take a byte per step.
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    // Starts from all ones and inverts the result, as PNG requires. Going through unsigned char
    // keeps bytes from 0x80 up from turning into negative numbers.
    auto crc = [&](const std::string& bytes) {
        uint32_t c = 0xffffffffu;
        for (unsigned char b : bytes) c = table[(c ^ b) & 0xff] ^ (c >> 8);
        return c ^ 0xffffffffu;
    };
    // Most significant byte first, the order PNG uses for its numbers: 4 becomes 00 00 00 04. For
    // a pixel 0xRRGGBBAA this gives the bytes red, green, blue, alpha.
    auto be32 = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    auto chunk = [&](const std::string& type, const std::string& data) {
        // The length counts the data alone, while the checksum covers type and data. Including the
        // length in the checksum would make readers reject the chunk.
        return be32(static_cast<uint32_t>(data.size())) + type + data + be32(crc(type + data));
    };
    std::string raw;
    for (int y = 0; y < h; ++y) {
        // Each row starts with one filter byte, so a row takes 1 + 4 * w bytes. The 4 x 2 images
        // of these tests come to 2 * 17 = 34 bytes.
        raw += '\0';  // no filter
        for (int x = 0; x < w; ++x) raw += be32(rgba[static_cast<size_t>(y * w + x)]);
    }
    // Adler-32 over the uncompressed rows, which ends the zlib stream: a is 1 plus the sum of the
    // bytes, b the sum of the successive values of a, both modulo 65521.
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // The zlib header. Read as one number, 0x7801 is 30721 = 31 * 991, and the format demands such
    // a multiple of 31.
    std::string z = "\x78\x01";
    z += '\x01';  // one final stored block
    // A stored block has a 16-bit length and only one block is written, so raw must stay below
    // 65536 bytes. Enough for tiny test textures, not for large images.
    auto len = static_cast<uint16_t>(raw.size());
    // Deflate wants the length low byte first, followed by its bitwise complement, unlike the PNG
    // numbers around it. A length of 34 gives 22 00 dd ff.
    z += std::string{static_cast<char>(len & 0xff), static_cast<char>(len >> 8),
                     static_cast<char>(~len & 0xff), static_cast<char>((~len >> 8) & 0xff)};
    z += raw + be32(b << 16 | a);
    // After width and height come 8 bits per channel, colour type 6 (RGBA), and zeros for the
    // compression, filter and interlace methods.
    std::string ihdr = be32(static_cast<uint32_t>(w)) + be32(static_cast<uint32_t>(h)) +
                       std::string{8, 6, 0, 0, 0};
    std::ofstream out(file, std::ios::binary);
    out << std::string("\x89PNG\r\n\x1a\n", 8) << chunk("IHDR", ihdr) << chunk("IDAT", z)
        << chunk("IEND", "");
}

// Replaces what the file held, which lets a loop reuse one file name for case after case.
void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// Compares red, green and blue but not alpha. The default tolerance of 0.03 is between 7 and 8
// steps of an 8-bit channel, which absorbs rounding in blending and read-back.
bool Near(Color a, Color b, float tol = 0.03f) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

std::string Str(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

// A macro rather than a function, so a failure is reported at the line of the test. The pixel is
// read once into got_, but the arguments can be evaluated again for the message and should have no
// side effects. Rows count from the bottom, so a larger y is higher on the screen.
#define EXPECT_PIXEL(x, y, color)                                                                 \
    do {                                                                                          \
        Color got_ = Backend::ReadPixel(x, y);                                                    \
        EXPECT_TRUE(Near(got_, color)) << "pixel (" << (x) << ", " << (y) << ") is " << Str(got_) \
                                       << ", expected " << Str(color);                            \
    } while (0)

// orthographicSize is half the visible height in world units. At the default of 5 the 720 pixel
// high screen shows 10 units, 72 pixels for each, and the tests derive their pixel positions from
// that.
Camera* MakeCamera(Vector3 at = {0, 0, -10}, float size = 5.0f) {
    GameObject* go = GameObject::Create("Camera");
    go->transform->localPosition = at;
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = size;
    cam->backgroundColor = kBackground;
    return cam;
}

// Without a sprite it uses the plain white one, which covers 1 x 1 unit, so scale is the size in
// units and color the colour seen on screen.
SpriteRenderer* MakeSprite(const std::string& name, Vector3 at, Vector3 scale, Color color,
                           const Sprite* sprite = nullptr) {
    GameObject* go = GameObject::Create(name);
    go->transform->localPosition = at;
    go->transform->localScale = scale;
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = sprite ? sprite : Sprites::White();
    sr->color = color;
    return sr;
}

// Anchor and pivot at the lower left make pos the distance from the parent's lower-left corner. A
// child at {100, 50} in a panel at {100, 100} therefore starts at pixel (200, 150).
RectTransform* MakeUi(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::CreateUI(name, parent);
    // The cast is unchecked and relies on CreateUI giving its objects a RectTransform; an object
    // from GameObject::Create would not do here.
    auto* rt = static_cast<RectTransform*>(go->transform);
    rt->anchor = {0, 0};
    rt->pivot = {0, 0};
    rt->SetAnchoredPosition(pos);
    rt->sizeDelta = size;
    return rt;
}

Transform* MakeCanvas() {
    GameObject* go = GameObject::CreateUI("Canvas");
    go->AddComponent<Canvas>();
    return go->transform;
}

}  // namespace

// ---- camera ---------------------------------------------------------------------------

class CameraTest : public EngineFixture {};

TEST_F(CameraTest, WorldAndScreenPointsConvertBothWays) {
    struct Case {
        Vector3 camAt;
        float size;
        Vector3 world;
        Vector3 screen;
    };
    // At size 5 one unit is 720 / 10 = 72 pixels, so world x 1 lands at 640 + 72 = 712. At size
    // 2.5 it is 144 pixels, giving 784 and 504. Screen z is the distance from the camera: world z
    // 2 seen from -10 gives 12.
    const std::vector<Case> cases = {
        {{0, 0, -10}, 5, {0, 0, 0}, {640, 360, 10}},
        {{0, 0, -10}, 5, {1, 0, 0}, {712, 360, 10}},
        {{0, 0, -10}, 5, {0, -5, 2}, {640, 0, 12}},
        {{0, 0, -10}, 5, {-8.8889f, 5, 0}, {0, 720, 10}},
        {{2, 1, -10}, 5, {2, 1, 0}, {640, 360, 10}},
        {{0, 0, -10}, 2.5f, {1, 1, 0}, {784, 504, 10}},
    };
    for (const Case& c : cases) {
        Camera* cam = nullptr;
        // cam is filled in by the build callback, which has to have run by the time LoadScene
        // returns.
        LoadScene("Cam", [&] { cam = MakeCamera(c.camAt, c.size); });
        SCOPED_TRACE("camera size " + std::to_string(c.size));
        Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
        // The way back uses screen z as the distance, so feeding in the expected screen point must
        // return all three world coordinates.
        Vector3 w = cam->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-3f);
        EXPECT_NEAR(w.y, c.world.y, 1e-3f);
        EXPECT_NEAR(w.z, c.world.z, 1e-4f);
    }
    EXPECT_FLOAT_EQ(Camera::main->aspect(), 1280.0f / 720.0f);
}

// Camera::main moves on only when its camera is switched off. Switching the first one on again
// does not take the role back; it returns when the second goes off.
TEST_F(CameraTest, MainIsTheFirstCameraOnUntilItGoes) {
    Camera* first = nullptr;
    Camera* second = nullptr;
    LoadScene("Two", [&] {
        first = MakeCamera();
        second = MakeCamera({5, 0, -10});
    });
    EXPECT_EQ(Camera::main, first);
    first->gameObject->SetActive(false);
    EXPECT_EQ(Camera::main, second);
    first->gameObject->SetActive(true);
    EXPECT_EQ(Camera::main, second);
    second->gameObject->SetActive(false);
    EXPECT_EQ(Camera::main, first);
}

TEST_F(CameraTest, AZeroSizeNeverDividesByZero) {
    Camera* cam = nullptr;
    // A half height of zero would give an infinite number of pixels per unit. The test asks only
    // for finite results, not for a particular point.
    LoadScene("Zero", [&] { cam = MakeCamera({0, 0, -10}, 0.0f); });
    Vector3 w = cam->ScreenToWorldPoint({100, 100, 0});
    EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
}

// ---- world sprites ----------------------------------------------------------------------

class RenderTest : public EngineFixture {
  protected:
    // Switches on drawing, which the pixel checks need. Fixtures that override Configure again
    // call this one first to keep it.
    void Configure(EngineConfig& c) override { c.render = true; }
};

TEST_F(RenderTest, FartherSpritesAreDrawnFirstWhateverTheCreationOrder) {
    struct Case {
        float redZ, blueZ;
        bool redFirst;
        Color onTop;
    };
    // The camera looks along +z from -10, so a larger z is farther away and drawn earlier. Red at
    // 5 and blue at 1 leaves blue on top in either creation order; only equal depths let that
    // order decide.
    const std::vector<Case> cases = {
        {5, 1, true, Color::blue()}, {5, 1, false, Color::blue()}, {-1, 3, true, Color::red()},
        {2, 2, true, Color::blue()},  // equal depth: the one switched on later is on top
        {2, 2, false, Color::red()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("red z " + std::to_string(c.redZ) + ", blue z " + std::to_string(c.blueZ));
        LoadScene("Depth", [&] {
            MakeCamera();
            auto red = [&] { MakeSprite("Red", {-0.5f, 0, c.redZ}, {2, 2, 1}, Color::red()); };
            auto blue = [&] { MakeSprite("Blue", {0.5f, 0, c.blueZ}, {2, 2, 1}, Color::blue()); };
            if (c.redFirst) {
                red();
                blue();
            } else {
                blue();
                red();
            }
        });
        Step();
        // Red spans x -1.5 to 0.5 and blue -0.5 to 1.5, so they share pixels 604 to 676. The
        // samples 100 pixels to either side lie about 1.39 units out, where just one of them
        // reaches.
        EXPECT_PIXEL(640, 360, c.onTop);              // the overlap
        EXPECT_PIXEL(640 - 100, 360, Color::red());   // red only
        EXPECT_PIXEL(640 + 100, 360, Color::blue());  // blue only
        EXPECT_PIXEL(20, 20, kBackground);
    }
}

TEST_F(RenderTest, SpritesFollowWorldPositionRotationScaleColourAndSwitches) {
    SpriteRenderer* bar = nullptr;
    SpriteRenderer* hidden = nullptr;
    SpriteRenderer* faint = nullptr;
    LoadScene("Turned", [&] {
        MakeCamera();
        // A parent turned 45 degrees counter-clockwise carries a bar 4 x 0.5 laid along the
        // same diagonal, centred 2 units out.
        GameObject* pivot = GameObject::Create("Pivot");
        pivot->transform->localRotation = 45.0f;
        bar = MakeSprite("Bar", {2, 0, 0}, {4, 0.5f, 1}, Color::green());
        // Passing false keeps the local position, so {2, 0, 0} is measured along the turned axis
        // and the bar's centre ends up near world (1.41, 1.41).
        bar->transform->SetParent(pivot->transform, false);
        hidden = MakeSprite("Hidden", {-3, -3, -1}, {1, 1, 1}, Color::red());
        faint = MakeSprite("Faint", {-3, 3, 0}, {1, 1, 1}, Color(1, 1, 1, 0.5f));
    });
    hidden->enabled = false;
    Step();
    const int u = 72;  // pixels per unit
    // (2.47, 2.47) is about 3.5 units along the diagonal, near the far end of a bar that runs from
    // 0 to 4. It is green only if both the position and the bar itself were turned.
    EXPECT_PIXEL(640 + static_cast<int>(2.47f * u), 360 + static_cast<int>(2.47f * u),
                 Color::green());
    // This is where the bar's centre would be had the parent turned clockwise, so it catches a
    // wrong sign of the angle.
    EXPECT_PIXEL(640 + static_cast<int>(1.41f * u), 360 - static_cast<int>(1.41f * u), kBackground);
    EXPECT_PIXEL(640 - 3 * u, 360 - 3 * u, kBackground);  // disabled renderer
    // Half-transparent white over the background.
    EXPECT_PIXEL(640 - 3 * u, 360 + 3 * u, Color(0.55f, 0.55f, 0.55f));

    // The two switches are swapped: the renderer's own flag shows one sprite and the object's
    // active state hides the other. Both take effect in the next frame drawn.
    hidden->enabled = true;
    faint->gameObject->SetActive(false);
    Step();
    EXPECT_PIXEL(640 - 3 * u, 360 - 3 * u, Color::red());
    EXPECT_PIXEL(640 - 3 * u, 360 + 3 * u, kBackground);
}

// ---- atlases ------------------------------------------------------------------------------

namespace {
// A 4 x 2 texture: red on the left half, blue on the right.
void WriteAtlas(const fs::path& dir, const std::string& name, const std::string& sprites) {
    // Eight pixels row by row, so i % 4 is the column. Both rows are alike, which leaves only left
    // and right to tell apart.
    std::vector<uint32_t> px(8);
    for (int i = 0; i < 8; ++i)
        px[static_cast<size_t>(i)] = (i % 4) < 2 ? 0xff0000ffu : 0x0000ffffu;
    WritePng(dir / (name + ".png"), 4, 2, px);
    WriteText(dir / (name + ".json"),
              "{ \"texture\": \"" + name + ".png\", \"sprites\": {" + sprites + "} }");
}
const char* kGoodSprites =
    "\"left\": {\"x\":0,\"y\":0,\"w\":2,\"h\":2,\"pivotX\":0.5,\"pivotY\":0.5,\"ppu\":2},"
    "\"right\": {\"x\":2,\"y\":0,\"w\":2,\"h\":2,\"pivotX\":0,\"pivotY\":0,\"ppu\":2}";
}  // namespace

// Leaves out the render switch of RenderTest, so these tests cover reading the index files and no
// pixels.
class AtlasTest : public EngineFixture {};

TEST_F(AtlasTest, MetadataLoadsWithRenderingOff) {
    fs::path dir = TempFolder("atlas_meta");
    WriteAtlas(dir, "units", kGoodSprites);
    ASSERT_TRUE(Sprites::LoadAtlas((dir / "units.json").string()));
    ASSERT_TRUE(Sprites::LoadAtlas((dir / "units.json").string()));  // kept, not doubled
    // Two sprites after two loads of the same index: the second call succeeds without adding
    // entries again.
    EXPECT_EQ(Sprites::Count(), 2u);
    const Sprite* right = Sprites::Find("right");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->rect, (Rect{2, 0, 2, 2}));
    EXPECT_EQ(right->pivot, (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(right->pixelsPerUnit, 2.0f);
    // Size in the world is the pixel size divided by pixelsPerUnit: 2 / 2 = 1 in each direction.
    EXPECT_EQ(right->worldSize(), (Vector2{1, 1}));
    EXPECT_EQ(Sprites::TextureBytes(), 0u);  // nothing uploaded without a renderer

    Debug::StartCapture();
    // Get reports an unknown name, but only the first time, so drawing code that asks every frame
    // does not fill the log. Find stays silent, which is why three misses leave one line.
    EXPECT_EQ(Sprites::Get("missing"), nullptr);
    EXPECT_EQ(Sprites::Get("missing"), nullptr);
    EXPECT_EQ(Sprites::Find("other"), nullptr);
    auto lines = Debug::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("missing"), std::string::npos);
}

TEST_F(AtlasTest, ABrokenIndexNamesTheFileAndFieldAndAddsNothing) {
    struct Case {
        std::string json;
        std::string field;
    };
    const std::string png = "\"texture\": \"units.png\"";
    // Each row breaks one thing and names the field the message must contain. A width that is
    // text, missing or zero is blamed on the same field. Sprite "b" starts at 3 and is 2 wide, so
    // it would end at 5 in a texture 4 wide.
    const std::vector<Case> cases = {
        {"{ \"sprites\": {} }", "texture"},
        {"{ \"texture\": \"absent.png\", \"sprites\": {} }", "texture"},
        {"{ " + png + " }", "sprites"},
        {"{ " + png + ", \"sprites\": { \"a\": {\"x\":0,\"y\":0,\"w\":\"2\",\"h\":2} } }",
         "sprites.a.w"},
        {"{ " + png + ", \"sprites\": { \"a\": {\"x\":0,\"y\":0,\"h\":2} } }", "sprites.a.w"},
        {"{ " + png + ", \"sprites\": { \"a\": {\"x\":0,\"y\":0,\"w\":0,\"h\":2} } }",
         "sprites.a.w"},
        {"{ " + png +
             ", \"sprites\": { \"ok\": {\"x\":0,\"y\":0,\"w\":1,\"h\":1}, "
             "\"b\": {\"x\":3,\"y\":0,\"w\":2,\"h\":2} } }",
         "sprites.b"},
        {"{ " + png + ", \"sprites\": { \"a\": {\"x\":0,\"y\":0,\"w\":1,\"h\":1,\"ppu\":0} } }",
         "sprites.a.ppu"},
        {"{ \"texture\": ", "broken.json"},
    };
    fs::path dir = TempFolder("atlas_broken");
    // Only its units.png matters here: most rows refer to it, so that they fail for the intended
    // field and not for an absent texture.
    WriteAtlas(dir, "units", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        WriteText(dir / "broken.json", c.json);
        Debug::StartCapture();
        EXPECT_FALSE(Sprites::LoadAtlas((dir / "broken.json").string()));
        auto lines = Debug::StopCapture();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("broken.json"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.field), std::string::npos) << lines[0];
        // Nothing is kept from a refused index, not even the valid sprite "ok" that comes before
        // the bad one.
        EXPECT_EQ(Sprites::Count(), 0u);
    }
}

TEST_F(AtlasTest, AFolderLoadsEveryGoodIndexEvenBesideABrokenOne) {
    fs::path dir = TempFolder("atlas_folder");
    WriteAtlas(dir, "a", "\"one\": {\"x\":0,\"y\":0,\"w\":2,\"h\":2}");
    WriteAtlas(dir, "b", "\"two\": {\"x\":2,\"y\":0,\"w\":2,\"h\":2}");
    // Valid JSON but not an object, so this index fails while a and b load. The false result means
    // that something went wrong, not that nothing was loaded.
    WriteText(dir / "c.json", "[]");
    Debug::StartCapture();
    EXPECT_FALSE(Sprites::LoadFolder(dir.string()));
    EXPECT_EQ(Debug::StopCapture().size(), 1u);
    EXPECT_NE(Sprites::Find("one"), nullptr);
    EXPECT_NE(Sprites::Find("two"), nullptr);
    EXPECT_FALSE(Sprites::LoadFolder((dir / "nowhere").string()));
}

// A folder packed into an APK cannot be listed; its packing step writes the list instead.
TEST_F(AtlasTest, AFolderWithAListLoadsWhatTheListNames) {
    fs::path dir = TempFolder("atlas_list");
    WriteAtlas(dir, "a", "\"one\": {\"x\":0,\"y\":0,\"w\":2,\"h\":2}");
    WriteAtlas(dir, "b", "\"two\": {\"x\":2,\"y\":0,\"w\":2,\"h\":2}");
    // The list names only b.json, ends the line in the Windows manner and adds an empty line. The
    // carriage return must not become part of the name, and the empty line must not count as a
    // failure.
    WriteText(dir / Sprites::kAtlasList, "b.json\r\n\n");
    EXPECT_TRUE(Sprites::LoadFolder(dir.string()));
    // a.json is present in the folder but not listed, so the list replaces the search of the
    // folder and does not add to it.
    EXPECT_EQ(Sprites::Find("one"), nullptr);
    EXPECT_NE(Sprites::Find("two"), nullptr);
    EXPECT_EQ(Sprites::LoadedFolder(), dir.string());
}

TEST_F(RenderTest, AtlasSpritesDrawTheirRegionAroundTheirPivotAndFlip) {
    fs::path dir = TempFolder("atlas_draw");
    WriteAtlas(dir, "units", kGoodSprites);
    ASSERT_TRUE(Sprites::LoadAtlas((dir / "units.json").string()));
    // Width 4 times height 2 times 4 bytes per pixel, counted as soon as the atlas is loaded with
    // rendering on.
    EXPECT_EQ(Sprites::TextureBytes(), 4u * 2u * 4u);
    SpriteRenderer* right = nullptr;
    LoadScene("Atlas", [&] {
        MakeCamera();
        // "right" is blue, 1 x 1 unit, pivot at its bottom-left corner.
        right = MakeSprite("Right", {0, 0, 0}, {1, 1, 1}, Color::white(), Sprites::Find("right"));
        MakeSprite("Left", {-4, 0, 0}, {1, 1, 1}, Color::white(), Sprites::Find("left"));
    });
    Step();
    // With its pivot at the lower left, the sprite covers one unit, 72 pixels, right of and above
    // the object. The samples lie half a unit away on three sides of the pivot.
    EXPECT_PIXEL(640 + 36, 360 + 36, Color::blue());
    EXPECT_PIXEL(640 - 36, 360 + 36, kBackground);
    EXPECT_PIXEL(640 + 36, 360 - 36, kBackground);
    EXPECT_PIXEL(640 - 4 * 72, 360, Color::red());
    // Mirrored, it turns about the pivot: now it reaches left of the object.
    right->flipX = true;
    Step();
    EXPECT_PIXEL(640 - 36, 360 + 36, Color::blue());
    EXPECT_PIXEL(640 + 36, 360 + 36, kBackground);
    right->flipX = false;
    // A negative scale mirrors as well, here downwards through the pivot. The sprite must still be
    // drawn although its corners now run the other way round.
    right->transform->localScale = {1, -1, 1};
    Step();
    EXPECT_PIXEL(640 + 36, 360 - 36, Color::blue());
    EXPECT_PIXEL(640 + 36, 360 + 36, kBackground);
}

// An overlay colour moves the art's own pixels toward it and leaves its see-through pixels
// alone, also after the uploaded textures were freed (a phone's lost context).
TEST_F(RenderTest, AnOverlayBlendsOverTheArtsShapeOnly) {
    fs::path dir = TempFolder("atlas_overlay");
    // 4 x 2: opaque red on the left half, see-through on the right.
    std::vector<uint32_t> px(8);
    // The see-through pixels are zero in every channel, so whatever appears on the right half
    // could come only from the overlay.
    for (int i = 0; i < 8; ++i) px[static_cast<size_t>(i)] = (i % 4) < 2 ? 0xff0000ffu : 0u;
    WritePng(dir / "shape.png", 4, 2, px);
    WriteText(dir / "shape.json",
              "{ \"texture\": \"shape.png\", \"sprites\": {\"body\": "
              "{\"x\":0,\"y\":0,\"w\":4,\"h\":2,\"ppu\":2}} }");
    ASSERT_TRUE(Sprites::LoadAtlas((dir / "shape.json").string()));
    SpriteRenderer* body = nullptr;
    LoadScene("Overlay", [&] {
        MakeCamera();
        // 2 x 1 units about the centre: red from x -1 to 0, nothing from 0 to 1.
        body = MakeSprite("Body", {0, 0, 0}, {1, 1, 1}, Color::white(), Sprites::Find("body"));
    });
    struct Case {
        const char* what;
        Color overlay;
        Color art;
    };
    // The overlay's alpha says how far the art moves toward it. Half green over red gives 0.5 *
    // red + 0.5 * green, and alpha 1 replaces the art's colour altogether.
    for (const Case& c : {Case{"none", Color::clear(), Color::red()},
                          Case{"half green", Color(0, 1, 0, 0.5f), Color(0.5f, 0.5f, 0)},
                          Case{"all blue", Color(0, 0, 1, 1), Color::blue()}}) {
        SCOPED_TRACE(c.what);
        body->overlay = c.overlay;
        Step();
        EXPECT_PIXEL(640 - 36, 360, c.art);
        EXPECT_PIXEL(640 + 36, 360, kBackground);
    }
    // The sprite pointer held by body stays in use, so the next draw has to bring the pixels back
    // by itself.
    Textures::ReleaseAll();
    body->overlay = Color(0, 1, 0, 0.5f);
    Step();
    EXPECT_PIXEL(640 - 36, 360, Color(0.5f, 0.5f, 0));
    EXPECT_PIXEL(640 + 36, 360, kBackground);
}

// ---- canvas -------------------------------------------------------------------------------

TEST_F(RenderTest, CanvasImagesDrawOverTheWorldInHierarchyOrderWithTheButtonTint) {
    Image* panel = nullptr;
    Image* child = nullptr;
    Button* button = nullptr;
    LoadScene("Ui", [&] {
        MakeCamera();
        // 20 units wide and high is more than the view of about 17.8 x 10, so every pixel that no
        // image covers is green.
        MakeSprite("World", {0, 0, 0}, {20, 20, 1}, Color::green());
        Transform* canvas = MakeCanvas();
        RectTransform* p = MakeUi("Panel", canvas, {100, 100}, {400, 200});
        panel = p->gameObject->AddComponent<Image>();
        panel->color = Color::red();
        button = p->gameObject->AddComponent<Button>();
        // A child is drawn after its parent; its sibling's own child after both.
        RectTransform* c = MakeUi("Child", p, {100, 50}, {100, 100});
        child = c->gameObject->AddComponent<Image>();
        child->color = Color::blue();
    });
    Step();
    // The panel covers 100 to 500 by 100 to 300 and the child 200 to 300 by 150 to 250. The three
    // samples hit the panel alone, the child, and the world beside both.
    EXPECT_PIXEL(150, 150, Color::red());
    EXPECT_PIXEL(250, 200, Color::blue());
    EXPECT_PIXEL(600, 150, Color::green());

    Press({150, 150});  // held over the button: the pressed tint darkens it
    EXPECT_PIXEL(150, 150, Color(0.78f, 0, 0));
    // Released before the button is disabled, so the next check sees the disabled tint and not the
    // pressed one.
    Release({150, 150});
    button->interactable = false;  // half-transparent grey over the green world
    Step();
    EXPECT_PIXEL(150, 150, Color(0.3f, 0.5f, 0));

    // With the child gone, its place shows the tinted panel beneath it, the same colour as at
    // (150, 150).
    child->gameObject->SetActive(false);
    Step();
    EXPECT_PIXEL(250, 200, Color(0.3f, 0.5f, 0));
}

TEST_F(RenderTest, PreserveAspectFitsTheSpriteInsideItsRectangle) {
    fs::path dir = TempFolder("atlas_aspect");
    WriteAtlas(dir, "units", kGoodSprites);
    ASSERT_TRUE(Sprites::LoadAtlas((dir / "units.json").string()));
    LoadScene("Aspect", [&] {
        MakeCamera();
        RectTransform* r = MakeUi("Wide", MakeCanvas(), {100, 100}, {400, 100});
        auto* img = r->gameObject->AddComponent<Image>();
        img->sprite = Sprites::Find("right");
        img->preserveAspect = true;  // square sprite: 100 x 100 at the left (pivot 0, 0)
    });
    Step();
    // The fitted square ends at x 200. Stretched over the whole rectangle it would also colour the
    // second sample at x 350.
    EXPECT_PIXEL(150, 150, Color::blue());
    EXPECT_PIXEL(350, 150, kBackground);
}

namespace {
// Pixels in the column range that differ from the background.
int Ink(int x0, int x1, int y0, int y1) {
    // Samples every second pixel in both directions, so the count is about a quarter of the drawn
    // pixels and serves to ask whether there is ink, not how much. The upper bounds are excluded,
    // so neighbouring ranges share no pixel.
    int n = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2)
            if (!Near(Backend::ReadPixel(x, y), kBackground, 0.1f)) ++n;
    return n;
}
}  // namespace

TEST_F(RenderTest, TextIsDrawnAlignedAndWrappedInItsRectangle) {
    Text* text = nullptr;
    LoadScene("Text", [&] {
        MakeCamera();
        RectTransform* r = MakeUi("Label", MakeCanvas(), {100, 100}, {600, 300});
        text = r->gameObject->AddComponent<Text>();
        text->text = "Wave 3";
        text->fontSize = 40;
    });
    struct Case {
        TextAnchor anchor;
        bool left, centre, right, top, bottom;
    };
    // Thirds of the 600 x 300 rectangle at (100, 100).
    const std::vector<Case> cases = {
        {TextAnchor::UpperLeft, true, false, false, true, false},
        {TextAnchor::MiddleCenter, false, true, false, false, false},
        {TextAnchor::LowerRight, false, false, true, false, true},
    };
    // Rows count from the bottom, so the top third of the rectangle is y 300 to 400 and the bottom
    // third 100 to 200. A centred text leaves both empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        text->alignment = c.anchor;
        Step();
        EXPECT_EQ(Ink(100, 300, 100, 400) > 0, c.left);
        EXPECT_EQ(Ink(300, 500, 100, 400) > 0, c.centre);
        EXPECT_EQ(Ink(500, 700, 100, 400) > 0, c.right);
        EXPECT_EQ(Ink(100, 700, 300, 400) > 0, c.top);
        EXPECT_EQ(Ink(100, 700, 100, 200) > 0, c.bottom);
    }
    EXPECT_EQ(Ink(0, 100, 0, 720), 0);  // nothing outside the rectangle

    // A long line wraps at the width: ink reaches further down than one line would.
    text->alignment = TextAnchor::UpperLeft;
    text->text = "one two three four five six seven eight nine ten eleven twelve";
    Step();
    // Ink in the middle third shows that there is more than one line, since the short text before
    // stayed within the top third.
    EXPECT_GT(Ink(100, 700, 200, 300), 0);
    EXPECT_EQ(Ink(700, 1280, 0, 720), 0);
    text->wrap = false;  // one long line runs past the right edge and is not clipped
    Step();
    EXPECT_GT(Ink(700, 1280, 300, 400), 0);
    // The unwrapped line stays in the top third, so the same range that had ink a moment ago must
    // now be empty.
    EXPECT_EQ(Ink(100, 700, 200, 300), 0);
}

// ---- screenshots --------------------------------------------------------------------------

class ScreenshotTest : public RenderTest {
  protected:
    // Filled while the fixture is constructed, before Configure hands it to the engine. Both the
    // relative screenshot names and the checks below use this one folder.
    fs::path dir = TempFolder("shots");
    void Configure(EngineConfig& c) override {
        RenderTest::Configure(c);
        c.saveDir = dir.string();
    }
};

TEST_F(ScreenshotTest, TheNextFrameIsSavedInTheSaveFolder) {
    Debug::StartCapture();
    // No frame has been drawn yet, so there is nothing to save. The call fails with one log line
    // instead of writing an empty picture.
    EXPECT_FALSE(ScreenCapture::SaveLastFrame("early.png"));
    EXPECT_EQ(Debug::StopCapture().size(), 1u);

    LoadScene("Shot", [&] {
        MakeCamera();
        MakeSprite("Red", {-2, 0, 0}, {2, 2, 1}, Color::red());
        MakeSprite("Blue", {2, 0, 0}, {2, 2, 1}, Color::blue());
    });
    // Only records the request; the file is written by the frame drawn in the following Step.
    ScreenCapture::CaptureScreenshot("s_1.png");
    Step();
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    ASSERT_TRUE(ScreenCapture::ReadPng((dir / "s_1.png").string(), w, h, px));
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    std::set<uint32_t> colours(px.begin(), px.end());
    // Background, red and blue are the least that must appear; edges may add blended colours.
    EXPECT_GE(colours.size(), 3u);
    // Rows run from the top in the file.
    EXPECT_EQ(px[static_cast<size_t>(360 * 1280 + 640 - 144)], 0xff0000ffu);
    EXPECT_EQ(px[static_cast<size_t>(360 * 1280 + 640 + 144)], 0x0000ffffu);

    // An absolute path is used as it stands, and the missing folder "sub" is created on the way.
    fs::path absolute = dir / "sub" / "now.png";
    EXPECT_TRUE(ScreenCapture::SaveLastFrame(absolute.string()));
    EXPECT_TRUE(fs::exists(absolute));
    ScreenCapture::CaptureScreenshot("s_2.png");
    EXPECT_FALSE(fs::exists(dir / "s_2.png"));  // not before the frame is drawn
    // Left pending when the engine stops, it is dropped, not taken into the next run.
    Restart();
    LoadScene("Again", [] { MakeCamera(); });
    // Draws a frame in the new run, which is when a request carried over from the old one would
    // have been written.
    Step();
    EXPECT_FALSE(fs::exists(dir / "s_2.png"));
}

// Runs with a font path that cannot be opened, while drawing stays on through the call to the base
// Configure.
class FontFallbackTest : public RenderTest {
  protected:
    void Configure(EngineConfig& c) override {
        RenderTest::Configure(c);
        c.fontPath = "/nonexistent/font.ttf";
    }
};

TEST_F(FontFallbackTest, AFontThatCannotBeOpenedIsReportedOnceAndDejaVuTakesOver) {
    LoadScene("Font", [&] {
        MakeCamera();
        RectTransform* r = MakeUi("Label", MakeCanvas(), {100, 100}, {600, 300});
        r->gameObject->AddComponent<Text>()->text = "Lives 20";
    });
    Debug::StartCapture();
    // Three frames draw the same text, so a report made for each attempt would give three lines
    // instead of one.
    Step(3);
    auto lines = Debug::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/nonexistent/font.ttf"), std::string::npos) << lines[0];
    // The text is still visible, so the fallback font was really used and the label was not just
    // skipped.
    EXPECT_GT(Ink(100, 700, 100, 400), 0);
}
