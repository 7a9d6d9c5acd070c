#pragma once
// Engine-internal: draws canvas Text with SDL2_ttf through a glyph cache, so a steady frame
// creates no textures and allocates nothing.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Canvas.h"

class TextRenderer {
  public:
    static TextRenderer& Get();

    // Draws `text` in `rect` (screen pixels from the bottom-left) with glyphs rasterised at
    // `fontPx` and drawn `scale` times that size. Without a font it draws nothing. Text that
    // would not fit `rect` at `fontPx` is drawn smaller, down to its plain size `plainPx`
    // (smaller than `fontPx` when the player enlarged the text) and on below it to
    // `minFontPx` where the text allows; the size used against the plain one and whether it
    // still overflows are left in the Text.
    void Draw(SDL_Renderer* renderer, const Text& text, Rect rect, int fontPx, float scale,
              int plainPx, int minFontPx);
    // The box the glyphs of `text` take when drawn as Draw would, in screen pixels from the
    // bottom-left: as wide as its widest line, as tall as its lines. False for an empty text
    // or without a font.
    bool Measure(SDL_Renderer* renderer, const Text& text, Rect rect, int fontPx, float scale,
                 int plainPx, int minFontPx, Rect& out);
    // Frees glyph textures and fonts; the font is looked up again on the next Draw. Returns
    // how many glyphs and fonts it freed.
    size_t Release();
    // Glyph draws since the last call (one draw call each), for the frame's count.
    int TakeDrawCalls() {
        const int n = calls_;
        calls_ = 0;
        return n;
    }

  private:
    struct Glyph {
        SDL_Texture* texture = nullptr;  // nullptr for blanks
        int width = 0;
        int height = 0;
        int advance = 0;
        int offsetX = 0;
    };
    struct Line {
        size_t begin = 0;  // byte offsets into the text
        size_t end = 0;
        float width = 0;  // in font pixels
    };

    TTF_Font* Font(int px, bool bold);
    // Lays `text` out at the largest of a few sizes from `fontPx` down to `plainPx`, then on
    // down to `minFontPx`, that fits `rect` (else at `minFontPx`); returns the size, its font
    // in `font`, and in `fits` whether it fits.
    int Fit(SDL_Renderer* renderer, const Text& text, Rect rect, int fontPx, float scale,
            int plainPx, int minFontPx, TTF_Font*& font, bool& fits);
    const Glyph& GlyphOf(SDL_Renderer* renderer, TTF_Font* font, int px, bool bold, uint32_t cp);
    void Layout(SDL_Renderer* renderer, TTF_Font* font, const Text& text, int px, float maxWidth);
    bool FindFontFile();

    bool looked_ = false;  // the font file was searched for
    std::string fontFile_;
    std::unordered_map<int, TTF_Font*> fonts_;  // key: px * 2 + bold
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::vector<Line> lines_;  // reused every call
    int calls_ = 0;
};
