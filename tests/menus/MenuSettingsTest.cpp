// The settings page as a player uses it from the welcome page and from the pause menu, by
// mouse, touch and keyboard; the values it stores under keys of their own; and what they
// change: the sound volumes, the text size, the palette and the flashes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../scenes/LevelFixture.h"
#include "core/AidSettings.h"
#include "core/Level.h"
#include "core/Pooler.h"
#include "core/US.h"
#include "enemies/Enemy.h"
#include "menus/MenuSettings.h"
#include "platform/Audio.h"
#include "platform/Canvas.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/SpriteRenderer.h"
#include "presentation/SoundMngr.h"

namespace {

class MenuSettingsTest : public LevelFixture {
  protected:
    static bool PageOpen() { return MenuSettings::ins && MenuSettings::ins->IsOpen(); }

    static void Key(KeyCode k) {
        Input::InjectKey(k);
        Step();
    }

    // Presses the slider's track at `fraction` of its length, drags to `to` and lets go.
    static void Drag(const std::string& name, float fraction, float to) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        const Rect r = static_cast<RectTransform*>(go->transform)->ScreenRect();
        const float y = r.y + r.height * 0.5f;
        Input::InjectPointer({r.x + r.width * fraction, y}, true);
        Step();
        Input::InjectPointer({r.x + r.width * to, y}, true);
        Step();
        Input::InjectPointer({r.x + r.width * to, y}, false);
        Step();
    }
};

// From the welcome page by mouse: every control changes its value, stores it under its own
// key at once and leaves every profile key alone; the next scene reads the values back.
TEST_F(MenuSettingsTest, TheWelcomePageOpensItAndEveryChangeIsStoredUnderItsOwnKey) {
    StartScene("MainMenu");
    Step(30);
    US::ins->iExp = 1234;
    US::ins->SaveSettings();
    const int32_t check = PlayerPrefs::GetInt("iUsCA", -1);
    EXPECT_FALSE(PageOpen());
    ASSERT_TRUE(Click("BtnSettings"));
    ASSERT_TRUE(PageOpen());

    Drag("SliderMusic", 0.9f, 0.3f);
    EXPECT_EQ(AidSettings::iMusicVolume, 30);
    Drag("SliderEffects", 0.05f, 0.05f);
    EXPECT_EQ(AidSettings::iEffectsVolume, 5);
    ASSERT_TRUE(Click("BtnTextSize150"));
    EXPECT_FLOAT_EQ(Canvas::textScale, 1.5f);
    ASSERT_TRUE(Click("BtnColourSafe"));
    ASSERT_TRUE(Click("BtnReducedFlashes"));
    EXPECT_EQ(GameObject::Find("BtnColourSafeLabel")->GetComponent<Text>()->text, "On");
    EXPECT_EQ(GameObject::Find("SliderMusicValue")->GetComponent<Text>()->text, "30 %");

    const struct {
        const char* key;
        int32_t value;
    } stored[] = {{"Settings_iMusicVolume", 30},
                  {"Settings_iEffectsVolume", 5},
                  {"Settings_iTextSize", 150},
                  {"Settings_bColourSafe", 1},
                  {"Settings_bReducedFlashes", 1}};
    for (const auto& s : stored) EXPECT_EQ(PlayerPrefs::GetInt(s.key, -1), s.value) << s.key;
    EXPECT_EQ(PlayerPrefs::GetInt("iUsCA", -1), check);
    EXPECT_EQ(PlayerPrefs::GetInt(US::ins->sSlot + "iExp", -1), 1234);

    // Escape closes the page and only the page: the welcome page does not ask to quit.
    Key(KeyCode::Escape);
    EXPECT_FALSE(PageOpen());
    EXPECT_FALSE(Shown("QuitConfirm"));
    Step();
    EXPECT_FALSE(Shown("QuitConfirm"));
    ASSERT_TRUE(Click("BtnSettings"));
    ASSERT_TRUE(Click("BtnSettingsClose"));
    EXPECT_FALSE(PageOpen());

    // A profile reset (a broken check value) leaves the settings; a new scene reads them.
    PlayerPrefs::SetInt("iUsCA", check + 1);
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    Step();
    EXPECT_EQ(US::ins->iExp, 0) << "the profile was reset";
    EXPECT_EQ(AidSettings::iMusicVolume, 30);
    EXPECT_EQ(AidSettings::iTextSize, 150);
    EXPECT_TRUE(AidSettings::bColourSafe);
    EXPECT_TRUE(AidSettings::bReducedFlashes);
    EXPECT_FLOAT_EQ(Canvas::textScale, 1.5f);
}

// From the pause menu by keyboard only: Down and Up move between the rows, Left and Right
// change the value, Return switches, and Escape closes the page back onto the pause menu.
TEST_F(MenuSettingsTest, ThePauseMenuOpensItAndTheKeyboardDrivesIt) {
    StartScene("Level_002");
    CloseHelpIfOpen();
    ASSERT_TRUE(Click("BtnMenu"));
    ASSERT_TRUE(Click("BtnPausedSettings"));
    ASSERT_TRUE(PageOpen());

    Key(KeyCode::Left);  // music 100 -> 90
    Key(KeyCode::Left);
    EXPECT_EQ(AidSettings::iMusicVolume, 80);
    Key(KeyCode::Down);
    Key(KeyCode::Left);
    EXPECT_EQ(AidSettings::iEffectsVolume, 90);
    Key(KeyCode::Down);
    Key(KeyCode::Right);
    EXPECT_EQ(AidSettings::iTextSize, 125);
    Key(KeyCode::Right);
    Key(KeyCode::Right);
    EXPECT_EQ(AidSettings::iTextSize, 150) << "stays at the largest";
    Key(KeyCode::Down);
    Key(KeyCode::Return);
    EXPECT_TRUE(AidSettings::bColourSafe);
    Key(KeyCode::Down);
    Key(KeyCode::Right);
    EXPECT_TRUE(AidSettings::bReducedFlashes);
    Key(KeyCode::Up);
    Key(KeyCode::Left);
    EXPECT_FALSE(AidSettings::bColourSafe);

    Key(KeyCode::Escape);
    EXPECT_FALSE(PageOpen());
    EXPECT_TRUE(Shown("MenuPaused")) << "Escape closes only the page";
    EXPECT_EQ(Level::ins->levelState, Level::LevelStates::PauseMenu);

    // Return on the last row closes it as well; touch presses work as the mouse does.
    ASSERT_TRUE(Click("BtnPausedSettings"));
    for (int i = 0; i < 5; ++i) Key(KeyCode::Down);
    Key(KeyCode::Return);
    EXPECT_FALSE(PageOpen());
}

TEST_F(MenuSettingsTest, TouchWorksAsTheMouseDoes) {
    config.touchMode = true;
    Restart();
    StartScene("MainMenu");
    Step(30);
    ASSERT_TRUE(Click("BtnSettings"));
    ASSERT_TRUE(PageOpen());
    Drag("SliderMusic", 0.5f, 0.75f);
    EXPECT_EQ(AidSettings::iMusicVolume, 75);
    ASSERT_TRUE(Click("BtnTextSize125"));
    EXPECT_EQ(AidSettings::iTextSize, 125);
}

// The sliders scale what the game sets: the music switch still silences, and switched back
// on plays at the slider's share of the volume the game asks for.
TEST_F(MenuSettingsTest, VolumeSlidersScaleTheMusicAndEveryEffect) {
    LoadScene("Sound", [] {
        GameObject::Create("US")->AddComponent<US>();
        GameObject* go = GameObject::Create("SoundMngr");
        auto* m = go->AddComponent<SoundMngr>();
        auto source = [go](const std::string& name, float volume) {
            auto* a = GameObject::Create(name, go->transform)->AddComponent<AudioSource>();
            a->clip = std::make_shared<AudioClip>();
            a->clip->length = 30.0f;
            a->volume = volume;
            return a;
        };
        m->listMusic.push_back(source("Music", 1.0f));
        m->audioMachGun = source("MachGun", 0.5f);
        m->audioTesla = source("Tesla", 0.6f);
        m->audioSpray = source("Spray", 0.7f);
        for (auto* list : {&m->listRocket, &m->listPlasma, &m->listExplosion, &m->listIce})
            list->push_back(source("Shot", 0.8f));
    });
    Step(2);
    SoundMngr* m = SoundMngr::ins;
    ASSERT_NE(m, nullptr);
    const struct { int32_t music, effects; } cases[] = {{100, 100}, {50, 25}, {0, 0}, {80, 100}};
    for (const auto& c : cases) {
        AidSettings::iMusicVolume = c.music;
        AidSettings::iEffectsVolume = c.effects;
        AidSettings::Save();
        SoundMngr::SetMusicVolume(SoundMngr::fVolumeGame);
        EXPECT_FLOAT_EQ(m->listMusic[0]->volume, SoundMngr::fVolumeGame * c.music / 100.0f);
        EXPECT_FLOAT_EQ(m->audioTesla->volume, 0.6f * c.effects / 100.0f);
        EXPECT_FLOAT_EQ(m->listIce[0]->volume, 0.8f * c.effects / 100.0f);
    }
    SoundMngr::StopMusic();
    EXPECT_FALSE(m->listMusic[0]->isPlaying());
    SoundMngr::StartMusic();
    Step();
    EXPECT_TRUE(m->listMusic[0]->isPlaying());
    EXPECT_FLOAT_EQ(m->listMusic[0]->volume, SoundMngr::fVolumeGame * 0.8f);
}

// The palette and the flashes as an enemy and an explosion show them.
TEST_F(MenuSettingsTest, PaletteAndReducedFlashesReachTheField) {
    StartScene("Level_002");
    CloseHelpIfOpen();
    for (int i = 0; i < 60 * 12 && Level::ins->listEnemyInGame.empty(); ++i) Step();
    ASSERT_FALSE(Level::ins->listEnemyInGame.empty());
    Enemy* e = Level::ins->listEnemyInGame.front();
    e->Slow(0.3f, 5.0f);
    SpriteRenderer* body = e->GetComponent<SpriteRenderer>();
    for (bool safe : {false, true, false}) {
        AidSettings::bColourSafe = safe;
        AidSettings::Save();
        e->UpdateColor();
        e->SetHealthBar();
        const AidPalette& p = safe ? AidSettings::SafePalette() : AidSettings::DefaultPalette();
        EXPECT_EQ(body->overlay.b, p.colorSlow.b);
        EXPECT_EQ(body->overlay.r, p.colorSlow.r);
        EXPECT_EQ(e->srHealthBarGreen->color.g, p.bArtColours ? 1.0f : p.colorHealth.g);
    }
    AidSettings::bReducedFlashes = true;
    AidSettings::Save();
    e->Damage(1e6f);
    bool dimmed = false;
    for (GameObject* go : e->poolerExp->list)
        if (go->activeSelf()) dimmed = go->GetComponent<SpriteRenderer>()->color.a < 0.5f;
    EXPECT_TRUE(dimmed);
}

}  // namespace
