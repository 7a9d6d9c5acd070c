#pragma once
// Sound over SDL2_mixer. The headless mixer is silent; its sources report isPlaying for
// their clip's length in game time.

#include <memory>
#include <string>

#include "platform/Component.h"

struct MixChunkHandle;  // backend-owned

class AudioClip {
public:
    // Loads a WAV/OGG file; nullptr (logged with the file name) when it cannot be read.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    ~AudioClip();
    std::string name;
    float length = 0.0f;  // seconds
    MixChunkHandle* chunk = nullptr;
};

class AudioSource : public Component {
public:
    AudioSource() { receivesUpdate_ = false; }
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;

    void Play();
    void Stop();
    bool isPlaying() const;
    void OnDisable() override;  // a switched-off source stops
    ~AudioSource() override;

private:
    int channel_ = -1;
    double startedAt_ = -1.0;
};

namespace Audio {
bool Open(bool silent);
void Close();
bool Silent();
}  // namespace Audio
