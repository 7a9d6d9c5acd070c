#include "presentation/SoundMngr.h"

#include "core/AidSettings.h"
#include "core/Level.h"
#include "core/US.h"
#include "platform/Audio.h"
#include "platform/Canvas.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace {
// While a track plays the routine looks at it every two waits; the next track starts
// within one to two waits after one ends.
constexpr float kMusicWait = 3.0f;

bool Usable(const AudioSource* audio) {
    return audio && audio->clip;
}
}  // namespace

void SoundMngr::Awake() {
    if (ins && ins != this) {
        // Destroying at once from inside the creation hook would free this component while the
        // engine is still delivering it; switched off now, it never plays and is gone by the
        // end of the frame.
        gameObject->SetActive(false);
        Destroy(gameObject);
        return;
    }
    ins = this;
    DontDestroyOnLoad(gameObject);
    InstallButtonSounds();
}

void SoundMngr::OnDestroy() {
    if (ins == this) {
        ins = nullptr;
        AidSettings::onApply = nullptr;
    }
}

void SoundMngr::Start() {
    listEffectBase_.clear();
    for (AudioSource* audio : {audioMachGun, audioTesla, audioSpray})
        if (audio) listEffectBase_.emplace_back(audio, audio->volume);
    for (const auto* pool : {&listRocket, &listPlasma, &listExplosion, &listIce, &listPress,
                             &listSlide, &listPurchase, &listSale, &listRefusal})
        for (AudioSource* audio : *pool)
            if (audio) listEffectBase_.emplace_back(audio, audio->volume);
    AidSettings::onApply = [] { ApplyVolumes(); };
    ApplyVolumes();
    for (AudioSource* audio : listMusic) {
        if (!audio) continue;
        audio->Stop();
        audio->enabled = false;
    }
    iTrackNo = 0;
    if (US::ins && US::ins->bMusic && !listMusic.empty()) {
        StartMusic();
        // Normally made in the main menu; made by a level scene itself (a level launched
        // directly), it may start after the level has set the play volume, and must not
        // raise the music back to the menu's level under the battle.
        Level* level = Level::ins;
        bool inPlay = level && !level->bPaused && level->levelState == Level::LevelStates::Game;
        SetMusicVolume(inPlay ? fVolumeGame : fVolumeMenu);
    }
}

void SoundMngr::Update() {
    Level* level = Level::ins;
    if (!level) return;
    if (level->bPaused || level->levelState != Level::LevelStates::Game) {
        for (AudioSource* audio : {audioMachGun, audioTesla, audioSpray})
            if (audio) audio->Stop();
        return;
    }
    Check(iMachGunCount, audioMachGun);
    Check(iTeslaCount, audioTesla);
    Check(iSprayCount, audioSpray);
}

// ---- music -------------------------------------------------------------------------------

bool SoundMngr::IsSoundEnabled() {
    return ins && US::ins && US::ins->bMusic;
}

void SoundMngr::SwitchAll() {
    if (!ins) return;
    if (IsSoundEnabled()) {
        StopMusic();
        StopSoundEffects();
    } else {
        StartMusic();
        StartSoundEffects();
    }
}

void SoundMngr::StartMusic() {
    if (!ins) return;
    if (US::ins) {
        US::ins->bMusic = true;
        US::ins->SaveSettings();
    }
    // Without tracks there is nothing to wrap around; the routine would index an empty list.
    if (ins->listMusic.empty()) return;
    // A second start while the playlist runs replaces the routine rather than adding one.
    ins->StopCoroutine(ins->musicRoutine_);
    ins->musicRoutine_ = {};
    // The routine's first change step lands back on this track, from its start.
    ins->iTrackNo -= 1;
    ins->musicRoutine_ = ins->StartCoroutine(ins->MusicRoutine());
}

void SoundMngr::StopMusic() {
    if (!ins) return;
    if (US::ins) {
        US::ins->bMusic = false;
        US::ins->SaveSettings();
    }
    ins->StopCoroutine(ins->musicRoutine_);
    ins->musicRoutine_ = {};
    if (AudioSource* audio = ins->Track(ins->iTrackNo)) {
        audio->Stop();
        audio->enabled = false;
    }
}

void SoundMngr::SetMusicVolume(float fVolume) {
    if (!ins) return;
    ins->fMusicVolumeLast_ = fVolume;
    if (AudioSource* audio = ins->Track(ins->iTrackNo))
        audio->volume = fVolume * AidSettings::MusicFraction();
}

void SoundMngr::ApplyVolumes() {
    if (!ins) return;
    if (AudioSource* audio = ins->Track(ins->iTrackNo))
        audio->volume = ins->fMusicVolumeLast_ * AidSettings::MusicFraction();
    for (auto& [audio, base] : ins->listEffectBase_)
        audio->volume = base * AidSettings::EffectsFraction();
}

AudioSource* SoundMngr::Track(int32_t i) const {
    if (i < 0 || static_cast<size_t>(i) >= listMusic.size()) return nullptr;
    return listMusic[static_cast<size_t>(i)];
}

Routine SoundMngr::MusicRoutine() {
    bool change = true;
    for (;;) {
        if (iTrackNo >= 0) {
            AudioSource* audio = Track(iTrackNo);
            if (audio && audio->isPlaying()) {
                change = false;
                co_await WaitForSeconds{kMusicWait};
            } else {
                change = true;
                if (audio) {
                    audio->Stop();
                    audio->enabled = false;
                }
            }
        }
        if (change && !listMusic.empty()) {
            iTrackNo += 1;
            if (iTrackNo < 0 || static_cast<size_t>(iTrackNo) >= listMusic.size()) iTrackNo = 0;
            if (AudioSource* audio = Track(iTrackNo); Usable(audio)) {
                audio->enabled = true;
                audio->Play();
            }
            change = false;
        }
        co_await WaitForSeconds{kMusicWait};
    }
}

// ---- effects switch ----------------------------------------------------------------------

void SoundMngr::StartSoundEffects() {
    if (!US::ins) return;
    US::ins->bSoundEffect = true;
    US::ins->SaveSettings();
}

void SoundMngr::StopSoundEffects() {
    if (!US::ins) return;
    US::ins->bSoundEffect = false;
    US::ins->SaveSettings();
}

bool SoundMngr::EffectsOn() {
    return ins && US::ins && US::ins->bSoundEffect;
}

// ---- continuous weapon sounds ------------------------------------------------------------

void SoundMngr::StartGame() {
    if (!ins) return;
    ins->iMachGunCount = 0;
    ins->iTeslaCount = 0;
    ins->iSprayCount = 0;
    for (AudioSource* audio : {ins->audioMachGun, ins->audioTesla, ins->audioSpray})
        if (audio) audio->Stop();
}

void SoundMngr::Check(int32_t& iCount, AudioSource* audio) {
    if (iCount <= 0) {
        iCount = 0;
        if (audio) audio->Stop();
        return;
    }
    if (EffectsOn() && Usable(audio) && !audio->isPlaying()) audio->Play();
}

void SoundMngr::StartContinuous(int32_t& iCount, AudioSource* audio) {
    iCount += 1;
    if (EffectsOn() && Usable(audio) && !audio->isPlaying()) Check(iCount, audio);
}

void SoundMngr::StartMachineGun() {
    if (ins) StartContinuous(ins->iMachGunCount, ins->audioMachGun);
}
void SoundMngr::StopMachineGun() {
    if (!ins) return;
    ins->iMachGunCount -= 1;
    Check(ins->iMachGunCount, ins->audioMachGun);
}
void SoundMngr::StartTesla() {
    if (ins) StartContinuous(ins->iTeslaCount, ins->audioTesla);
}
void SoundMngr::StopTesla() {
    if (!ins) return;
    ins->iTeslaCount -= 1;
    Check(ins->iTeslaCount, ins->audioTesla);
}
void SoundMngr::StartSpray() {
    if (ins) StartContinuous(ins->iSprayCount, ins->audioSpray);
}
void SoundMngr::StopSpray() {
    if (!ins) return;
    ins->iSprayCount -= 1;
    Check(ins->iSprayCount, ins->audioSpray);
}

// ---- one-shot pools ----------------------------------------------------------------------

AudioSource* SoundMngr::PlayFromPool(std::vector<AudioSource*>& list, int32_t& iLast) {
    if (!EffectsOn()) return nullptr;
    if (list.empty()) {
        Debug::Log("SoundMngr: empty sound pool");
        return nullptr;
    }
    iLast += 1;
    if (iLast < 0 || static_cast<size_t>(iLast) >= list.size()) iLast = 0;
    AudioSource* audio = list[static_cast<size_t>(iLast)];
    // A busy source is skipped, not restarted, so a shot is never cut off by the next one.
    if (!Usable(audio) || audio->isPlaying()) return nullptr;
    audio->Play();
    return audio;
}

AudioSource* SoundMngr::PlayRocket() {
    return ins ? PlayFromPool(ins->listRocket, ins->iLastRocket) : nullptr;
}
AudioSource* SoundMngr::PlayPlasma() {
    return ins ? PlayFromPool(ins->listPlasma, ins->iLastPlasma) : nullptr;
}
void SoundMngr::PlayExplosion() {
    if (ins) PlayFromPool(ins->listExplosion, ins->iLastExplosion);
}
void SoundMngr::PlayIce() {
    if (ins) PlayFromPool(ins->listIce, ins->iLastIce);
}
void SoundMngr::PlayPress() {
    if (ins) PlayFromPool(ins->listPress, ins->iLastPress);
}
void SoundMngr::PlaySlide() {
    if (ins) PlayFromPool(ins->listSlide, ins->iLastSlide);
}
void SoundMngr::PlayPurchase() {
    if (ins) PlayFromPool(ins->listPurchase, ins->iLastPurchase);
}
void SoundMngr::PlaySale() {
    if (ins) PlayFromPool(ins->listSale, ins->iLastSale);
}
void SoundMngr::PlayRefusal() {
    if (ins) PlayFromPool(ins->listRefusal, ins->iLastRefusal);
}

// ---- button feedback ----------------------------------------------------------------------

void SoundMngr::InstallButtonSounds() {
    // A button whose handler makes its own sound (a purchase, a sale) says so.
    Button::onAnyClick = [](const Button& b) {
        if (b.clickFeedback) PlayPress();
    };
    Button::onAnyRefusal = [](const Button& b) {
        if (b.clickFeedback) PlayRefusal();
    };
}
