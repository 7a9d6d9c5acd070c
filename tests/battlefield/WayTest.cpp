/*
 * Sends arrows along ways and checks their facing, position and end, then tests the level's arrow
 * pool and the mapping from world points to parcels. Most tests call Build, which loads a small
 * scene with one way, and then Run, which starts the arrow; frames are stepped by hand and the
 * arrow is read back. way_ and arrow_ point into the scene last built, so they must not be used
 * once the engine is shut down. A test that needs another scene shuts the engine down, clears the
 * registry and calls SetUp before it builds again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battlefield/Parcel.h"
#include "battlefield/ParcelMngr.h"
#include "battlefield/Way.h"
#include "battlefield/WayArrow.h"
#include "core/Level.h"
#include "core/Pooler.h"
#include "platform/Debug.h"
#include "platform/SpriteRenderer.h"
#include "scenes/LevelFixture.h"
#include "turrets/Turret.h"

namespace {

class WayTest : public LevelFixture {
  protected:
    // A scene with one way through `points` (world units) and one arrow; the level scene's
    // Level sits beside them so the pause applies.
    void Build(std::vector<Vector2> points) {
        // Kept in the fixture because the scene builder reads the points when the scene is loaded.
        points_ = std::move(points);
        SceneManager::Register("T", [this] {
            GameObject::Create("Level")->AddComponent<Level>();
            GameObject* wayGo = GameObject::Create("Way 1");
            wayGo->tag = "Way";
            // The points are added after the component, so the length factor can be right only if
            // the way measures itself once the builder has filled the list.
            way_ = wayGo->AddComponent<Way>();
            for (Vector2 p : points_) {
                GameObject* pt = GameObject::Create("Point", wayGo->transform);
                pt->transform->localPosition = Level::GetFixedPosZ(p);
                way_->listPoints.push_back(pt);
            }
            GameObject* a = GameObject::Create("Arrow");
            a->AddComponent<SpriteRenderer>();
            arrow_ = a->AddComponent<WayArrow>();
            // The arrow gets the addresses of the fixture's own sprites, which outlive the scene;
            // their names tell the tests which way it faces.
            arrow_->spriteRight = &right_;
            arrow_->spriteLeft = &left_;
            arrow_->spriteTop = &up_;
            arrow_->spriteBottom = &down_;
            a->SetActive(false);
        });
        // The capture spans the load alone, so log_ holds what the way reports while it wakes.
        Debug::StartCapture();
        SceneManager::LoadSceneNow("T");
        log_ = Debug::StopCapture();
        Step();
    }
    void Run(float speed) {
        // Activated before StartGame, because StartGame switches the arrow off again when the way
        // is unusable; the other order would undo that.
        arrow_->gameObject->SetActive(true);
        arrow_->StartGame(speed, way_);
    }
    const Sprite* Shown() const { return arrow_->GetComponent<SpriteRenderer>()->sprite; }
    Vector2 Pos() const { return arrow_->transform->position().xy(); }

    std::vector<Vector2> points_;
    std::vector<std::string> log_;
    Way* way_ = nullptr;
    WayArrow* arrow_ = nullptr;
    Sprite right_{"right"}, left_{"left"}, up_{"up"}, down_{"down"};
};

TEST_F(WayTest, LengthFactorFollowsTheWayLength) {
    struct Case {
        std::vector<Vector2> points;
        float mult;
        bool logged;
    };
    // Length is summed along the segments, so the first way is 20 units long. 25, 27.5 and 30
    // units match length / 25; 20 would give 0.8, but 0.85 is expected. A single point or a way of
    // half a unit is logged and keeps the factor 1.
    const std::vector<Case> cases = {
        {{{0, 0}, {10, 0}, {10, 10}}, 0.85f, false},
        {{{0, 0}, {30, 0}}, 1.2f, false},
        {{{0, 0}, {25, 0}}, 1.0f, false},
        {{{0, 0}, {0, 27.5f}}, 1.1f, false},
        {{{3, 3}}, 1.0f, true},
        {{{0, 0}, {0.5f, 0}}, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.points.size()) + " points, first segment to x " +
                     std::to_string(c.points.back().x));
        Build(c.points);
        EXPECT_FLOAT_EQ(way_->fWayMult, c.mult);
        bool logged = false;
        for (const auto& l : log_) logged |= l == "Way:Awake : invalid listPoins Way 1";
        EXPECT_EQ(logged, c.logged);
        Engine::Shutdown();
        SceneManager::ClearRegistry();
        SetUp();
    }
}

TEST_F(WayTest, ArrowFacesAlongEachSegment) {
    struct Case {
        Vector2 to;
        const char* sprite;
    };
    // The longer axis decides, and on a tie the vertical one wins: 3, 3 faces up and -3, -3 down.
    for (Case c : {Case{{3, 3}, "up"},
                   {{-3, -3}, "down"},
                   {{-4, 0}, "left"},
                   {{4, 0.5f}, "right"},
                   {{0.5f, -4}, "down"}}) {
        SCOPED_TRACE(c.sprite);
        Build({{0, 0}, c.to});
        Run(1.0f);
        ASSERT_NE(Shown(), nullptr);
        EXPECT_EQ(Shown()->name, c.sprite);
        Engine::Shutdown();
        SceneManager::ClearRegistry();
        SetUp();
    }
}

TEST_F(WayTest, ArrowTurnsAtTheMiddlePointAndVanishesPastTheLast) {
    Build({{0, 0}, {2, 0}, {2, 3}});
    Run(6.0f);  // 0.1 unit per frame
    EXPECT_EQ(Shown()->name, "right");
    int frames = 0;
    // Two units at 0.1 a frame take about 20 frames; the bound of 100 ends the loop if the arrow
    // never turns.
    while (arrow_->iPointTarget == 1 && frames < 100) {
        Step();
        ++frames;
    }
    // The corner is turned exactly on the waypoint, the overshoot dropped.
    EXPECT_EQ(Shown()->name, "up");
    EXPECT_NEAR(Pos().x, 2.0f, 1e-4f);
    EXPECT_NEAR(Pos().y, 0.0f, 1e-4f);
    EXPECT_LE(frames, 22);

    while (arrow_->gameObject->activeSelf() && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_FALSE(arrow_->gameObject->activeSelf());
    // It went only as far as one frame past the last point.
    EXPECT_NEAR(Pos().x, 2.0f, 1e-4f);
    EXPECT_GT(Pos().y, 3.0f - 1e-4f);
    // Steps are 0.1 unit, so 3.2 leaves room for one overshoot and rounding.
    EXPECT_LT(Pos().y, 3.2f);
}

TEST_F(WayTest, PausedArrowsStandStill) {
    Build({{0, 0}, {5, 0}});
    Run(6.0f);
    Step(3);
    Vector2 before = Pos();
    Level::ins->bPaused = true;
    Step(30);
    // Compared exactly: a paused arrow may not drift at all.
    EXPECT_EQ(Pos(), before);
    Level::ins->bPaused = false;
    Step();
    EXPECT_GT(Pos().x, before.x);
}

TEST_F(WayTest, BrokenWaysNeverHoldAnArrowForever) {
    Build({{1, 1}});  // one point: nothing to face along
    // Started after Build, so the way's own message at load is not counted and exactly one message
    // is left to expect.
    Debug::StartCapture();
    Run(6.0f);
    std::vector<std::string> log = Debug::StopCapture();
    // Checked without stepping a frame: StartGame itself must have switched the arrow off.
    EXPECT_FALSE(arrow_->gameObject->activeSelf());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("fewer than 2 points"), std::string::npos);

    // A repeated point makes a segment without direction; the arrow passes it and goes on.
    Engine::Shutdown();
    SceneManager::ClearRegistry();
    SetUp();
    Build({{0, 0}, {1, 0}, {1, 0}, {1, 2}});
    Run(6.0f);
    // The way is 3 units long, about 30 frames at 0.1 unit, so 80 frames leave ample time.
    Step(80);
    EXPECT_FALSE(arrow_->gameObject->activeSelf());
    EXPECT_NEAR(Pos().y, 2.0f, 0.11f);
}

TEST_F(WayTest, LevelSceneArrowsComeFromTheirPoolAndRunEveryWay) {
    StartScene("Level_002");
    CloseHelpIfOpen();
    std::vector<GameObject*> ways = GameObject::FindGameObjectsWithTag("Way");
    ASSERT_EQ(ways.size(), 2u);
    for (GameObject* w : ways) {
        GameObject* go = Level::ins->poolerWayArrow->GetGo();
        ASSERT_NE(go, nullptr);
        go->SetActive(true);
        go->GetComponent<WayArrow>()->StartGame(8.0f, w->GetComponent<Way>());
    }
    // Ten seconds at 8 units per second cover up to 80 units of way.
    Step(60 * 10);
    for (GameObject* member : Level::ins->poolerWayArrow->list)
        EXPECT_FALSE(member->activeSelf()) << "every arrow ran to the end and went back";
}

TEST_F(WayTest, WorldPointsOutsideTheGridHaveNoParcel) {
    StartScene("Level_001");
    ParcelMngr* m = ParcelMngr::ins;
    ASSERT_NE(m, nullptr);
    struct Case {
        float wx, wy;
        bool inside;
        int x, y;
    };
    // The grid is 16 x 10 cells of one unit with its lower left corner at -8, -5. Indexes round
    // down: -8.01 gives -1, where cutting off the fraction would give 0 and a false hit. The upper
    // edges, 8 and 5, are already outside, and x and y are filled in even then.
    for (Case c : {Case{-7.5f, -4.5f, true, 0, 0},
                   {7.99f, 4.99f, true, 15, 9},
                   {-8.01f, 0, false, -1, 5},
                   {0, -5.01f, false, 8, -1},
                   {8.0f, 0, false, 16, 5},
                   {0, 5.0f, false, 8, 10}}) {
        int x = 0, y = 0;
        EXPECT_EQ(m->WorldToParcel(c.wx, c.wy, x, y), c.inside) << c.wx << "," << c.wy;
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(m->GetParcel(x, y) != nullptr, c.inside);
    }
    Parcel* p = m->GetParcel(0, 1);
    ASSERT_EQ(p->state, ParcelMngr::ParcelStates::Empty);
    Turret* turret = GameObject::Create("Turret")->AddComponent<Turret>();
    // State and turret pointer must change together, both here and in SetEmpty.
    p->SetTurret(turret);
    EXPECT_EQ(p->state, ParcelMngr::ParcelStates::Turret);
    EXPECT_EQ(p->turret, turret);
    p->SetEmpty();
    EXPECT_EQ(p->state, ParcelMngr::ParcelStates::Empty);
    EXPECT_EQ(p->turret, nullptr);
}

}  // namespace
