#pragma once
// The game's version as shown and as written into replays: a replay plays back only in the
// version that made it.
const char* CorvantaVersion();
