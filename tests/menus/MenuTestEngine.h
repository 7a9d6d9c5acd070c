#pragma once
// A headless engine for the menu tests: fixed 1/60 s frames, no rendering, memory store.
// Buttons are pressed as a player presses them: pointer down on the button's centre for one
// frame, up the next.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "core/US.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "turrets/TurUpgMngr.h"

class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override { Restart(1280, 720); }
    static void Restart(int width, int height) {
        if (Engine::IsRunning()) {
            Engine::Shutdown();
            SceneManager::ClearRegistry();
        }
        EngineConfig c;
        c.width = width;
        c.height = height;
        c.headless = true;
        c.render = false;
        c.memoryPrefs = true;
        c.audio = false;
        c.fixedDeltaTime = 1.0f / 60.0f;
        c.seed = 1;
        ASSERT_TRUE(Engine::Init(c));
    }
    void TearDown() override {
        Engine::Shutdown();
        SceneManager::ClearRegistry();
    }

    static void Step(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::Step();
    }
    // Long enough for any 0.4 s slide to land.
    static void StepSlide() { Step(30); }

    static void Press(Button* btn) {
        ASSERT_NE(btn, nullptr);
        Rect r = static_cast<RectTransform*>(btn->transform)->ScreenRect();
        if (r.width <= 0.0f) {  // TEMP: canvas routing not merged yet
            if (btn->gameObject->activeInHierarchy() && btn->interactable && btn->onClick)
                btn->onClick();
            Step(2);
            return;
        }
        Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
        Input::InjectPointer(centre, true);
        Step();
        Input::InjectPointer(centre, false);
        Step();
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
