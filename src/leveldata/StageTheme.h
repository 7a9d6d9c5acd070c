#pragma once
// The lands the levels stand on. Each theme is one atlas of battlefield tiles
// (assets/sprites/themes/NAME.json) with the same sprite names in every theme: free ground
// `parcel_empty_0..3`, blocked parcels `parcel_disable_0..5`, roads `road_0..15`, air lanes
// `air_0..15`. A level file names its theme; the level scene loads that theme's atlas and
// lets go of any other, so only the land in use takes texture memory.

#include <array>
#include <string>
#include <string_view>

#include "platform/Math.h"

struct StageTheme {
    const char* name;
    Color levelButton;  // the plate of the level buttons of its levels in the menu
};

namespace StageThemes {

inline constexpr const char* kDefault = "grassland";
// Blocked parcels come in this many decorations per theme.
inline constexpr int kDisableVariants = 6;

// In the order of the stages that first use them: grassland, desert, snowfield, industrial,
// volcanic.
const std::array<StageTheme, 5>& All();
// The theme of this name, or nullptr.
const StageTheme* Find(std::string_view name);
// "grassland, desert, ..." for messages.
std::string NameList();

// Loads the atlas of `name` (found under the sprite folder of the game, see below) and
// releases the atlas of any other theme. Call while building a scene, before its sprites are
// looked up. False (logged) when the atlas cannot be loaded; the field then shows plain
// squares. Without a sprite folder it does nothing and returns false.
bool Use(const std::string& name);
// Releases the theme atlas in use, if any (scenes without a battlefield).
void Release();
// The theme whose atlas is loaded now, or empty.
const std::string& InUse();
// The index file of a theme's atlas, or empty when no sprite folder is known: the folder the
// sprites were loaded from, else the configured assets folder's sprites/.
std::string AtlasPath(const std::string& name);

// The theme a level file names, read without checking the rest of the file: the default
// when the file has no theme, cannot be read or names none that exists (the level loader
// reports such files when the level is played).
const StageTheme& OfLevelFile(const std::string& path);

}  // namespace StageThemes
