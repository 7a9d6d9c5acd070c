// Frame drawing: world sprites far to near, then every canvas in hierarchy order.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Backend.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/TextRenderer.h"

namespace {

struct DrawItem {
    float z;
    size_t order;  // registry position: equal depths keep it
    const SpriteRenderer* renderer;
};

std::vector<DrawItem>& DrawList() {
    static std::vector<DrawItem> items;  // reused: grows once, then steady frames allocate nothing
    return items;
}

// Draw calls of the frame being drawn, and of the last one drawn.
int gCalls = 0;
int gLastCalls = 0;

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A sprite without a texture of its own is drawn as a plain rectangle with the white one.
void SourceOf(const Sprite* sprite, SDL_Texture*& tex, SDL_Rect& src) {
    const Sprite* white = Sprites::White();
    tex = SdlContext::Resolve(sprite->texture);
    const Sprite* from = tex ? sprite : white;
    if (!tex) tex = SdlContext::Resolve(white->texture);
    src = SDL_Rect{static_cast<int>(from->rect.x), static_cast<int>(from->rect.y),
                   static_cast<int>(from->rect.width), static_cast<int>(from->rect.height)};
}

// Draws a textured quad of size (w, h) whose pivot (fractions from the bottom-left) stands at
// screen point p (pixels from the bottom-left), turned counter-clockwise by `degrees`.
void DrawQuad(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect& src, Vector2 p, float w, float h,
              Vector2 pivot, float degrees, bool flipX, bool flipY, Color c) {
    if (!tex || w <= 0.0f || h <= 0.0f || c.a <= 0.0f) return;
    // SDL measures from the top-left with y down; a mirrored quad keeps its pivot in place.
    float cx = (flipX ? 1.0f - pivot.x : pivot.x) * w;
    float cy = (flipY ? pivot.y : 1.0f - pivot.y) * h;
    SDL_FRect dst{p.x - cx, static_cast<float>(Screen::height) - p.y - cy, w, h};
    SDL_FPoint center{cx, cy};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(tex, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(tex, Channel(c.a));
    SDL_RenderCopyExF(r, tex, &src, &dst, -degrees, &center, static_cast<SDL_RendererFlip>(flip));
    ++gCalls;
}

void DrawWorld(SDL_Renderer* r, const Camera& cam) {
    auto& items = DrawList();
    items.clear();
    const auto& all = SpriteRenderer::Active();
    for (size_t i = 0; i < all.size(); ++i) {
        const SpriteRenderer* sr = all[i];
        if (!sr->enabled || !sr->sprite || sr->color.a <= 0.0f) continue;
        items.push_back({sr->transform->position().z, i, sr});
    }
    // std::sort does not allocate (stable_sort would); the order index makes it stable.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.z != b.z ? a.z > b.z : a.order < b.order;
    });
    const float ppu = cam.PixelsPerUnit();
    for (const DrawItem& it : items) {
        const SpriteRenderer* sr = it.renderer;
        const Transform* t = sr->transform;
        Vector3 scale = t->lossyScale();
        Vector2 size = sr->sprite->worldSize();
        Vector3 at = cam.WorldToScreenPoint(t->position());
        SDL_Texture* tex = nullptr;
        SDL_Rect src{};
        SourceOf(sr->sprite, tex, src);
        const float w = std::fabs(size.x * scale.x) * ppu, h = std::fabs(size.y * scale.y) * ppu;
        const bool fx = sr->flipX != (scale.x < 0.0f), fy = sr->flipY != (scale.y < 0.0f);
        DrawQuad(r, tex, src, at.xy(), w, h, sr->sprite->pivot, t->rotation(), fx, fy, sr->color);
        // The overlay: the same region of the white silhouette, blended over the art.
        if (sr->overlay.a > 0.0f && sr->sprite->texture)
            if (SDL_Texture* shape = SdlContext::ResolveShape(sr->sprite->texture))
                DrawQuad(
                    r, shape, src, at.xy(), w, h, sr->sprite->pivot, t->rotation(), fx, fy,
                    {sr->overlay.r, sr->overlay.g, sr->overlay.b, sr->overlay.a * sr->color.a});
    }
}

void DrawImage(SDL_Renderer* r, const Image& img, const RectTransform& rt) {
    Color c = img.color;
    if (const Button* b = img.gameObject->GetComponent<Button>()) c = Multiply(c, b->currentTint());
    if (c.a <= 0.0f) return;
    Rect rect = rt.ScreenRect();
    const Sprite* sprite = img.sprite ? img.sprite : Sprites::White();
    if (img.preserveAspect && img.sprite && rect.width > 0 && rect.height > 0) {
        float aspect = sprite->rect.width / sprite->rect.height;
        float w = std::min(rect.width, rect.height * aspect);
        float h = w / aspect;
        // The spare room is shared out as the pivot stands in the rectangle.
        rect.x += (rect.width - w) * rt.pivot.x;
        rect.y += (rect.height - h) * rt.pivot.y;
        rect.width = w;
        rect.height = h;
    }
    SDL_Texture* tex = nullptr;
    SDL_Rect src{};
    SourceOf(sprite, tex, src);
    Vector2 scale = rt.worldScale();
    float degrees = rt.rotation();
    if (degrees == 0.0f) {
        DrawQuad(r, tex, src, {rect.x, rect.y}, rect.width, rect.height, {0, 0}, 0.0f,
                 scale.x < 0.0f, scale.y < 0.0f, c);
        return;
    }
    // Turned about the element's pivot.
    Vector2 pivotAt{rect.x + rect.width * rt.pivot.x, rect.y + rect.height * rt.pivot.y};
    DrawQuad(r, tex, src, pivotAt, rect.width, rect.height, rt.pivot, degrees, scale.x < 0.0f,
             scale.y < 0.0f, c);
}

// The glyph size a text rasterises at (enlarged by the player's text size), its plain size,
// the smallest it may shrink to, and the stretch it is drawn with.
void TextSize(const Text& text, const RectTransform& rt, const Canvas& canvas, int& px,
              int& pxPlain, int& pxMin, float& scale) {
    float factor = canvas.scaleFactor();
    const float plain = static_cast<float>(text.fontSize) * factor;
    const float wanted = plain * std::max(Canvas::textScale, 1.0f);
    px = std::max(1, static_cast<int>(std::lround(wanted)));
    pxPlain = std::max(1, static_cast<int>(std::lround(plain)));
    if (text.minFontSize > 0 && text.minFontSize < text.fontSize)
        pxMin = std::max(
            1, static_cast<int>(std::lround(static_cast<float>(text.minFontSize) * factor)));
    else
        pxMin = pxPlain;
    // Glyphs rasterise at the canvas size; the element's own scaling (an animated button)
    // stretches them, so no new glyphs are made while it animates.
    scale = factor > 0.0f ? std::fabs(rt.worldScale().y) / factor : 1.0f;
    scale *= wanted / static_cast<float>(px);
}

void DrawText(SDL_Renderer* r, const Text& text, const RectTransform& rt, const Canvas& canvas) {
    int px = 1, pxPlain = 1, pxMin = 1;
    float scale = 1.0f;
    TextSize(text, rt, canvas, px, pxPlain, pxMin, scale);
    TextRenderer::Get().Draw(r, text, rt.ScreenRect(), px, scale, pxPlain, pxMin);
}

// Pre-order: parents before children, siblings in order; a nested canvas draws in its turn.
void DrawElement(SDL_Renderer* r, const Transform* t, const Canvas& canvas, bool root) {
    const GameObject* go = t->gameObject;
    if (!go->activeSelf() || go->isDestroyed()) return;
    if (!root && go->GetComponent<Canvas>()) return;
    if (const auto* rt = dynamic_cast<const RectTransform*>(t)) {
        for (const auto& c : go->components()) {
            if (!c->enabled) continue;
            if (const auto* img = dynamic_cast<const Image*>(c.get()))
                DrawImage(r, *img, *rt);
            else if (const auto* text = dynamic_cast<const Text*>(c.get()))
                DrawText(r, *text, *rt, canvas);
        }
    }
    for (const Transform* ch : t->children()) DrawElement(r, ch, canvas, false);
}

}  // namespace

namespace SdlContext {

void DrawScene() {
    SDL_Renderer* r = renderer();
    if (!r) return;
    // The game may see another size than the window has (a replay gives it the recorded
    // one): its picture is then scaled to fit, centred, with bars where the shapes differ.
    int ow = 0, oh = 0, lw = 0, lh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    SDL_RenderGetLogicalSize(r, &lw, &lh);
    if (lw != 0 || lh != 0) SDL_RenderSetLogicalSize(r, 0, 0);
    if (Screen::width != ow || Screen::height != oh) {
        // The bars are cleared over the whole window, not only inside the picture.
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderSetLogicalSize(r, Screen::width, Screen::height);
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    const Camera* cam = Camera::main;
    Color bg = cam ? cam->backgroundColor : Color::black();
    SDL_SetRenderDrawColor(r, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
    SDL_RenderClear(r);
    gCalls = 0;
    if (cam) DrawWorld(r, *cam);
    for (const Canvas* canvas : Canvas::all()) {
        if (!canvas->gameObject->activeInHierarchy()) continue;
        DrawElement(r, canvas->transform, *canvas, true);
    }
    gLastCalls = gCalls + TextRenderer::Get().TakeDrawCalls();
}

size_t ReleaseText() {
    return TextRenderer::Get().Release();
}

}  // namespace SdlContext

namespace Backend {

bool TextInk(const Text& text, Rect& out) {
    SDL_Renderer* r = SdlContext::renderer();
    const auto* rt = dynamic_cast<const RectTransform*>(text.transform);
    if (!r || !rt) return false;
    const Canvas* canvas = nullptr;
    for (const Transform* t = rt->parent(); t && !canvas; t = t->parent())
        canvas = t->gameObject->GetComponent<Canvas>();
    if (!canvas) return false;
    int px = 1, pxPlain = 1, pxMin = 1;
    float scale = 1.0f;
    TextSize(text, *rt, *canvas, px, pxPlain, pxMin, scale);
    return TextRenderer::Get().Measure(r, text, rt->ScreenRect(), px, scale, pxPlain, pxMin, out);
}

int DrawCalls() {
    return gLastCalls;
}

size_t DropReloadable() {
    return Textures::ReleaseAll() + SdlContext::ReleaseText();
}

void RenderFrame() {
    SDL_Renderer* r = SdlContext::renderer();
    if (!r) return;
    SdlContext::DrawScene();
    SdlContext::CountFrame();
    // Read back before presenting: a window's back buffer is undefined after the swap.
    SdlContext::SavePendingCapture();
    SDL_RenderPresent(r);
}

}  // namespace Backend
