#pragma once
// A recorded game: what it needs to start the same way (level, difficulty, game type, seed,
// the level file's content hash, the game version, the profile values the level reads), the
// outside world of every frame (frame time, screen size, the polled pointer and keys), and a
// hash of the game's state every 60 frames to check a playback against.
//
// File layout, all numbers little-endian:
//   "CVRP"  u16 version (2; version 1 files, without the options byte, are read too)
//   u8 n, n bytes: game version
//   u16 level (1-based)  u8 difficulty  u8 game type  u32 seed  u64 level file hash
//   u16 width  u16 height  u8 options (bit 0: touch mode)
//   i32 experience  u8 n, n x i32 turret upgrades  u8 n, n x i32 gas upgrades
//   u32 runs, each: u32 count, then one frame (count equal frames in a row)
//     frame: f32 frame time, u16 width, u16 height, f32 x, f32 y, u8 pointer flags
//            (held, down, up, touch active, went to the background, came back), u8 touch
//            phase, u32 keys held, u32 keys down
//   u32 n, n x u64 state hash (after frames 60, 120, ...)
//   u64 final state hash
//   u64 FNV-1a of every byte before it
// A file that is shorter, longer or holds a value out of range is refused as a whole.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Input.h"

struct ReplayFrame {
    float frameTime = 0.0f;  // unscaled seconds
    int32_t width = 0;
    int32_t height = 0;
    Input::Frame input;
    // The application went to the background or lost focus (kPaused), or came back (kResumed),
    // during this frame's poll: the level hears it as it did when recorded.
    enum Life : uint8_t { kNone = 0, kPaused = 1, kResumed = 2 };
    Life life = kNone;
    bool operator==(const ReplayFrame& o) const;
};

struct Replay {
    static constexpr uint16_t kVersion = 2;
    static constexpr int64_t kHashEvery = 60;
    // Longer than any recorded game may be (an hour of play at 1/60 s, and some).
    static constexpr int64_t kMaxFrames = 60 * 60 * 60 * 2;

    std::string gameVersion;
    int32_t level = 1;
    int32_t difficulty = 0;
    int32_t gameType = 0;
    uint32_t seed = 1;
    uint64_t levelHash = 0;
    int32_t width = 1280;
    int32_t height = 720;
    bool touch = false;  // the pointer was read as touches (--touch, phones)
    int32_t exp = 0;
    std::vector<int32_t> turretUpg;
    std::vector<int32_t> gasUpg;
    std::vector<ReplayFrame> frames;
    std::vector<uint64_t> hashes;  // hashes[i]: after frame (i + 1) * kHashEvery
    uint64_t finalHash = 0;

    // Writes the file; false (after one log line) when it cannot be written.
    bool Save(const std::string& path) const;
    // Reads `path`; false with `error` set to one line naming the file and the fault.
    static bool Load(const std::string& path, Replay& out, std::string& error);
    // The same from bytes; `name` is used in the error line.
    static bool Parse(const std::string& bytes, const std::string& name, Replay& out,
                      std::string& error);
    std::string Serialize() const;
};

// FNV-1a, 64 bits: the hash of a level file's bytes and the seed of the state hashes.
uint64_t Fnv1a64(const void* data, size_t size, uint64_t h = 14695981039346656037ull);
