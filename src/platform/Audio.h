#pragma once
// Sound over SDL2_mixer. The headless mixer is silent; its sources report isPlaying for
// their clip's length in game time.

#include <memory>
#include <string>

#include "platform/Component.h"

struct MixChunkHandle;  // backend-owned

class AudioClip {
  public:
    // Loads a WAV/OGG file; nullptr (logged with the file name) when it cannot be read. In the
    // silent mixer the clip still knows its real length. Call after Audio::Open.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    ~AudioClip();
    std::string name;                 // the file name without folder and extension
    float length = 0.0f;              // seconds
    MixChunkHandle* chunk = nullptr;  // owned; null in the silent mixer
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
    int channel_ = -1;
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
}  // namespace Audio
