// Placeholder until the real implementation lands.
#include "platform/Audio.h"

std::shared_ptr<AudioClip> AudioClip::Load(const std::string&) { return nullptr; }
AudioClip::~AudioClip() = default;
void AudioSource::Play() {}
void AudioSource::Stop() {}
bool AudioSource::isPlaying() const { return false; }
void AudioSource::OnDisable() {}
AudioSource::~AudioSource() = default;
namespace Audio {
// Succeeds whatever the argument and opens no device, so Silent answers true before and after this
// call alike.
bool Open(bool) { return true; }
void Close() {}
bool Silent() { return true; }
}  // namespace Audio
