#pragma once
// The player's comfort settings: music and effects volume, text size, a colour-blind-safe
// palette and reduced flashes. They belong to the device rather than to a profile slot, so
// they live in the preference store under "Settings_" keys that no profile key shares, and a
// profile reset leaves them alone. Every change is written at once.

#include <cstdint>

#include "platform/Math.h"

class GameObject;

struct AidPalette {
    Color colorSlow;
    Color colorAcid;
    Color colorMainTarget;
    // Health bar and range discs: with bArtColours the sprites keep their own green and red;
    // otherwise a neutral sprite is tinted with these.
    bool bArtColours = true;
    Color colorHealth;
    Color colorRangeFree;
    Color colorRangeBlocked;
};

struct AidSettings {
    static constexpr int32_t kTextSizes[3] = {100, 125, 150};

    static inline int32_t iMusicVolume = 100;    // percent
    static inline int32_t iEffectsVolume = 100;  // percent
    static inline int32_t iTextSize = 100;       // percent: 100, 125 or 150
    static inline bool bColourSafe = false;
    static inline bool bReducedFlashes = false;

    // Reads the stored values (defaults for missing or out-of-range ones) and applies them.
    static void Load();
    // Writes all five values and applies them.
    static void Save();
    // Canvas text scale and sound volumes follow the current values.
    static void Apply();

    static float MusicFraction() { return static_cast<float>(iMusicVolume) / 100.0f; }
    static float EffectsFraction() { return static_cast<float>(iEffectsVolume) / 100.0f; }
    static const AidPalette& Palette();
    static const AidPalette& DefaultPalette();
    static const AidPalette& SafePalette();
    // Opacity of muzzle and explosion flashes.
    static float FlashAlpha() { return bReducedFlashes ? 0.35f : 1.0f; }
    // Sets the flash opacity on the sprite of `go` (an explosion or muzzle flash just shown).
    static void DimFlash(GameObject* go);

    // Called after every Apply (the sound manager re-sets its volumes); empty without one.
    static inline void (*onApply)() = nullptr;

    static constexpr const char* kKeyMusicVolume = "Settings_iMusicVolume";
    static constexpr const char* kKeyEffectsVolume = "Settings_iEffectsVolume";
    static constexpr const char* kKeyTextSize = "Settings_iTextSize";
    static constexpr const char* kKeyColourSafe = "Settings_bColourSafe";
    static constexpr const char* kKeyReducedFlashes = "Settings_bReducedFlashes";
};
