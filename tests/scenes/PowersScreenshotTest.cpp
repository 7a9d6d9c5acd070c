// Drawn frames of the result screen, a help page, a bomb strike and the main-target marker,
// with the shipped atlases, saved under screenshots/ in the test's working folder for review.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "battlefield/Way.h"
#include "core/Level.h"
#include "core/Pooler.h"
#include "core/US.h"
#include "enemies/Enemy.h"
#include "input/InputMngr.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/ScreenCapture.h"
#include "platform/Sprite.h"
#include "scenes/Scenes.h"

namespace {

namespace fs = std::filesystem;

class PowersScreenshotTest : public EngineFixture {
  protected:
    // These frames are drawn to be saved.
    void Configure(EngineConfig& c) override { c.render = true; }

    void SetUp() override {
        EngineFixture::SetUp();
        if (HasFatalFailure()) return;
        Sprites::LoadFolder(std::string(CORVANTA_SOURCE_DIR) + "/assets/sprites");
        Scenes::RegisterAll(std::string(CORVANTA_SOURCE_DIR) + "/data/levels");
        dir_ = fs::current_path() / "screenshots";
        fs::create_directories(dir_);
    }
    // Taps the named object at its centre on screen, canvas element or object in the field.
    static void Tap(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        if (dynamic_cast<RectTransform*>(go->transform)) {
            Click(ScreenCentre(go->transform));
        } else {
            Vector3 s = Camera::main->WorldToScreenPoint(go->transform->position());
            Click({s.x, s.y});
        }
    }
    // Saves the next frame and checks it shows more than a flat fill.
    void Shot(const std::string& name) {
        const std::string file = (dir_ / name).string();
        ScreenCapture::CaptureScreenshot(file);
        Step();
        int w = 0, h = 0;
        std::vector<uint32_t> px;
        ASSERT_TRUE(ScreenCapture::ReadPng(file, w, h, px)) << file;
        std::set<uint32_t> colours(px.begin(), px.end());
        EXPECT_GT(colours.size(), 50u) << file;
    }
    static Enemy* Spawn(Vector2 at) {
        GameObject* wayGo = GameObject::Create("ShotWay");
        wayGo->SetActive(false);
        auto* way = wayGo->AddComponent<Way>();
        for (int i = 0; i < 2; ++i) {
            GameObject* p = GameObject::Create("P", wayGo->transform);
            p->transform->localPosition = {at.x + 0.1f * static_cast<float>(i), at.y, 0};
            way->listPoints.push_back(p);
        }
        wayGo->SetActive(true);
        GameObject* go = Level::ins->poolerEnemy->GetGo();
        go->SetActive(true);
        auto* e = go->GetComponent<Enemy>();
        EnemyInfo info;
        info.enemyType = EnemyInfo::EnemyTypes::TankB;
        info.fHealth = 400.0f;
        info.fSpeed = 0.0f;
        e->StartGame(info, way);
        return e;
    }

    fs::path dir_;
};

// A level scene with the profile past the first level, so no help opens.
void LoadPlayingLevel() {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level_001"));
    Engine::Step();
    US::ins->iLevel = 1;
    US::ins->SaveSettings();
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level_001"));
    Engine::Step();
}

TEST_F(PowersScreenshotTest, HelpPage) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level_001"));
    Step(62);  // the first page has slid in
    Shot("help_page.png");
}

TEST_F(PowersScreenshotTest, MainTargetMarkerAndBombStrike) {
    LoadPlayingLevel();
    Level::ins->AddExp(400);
    Step(60);
    for (Vector2 at :
         {Vector2{-3.5f, 1.5f}, Vector2{0.5f, -0.5f}, Vector2{3.5f, 0.5f}, Vector2{-1.5f, -2.5f}})
        Spawn(at);
    Step(2);
    Tap("BarBtnTargetSet");
    Step(20);
    Shot("main_target.png");

    Tap("BarBtnBomb");
    Step(62);  // the rockets are on their way down
    Shot("bomb_strike.png");
    Step(22);
    Shot("bomb_explosions.png");
}

TEST_F(PowersScreenshotTest, ResultScreen) {
    LoadPlayingLevel();
    Level::ins->AddExp(215);
    Level::ins->AddCoin(15);
    Step(60);
    Level::ins->LevelEnd();
    Step(3 * 42 + 10);
    Shot("result_screen.png");
}

}  // namespace
