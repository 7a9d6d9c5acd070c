#pragma once
// All sound of the game: the music playlist, the three continuous weapon sounds (machine gun,
// tesla, flame or acid spray) that sound while at least one weapon of their kind is active, and
// the short effects drawn in turn from small pools of sources so that overlapping shots do not
// cut each other off. Honours the profile's music and effects switches.
//
// One manager lives for the whole run: the first one created survives scene changes, a later
// copy switches itself off at creation and is destroyed at the end of that frame. Everything
// else reaches it through the static operations, which do nothing while no manager exists.
// Main thread only.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Component.h"

class AudioSource;

class SoundMngr : public Component {
  public:
    static inline SoundMngr* ins = nullptr;
    static inline float fVolumeMenu = 0.8f;  // music in menus, the pause menu and end pages
    static inline float fVolumeGame = 0.4f;  // music while a level is played

    // Scene content: sources with their clips. A null entry, or a source without a clip,
    // stays silent. Every pool should hold at least one source.
    std::vector<AudioSource*> listMusic;  // played in order, wrapping to the first
    AudioSource* audioMachGun = nullptr;
    int32_t iMachGunCount = 0;  // machine guns firing now
    AudioSource* audioTesla = nullptr;
    int32_t iTeslaCount = 0;  // tesla bolts firing now
    AudioSource* audioSpray = nullptr;
    int32_t iSprayCount = 0;  // flame and acid sprays under way now
    std::vector<AudioSource*> listRocket;
    int32_t iLastRocket = 0;
    std::vector<AudioSource*> listPlasma;
    int32_t iLastPlasma = 0;
    std::vector<AudioSource*> listExplosion;
    int32_t iLastExplosion = 0;
    std::vector<AudioSource*> listIce;
    int32_t iLastIce = 0;
    // Buttons and menus, each a small pool like the shots: a button's press, a page sliding
    // in, a purchase (a turret bought or raised, a permanent upgrade), a sale, and a press
    // that is refused (a locked level, a button that cannot be pressed now).
    std::vector<AudioSource*> listPress;
    int32_t iLastPress = 0;
    std::vector<AudioSource*> listSlide;
    int32_t iLastSlide = 0;
    std::vector<AudioSource*> listPurchase;
    int32_t iLastPurchase = 0;
    std::vector<AudioSource*> listSale;
    int32_t iLastSale = 0;
    std::vector<AudioSource*> listRefusal;
    int32_t iLastRefusal = 0;
    int32_t iTrackNo = 0;  // current track; -1 only inside StartMusic

    void Awake() override;
    void Start() override;
    // Silences the continuous sounds while the level is paused or not in play, and restarts
    // one whose clip ended while weapons still use it.
    void Update() override;
    void OnDestroy() override;

    // True exactly when a manager exists and the profile's music switch is on.
    static bool IsSoundEnabled();
    // The sound buttons of the menu and the pause menu: music and effects off together when
    // the music plays, else both on. Nothing without a manager.
    static void SwitchAll();
    // Music switch on (saved), then the playlist restarts the current track from its start.
    static void StartMusic();
    // Music switch off (saved); the current track stops.
    static void StopMusic();
    // The volume of the current track's source only; a later track keeps its own.
    static void SetMusicVolume(float fVolume);
    // The effects switch on or off (saved). Needs only the profile, not a manager.
    static void StartSoundEffects();
    static void StopSoundEffects();
    // A level starts: no weapon is firing, the continuous sounds stop.
    static void StartGame();

    // Reference counts of the weapons using each continuous sound: the sound plays while its
    // count is above 0. An unmatched stop leaves the count at 0.
    static void StartMachineGun();
    static void StopMachineGun();
    static void StartTesla();  // each bolt of a tesla turret counts on its own
    static void StopTesla();
    static void StartSpray();
    static void StopSpray();

    // One shot from the pool; the source played, or nullptr when nothing was played (no
    // manager, effects off, or the next source of the pool still busy). A rocket keeps the
    // source to stop its sound when it explodes.
    static AudioSource* PlayRocket();
    static AudioSource* PlayPlasma();
    static void PlayExplosion();
    static void PlayIce();
    // The menu sounds follow the effects switch, as the shots do.
    static void PlayPress();
    static void PlaySlide();
    static void PlayPurchase();
    static void PlaySale();
    static void PlayRefusal();

    // Points every button's press and refusal feedback at the menu sounds; each tests `ins`
    // when called. Idempotent.
    static void InstallButtonSounds();
    // Music and effect sources follow the player's volume sliders (the switches still mean
    // silence): the music at the last volume set times the music slider, every effect source
    // at its own volume times the effects slider.
    static void ApplyVolumes();

  private:
    float fMusicVolumeLast_ = 0.8f;
    // Each effect source with the volume the scene gave it.
    std::vector<std::pair<AudioSource*, float>> listEffectBase_;
    static bool EffectsOn();
    static void Check(int32_t& iCount, AudioSource* audio);
    static void StartContinuous(int32_t& iCount, AudioSource* audio);
    static AudioSource* PlayFromPool(std::vector<AudioSource*>& list, int32_t& iLast);
    AudioSource* Track(int32_t i) const;
    Routine MusicRoutine();

    CoroutineHandle musicRoutine_;
};
