#include "presentation/SoundMngr.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "battlefield/Parcel.h"
#include "battlefield/ParcelMngr.h"
#include "core/Level.h"
#include "core/ScrMngr.h"
#include "core/US.h"
#include "menus/HelpMngr.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "presentation/MenuAnim.h"
#include "scenes/Scenes.h"
#include "scenes/SoundScene.h"
#include "turrets/Turret.h"

namespace {

// Frames of the fixed 1/60 s clock in `seconds`.
int Frames(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 3.9 s is 234 frames, and a float product just below
    // 234 would otherwise be cut to 233.
    return static_cast<int>(seconds * 60.0f + 0.5f);
}

std::shared_ptr<AudioClip> Clip(float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->length = seconds;
    return clip;
}

// Clip lengths of the test manager: short enough to play a playlist through in a test.
struct Lengths {
    std::vector<float> music{10.0f, 12.0f, 14.0f};
    float continuous = 0.5f;  // not looping: the manager must restart it itself
    float shot = 1.0f;
    int pool = 3;
    float menu = 0.1f;  // button and page sounds: over within a few frames
};

// A manager object as a scene would carry one, with silent-mixer clips of known length.
SoundMngr* MakeMngr(const Lengths& len = {}) {
    GameObject* go = GameObject::Create("SoundMngr");
    SoundMngr* m = go->AddComponent<SoundMngr>();
    auto source = [go](const std::string& name, float seconds) {
        AudioSource* a = GameObject::Create(name, go->transform)->AddComponent<AudioSource>();
        a->clip = Clip(seconds);
        return a;
    };
    for (size_t i = 0; i < len.music.size(); ++i)
        m->listMusic.push_back(source("Music_" + std::to_string(i), len.music[i]));
    m->audioMachGun = source("MachGun", len.continuous);
    m->audioTesla = source("Tesla", len.continuous);
    m->audioSpray = source("Spray", len.continuous);
    for (auto* list : {&m->listRocket, &m->listPlasma, &m->listExplosion, &m->listIce})
        for (int i = 0; i < len.pool; ++i) list->push_back(source("Shot", len.shot));
    for (auto* list :
         {&m->listPress, &m->listSlide, &m->listPurchase, &m->listSale, &m->listRefusal})
        for (int i = 0; i < 2; ++i) list->push_back(source("Menu", len.menu));
    return m;
}

class SoundMngrTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Scenes::RegisterAll(std::string(CORVANTA_SOURCE_DIR) + "/data/levels");
    }

    // The menu the run starts in: the profile and the sound manager.
    void StartInMenu(const Lengths& len = {}) {
        // The builder holds its own copy of len, so it does not depend on the caller's temporary.
        LoadScene("Menu", [len] {
            GameObject::Create("US")->AddComponent<US>();
            MakeMngr(len);
        });
        Step();
        ASSERT_NE(SoundMngr::ins, nullptr);
    }

    void EnterLevel() {
        SceneManager::LoadSceneNow("Level_001");
        Step();
        ASSERT_NE(Level::ins, nullptr);
        // The first level opens its help, which pauses it; a player closes it first.
        if (HelpMngr::ins && HelpMngr::ins->iCurScr >= 0) {
            // The help is closed through its own button, and the 61 frames, one past a full
            // second, run before the test goes on.
            Tap("BtnHelp");
            Step(61);
        }
    }

    // A tap on the named canvas button, as a player makes it.
    static void Tap(const std::string& buttonName) {
        GameObject* go = GameObject::Find(buttonName);
        ASSERT_NE(go, nullptr) << buttonName << " is not shown";
        // Aims at the middle of the button's screen rectangle, so moving a button in the layout
        // does not break a test. The name must belong to a canvas object, because the transform is
        // cast without a check.
        Rect r = static_cast<RectTransform*>(go->transform)->ScreenRect();
        Click({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    }

    static SoundMngr& M() { return *SoundMngr::ins; }
    // Which of the button and page sounds are playing now, as "press slide ..." in that order.
    static std::string MenuSounds() {
        const std::pair<const char*, std::vector<AudioSource*> SoundMngr::*> pools[] = {
            {"press", &SoundMngr::listPress},
            {"slide", &SoundMngr::listSlide},
            {"purchase", &SoundMngr::listPurchase},
            {"sale", &SoundMngr::listSale},
            {"refusal", &SoundMngr::listRefusal}};
        std::string out;
        for (const auto& [name, list] : pools) {
            bool playing = false;
            for (AudioSource* a : M().*list) playing = playing || a->isPlaying();
            if (playing) out += (out.empty() ? "" : " ") + std::string(name);
        }
        return out;
    }
    // Steps until a music track other than `track` plays; the frames that took.
    static int StepUntilAnotherTrack(int track, float maxSeconds = 10.0f) {
        int frames = 0;
        while ((PlayingTrack() == -1 || PlayingTrack() == track) && frames < Frames(maxSeconds)) {
            Step();
            ++frames;
        }
        return frames;
    }
    static AudioSource* Track(int i) { return M().listMusic[static_cast<size_t>(i)]; }
    // Index of the one music source playing, -1 for none, -2 for more than one.
    static int PlayingTrack() {
        int found = -1;
        for (size_t i = 0; i < M().listMusic.size(); ++i)
            if (M().listMusic[i]->isPlaying()) found = found == -1 ? static_cast<int>(i) : -2;
        return found;
    }
};

TEST_F(SoundMngrTest, OneManagerSurvivesSceneLoadsAndLaterCopiesRemoveThemselves) {
    StartInMenu();
    SoundMngr* first = SoundMngr::ins;
    EXPECT_EQ(PlayingTrack(), 0);

    EnterLevel();
    EXPECT_EQ(SoundMngr::ins, first);
    EXPECT_EQ(GameObject::Find("SoundMngr"), first->gameObject);
    EXPECT_EQ(PlayingTrack(), 0) << "the music plays on across the scene load";

    // A scene that carries its own manager, as every scene of the game does.
    SoundMngr* copy = nullptr;
    LoadScene("Other", [&copy] {
        GameObject::Create("US")->AddComponent<US>();
        copy = MakeMngr();
    });
    EXPECT_EQ(SoundMngr::ins, first);
    // The copy is already switched off when the load returns, but its object goes only during the
    // frame stepped next, so copy must not be used after that Step.
    EXPECT_FALSE(copy->gameObject->activeSelf());
    Step();
    EXPECT_EQ(SoundMngr::ins, first);
    for (GameObject* go : SceneManager::GetActiveScene()->GetRootGameObjects())
        EXPECT_NE(go->name, "SoundMngr") << "the copy is gone by the end of its first frame";
    EXPECT_EQ(PlayingTrack(), 0);

    // The scene builder adds nothing while a manager exists.
    size_t persistent = first->gameObject->scene()->objects().size();
    // Gets the real assets folder, from which it builds a manager when there is none, so an
    // unchanged object count is due to the manager that already exists.
    EnsureSoundMngr(std::string(CORVANTA_SOURCE_DIR) + "/assets");
    Step();
    EXPECT_EQ(first->gameObject->scene()->objects().size(), persistent);
    EXPECT_EQ(SoundMngr::ins, first);
}

// A start adds one to the count of its kind and a stop takes one away, but not below zero; the
// sound lasts while the count is above zero. Three starts and two stops leave 1, the third stop
// silences the source and a fourth leaves the count at 0.
TEST_F(SoundMngrTest, ContinuousSoundsPlayWhileAnyWeaponOfTheirKindIsActive) {
    StartInMenu();
    EnterLevel();
    // Function and member pointers let one loop check the three kinds; M().*k.count reads the
    // chosen counter of the live manager.
    struct Kind {
        const char* name;
        void (*start)();
        void (*stop)();
        int32_t SoundMngr::*count;
        AudioSource* SoundMngr::*audio;
    };
    const Kind kinds[] = {
        {"machine gun", SoundMngr::StartMachineGun, SoundMngr::StopMachineGun,
         &SoundMngr::iMachGunCount, &SoundMngr::audioMachGun},
        {"tesla", SoundMngr::StartTesla, SoundMngr::StopTesla, &SoundMngr::iTeslaCount,
         &SoundMngr::audioTesla},
        {"spray", SoundMngr::StartSpray, SoundMngr::StopSpray, &SoundMngr::iSprayCount,
         &SoundMngr::audioSpray},
    };
    for (const Kind& k : kinds) {
        // The kinds share the same lines below, so a failure has to name the one it belongs to.
        SCOPED_TRACE(k.name);
        AudioSource* audio = M().*k.audio;
        k.start();
        EXPECT_TRUE(audio->isPlaying());
        k.start();
        k.start();
        EXPECT_EQ(M().*k.count, 3);
        // The clip lasts 0.5 s and does not loop: the manager keeps it sounding.
        Step(Frames(2.0f));
        EXPECT_TRUE(audio->isPlaying());
        k.stop();
        k.stop();
        Step();
        EXPECT_TRUE(audio->isPlaying()) << "one weapon still fires";
        k.stop();
        // No frame is stepped before this check: the last stop silences the source itself and does
        // not wait for the manager's next update.
        EXPECT_FALSE(audio->isPlaying());
        k.stop();  // unmatched
        EXPECT_EQ(M().*k.count, 0);
        // Gives the code that restarts ended clips 60 frames in which it must leave a kind with
        // count 0 alone.
        Step(Frames(1.0f));
        EXPECT_FALSE(audio->isPlaying());
        // Had the extra stop taken the count to -1, this start would only bring it to 0 and the
        // weapon would stay silent.
        k.start();
        EXPECT_EQ(M().*k.count, 1) << "the unmatched stop left no debt";
        EXPECT_TRUE(audio->isPlaying());
    }
    // A new level starts with no weapon firing.
    SceneManager::LoadSceneNow("Level_001");
    Step();
    // The loop left each count at 1, so the sum was 3 before the level was loaded again.
    EXPECT_EQ(M().iMachGunCount + M().iTeslaCount + M().iSprayCount, 0);
    for (AudioSource* a : {M().audioMachGun, M().audioTesla, M().audioSpray})
        EXPECT_FALSE(a->isPlaying());
}

// Pausing changes what is heard, not the counts. That is how resuming knows which sounds to bring
// back.
TEST_F(SoundMngrTest, PausedLevelSilencesWeaponsAndResumeBringsThemBack) {
    StartInMenu();
    EnterLevel();
    SoundMngr::StartMachineGun();
    SoundMngr::StartSpray();
    Tap("BtnPause");
    EXPECT_TRUE(Level::ins->bPaused);
    EXPECT_FALSE(M().audioMachGun->isPlaying());
    EXPECT_FALSE(M().audioSpray->isPlaying());
    // Twice the clip length, so a restart during the pause would show.
    Step(Frames(1.0f));
    EXPECT_FALSE(M().audioMachGun->isPlaying());
    EXPECT_EQ(M().iMachGunCount, 1) << "the weapons are still active";

    Tap("BtnPlay");
    EXPECT_TRUE(M().audioMachGun->isPlaying());
    EXPECT_TRUE(M().audioSpray->isPlaying());
    // Its count is 0, so resuming has nothing to bring back for it.
    EXPECT_FALSE(M().audioTesla->isPlaying());

    // The pause menu is not play either.
    Tap("BtnMenu");
    EXPECT_FALSE(M().audioMachGun->isPlaying());
    Tap("BtnPausedPlay");
    EXPECT_TRUE(M().audioMachGun->isPlaying());
}

TEST_F(SoundMngrTest, ShotPoolsRotateAndSkipABusySource) {
    StartInMenu();
    EnterLevel();
    auto& rockets = M().listRocket;
    // Four rapid rockets from three sources: 1, 2, 0, then 1 is still busy and skipped.
    EXPECT_EQ(SoundMngr::PlayRocket(), rockets[1]);
    EXPECT_EQ(SoundMngr::PlayRocket(), rockets[2]);
    // Sets the third shot half a second after the first two, so that source 0 is still busy once 1
    // and 2 have ended.
    Step(Frames(0.5f));
    EXPECT_EQ(SoundMngr::PlayRocket(), rockets[0]);
    EXPECT_EQ(SoundMngr::PlayRocket(), nullptr);
    EXPECT_EQ(M().iLastRocket, 1) << "the index moves on past the busy source";
    // Rocket 1 ends at 1.0 s, rocket 2 too; 0 started at 0.5 s plays on.
    Step(Frames(0.6f));
    // Now at 1.1 s the index moves from 1 to 2, which ended at 1.0 s. The next call moves it to 0,
    // which plays until 1.5 s.
    EXPECT_EQ(SoundMngr::PlayRocket(), rockets[2]);
    EXPECT_EQ(SoundMngr::PlayRocket(), nullptr);  // 0 still busy
    EXPECT_TRUE(rockets[0]->isPlaying());

    // The other pools draw the same way, each with its own index.
    EXPECT_EQ(SoundMngr::PlayPlasma(), M().listPlasma[1]);
    // These calls are judged by the sources alone: from index 0, two explosions take sources 1 and
    // 2 and leave 0 unused.
    SoundMngr::PlayExplosion();
    SoundMngr::PlayExplosion();
    EXPECT_TRUE(M().listExplosion[1]->isPlaying());
    EXPECT_TRUE(M().listExplosion[2]->isPlaying());
    EXPECT_FALSE(M().listExplosion[0]->isPlaying());
    SoundMngr::PlayIce();
    EXPECT_TRUE(M().listIce[1]->isPlaying());
    EXPECT_EQ(M().iLastIce, 1);
}

TEST_F(SoundMngrTest, SoundButtonSwitchesMusicAndEffectsOffAndOnAndSavesThem) {
    StartInMenu();
    EnterLevel();
    ASSERT_EQ(PlayingTrack(), 0);
    Tap("BtnMenu");
    // One button switches both settings, music and effects.
    Tap("BtnSound");
    EXPECT_FALSE(SoundMngr::IsSoundEnabled());
    EXPECT_EQ(PlayingTrack(), -1);
    // The default passed here is the opposite of the expected value, so a key that was never saved
    // fails the check.
    EXPECT_EQ(PlayerPrefs::GetInt("Slot_98_bMusic", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Slot_98_bSoundEffect", 1), 0);
    Tap("BtnPausedPlay");

    // With effects off nothing is heard, though the weapons are still counted.
    EXPECT_EQ(SoundMngr::PlayRocket(), nullptr);
    EXPECT_EQ(SoundMngr::PlayPlasma(), nullptr);
    SoundMngr::PlayExplosion();
    SoundMngr::PlayIce();
    SoundMngr::StartTesla();
    Step(Frames(1.0f));
    EXPECT_EQ(M().iTeslaCount, 1);
    EXPECT_FALSE(M().audioTesla->isPlaying());
    for (auto* list : {&M().listRocket, &M().listPlasma, &M().listExplosion, &M().listIce})
        for (AudioSource* a : *list) EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(M().iLastRocket, 0) << "a call with effects off leaves the pool alone";
    // Longer than the 6 s within which the next track would have started had the playlist still
    // been running.
    Step(Frames(10.0f));
    EXPECT_EQ(PlayingTrack(), -1) << "the playlist does not go on by itself";

    Tap("BtnMenu");
    Tap("BtnSound");
    EXPECT_TRUE(SoundMngr::IsSoundEnabled());
    EXPECT_EQ(PlayerPrefs::GetInt("Slot_98_bMusic", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Slot_98_bSoundEffect", 0), 1);
    // The same track as before: switching off and on does not move the playlist forward.
    EXPECT_EQ(PlayingTrack(), 0);
    Tap("BtnPausedPlay");
    EXPECT_TRUE(M().audioTesla->isPlaying()) << "the tesla still firing is heard again";
}

TEST_F(SoundMngrTest, PlaylistAdvancesWrapsAndRestartsTheStoppedTrack) {
    StartInMenu({.music = {2.0f, 4.0f}});
    EXPECT_EQ(PlayingTrack(), 0);
    // One frame past the 2 s of track 0, which lands in the silence before track 1.
    Step(Frames(2.0f) + 1);
    EXPECT_EQ(PlayingTrack(), -1) << "track 0 has ended";
    // The helper waits up to 10 s, so a gap longer than the allowed 6 s is measured as such and
    // fails below.
    int gap = StepUntilAnotherTrack(0);
    EXPECT_EQ(PlayingTrack(), 1);
    EXPECT_LE(gap, Frames(6.0f)) << "the next track starts within 6 s";
    EXPECT_FALSE(Track(0)->enabled) << "a finished track's source is switched off";

    // Off and on again: track 1 starts over and plays its full 4 s.
    Step(Frames(3.0f));
    ASSERT_EQ(PlayingTrack(), 1);
    SoundMngr::StopMusic();
    EXPECT_EQ(PlayingTrack(), -1);
    EXPECT_FALSE(Track(1)->enabled);
    Step(Frames(5.0f));
    EXPECT_EQ(PlayingTrack(), -1) << "stopped, the playlist does not go on";
    SoundMngr::StartMusic();
    // Stopping keeps the track number, so the music comes back with track 1 and not with the
    // first.
    EXPECT_EQ(M().iTrackNo, 1);
    EXPECT_EQ(PlayingTrack(), 1);
    // Track 1 had already played 3 s of its 4 s. Had it resumed there, it would have ended after 1
    // s and be silent by now.
    Step(Frames(3.9f));
    EXPECT_EQ(PlayingTrack(), 1);
    // After the last track the playlist wraps to the first.
    StepUntilAnotherTrack(1);
    EXPECT_EQ(PlayingTrack(), 0);

    // Starting again while a track plays restarts it and keeps a single routine.
    size_t routines = Coroutines::RunningCount();
    Step(Frames(1.0f));
    SoundMngr::StartMusic();
    // The new start has to replace the running routine; a second one beside it would move the
    // playlist on as well.
    EXPECT_EQ(Coroutines::RunningCount(), routines);
    EXPECT_EQ(M().iTrackNo, 0);
    // One second before the restart and 1.9 s after it make 2.9 s, more than the 2 s of track 0,
    // so it can only be playing if it began again.
    Step(Frames(1.9f));
    EXPECT_EQ(PlayingTrack(), 0) << "restarted from its beginning";
}

TEST_F(SoundMngrTest, MusicOffAtProgramStartPlaysNothingUntilSwitchedOn) {
    // The player switched music off in an earlier run.
    LoadScene("Boot", [] { GameObject::Create("US")->AddComponent<US>(); });
    US::ins->bMusic = false;
    // Written to the preferences, so the setting outlasts this scene as it would between two runs.
    US::ins->SaveSettings();
    StartInMenu();
    Step(Frames(8.0f));
    EXPECT_EQ(PlayingTrack(), -1);
    EXPECT_EQ(M().iTrackNo, 0);
    EXPECT_FALSE(SoundMngr::IsSoundEnabled());
    // Starting the music also turns the saved choice around: IsSoundEnabled was false just before
    // and is true after.
    SoundMngr::StartMusic();
    EXPECT_EQ(PlayingTrack(), 0);
    EXPECT_TRUE(SoundMngr::IsSoundEnabled());
}

// The volume follows the state of play and is set on the source while it sounds: the menu scene
// and the pause menu use fVolumeMenu, a running level uses fVolumeGame.
TEST_F(SoundMngrTest, MusicIsQuieterInPlayThanInMenus) {
    StartInMenu();
    EXPECT_FLOAT_EQ(Track(0)->volume, SoundMngr::fVolumeMenu);
    EnterLevel();
    EXPECT_FLOAT_EQ(Track(0)->volume, SoundMngr::fVolumeGame);
    Tap("BtnMenu");
    EXPECT_FLOAT_EQ(Track(0)->volume, SoundMngr::fVolumeMenu);
    Tap("BtnPausedPlay");
    EXPECT_FLOAT_EQ(Track(0)->volume, SoundMngr::fVolumeGame);
    EXPECT_FLOAT_EQ(Track(1)->volume, 1.0f) << "only the current track's source is set";
}

TEST_F(SoundMngrTest, ManagerMadeByALevelStartsAtThePlayVolume) {
    // A level launched directly builds the manager after its own objects.
    SceneManager::Register("Direct", [] {
        GameObject::Create("US")->AddComponent<US>();
        GameObject::Create("Level")->AddComponent<Level>();
        MakeMngr();
    });
    SceneManager::LoadSceneNow("Direct");
    Step();
    ASSERT_NE(SoundMngr::ins, nullptr);
    EXPECT_EQ(PlayingTrack(), 0);
    EXPECT_FLOAT_EQ(Track(0)->volume, SoundMngr::fVolumeGame);
}

TEST_F(SoundMngrTest, WithoutAManagerEveryOperationIsQuiet) {
    // Capture begins before the scene is built, so log lines from building it count too.
    Debug::StartCapture();
    LoadScene("Bare", [] {
        GameObject::Create("US")->AddComponent<US>();
        EnsureSoundMngr("");  // a run without assets
    });
    EXPECT_EQ(SoundMngr::ins, nullptr);
    SoundMngr::StartGame();
    SoundMngr::StartMachineGun();
    SoundMngr::StopTesla();
    SoundMngr::StartSpray();
    SoundMngr::SetMusicVolume(0.1f);
    SoundMngr::StartMusic();
    SoundMngr::StopMusic();
    EXPECT_EQ(SoundMngr::PlayRocket(), nullptr);
    EXPECT_EQ(SoundMngr::PlayPlasma(), nullptr);
    SoundMngr::PlayExplosion();
    SoundMngr::PlayIce();
    Step();
    EXPECT_TRUE(Debug::StopCapture().empty());
    // Reports off although the profile's music switch is still on, because without a manager
    // nothing can sound.
    EXPECT_FALSE(SoundMngr::IsSoundEnabled());
    EXPECT_TRUE(US::ins->bMusic) << "the music switch needs a manager";
    // The effects switch is the profile's alone.
    SoundMngr::StopSoundEffects();
    EXPECT_FALSE(US::ins->bSoundEffect);
    EXPECT_EQ(PlayerPrefs::GetInt("Slot_98_bSoundEffect", 1), 0);
}

TEST_F(SoundMngrTest, SceneBuilderLoadsTheShippedSounds) {
    LoadScene("Menu", [] {
        GameObject::Create("US")->AddComponent<US>();
        EnsureSoundMngr(std::string(CORVANTA_SOURCE_DIR) + "/assets");
    });
    Step();
    ASSERT_NE(SoundMngr::ins, nullptr);
    ASSERT_GE(M().listMusic.size(), 2u);
    for (AudioSource* a : M().listMusic) {
        ASSERT_NE(a->clip, nullptr);
        EXPECT_GE(a->clip->length, 40.0f) << a->clip->name;
        EXPECT_LE(a->clip->length, 90.0f) << a->clip->name;
        EXPECT_FALSE(a->loop);
    }
    EXPECT_EQ(PlayingTrack(), 0);
    for (AudioSource* a : {M().audioMachGun, M().audioTesla, M().audioSpray}) {
        ASSERT_NE(a->clip, nullptr);
        EXPECT_TRUE(a->loop) << a->clip->name;
        EXPECT_GT(a->clip->length, 0.2f) << a->clip->name;
    }
    // The music is streamed from its files, not held decoded.
    for (AudioSource* a : M().listMusic) EXPECT_TRUE(a->clip->streamed) << a->clip->name;
    // Button and page sounds are short: a click is a few hundredths of a second.
    for (auto* list :
         {&M().listPress, &M().listSlide, &M().listPurchase, &M().listSale, &M().listRefusal}) {
        ASSERT_GE(list->size(), 2u);
        for (AudioSource* a : *list) {
            ASSERT_NE(a->clip, nullptr);
            EXPECT_GT(a->clip->length, 0.03f) << a->clip->name;
            EXPECT_LT(a->clip->length, 1.0f) << a->clip->name;
        }
    }
    for (auto* list : {&M().listRocket, &M().listPlasma, &M().listExplosion, &M().listIce}) {
        ASSERT_GE(list->size(), 2u);
        for (AudioSource* a : *list) {
            ASSERT_NE(a->clip, nullptr);
            EXPECT_GT(a->clip->length, 0.1f) << a->clip->name;
            EXPECT_LT(a->clip->length, 3.0f) << a->clip->name;
        }
    }
    EnterLevel();
    SoundMngr::StartMachineGun();
    Step(Frames(2.0f));
    EXPECT_TRUE(M().audioMachGun->isPlaying());
}

TEST_F(SoundMngrTest, MissingSoundFilesLogOnceAndStaySilent) {
    Debug::StartCapture();
    LoadScene("Menu", [] {
        GameObject::Create("US")->AddComponent<US>();
        EnsureSoundMngr("/nonexistent");
    });
    Step();
    size_t atLoad = Debug::StopCapture().size();
    EXPECT_EQ(atLoad, 18u) << "one line per clip file";
    ASSERT_NE(SoundMngr::ins, nullptr);
    Debug::StartCapture();
    EnterLevel();
    SoundMngr::StartMachineGun();
    EXPECT_EQ(SoundMngr::PlayRocket(), nullptr);
    Step(Frames(8.0f));
    for (const std::string& line : Debug::StopCapture())
        EXPECT_EQ(line.find("AudioSource"), std::string::npos) << line;
    EXPECT_EQ(PlayingTrack(), -1);
}

// Buttons sound when pressed, pages when they slide in, a press on a button that cannot be
// pressed is refused audibly; all of it follows the effects switch.
TEST_F(SoundMngrTest, ButtonsAndPagesSoundThroughTheEffectsSwitch) {
    StartInMenu();
    MenuAnim* page = nullptr;
    LoadScene("Buttons", [&page] {
        GameObject::Create("US")->AddComponent<US>();
        GameObject* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        auto button = [canvas](const char* name, float x, bool interactable, bool feedback) {
            GameObject* go = GameObject::CreateUI(name, canvas->transform);
            auto* rt = static_cast<RectTransform*>(go->transform);
            rt->localPosition = {x, 0, 0};
            rt->sizeDelta = {100, 60};
            go->AddComponent<Image>();
            Button* b = go->AddComponent<Button>();
            b->interactable = interactable;
            b->clickFeedback = feedback;
            b->onClick = [] {};
        };
        button("Plain", -300, true, true);
        button("Quiet", -150, true, false);
        button("Locked", 0, false, true);
        GameObject* pageGo = GameObject::CreateUI("Page", canvas->transform);
        page = pageGo->AddComponent<MenuAnim>();
    });
    Step();
    struct Case {
        std::function<void()> act;
        const char* heard;
    };
    const Case cases[] = {
        {[] { Tap("Plain"); }, "press"},
        {[] { Tap("Quiet"); }, ""},
        {[] { Tap("Locked"); }, "refusal"},
        {[&page] { page->StartAnim(MenuAnim::MenuAnimTypes::RightToCenter, nullptr); }, "slide"},
        {[&page] { page->StartAnim(MenuAnim::MenuAnimTypes::CenterToLeft, nullptr); }, ""},
    };
    for (bool effects : {true, false}) {
        effects ? SoundMngr::StartSoundEffects() : SoundMngr::StopSoundEffects();
        for (const Case& c : cases) {
            Step(30);  // every earlier sound has ended
            ASSERT_EQ(MenuSounds(), "");
            c.act();
            EXPECT_EQ(MenuSounds(), effects ? c.heard : "") << c.heard;
        }
    }
}

// A turret bought through the hover menu sounds as a purchase (and its confirm button gives
// no press over it); raising it is a purchase too, selling it a sale.
TEST_F(SoundMngrTest, BuyingUpgradingAndSellingATurretSoundAsTheyHappen) {
    StartInMenu();
    EnterLevel();
    Level::ins->AddCoin(500);
    Step(90);
    auto tapParcel = [](int x, int y) {
        Vector3 w = ScrMngr::ins->ParcelToWorld(x, y);
        Vector3 p = Camera::main->WorldToScreenPoint(w);
        Click({p.x, p.y});
        Step(60);
    };
    auto tap = [](const std::string& name, int settle = 60) {
        Tap(name);
        std::string heard = MenuSounds();
        Step(settle);
        return heard;
    };
    tapParcel(6, 5);
    EXPECT_EQ(tap("BtnNewGun"), "press");
    EXPECT_EQ(tap("BtnHvNewConfConfirm"), "purchase");
    ASSERT_NE(ParcelMngr::ins->GetParcel(6, 5)->turret, nullptr);
    tapParcel(6, 5);
    EXPECT_EQ(tap("BtnHvUpdUpgrade"), "purchase");
    EXPECT_EQ(ParcelMngr::ins->GetParcel(6, 5)->turret->iLevel, 1);
    tapParcel(6, 5);
    EXPECT_EQ(tap("BtnHvUpdDestroy"), "sale");
    EXPECT_EQ(ParcelMngr::ins->GetParcel(6, 5)->turret, nullptr);
}

}  // namespace
