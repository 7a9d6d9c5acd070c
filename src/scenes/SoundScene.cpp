#include "scenes/SoundScene.h"

#include <memory>
#include <vector>

#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "presentation/SoundMngr.h"

namespace {

using Clip = std::shared_ptr<AudioClip>;

// The playlist: one track in the spirit of each land (grassland, desert, snowfield,
// industrial, volcanic) and the menu's march, played in this order and over again.
constexpr int kMusicTracks = 6;

AudioSource* MakeSource(const std::string& name, Transform* parent, const Clip& clip, float volume,
                        bool loop) {
    AudioSource* audio = GameObject::Create(name, parent)->AddComponent<AudioSource>();
    audio->clip = clip;
    audio->volume = volume;
    audio->loop = loop;
    return audio;
}

// A pool of `count` sources sharing one clip, so that shots close together overlap.
std::vector<AudioSource*> MakePool(const std::string& name, int count, Transform* parent,
                                   const Clip& clip, float volume) {
    std::vector<AudioSource*> pool;
    for (int i = 0; i < count; ++i)
        pool.push_back(MakeSource(name + "_" + std::to_string(i), parent, clip, volume, false));
    return pool;
}

}  // namespace

void EnsureSoundMngr(const std::string& assetsDir) {
    // Runs without assets (most tests) have no sound at all rather than a manager of silent
    // sources and a log line per missing file.
    if (SoundMngr::ins || assetsDir.empty()) return;
    const std::string dir = assetsDir + "/audio/";
    auto load = [&dir](const char* name) { return AudioClip::Load(dir + name + ".ogg"); };

    Instantiate([&](Transform* parent) {
        GameObject* go = GameObject::Create("SoundMngr", parent);
        // First on its object: a copy that switches itself off at creation wakes nothing else.
        SoundMngr* mngr = go->AddComponent<SoundMngr>();
        Transform* tr = go->transform;

        // A later track plays at the volume its own source last received; starting quiet
        // means a track that begins during play never drowns the battle. The tracks are
        // streamed from their files as they play: a minute of music decoded whole would hold
        // some ten megabytes.
        for (int i = 1; i <= kMusicTracks; ++i) {
            const std::string track = "music_" + std::to_string(i);
            mngr->listMusic.push_back(MakeSource(track, tr,
                                                 AudioClip::LoadStream(dir + track + ".ogg"),
                                                 SoundMngr::fVolumeGame, false));
        }

        // The manager restarts an ended continuous sound itself; looping keeps it seamless.
        mngr->audioMachGun = MakeSource("MachGun", tr, load("machine_gun"), 0.45f, true);
        mngr->audioTesla = MakeSource("Tesla", tr, load("tesla"), 0.4f, true);
        mngr->audioSpray = MakeSource("Spray", tr, load("spray"), 0.4f, true);

        mngr->listRocket = MakePool("Rocket", 4, tr, load("rocket"), 0.6f);
        mngr->listPlasma = MakePool("Plasma", 4, tr, load("plasma"), 0.5f);
        mngr->listExplosion = MakePool("Explosion", 5, tr, load("explosion"), 0.7f);
        mngr->listIce = MakePool("Ice", 3, tr, load("ice"), 0.5f);

        mngr->listPress = MakePool("Press", 2, tr, load("click"), 0.6f);
        mngr->listSlide = MakePool("Slide", 2, tr, load("slide"), 0.35f);
        mngr->listPurchase = MakePool("Purchase", 2, tr, load("purchase"), 0.55f);
        mngr->listSale = MakePool("Sale", 2, tr, load("sale"), 0.55f);
        mngr->listRefusal = MakePool("Refusal", 2, tr, load("refusal"), 0.5f);
        return go;
    });
}
