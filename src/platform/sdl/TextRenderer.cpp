/*
 * Text is drawn glyph by glyph from cached white textures that are tinted at copy time. Draw and
 * Measure both go through Fit, which tries font sizes from large to small; each try opens a cached
 * font, and Layout splits the string into lines_ as byte ranges with unscaled widths. PlaceBlock
 * and LineX then turn the last layout into screen positions. lines_ is shared scratch that each
 * Layout call overwrites, so it must be used before another text is fitted. Fonts and glyphs stay
 * cached until Release.
 */
#include "platform/sdl/TextRenderer.h"

#if !defined(__ANDROID__)
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Screen.h"

namespace {

// Decodes one UTF-8 code point at `i` and moves past it; broken bytes read as U+FFFD.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    // The lead byte tells how many bytes follow: 0xC3 gives 1, 0xE2 gives 2, 0xF0 gives 3. Stray
    // continuation bytes and a sequence cut off by the end of the string give 0xfffd.
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    const size_t extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : 0;
    if (extra == 0 || i + extra >= s.size()) {
        ++i;
        return 0xfffd;
    }
    // The mask keeps the payload bits of the lead byte: 0x1f, 0x0f or 0x07 for 1, 2 or 3 following
    // bytes. For C3 A9 that is 3, then 3 << 6 | 0x29 = 0xE9.
    uint32_t cp = c & (0x3fu >> extra);
    for (size_t k = 1; k <= extra; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        // Only the lead byte is skipped here, so the byte that broke the sequence is read again as
        // a possible start and a valid character after a broken one is not lost.
        if ((cc & 0xc0) != 0x80) {
            ++i;
            return 0xfffd;
        }
        cp = cp << 6 | (cc & 0x3fu);
    }
    i += extra + 1;
    return cp;
}

// Clamps first, so out-of-range colours cannot wrap around in the byte, then rounds to nearest:
// 0.5 becomes 128.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

TextRenderer& TextRenderer::Get() {
    static TextRenderer t;
    return t;
}

// Tries the configured font first, then the platform's own. Each candidate is opened once at 12 px
// as a probe, so fontFile_ ends up naming a file SDL_ttf could open, or empty.
bool TextRenderer::FindFontFile() {
    // Set before searching, so a failed search is not repeated for every text; Release clears it.
    looked_ = true;
    const std::string& given = Engine::config().fontPath;
    if (!given.empty()) {
        if (TTF_Font* probe = TTF_OpenFont(given.c_str(), 12)) {
            TTF_CloseFont(probe);
            fontFile_ = given;
            return true;
        }
        Debug::Log("Text: cannot open the font '" + given + "' (" + TTF_GetError() +
                   "); looking for DejaVu Sans");
    }
#if defined(__ANDROID__)
    // Every Android phone carries Roboto (older ones Droid Sans); there is no fontconfig.
    for (const char* file : {"/system/fonts/Roboto-Regular.ttf", "/system/fonts/DroidSans.ttf"}) {
        if (TTF_Font* probe = TTF_OpenFont(file, 12)) {
            TTF_CloseFont(probe);
            fontFile_ = file;
            return true;
        }
    }
#else
    if (FcInit()) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // Fontconfig answers with its closest match, so this may be another family when DejaVu
        // Sans is not installed.
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcChar8* file = nullptr;
        // The file string belongs to the match pattern, so it is copied into fontFile_ before the
        // pattern is destroyed.
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            fontFile_ = reinterpret_cast<const char*>(file);
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
        // Only this lookup uses fontconfig: free its caches rather than hold them all run.
        FcFini();
    }
#endif
    if (!fontFile_.empty()) {
        if (TTF_Font* probe = TTF_OpenFont(fontFile_.c_str(), 12)) {
            TTF_CloseFont(probe);
            return true;
        }
        // An empty path is what makes Font return nullptr from now on, instead of trying this file
        // at every size.
        fontFile_.clear();
    }
    Debug::Log("Text: no font found (DejaVu Sans, package fonts-dejavu-core); text is not drawn");
    return false;
}

TTF_Font* TextRenderer::Font(int px, bool bold) {
    if (!looked_) FindFontFile();
    if (fontFile_.empty()) return nullptr;
    // Size and weight share one integer: 16 px is 32 when regular and 33 when bold.
    int key = px * 2 + (bold ? 1 : 0);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontFile_.c_str(), px);
    if (!f) {
        Debug::Log("Text: cannot open '" + fontFile_ + "' at " + std::to_string(px) +
                   " px: " + TTF_GetError());
    } else if (bold) {
        TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    }
    fonts_.emplace(key, f);  // a failure is remembered too, and not retried every frame
    return f;
}

// Returns the cached glyph or makes it. An entry without a texture is valid: spaces, glyphs
// without ink and failed renders still carry their advance and are not tried again.
const TextRenderer::Glyph& TextRenderer::GlyphOf(SDL_Renderer* renderer, TTF_Font* font, int px,
                                                 bool bold, uint32_t cp) {
    // The code point takes the low 32 bits, bold takes bit 32 and the size starts at bit 33, so
    // the three cannot overlap. Colour is not in the key, because one white texture serves all
    // colours.
    uint64_t key = static_cast<uint64_t>(px) << 33 | static_cast<uint64_t>(bold) << 32 | cp;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        g.advance = advance;
        g.offsetX = std::min(minx, 0);  // a glyph reaching left of the pen is rendered shifted
    }
    if (cp != ' ' && maxx > minx) {
        // White, because the colour modulation in Draw multiplies the texture: only white comes
        // out as exactly the text's colour.
        if (SDL_Surface* s = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255})) {
            g.texture = SDL_CreateTextureFromSurface(renderer, s);
            g.width = s->w;
            g.height = s->h;
            SDL_FreeSurface(s);
            if (g.texture) SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
        }
    }
    return glyphs_.emplace(key, g).first->second;
}

// Breaks greedily at spaces and at newlines. maxWidth is in unscaled glyph pixels, like the widths
// stored in lines_. Without wrap, only newlines break.
void TextRenderer::Layout(SDL_Renderer* renderer, TTF_Font* font, const Text& text, int px,
                          float maxWidth) {
    lines_.clear();
    const std::string& s = text.text;
    Line line;
    float width = 0;
    // The last space on the current line: where it breaks if a word runs over.
    bool haveBreak = false;
    size_t spaceAt = 0, afterSpace = 0;
    float widthBeforeSpace = 0, widthAfterSpace = 0;
    uint32_t prev = 0;
    size_t i = 0;
    while (i < s.size()) {
        size_t at = i;
        uint32_t cp = NextCodePoint(s, i);
        // The newline byte belongs to neither line, and kerning starts afresh after it.
        if (cp == '\n') {
            line.end = at;
            line.width = width;
            lines_.push_back(line);
            line.begin = i;
            width = 0;
            haveBreak = false;
            prev = 0;
            continue;
        }
        // Other control characters take no width; Draw skips them in the same way.
        if (cp < 0x20) continue;
        float adv = static_cast<float>(GlyphOf(renderer, font, px, text.bold, cp).advance);
        if (prev) adv += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, prev, cp));
        // A word with no space before it on its line is not split and runs over. With 10 px per
        // character, no kerning and maxWidth 40, "ab cd" reaches 40 after c, and d would make 50.
        // The line becomes "ab" with width 20, and the next starts at c with 40 - 30 = 10 already
        // used.
        if (text.wrap && cp != ' ' && haveBreak && width + adv > maxWidth) {
            line.end = spaceAt;
            line.width = widthBeforeSpace;
            lines_.push_back(line);
            line.begin = afterSpace;
            width -= widthAfterSpace;
            haveBreak = false;
        }
        // Both widths are kept because the breaking space counts for neither line: the first ends
        // before it and the next starts after it.
        if (cp == ' ') {
            haveBreak = true;
            spaceAt = at;
            afterSpace = i;
            widthBeforeSpace = width;
            widthAfterSpace = width + adv;
        }
        width += adv;
        prev = cp;
    }
    // The last line is added even when empty, so lines_ holds at least one entry and the size() -
    // 1 in the height sums cannot wrap.
    line.end = s.size();
    line.width = width;
    lines_.push_back(line);
}

namespace {
// Where a laid-out block stands: column 0 left, 1 centre, 2 right; its top in SDL's top-left
// coordinates.
struct BlockPlace {
    int column = 0;
    float top = 0;
    // The distance from one line's top to the next, and the height of a single line, both already
    // scaled.
    float skip = 0;
    float height = 0;
};

BlockPlace PlaceBlock(TTF_Font* font, TextAnchor alignment, Rect rect, size_t lines, float scale) {
    BlockPlace b;
    b.skip = static_cast<float>(TTF_FontLineSkip(font)) * scale;
    b.height = static_cast<float>(TTF_FontHeight(font)) * scale;
    // The last line counts its height rather than a skip: 3 lines with skip 20 and height 18 make
    // 58.
    const float block = b.skip * static_cast<float>(lines - 1) + b.height;
    int row = 0;  // 0 upper, 1 middle, 2 lower
    switch (alignment) {
        case TextAnchor::UpperLeft:
            break;
        case TextAnchor::UpperCenter:
            b.column = 1;
            break;
        case TextAnchor::UpperRight:
            b.column = 2;
            break;
        case TextAnchor::MiddleLeft:
            row = 1;
            break;
        case TextAnchor::MiddleCenter:
            b.column = 1, row = 1;
            break;
        case TextAnchor::MiddleRight:
            b.column = 2, row = 1;
            break;
        case TextAnchor::LowerLeft:
            row = 2;
            break;
        case TextAnchor::LowerCenter:
            b.column = 1, row = 2;
            break;
        case TextAnchor::LowerRight:
            b.column = 2, row = 2;
            break;
    }
    // The rectangle has y up from the bottom and SDL has y down from the top: on a 720 px screen,
    // yMax 700 gives a top of 20.
    const float rectTop = static_cast<float>(Screen::height) - rect.yMax();
    // A block taller than its box spills downward, on both sides or upward for upper, middle and
    // lower anchors.
    b.top = row == 0   ? rectTop
            : row == 1 ? rectTop + (rect.height - block) * 0.5f
                       : rectTop + rect.height - block;
    return b;
}

float LineX(const BlockPlace& b, Rect rect, float w) {
    return b.column == 0   ? rect.x
           : b.column == 1 ? rect.x + (rect.width - w) * 0.5f
                           : rect.xMax() - w;
}
}  // namespace

// Leaves font, fits and lines_ describing the returned size. If nothing fits, that is the smallest
// size, with fits false. The callers must check font for null before using lines_.
int TextRenderer::Fit(SDL_Renderer* renderer, const Text& text, Rect rect, int fontPx, float scale,
                      int plainPx, int minFontPx, TTF_Font*& font, bool& fits) {
    // These clamps keep minimum <= plain <= asked, so the list of tries never grows. Sizes 30, 20
    // and 11 give 30, 26, 23, 20, 17, 14, 11.
    plainPx = std::clamp(plainPx, 1, fontPx);
    minFontPx = std::clamp(minFontPx, 1, plainPx);
    // Enlarged text gives way to its box: when it would run out of the box it steps back
    // toward its plain size, and only a text that allows it goes below that.
    const int tries[7] = {
        fontPx,   plainPx + (fontPx - plainPx) * 2 / 3,      plainPx + (fontPx - plainPx) / 3,
        plainPx,  minFontPx + (plainPx - minFontPx) * 2 / 3, minFontPx + (plainPx - minFontPx) / 3,
        minFontPx};
    int px = fontPx;
    fits = false;
    font = nullptr;
    for (int k = 0; k < 7; ++k) {
        // Equal neighbours appear when there is little or no room to shrink; laying out the same
        // size again would change nothing.
        if (k > 0 && tries[k] == tries[k - 1]) continue;
        px = tries[k];
        font = Font(px, text.bold);
        if (!font) return px;
        // Glyph widths are unscaled, so the box is divided by the scale instead. The callers have
        // already turned away a scale of zero or less.
        Layout(renderer, font, text, px, rect.width / scale);
        const float block = static_cast<float>(TTF_FontLineSkip(font)) * scale *
                                static_cast<float>(lines_.size() - 1) +
                            static_cast<float>(TTF_FontHeight(font)) * scale;
        float widest = 0;
        for (const Line& l : lines_) widest = std::max(widest, l.width * scale);
        // One pixel of excess in either direction still counts as fitting.
        fits = block <= rect.height + 1.0f && widest <= rect.width + 1.0f;
        if (fits || px == minFontPx) break;
    }
    return px;
}

void TextRenderer::Draw(SDL_Renderer* renderer, const Text& text, Rect rect, int fontPx,
                        float scale, int plainPx, int minFontPx) {
    if (text.text.empty() || text.color.a <= 0.0f || fontPx <= 0 || scale <= 0.0f) return;
    TTF_Font* font = nullptr;
    bool fits = false;
    const int asked = fontPx;
    fontPx = Fit(renderer, text, rect, fontPx, scale, plainPx, minFontPx, font, fits);
    if (!font) return;
    // Tells how far the drawn size is from the plain one: 26 against 20 gives 1.3, and below 1
    // means it shrank past plain. The clamp repeats the one in Fit and needs the size first asked
    // for, as fontPx now holds the chosen one.
    text.fDrawnScale =
        static_cast<float>(fontPx) / static_cast<float>(std::clamp(plainPx, 1, asked));
    text.bDrawnOverflow = !fits;
    const BlockPlace place = PlaceBlock(font, text.alignment, rect, lines_.size(), scale);
    // Whole pixels keep unscaled glyphs crisp.
    const bool snap = std::fabs(scale - 1.0f) < 1e-4f;

    const Uint8 r = Channel(text.color.r), g = Channel(text.color.g), b = Channel(text.color.b),
                a = Channel(text.color.a);
    for (size_t li = 0; li < lines_.size(); ++li) {
        const Line& line = lines_[li];
        float x = LineX(place, rect, line.width * scale);
        float y = place.top + place.skip * static_cast<float>(li);
        // Only the line's start is rounded: at scale 1 the advances and kerning are whole pixels,
        // so the glyphs after it stay on the grid.
        if (snap) {
            x = std::round(x);
            y = std::round(y);
        }
        uint32_t prev = 0;
        size_t i = line.begin;
        while (i < line.end) {
            uint32_t cp = NextCodePoint(text.text, i);
            if (cp < 0x20) continue;
            // Kerning and advance are those Layout adds up, times the scale. The two must change
            // together, or aligned lines no longer match their measured widths.
            if (prev)
                x += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, prev, cp)) * scale;
            const Glyph& gl = GlyphOf(renderer, font, fontPx, text.bold, cp);
            if (gl.texture) {
                SDL_FRect dst{x + static_cast<float>(gl.offsetX) * scale, y,
                              static_cast<float>(gl.width) * scale,
                              static_cast<float>(gl.height) * scale};
                // Colour and alpha are state of the texture, which is shared by all texts using
                // this glyph, so they are set before every copy.
                SDL_SetTextureColorMod(gl.texture, r, g, b);
                SDL_SetTextureAlphaMod(gl.texture, a);
                SDL_RenderCopyF(renderer, gl.texture, nullptr, &dst);
                ++calls_;
            }
            x += static_cast<float>(gl.advance) * scale;
            prev = cp;
        }
    }
}

// Repeats Draw's fitting and placement without copying anything to the target, but may still
// create glyph textures. It leaves the text's drawn-state fields alone, ignores its alpha and does
// not snap to whole pixels. On false, out is untouched.
bool TextRenderer::Measure(SDL_Renderer* renderer, const Text& text, Rect rect, int fontPx,
                           float scale, int plainPx, int minFontPx, Rect& out) {
    if (text.text.empty() || fontPx <= 0 || scale <= 0.0f) return false;
    TTF_Font* font = nullptr;
    bool fits = false;
    Fit(renderer, text, rect, fontPx, scale, plainPx, minFontPx, font, fits);
    if (!font) return false;
    const BlockPlace place = PlaceBlock(font, text.alignment, rect, lines_.size(), scale);
    float x0 = 0, x1 = 0;
    bool any = false;
    for (const Line& line : lines_) {
        // Empty lines do not widen the result, though they still count in its height.
        if (line.width <= 0.0f) continue;
        const float w = line.width * scale;
        const float x = LineX(place, rect, w);
        x0 = any ? std::min(x0, x) : x;
        x1 = any ? std::max(x1, x + w) : x + w;
        any = true;
    }
    if (!any) return false;
    const float top = place.top;
    const float bottom = top + place.skip * static_cast<float>(lines_.size() - 1) + place.height;
    // Back to y up from the bottom: on a 720 px screen, top 20 and bottom 78 give y 642 and height
    // 58.
    out = Rect{x0, static_cast<float>(Screen::height) - bottom, x1 - x0, bottom - top};
    return true;
}

// The count includes remembered failures and glyphs without a texture. Forgetting the font path as
// well makes the next Font call search again, reading the configured path afresh.
size_t TextRenderer::Release() {
    size_t freed = glyphs_.size() + fonts_.size();
    for (auto& [key, g] : glyphs_)
        if (g.texture) SDL_DestroyTexture(g.texture);
    glyphs_.clear();
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    looked_ = false;
    fontFile_.clear();
    return freed;
}
