#pragma once
// The save-failure notice (core/SaveNotice) on a canvas of its own, above every menu. It
// survives scene loads; only the first call builds anything.

// Builds the notice into the scene being loaded (or the active scene) unless one exists.
void EnsureSaveNotice();
