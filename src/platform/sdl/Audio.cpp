#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/OggLength.h"
#include "platform/Time.h"

struct MixChunkHandle {
    Mix_Chunk* chunk = nullptr;
};

struct MixMusicHandle {
    Mix_Music* music = nullptr;
};

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// Enough for the music, three continuous weapon sounds and the one-shot pools at once.
constexpr int kMixChannels = 32;
// Stands for the mixer's one music stream in a source's channel.
constexpr int kStreamChannel = 1 << 20;

struct AudioState {
    bool device = false;  // a real sound device: sources are heard
    // Silent, with the mixer open on SDL's dummy driver only so that clips of every format
    // decode and report their real length. Opened on first need: Ogg Vorbis clips tell their
    // length from their headers, and the dummy driver's thread costs a start and a stop
    // (tens of milliseconds) that a headless run would otherwise always pay.
    bool dummy = false;
    bool dummyAllowed = false;  // silent since Open: the dummy mixer may be opened
    bool dummyTried = false;
    int frequency = kFrequency;
    int channels = kChannels;
    Uint16 format = MIX_DEFAULT_FORMAT;
    // Which source plays on each mixer channel: a finished channel is reused by another
    // source, and the first one must not mistake that sound for its own.
    std::vector<const AudioSource*> owners;
    const AudioSource* streamOwner = nullptr;  // the source whose clip the music stream plays
};

AudioState& A() {
    static AudioState a;
    return a;
}

bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    auto& a = A();
    int freq = 0, ch = 0;
    Uint16 fmt = 0;
    if (Mix_QuerySpec(&freq, &fmt, &ch) != 0) {
        a.frequency = freq;
        a.format = fmt;
        a.channels = ch;
    }
    Mix_AllocateChannels(kMixChannels);
    a.owners.assign(kMixChannels, nullptr);
    return true;
}

// The dummy mixer when silent, opened now if this is its first use; false when it cannot be
// opened or a real device plays.
bool DummyMixer() {
    auto& a = A();
    if (a.dummy) return true;
    if (a.device || !a.dummyAllowed || a.dummyTried) return false;
    a.dummyTried = true;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    a.dummy = OpenMixer();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return a.dummy;
}

// An Ogg Vorbis clip's length from its headers; false for other files and for any the headers
// do not settle, which are measured by decoding them.
bool HeaderLength(const std::string& path, float& length) {
    const std::string ext = std::filesystem::path(path).extension().string();
    double seconds = 0.0;
    if ((ext != ".ogg" && ext != ".OGG") || !OggVorbisLength(path, seconds)) return false;
    length = static_cast<float>(seconds);
    return true;
}

int MixVolume(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

bool OwnsChannel(const AudioSource* s, int channel) {
    const auto& owners = A().owners;
    return channel >= 0 && static_cast<size_t>(channel) < owners.size() && owners[channel] == s;
}

}  // namespace

namespace Audio {

bool Open(bool silent) {
    Close();
    auto& a = A();
    if (!silent) {
        if (OpenMixer()) {
            a.device = true;
            return true;
        }
        Debug::Log(std::string("Audio: cannot open the sound device (") + SDL_GetError() +
                   "); playing silent");
    }
    a.dummyAllowed = true;
    // Without even the dummy mixer, WAV lengths still come from the file headers.
    return silent;
}

void Close() {
    auto& a = A();
    if (a.device || a.dummy) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    a = AudioState{};
}

bool Silent() {
    return !A().device;
}

bool ReadSamples(const std::string& path, std::vector<int16_t>& samples, int& channels, int& rate) {
    auto& a = A();
    if (!a.device && !DummyMixer()) {
        Debug::Log("Audio: cannot decode " + path + ": the mixer is not open");
        return false;
    }
    if (a.format != AUDIO_S16SYS) {
        Debug::Log("Audio: cannot decode " + path + ": the mixer does not use 16-bit samples");
        return false;
    }
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
        Debug::Log("Audio: cannot decode " + path + ": " + Mix_GetError());
        return false;
    }
    samples.assign(reinterpret_cast<const int16_t*>(c->abuf),
                   reinterpret_cast<const int16_t*>(c->abuf) + c->alen / sizeof(int16_t));
    Mix_FreeChunk(c);
    channels = a.channels;
    rate = a.frequency;
    return true;
}

}  // namespace Audio

// ---- clips -------------------------------------------------------------------------------

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    auto& a = A();
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::filesystem::path(path).stem().string();
    // Silent, only the length is needed: its headers tell it without decoding the file.
    if (!a.device && HeaderLength(path, clip->length)) return clip;
    if (a.device || DummyMixer()) {
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (!rw) {
            Debug::Log("AudioClip: cannot load " + path + ": " + SDL_GetError());
            return nullptr;
        }
        Mix_Chunk* c = Mix_LoadWAV_RW(rw, 1);
        if (!c) {
            Debug::Log("AudioClip: cannot load " + path + ": " + SDL_GetError());
            return nullptr;
        }
        int frameBytes = a.channels * (SDL_AUDIO_BITSIZE(a.format) / 8);
        clip->length = static_cast<float>(static_cast<double>(c->alen) / frameBytes / a.frequency);
        if (a.device)
            clip->chunk = new MixChunkHandle{c};
        else
            Mix_FreeChunk(c);  // silent: only the length is needed
        return clip;
    }
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &buf, &len)) {
        Debug::Log("AudioClip: cannot load " + path + ": " + SDL_GetError());
        return nullptr;
    }
    int frameBytes = wav.channels * (SDL_AUDIO_BITSIZE(wav.format) / 8);
    if (frameBytes > 0 && wav.freq > 0)
        clip->length = static_cast<float>(static_cast<double>(len) / frameBytes / wav.freq);
    SDL_FreeWAV(buf);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadStream(const std::string& path) {
    auto& a = A();
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::filesystem::path(path).stem().string();
    clip->streamed = true;
    if (!a.device && HeaderLength(path, clip->length)) return clip;
    if (!a.device && !DummyMixer()) {
        clip = Load(path);  // no mixer: WAV headers only
        return clip;
    }
    // Opens the file and reads its headers; the samples are decoded as they play.
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (!m) {
        Debug::Log("AudioClip: cannot load " + path + ": " + Mix_GetError());
        return nullptr;
    }
    const double seconds = Mix_MusicDuration(m);
    clip->length = seconds > 0.0 ? static_cast<float>(seconds) : 0.0f;
    if (a.device)
        clip->music = new MixMusicHandle{m};
    else
        Mix_FreeMusic(m);
    return clip;
}

AudioClip::~AudioClip() {
    if (music) {
        // Halts the stream first when it is this clip that plays.
        Mix_FreeMusic(music->music);
        delete music;
    }
    if (!chunk) return;
    // Also safe after the mixer closed: the chunk's memory is ours either way.
    Mix_FreeChunk(chunk->chunk);
    delete chunk;
}

// ---- sources -----------------------------------------------------------------------------

AudioSource::AudioSource() {
    receivesUpdate_ = !Audio::Silent();
}

void AudioSource::Play() {
    const std::string owner = gameObject ? gameObject->name : std::string("?");
    if (!clip) {
        Debug::Log("AudioSource on '" + owner + "' has no clip to play");
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::Log("AudioSource on '" + owner + "' is switched off and cannot play");
        return;
    }
    Stop();
    playingLoop_ = loop;
    auto& a = A();
    if (a.device && clip->music) {
        if (Mix_PlayMusic(clip->music->music, loop ? -1 : 0) != 0) {
            Debug::Log("AudioSource on '" + owner + "' cannot play " + clip->name + ": " +
                       Mix_GetError());
            return;
        }
        Mix_VolumeMusic(MixVolume(volume));
        appliedVolume_ = volume;
        a.streamOwner = this;
        channel_ = kStreamChannel;
    } else if (a.device && clip->chunk) {
        int ch = Mix_PlayChannel(-1, clip->chunk->chunk, loop ? -1 : 0);
        if (ch < 0) {
            Debug::Log("AudioSource on '" + owner + "' cannot play " + clip->name + ": " +
                       Mix_GetError());
            return;
        }
        Mix_Volume(ch, MixVolume(volume));
        appliedVolume_ = volume;
        if (static_cast<size_t>(ch) >= a.owners.size()) a.owners.resize(ch + 1, nullptr);
        a.owners[ch] = this;
        channel_ = ch;
    }
    startedAt_ = Time::time;
}

void AudioSource::Stop() {
    startedAt_ = -1.0;
    if (channel_ == kStreamChannel && A().streamOwner == this) {
        Mix_HaltMusic();
        A().streamOwner = nullptr;
    } else if (OwnsChannel(this, channel_)) {
        Mix_HaltChannel(channel_);
        A().owners[channel_] = nullptr;
    }
    channel_ = -1;
}

bool AudioSource::isPlaying() const {
    if (startedAt_ < 0.0 || !clip || !isActiveAndEnabled()) return false;
    if (A().device && channel_ == kStreamChannel)
        return A().streamOwner == this && Mix_PlayingMusic() != 0;
    if (A().device) return OwnsChannel(this, channel_) && Mix_Playing(channel_) != 0;
    if (channel_ >= 0) return false;  // played on a device that has closed since
    return playingLoop_ || Time::time - startedAt_ < static_cast<double>(clip->length);
}

void AudioSource::Update() {
    if (volume != appliedVolume_ && channel_ == kStreamChannel && A().streamOwner == this) {
        Mix_VolumeMusic(MixVolume(volume));
        appliedVolume_ = volume;
    } else if (volume != appliedVolume_ && OwnsChannel(this, channel_)) {
        Mix_Volume(channel_, MixVolume(volume));
        appliedVolume_ = volume;
    }
}

void AudioSource::OnDisable() {
    Stop();
}

AudioSource::~AudioSource() {
    Stop();
}
