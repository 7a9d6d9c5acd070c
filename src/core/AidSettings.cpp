#include "core/AidSettings.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/SpriteRenderer.h"

namespace {
int32_t Percent(int32_t v) {
    return std::clamp(v, 0, 100);
}
}  // namespace

const AidPalette& AidSettings::DefaultPalette() {
    static const AidPalette p{Color{0.5803922f, 0.84313726f, 1.0f, 1.0f},
                              Color{0.0f, 1.0f, 0.0f, 1.0f},
                              Color{1.0f, 0.0f, 0.0f, 1.0f},
                              true,
                              Color::white(),
                              Color::white(),
                              Color::white()};
    return p;
}

// Colours from palettes made for all three kinds of colour blindness: they differ in
// lightness as well as hue, so slowed (blue), acid (yellow) and marked (wine) enemies,
// health (blue) on its dark back, and the free (blue) and blocked (orange) range discs stay
// apart under deuteranopia, protanopia and tritanopia alike. The mark is a dark wine rather
// than a vermillion: blended over the yellow and olive enemy art, a vermillion body looks
// like the plain one to a red-blind eye.
const AidPalette& AidSettings::SafePalette() {
    static const AidPalette p{
        Color::Hex(0x3d9be9), Color::Hex(0xf0e442), Color::Hex(0x882255), false,
        Color::Hex(0x56b4e9), Color::Hex(0x3d9be9), Color::Hex(0xe69f00)};
    return p;
}

const AidPalette& AidSettings::Palette() {
    return bColourSafe ? SafePalette() : DefaultPalette();
}

void AidSettings::Load() {
    iMusicVolume = Percent(PlayerPrefs::GetInt(kKeyMusicVolume, 100));
    iEffectsVolume = Percent(PlayerPrefs::GetInt(kKeyEffectsVolume, 100));
    const int32_t t = PlayerPrefs::GetInt(kKeyTextSize, 100);
    iTextSize = std::find(std::begin(kTextSizes), std::end(kTextSizes), t) != std::end(kTextSizes)
                    ? t
                    : 100;
    bColourSafe = PlayerPrefs::GetInt(kKeyColourSafe, 0) == 1;
    bReducedFlashes = PlayerPrefs::GetInt(kKeyReducedFlashes, 0) == 1;
    Apply();
}

void AidSettings::Save() {
    iMusicVolume = Percent(iMusicVolume);
    iEffectsVolume = Percent(iEffectsVolume);
    PlayerPrefs::SetInt(kKeyMusicVolume, iMusicVolume);
    PlayerPrefs::SetInt(kKeyEffectsVolume, iEffectsVolume);
    PlayerPrefs::SetInt(kKeyTextSize, iTextSize);
    PlayerPrefs::SetInt(kKeyColourSafe, bColourSafe ? 1 : 0);
    PlayerPrefs::SetInt(kKeyReducedFlashes, bReducedFlashes ? 1 : 0);
    Apply();
}

void AidSettings::Apply() {
    Canvas::textScale = static_cast<float>(iTextSize) / 100.0f;
    if (onApply) onApply();
}

void AidSettings::DimFlash(GameObject* go) {
    if (!go) return;
    if (auto* sr = go->GetComponent<SpriteRenderer>()) sr->color.a = FlashAlpha();
}
