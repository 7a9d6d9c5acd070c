/*
 * Builds small scenes in memory and checks the camera fit and parcel positions of ScrMngr, the
 * zero-padded numbers of Defs, the hand-out order of Pooler and the screenshot key. A test that
 * needs a scene first makes a CoreTestEngine, then describes the objects in a callback given to
 * Load, and runs frames with Engine::Step. Values that the components work out when they start are
 * therefore read after the first step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CamUI.h"
#include "core/CoreTestEngine.h"
#include "core/Defs.h"
#include "core/Pooler.h"
#include "core/ScrMngr.h"
#include "core/ScrShoot.h"
#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/Screen.h"

TEST(ScrMngr, CameraFitsFieldToScreenAndSafeArea) {
    struct Case {
        int w, h;
        Rect safe;
        float size, camX, camY;
    };
    const std::vector<Case> cases = {
        {1920, 1080, {0, 0, 1920, 1080}, 5.0f, 0.0f, 0.0f},  // 16:9: the height fills
        {2000, 1000, {0, 0, 2000, 1000}, 5.0f, 0.0f, 0.0f},  // 2:1
        {1024, 768, {0, 0, 1024, 768}, 6.0f, 0.0f, 0.0f},    // 4:3: the width fills
        // 4:3 with 64 px inset left, 128 px right: L 0.5, R 1 -> (16 + 1.5) / 2 / (4/3).
        {1024, 768, {64, 0, 1024 - 64 - 128, 768}, 6.5625f, 0.5f, 0.0f},
        // 16:9 with 128 px at the top: T 1 -> (10 + 1) / 2, shifted up by 1.
        {1920, 1080, {0, 0, 1920, 1080 - 128}, 5.5f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        CoreTestEngine eng(1.0f / 60.0f, c.w, c.h);
        // Set before the scene loads, so that ScrMngr finds this safe area when it starts. In both
        // inset cases of the table 128 px count as one world unit.
        Screen::safeArea = c.safe;
        Camera* cam = nullptr;
        CoreTestEngine::Load("Level", [&] {
            GameObject* goCam = GameObject::Create("Main Camera");
            goCam->transform->localPosition = {0.0f, 0.0f, -10.0f};
            cam = goCam->AddComponent<Camera>();
            GameObject::Create("ScrMngr")->AddComponent<ScrMngr>();
        });
        Engine::Step();
        ASSERT_NE(ScrMngr::ins, nullptr);
        EXPECT_NEAR(cam->orthographicSize, c.size, 1e-5f);
        EXPECT_NEAR(cam->transform->position().x, c.camX, 1e-5f);
        EXPECT_NEAR(cam->transform->position().y, c.camY, 1e-5f);
        // The fit may move the camera in x and y, but its depth has to stay as the scene set it.
        EXPECT_FLOAT_EQ(cam->transform->position().z, -10.0f);
    }
}

TEST(ScrMngr, ParcelToWorldCentresGridWithDepthRule) {
    ScrMngr scr;
    struct Case {
        int x, y;
        float wx, wy, wz;
    };
    // The grid has 16 by 10 parcels and is centred on the origin, so a centre lies at (x - 7.5, y
    // - 4.5). Depth is 0.1 * wy - 0.0001 * wx: for parcel (0, 0) that is -0.45 + 0.00075 =
    // -0.44925.
    for (Case c : {Case{0, 0, -7.5f, -4.5f, -0.44925f}, Case{15, 9, 7.5f, 4.5f, 0.44925f},
                   Case{8, 5, 0.5f, 0.5f, 0.04995f}}) {
        Vector3 v = scr.ParcelToWorld(c.x, c.y);
        EXPECT_FLOAT_EQ(v.x, c.wx);
        EXPECT_FLOAT_EQ(v.y, c.wy);
        EXPECT_NEAR(v.z, c.wz, 1e-6f);
        // Input finds the parcel back from a world point.
        EXPECT_EQ(static_cast<int>(std::floor(v.x)) + 8, c.x);
        // The floor matters in the negative half: -4.5 floors to -5 and gives row 0, whereas the
        // cast alone would cut it to -4 and give row 1.
        EXPECT_EQ(static_cast<int>(std::floor(v.y)) + 5, c.y);
    }
    // Lower parcels lie nearer the camera; at equal height the right one by a hair.
    EXPECT_LT(scr.ParcelToWorld(3, 2).z, scr.ParcelToWorld(3, 3).z);
    EXPECT_LT(scr.ParcelToWorld(4, 3).z, scr.ParcelToWorld(3, 3).z);
}

TEST(Defs, GetString000PadsToThreeDigits) {
    struct Case {
        int32_t i;
        const char* s;
    };
    for (Case c : {Case{0, "000"}, Case{7, "007"}, Case{42, "042"}, Case{99, "099"},
                   Case{100, "100"}, Case{123, "123"}})
        EXPECT_EQ(Defs::GetString000(c.i), c.s);
}

namespace {
// A pool of plain objects named like their template; returns the pool after the scene
// started.
Pooler* LoadPoolScene(int32_t iPoolCount) {
    Pooler* pool = nullptr;
    CoreTestEngine::Load("Level", [&] {
        GameObject* goPools = GameObject::Create("Pools");
        // The pool has a parent of its own, so that the growth test can tell a member placed under
        // the pool from one placed beside it.
        GameObject* goPool = GameObject::Create("PoolBullet", goPools->transform);
        pool = goPool->AddComponent<Pooler>();
        pool->prefab = [](Transform* parent) { return GameObject::Create("Bullet", parent); };
        // The template starts without a parent; the pool takes it in as a member and moves it
        // under its own transform.
        pool->goBase = Instantiate(pool->prefab, nullptr);
        pool->iPoolCount = iPoolCount;
    });
    Engine::Step();
    return pool;
}
}  // namespace

TEST(Pooler, HandsOutFreeMembersInCyclicOrderStartingAfterTheLast) {
    CoreTestEngine eng;
    Pooler* pool = LoadPoolScene(3);
    ASSERT_EQ(pool->list.size(), 3u);
    EXPECT_EQ(pool->list[2], pool->goBase);  // the template is the last member
    for (GameObject* go : pool->list) {
        EXPECT_FALSE(go->activeSelf());
        EXPECT_EQ(go->transform->parent(), pool->transform);
    }
    std::vector<GameObject*> got;
    for (int i = 0; i < 3; ++i) {
        GameObject* go = pool->GetGo();
        EXPECT_FALSE(go->activeSelf());  // handed out inactive: the caller switches it on
        // Being active is what marks a member as taken, so the caller has to switch it on before
        // the pool can count it as used.
        go->SetActive(true);
        got.push_back(go);
    }
    // The search begins one place after the last index, which starts at 0. Three requests
    // therefore yield members 1, 2 and 0.
    EXPECT_EQ(got, (std::vector<GameObject*>{pool->list[1], pool->list[2], pool->list[0]}));

    // A member switched off is free again and is found after the last one handed out.
    got[0]->SetActive(false);
    Debug::StartCapture();
    // Member 0 was handed out last, so the search starts at member 1, which is the one just freed.
    // The empty log shows that the pool did not have to grow.
    EXPECT_EQ(pool->GetGo(), got[0]);
    EXPECT_TRUE(Debug::StopCapture().empty());
}

TEST(Pooler, ExhaustedPoolLogsAndGrowsByOne) {
    CoreTestEngine eng;
    Pooler* pool = LoadPoolScene(1);
    // With a count of 1 the template is the whole pool, and no copies are made.
    ASSERT_EQ(pool->list.size(), 1u);
    GameObject* first = pool->GetGo();
    EXPECT_EQ(first, pool->goBase);
    first->SetActive(true);

    Debug::StartCapture();
    GameObject* extra = pool->GetGo();
    auto lines = Debug::StopCapture();
    ASSERT_NE(extra, nullptr);
    EXPECT_NE(extra, first);
    // The message carries the name of the pooled object, not that of the pool object.
    EXPECT_EQ(lines, std::vector<std::string>{"not enough pool : Bullet"});
    EXPECT_FALSE(extra->activeSelf());
    // Unlike the members made at the start, an extra one hangs beside the pool, under the pool's
    // parent.
    EXPECT_EQ(extra->transform->parent(), pool->transform->parent());
    ASSERT_EQ(pool->list.size(), 2u);
    EXPECT_EQ(pool->list[1], extra);
    EXPECT_EQ(pool->iLast, 1);

    // The extra member stays in the pool for the rest of the scene.
    extra->SetActive(true);
    extra->SetActive(false);
    // The last index is 1, so the search wraps to member 0, finds it still active and comes back
    // to member 1. The round has to include the last member itself, or the pool would grow again
    // here.
    EXPECT_EQ(pool->GetGo(), extra);
    EXPECT_EQ(pool->list.size(), 2u);
}

TEST(Pooler, RequestBeforeThePoolStartedFillsItFirst) {
    CoreTestEngine eng;
    GameObject* handed = nullptr;
    Pooler* pool = nullptr;
    // A component created before the pool asks for a member in its own Start.
    struct EarlyUser : Component {
        // These point at the test's own variables because the pool does not exist yet when this
        // component is set up; Start looks the pool up later.
        Pooler** pool = nullptr;
        GameObject** out = nullptr;
        void Start() override { *out = (*pool)->GetGo(); }
    };
    CoreTestEngine::Load("Level", [&] {
        auto* user = GameObject::Create("User")->AddComponent<EarlyUser>();
        user->pool = &pool;
        user->out = &handed;
        pool = GameObject::Create("Pool")->AddComponent<Pooler>();
        pool->prefab = [](Transform* parent) { return GameObject::Create("Rocket", parent); };
        pool->goBase = Instantiate(pool->prefab, nullptr);
        pool->iPoolCount = 2;
    });
    Engine::Step();
    // The early request filled the pool, and the pool's own Start must not fill it a second time.
    EXPECT_EQ(pool->list.size(), 2u);
    EXPECT_EQ(handed, pool->list[1]);
}

TEST(ScrShoot, SKeySavesNumberedScreenshotAndCounts) {
    CoreTestEngine eng;
    CoreTestEngine::Load("Level", [] {
        GameObject::Create("ScrShoot")->AddComponent<ScrShoot>();
        GameObject* goCam = GameObject::Create("CamUI");
        goCam->AddComponent<Camera>();
        goCam->AddComponent<CamUI>();
    });
    // Checked before any step: the instance is already set when Load returns.
    ASSERT_NE(CamUI::ins, nullptr);
    EXPECT_EQ(CamUI::ins->cam, CamUI::ins->GetComponent<Camera>());
    PlayerPrefs::SetInt("iScrShotNo", 4);
    Input::InjectKey(KeyCode::S);
    Engine::Step();
    EXPECT_EQ(PlayerPrefs::GetInt("iScrShotNo", 0), 5);
    // An injected key counts for one frame, so the number stays at 5.
    Engine::Step();  // no key: no screenshot
    EXPECT_EQ(PlayerPrefs::GetInt("iScrShotNo", 0), 5);
}
