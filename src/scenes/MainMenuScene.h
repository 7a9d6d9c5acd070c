#pragma once
// The "MainMenu" scene: welcome, level selection, game type, upgrade screen and loading pages.

// Builds the whole scene; register it as the builder of "MainMenu".
void BuildMainMenuScene();
