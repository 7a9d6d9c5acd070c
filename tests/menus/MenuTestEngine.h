#pragma once
// The engine fixture with what the menu tests share: pressing a button as a player does
// (pointer down on its centre for one frame, up the next), a saved profile to start from,
// and finding objects by their path of names.

#include <functional>
#include <sstream>
#include <string>

#include "EngineFixture.h"
#include "core/US.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "turrets/TurUpgMngr.h"

class MenuTest : public EngineFixture {
  protected:
    // Starts the engine anew on a screen of this size.
    void Restart(int width, int height) {
        config.width = width;
        config.height = height;
        EngineFixture::Restart();
    }
    // Long enough for any 0.4 s slide to land.
    static void StepSlide() { Step(30); }

    // Presses and releases the pointer on the button's centre.
    static void Press(Button* btn) {
        ASSERT_NE(btn, nullptr);
        Click(ScreenCentre(btn->transform));
    }

    // Writes a profile into the store the way an earlier session would have saved it:
    // `edit` changes a freshly loaded profile, which is then saved; levels up to
    // `iUnlockedUpTo` are unlocked.
    static void SaveProfile(const std::function<void(US&)>& edit, int32_t iUnlockedUpTo = 0) {
        SceneManager::Register("Seed", [] { GameObject::Create("US")->AddComponent<US>(); });
        SceneManager::LoadSceneNow("Seed");
        US& us = *US::ins;
        edit(us);
        us.SaveSettings();
        for (int32_t i = 0; i <= iUnlockedUpTo; ++i) {
            LevelSaveObj lso = us.GetLevelSaveObj(i, US::LevelDifficulties::Casual);
            lso.bLocked = false;
            us.SaveLevelSaveObj(&lso);
        }
    }
    static void SaveStars(int32_t iLevel, US::LevelDifficulties d, int32_t iStars) {
        LevelSaveObj lso = US::ins->GetLevelSaveObj(iLevel, d);
        lso.iStarCount = iStars;
        US::ins->SaveLevelSaveObj(&lso);
    }

    // The object at a slash-separated path of names, the first an active root or element
    // anywhere, the rest children (active or not).
    static GameObject* At(const std::string& path) {
        std::stringstream ss(path);
        std::string part;
        std::getline(ss, part, '/');
        GameObject* go = GameObject::Find(part);
        while (go && std::getline(ss, part, '/')) {
            GameObject* next = nullptr;
            for (Transform* ch : go->transform->children())
                if (ch->gameObject->name == part) next = ch->gameObject;
            go = next;
        }
        return go;
    }
    static Button* ButtonAt(const std::string& path) {
        GameObject* go = At(path);
        return go ? go->GetComponent<Button>() : nullptr;
    }
    static bool Shown(const Component* c) { return c && c->gameObject->activeInHierarchy(); }
    static bool Shown(const GameObject* go) { return go && go->activeInHierarchy(); }
};
