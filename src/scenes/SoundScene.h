#pragma once
// The sound manager's scene object: the manager with every audio source it plays and their
// clips from `assetsDir`/audio. The object survives scene loads, so the builders of the main
// menu and of the level scenes all call this; only the first call builds anything.

#include <string>

// Builds the sound manager into the scene being loaded (or the active scene) unless one
// exists or `assetsDir` is empty (a run without assets has no sound). A clip that cannot be
// read logs its file name once and leaves its sources silent.
void EnsureSoundMngr(const std::string& assetsDir);
