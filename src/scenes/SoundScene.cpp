#include "scenes/SoundScene.h"

#include <memory>
#include <vector>

#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "presentation/SoundMngr.h"

namespace {

using Clip = std::shared_ptr<AudioClip>;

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
        // means a track that begins during play never drowns the battle.
        const char* tracks[] = {"music_1", "music_2", "music_3"};
        for (const char* track : tracks)
            mngr->listMusic.push_back(
                MakeSource(track, tr, load(track), SoundMngr::fVolumeGame, false));

        // The manager restarts an ended continuous sound itself; looping keeps it seamless.
        mngr->audioMachGun = MakeSource("MachGun", tr, load("machine_gun"), 0.45f, true);
        mngr->audioTesla = MakeSource("Tesla", tr, load("tesla"), 0.4f, true);
        mngr->audioSpray = MakeSource("Spray", tr, load("spray"), 0.4f, true);

        mngr->listRocket = MakePool("Rocket", 4, tr, load("rocket"), 0.6f);
        mngr->listPlasma = MakePool("Plasma", 4, tr, load("plasma"), 0.5f);
        mngr->listExplosion = MakePool("Explosion", 5, tr, load("explosion"), 0.7f);
        mngr->listIce = MakePool("Ice", 3, tr, load("ice"), 0.5f);
        return go;
    });
}
