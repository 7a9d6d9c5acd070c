#pragma once
// Sound over SDL2_mixer. The headless mixer is silent; its sources report isPlaying for
// their clip's length in game time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"

struct MixChunkHandle;  // backend-owned
struct MixMusicHandle;  // backend-owned

class AudioClip {
  public:
    // Loads a WAV/OGG file; nullptr (logged with the file name) when it cannot be read. In the
    // silent mixer the clip still knows its real length. Call after Audio::Open.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // A long clip (music) that is decoded from its file while it plays instead of held in
    // memory whole. Only one streamed clip sounds at a time: playing another stops it.
    static std::shared_ptr<AudioClip> LoadStream(const std::string& path);
    ~AudioClip();
    std::string name;                 // the file name without folder and extension
    float length = 0.0f;              // seconds
    bool streamed = false;            // from LoadStream
    MixChunkHandle* chunk = nullptr;  // owned; null in the silent mixer
    MixMusicHandle* music = nullptr;  // owned, for a streamed clip; null in the silent mixer
};

class AudioSource : public Component {
  public:
    // With a sound device the source takes part in Update so that a volume change reaches a
    // sound already playing; the silent mixer needs no Update.
    AudioSource();
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;  // 0..1; a change is heard within the frame
    bool loop = false;    // read by Play

    // Plays `clip` from its start (restarting it when already playing). A source without a
    // clip, or switched off (object inactive or `enabled` false), logs one line and stays quiet.
    void Play();
    void Stop();
    // True from Play for the clip's length (in game time in the silent mixer, on the device
    // otherwise), or until Stop when looping; false while the source is switched off.
    bool isPlaying() const;
    void Update() override;
    void OnDisable() override;  // a switched-off source stops
    ~AudioSource() override;

  private:
    int channel_ = -1;  // a mixer channel, or kStreamChannel while a streamed clip plays
    double startedAt_ = -1.0;
    bool playingLoop_ = false;
    float appliedVolume_ = -1.0f;
};

namespace Audio {
// Opens the sound device, or with `silent` none (a failing device also falls back to silent,
// after one log line). False only when a device was asked for and could not be opened.
bool Open(bool silent);
void Close();
bool Silent();  // true unless a sound device is open
// Decodes a whole clip into 16-bit samples at the mixer's rate, channels interleaved; false
// (logged) when it cannot be read or the mixer is not open. For tests and tools that check
// what a sound file holds; the game streams long clips instead.
bool ReadSamples(const std::string& path, std::vector<int16_t>& samples, int& channels, int& rate);
}  // namespace Audio
