#pragma once
// Drawn frames at a player's screen sizes: the engine renders off screen with the shipped
// atlases, the test taps buttons at their centres and saves frames under
// screenshots/<w>x<h>/ in the working folder (the build folder under ctest) for review.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "core/AidSettings.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/ScreenCapture.h"
#include "platform/Sprite.h"
#include "platform/Transform.h"

struct ShotSize {
    int width;
    int height;
    int textSize = 100;  // the player's text size, percent
};

inline std::string SizeName(const ::testing::TestParamInfo<ShotSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
           (info.param.textSize != 100 ? "_text" + std::to_string(info.param.textSize) : "");
}

class ShotFixture : public ::testing::TestWithParam<ShotSize> {
  protected:
    void SetUp() override {
        EngineConfig c = HeadlessConfig();
        c.render = true;
        c.width = GetParam().width;
        c.height = GetParam().height;
        ASSERT_TRUE(Engine::Init(c));
        Sprites::LoadFolder(std::string(CORVANTA_SOURCE_DIR) + "/assets/sprites");
        // Stored as the settings page stores it: every scene's profile reads it back.
        PlayerPrefs::SetInt(AidSettings::kKeyTextSize, GetParam().textSize);
        AidSettings::Load();
        dir_ = std::filesystem::current_path() / "screenshots" /
               (std::to_string(c.width) + "x" + std::to_string(c.height) +
                (GetParam().textSize != 100 ? "_text" + std::to_string(GetParam().textSize) : ""));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        Engine::Shutdown();
        SceneManager::ClearRegistry();
    }

    static void Step(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::Step();
    }
    static void PressAt(Vector2 s) {
        Input::InjectPointer(s, true);
        Step();
        Input::InjectPointer(s, false);
        Step();
    }
    static Rect RectOf(const GameObject* go) {
        return static_cast<RectTransform*>(go->transform)->ScreenRect();
    }
    static void Tap(const GameObject* go) {
        ASSERT_NE(go, nullptr);
        Rect r = RectOf(go);
        PressAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    }
    static void TapWorld(Vector3 world) {
        Vector3 s = Camera::main->WorldToScreenPoint(world);
        PressAt({s.x, s.y});
    }

    // The first active object of that name under `root` (names repeat from page to page).
    static GameObject* FindIn(const GameObject* root, const std::string& name) {
        if (!root) return nullptr;
        for (Transform* ch : root->transform->children()) {
            if (!ch->gameObject->activeSelf()) continue;
            if (ch->gameObject->name == name) return ch->gameObject;
            if (GameObject* g = FindIn(ch->gameObject, name)) return g;
        }
        return nullptr;
    }
    static GameObject* Named(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        return go;
    }

    // Every one of `gos` lies fully on the screen and no two of them overlap.
    static void ExpectOnScreenApart(const std::vector<GameObject*>& gos) {
        const float w = static_cast<float>(GetParam().width);
        const float h = static_cast<float>(GetParam().height);
        constexpr float kSlack = 0.5f;
        for (size_t i = 0; i < gos.size(); ++i) {
            ASSERT_NE(gos[i], nullptr) << "object " << i;
            const Rect a = RectOf(gos[i]);
            EXPECT_TRUE(a.xMin() >= -kSlack && a.yMin() >= -kSlack && a.xMax() <= w + kSlack &&
                        a.yMax() <= h + kSlack)
                << gos[i]->name << " off screen at " << a.x << "," << a.y << " " << a.width << "x"
                << a.height;
            for (size_t j = 0; j < i; ++j) {
                const Rect b = RectOf(gos[j]);
                const float ox = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
                const float oy = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
                EXPECT_FALSE(ox > kSlack && oy > kSlack)
                    << gos[i]->name << " overlaps " << gos[j]->name;
            }
        }
    }

    // No shown canvas picture is the white stand-in for a sprite the atlases lack.
    static void ExpectNoStandIns() {
        std::vector<std::string> missing;
        for (const auto& go : SceneManager::GetActiveScene()->objects()) {
            if (!go->activeInHierarchy()) continue;
            auto* img = go->GetComponent<Image>();
            if (img && img->enabled && img->sprite == Sprites::White() && img->color.a > 0.0f)
                missing.push_back(go->name);
        }
        EXPECT_TRUE(missing.empty())
            << "white stand-in on " << missing.front() << " and " << missing.size() - 1 << " more";
    }

    // No shown text runs out of its box (a larger text size gives way where it has no room).
    static void ExpectTextsFit(const std::string& shot) {
        std::vector<std::string> over;
        for (const auto& go : SceneManager::GetActiveScene()->objects()) {
            if (!go->activeInHierarchy()) continue;
            const auto* tx = go->GetComponent<Text>();
            if (tx && tx->enabled && !tx->text.empty() && tx->bDrawnOverflow)
                over.push_back(go->name + " \"" + tx->text + "\"");
        }
        EXPECT_TRUE(over.empty()) << shot << ": " << over.size() << " texts out of their boxes, "
                                  << "first " << over.front();
    }

    // Draws one more frame, saves it and checks it shows more than a flat fill and that its
    // texts fit.
    void Shot(const std::string& name) {
        const std::string file = (dir_ / name).string();
        Step();
        ExpectTextsFit(name);
        ASSERT_TRUE(ScreenCapture::SaveLastFrame(file)) << file;
        int w = 0, h = 0;
        std::vector<uint32_t> px;
        ASSERT_TRUE(ScreenCapture::ReadPng(file, w, h, px)) << file;
        EXPECT_EQ(w, GetParam().width);
        EXPECT_EQ(h, GetParam().height);
        std::set<uint32_t> colours(px.begin(), px.end());
        EXPECT_GT(colours.size(), 50u) << file;
    }

    std::filesystem::path dir_;
};
