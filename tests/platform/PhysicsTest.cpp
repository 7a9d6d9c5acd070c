#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace {

// Every trigger event any Recorder hears, in delivery order: "A+B" is A hearing B enter,
// "A-B" A hearing B leave.
std::vector<std::string> gEvents;

class Recorder : public Component {
  public:
    int enters = 0;
    int exits = 0;
    std::function<void(CircleCollider2D*)> onEnter;  // optional reaction inside the handler

    void OnTriggerEnter2D(CircleCollider2D* other) override {
        ++enters;
        gEvents.push_back(gameObject->name + "+" + other->gameObject->name);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(CircleCollider2D* other) override {
        ++exits;
        gEvents.push_back(gameObject->name + "-" + other->gameObject->name);
    }
};

class PhysicsTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        gEvents.clear();
    }

    // Loads a scene built by `build` as the game does it.
    void Load(std::function<void()> build) {
        SceneManager::Register("T", std::move(build));
        ASSERT_TRUE(SceneManager::LoadSceneNow("T"));
    }

    static GameObject* Circle(const std::string& name, float x, float y, float radius,
                              Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform->localPosition = {x, y, 0};
        go->AddComponent<CircleCollider2D>()->radius = radius;
        go->AddComponent<Recorder>();
        return go;
    }
    static Recorder* Rec(GameObject* go) { return go->GetComponent<Recorder>(); }

    static void Frames(int n) { Step(n); }
};

TEST_F(PhysicsTest, OverlapIsStrictAndTwoDimensional) {
    struct Case {
        float dx, dy;
        bool overlaps;
    };
    // Radii 0.5 + 0.5: touching at distance 1 does not count; on the diagonal both axes
    // overlap while the circles do not.
    const Case cases[] = {{0.99f, 0, true},   {1.0f, 0, false},    {0, -0.99f, true},
                          {0, 1.0f, false},   {0.6f, 0.6f, true},  {0.8f, 0.8f, false},
                          {0.0f, 0.0f, true}, {-3.0f, 0.1f, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "dx=" << k.dx << " dy=" << k.dy);
        GameObject *a = nullptr, *b = nullptr;
        Load([&] {
            a = Circle("A", 0, 0, 0.5f);
            b = Circle("B", k.dx, k.dy, 0.5f);
        });
        Frames(1);
        EXPECT_EQ(Rec(a)->enters, k.overlaps ? 1 : 0);
        EXPECT_EQ(Rec(b)->enters, k.overlaps ? 1 : 0);
        EXPECT_EQ(Physics2D::PairCount(), k.overlaps ? 1u : 0u);
    }
}

TEST_F(PhysicsTest, EnterOnceWhileOverlappingThenExitWhenApart) {
    GameObject *a = nullptr, *b = nullptr;
    Load([&] {
        a = Circle("A", 0, 0, 0.5f);
        a->AddComponent<Recorder>();  // every component on the object hears
        b = Circle("B", 0.5f, 0, 0.5f);
    });
    Frames(3);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"A+B", "A+B", "B+A"}));
    EXPECT_EQ(Physics2D::ActiveColliderCount(), 2u);

    b->transform->localPosition = {1.2f, 0, 0};
    Frames(2);
    EXPECT_EQ(Rec(a)->exits, 1);
    EXPECT_EQ(Rec(b)->exits, 1);
    EXPECT_EQ(gEvents.size(), 6u);  // both recorders on A heard the Exit
    EXPECT_EQ(Physics2D::PairCount(), 0u);
}

TEST_F(PhysicsTest, OrderIsLowerSlotFirstAndExitsBeforeEnters) {
    GameObject *a = nullptr, *b = nullptr, *c = nullptr;
    Load([&] {
        a = Circle("A", 0, 0, 1);
        b = Circle("B", 0.5f, 0, 1);
        c = Circle("C", 1.0f, 0, 1);
    });
    Frames(1);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"A+B", "B+A", "A+C", "C+A", "B+C", "C+B"}));

    gEvents.clear();
    c->transform->localPosition = {2.5f, 0, 0};  // leaves A and B, enters nothing
    a->transform->localPosition = {-0.2f, 0, 0};
    GameObject* d = Circle("D", -0.4f, 0, 0.5f);  // created between frames: enters A and B
    Frames(1);
    EXPECT_EQ(gEvents,
              (std::vector<std::string>{"A-C", "C-A", "B-C", "C-B", "A+D", "D+A", "B+D", "D+B"}));
    (void)d;
}

TEST_F(PhysicsTest, SwitchedOffLeavesAtOncePartnerHearsExitNextPass) {
    GameObject *a = nullptr, *b = nullptr;
    Load([&] {
        a = Circle("A", 0, 0, 0.5f);
        b = Circle("B", 0.3f, 0, 0.5f);
    });
    Frames(1);
    a->SetActive(false);
    EXPECT_EQ(Physics2D::ActiveColliderCount(), 1u);
    EXPECT_EQ(Rec(b)->exits, 0);  // not before the next pass
    Frames(1);
    EXPECT_EQ(Rec(b)->exits, 1);
    EXPECT_EQ(Rec(a)->exits, 0);  // nothing to the collider that left
    EXPECT_EQ(Physics2D::PairCount(), 0u);
    Frames(2);
    EXPECT_EQ(Rec(b)->exits, 1);

    a->SetActive(true);  // enters afresh
    Frames(1);
    EXPECT_EQ(Rec(a)->enters, 2);
    EXPECT_EQ(Rec(b)->enters, 2);

    // Off and on again between two passes: the partner hears the pair end and begin anew.
    gEvents.clear();
    a->SetActive(false);
    a->SetActive(true);
    Frames(1);
    // A came back on a fresh slot above B's, so now B hears first.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"B-A", "B+A", "A+B"}));
    EXPECT_EQ(Physics2D::PairCount(), 1u);
}

TEST_F(PhysicsTest, ParentSwitchedOffTakesChildColliderOut) {
    GameObject *p = nullptr, *child = nullptr, *b = nullptr;
    Load([&] {
        p = GameObject::Create("P");
        child = Circle("Child", 0, 0, 0.5f, p->transform);
        b = Circle("B", 0.2f, 0, 0.5f);
    });
    Frames(1);
    ASSERT_EQ(Rec(b)->enters, 1);
    p->SetActive(false);
    Frames(1);
    EXPECT_EQ(Rec(b)->exits, 1);
    EXPECT_EQ(Rec(child)->exits, 0);
}

TEST_F(PhysicsTest, SwitchedOnInsideAnotherEnters) {
    GameObject *a = nullptr, *b = nullptr;
    Load([&] {
        a = Circle("A", 0, 0, 2);
        b = Circle("B", 0.5f, 0.5f, 0.1f);
        b->SetActive(false);
    });
    Frames(2);
    EXPECT_EQ(Rec(a)->enters, 0);
    b->SetActive(true);
    Frames(1);
    EXPECT_EQ(Rec(a)->enters, 1);
    EXPECT_EQ(Rec(b)->enters, 1);
}

TEST_F(PhysicsTest, GrowingScaleEntersAndShrinkingExits) {
    GameObject *a = nullptr, *b = nullptr;
    Load([&] {
        a = Circle("A", 0, 0, 0.5f);
        b = Circle("B", 0, 2, 0.5f);
    });
    Frames(1);
    EXPECT_EQ(Rec(a)->enters, 0);
    // The larger absolute scale of x and y counts, whatever its sign and axis.
    a->transform->localScale = {-3.5f, 1, 1};
    EXPECT_FLOAT_EQ(a->GetComponent<CircleCollider2D>()->worldRadius(), 1.75f);
    Frames(1);
    EXPECT_EQ(Rec(a)->enters, 1);
    EXPECT_EQ(Rec(b)->enters, 1);
    Frames(1);
    EXPECT_EQ(Rec(a)->enters, 1);  // an overlap that goes on is not reported again

    a->transform->localScale = {1, 1, 1};
    a->GetComponent<CircleCollider2D>()->radius = 1.6f;  // growing the radius itself
    Frames(1);
    EXPECT_EQ(Rec(a)->exits, 0);
    a->GetComponent<CircleCollider2D>()->radius = 1.0f;
    Frames(1);
    EXPECT_EQ(Rec(a)->exits, 1);
    EXPECT_EQ(Rec(b)->exits, 1);
}

TEST_F(PhysicsTest, ChildColliderFollowsParentScaleAndOffset) {
    GameObject *parent = nullptr, *child = nullptr, *b = nullptr;
    Load([&] {
        parent = GameObject::Create("P");
        parent->transform->localScale = {2, 2, 1};
        child = Circle("Child", 1, 0, 0.5f, parent->transform);
        child->GetComponent<CircleCollider2D>()->offset = {0, 0.25f};
        b = Circle("B", 3.5f, 0.5f, 0.55f);
    });
    auto* col = child->GetComponent<CircleCollider2D>();
    EXPECT_FLOAT_EQ(col->worldCenter().x, 2.0f);
    EXPECT_FLOAT_EQ(col->worldCenter().y, 0.5f);
    EXPECT_FLOAT_EQ(col->worldRadius(), 1.0f);
    Frames(1);
    EXPECT_EQ(Rec(b)->enters, 1);  // 1.5 apart, 1.55 together; unscaled it would miss

    parent->transform->localScale = {1, 1, 1};
    Frames(1);
    EXPECT_EQ(Rec(b)->exits, 1);
    parent->transform->localPosition = {2.2f, 0.3f, 0};  // the child moves with its parent
    Frames(1);
    EXPECT_EQ(Rec(b)->enters, 2);
}

TEST_F(PhysicsTest, DestroyInsideEnterHandler) {
    GameObject *a = nullptr, *b = nullptr, *c = nullptr;
    Load([&] {
        a = Circle("A", 0, 0, 0.5f);
        b = Circle("B", 0.2f, 0, 0.5f);
        c = Circle("C", -0.2f, 0, 0.5f);
    });
    Rec(a)->onEnter = [a](CircleCollider2D* other) {
        if (other->gameObject->name == "B") Destroy(a);
    };
    Frames(1);
    // A is destroyed at the end of the frame; B and C, still on, hear it leave exactly once.
    EXPECT_EQ(Rec(b)->exits, 1);
    EXPECT_EQ(Rec(c)->exits, 1);
    Frames(3);
    EXPECT_EQ(Rec(b)->exits, 1);
    EXPECT_EQ(Rec(c)->exits, 1);
    EXPECT_EQ(Physics2D::ActiveColliderCount(), 2u);
    EXPECT_EQ(Physics2D::PairCount(), 1u);  // B and C
}

TEST_F(PhysicsTest, SwitchOffAndDestroyOtherInsideHandler) {
    GameObject *a = nullptr, *b = nullptr;
    Load([&] {
        a = Circle("A", 0, 0, 0.5f);
        b = Circle("B", 0.2f, 0, 0.5f);
    });
    Rec(a)->onEnter = [](CircleCollider2D* other) {
        other->gameObject->SetActive(false);  // leaves now, destroyed at the end of the frame
        Destroy(other->gameObject);
    };
    Frames(1);
    // B was switched off before its turn, and A is told at B's destruction, with B valid.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"A+B", "A-B"}));
    Frames(2);
    EXPECT_EQ(Rec(a)->exits, 1);
    EXPECT_EQ(Physics2D::PairCount(), 0u);
    EXPECT_EQ(Physics2D::ActiveColliderCount(), 1u);
    (void)b;
}

TEST_F(PhysicsTest, EnterNotYetDeliveredIsDroppedWhenSwitchedOff) {
    GameObject *a = nullptr, *b = nullptr, *c = nullptr;
    Load([&] {
        a = Circle("A", 0, 0, 1);
        b = Circle("B", 0.5f, 0, 0.2f);
        c = Circle("C", -0.5f, 0, 0.2f);
    });
    // Pairs go (A,B) then (A,C): hearing B, A switches C off before (A,C) is delivered.
    Rec(a)->onEnter = [c](CircleCollider2D*) { c->SetActive(false); };
    Frames(1);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"A+B", "B+A"}));
    Frames(2);
    EXPECT_EQ(gEvents.size(), 2u);  // no Exit for a pair that never began
    EXPECT_EQ(Physics2D::PairCount(), 1u);

    Rec(a)->onEnter = nullptr;
    c->SetActive(true);
    Frames(1);
    EXPECT_EQ(gEvents.back(), "C+A");
}

TEST_F(PhysicsTest, SwitchOnFromHandlerEntersNextPass) {
    GameObject *a = nullptr, *b = nullptr, *c = nullptr;
    Load([&] {
        a = Circle("A", 0, 0, 1);
        b = Circle("B", 0.5f, 0, 0.2f);
        c = Circle("C", -0.5f, 0, 0.2f);
        c->SetActive(false);
    });
    Rec(b)->onEnter = [c](CircleCollider2D*) { c->SetActive(true); };
    Frames(1);
    EXPECT_EQ(Rec(c)->enters, 0);
    Frames(1);
    EXPECT_EQ(Rec(c)->enters, 1);
    EXPECT_EQ(Rec(a)->enters, 2);
}

TEST_F(PhysicsTest, NonFinitePositionOverlapsNothing) {
    GameObject *a = nullptr, *b = nullptr;
    Load([&] {
        a = Circle("A", 0, 0, 0.5f);
        b = Circle("B", 0.1f, 0, 0.5f);
        Circle("C", 0.2f, 0, 0.5f);
    });
    Frames(1);
    Debug::StartCapture();
    b->transform->localPosition = {std::nanf(""), 0, 0};
    Frames(3);
    auto lines = Debug::StopCapture();
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(Rec(b)->exits, 2);
    EXPECT_EQ(Physics2D::PairCount(), 1u);  // A and C go on
    (void)a;
}

}  // namespace

TEST_F(PhysicsTest, TwoStaticNeverPairButStaticMeetsMoving) {
    GameObject *a = nullptr, *b = nullptr, *c = nullptr;
    Load([&] {
        a = Circle("A", 0, 0, 0.5f);
        b = Circle("B", 0.3f, 0, 0.5f);
        c = Circle("C", 0.6f, 0, 0.5f);
        a->GetComponent<CircleCollider2D>()->isStatic = true;
        b->GetComponent<CircleCollider2D>()->isStatic = true;
    });
    Frames(2);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"A+C", "C+A", "B+C", "C+B"}));
    EXPECT_EQ(Physics2D::PairCount(), 2u);

    // A static collider that is moved still meets and leaves the moving ones.
    gEvents.clear();
    a->transform->localPosition = {-1.0f, 0, 0};
    Frames(1);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"A-C", "C-A"}));
    a->transform->localPosition = {0.6f, 0.2f, 0};
    Frames(1);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"A-C", "C-A", "A+C", "C+A"}));
    EXPECT_EQ(Rec(a)->enters + Rec(b)->enters - Rec(c)->enters, 0);  // never A with B
}

TEST_F(PhysicsTest, SwitchingStaticWhileOnTakesEffectAtNextPass) {
    GameObject *a = nullptr, *b = nullptr;
    Load([&] {
        a = Circle("A", 0, 0, 0.5f);
        b = Circle("B", 0.3f, 0, 0.5f);
    });
    auto* ca = a->GetComponent<CircleCollider2D>();
    auto* cb = b->GetComponent<CircleCollider2D>();
    Frames(1);
    ca->isStatic = true;
    cb->isStatic = true;
    EXPECT_EQ(Physics2D::PairCount(), 1u);  // nothing changes before the pass
    Frames(1);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"A+B", "B+A", "A-B", "B-A"}));
    EXPECT_EQ(Physics2D::PairCount(), 0u);

    gEvents.clear();
    cb->isStatic = false;
    Frames(2);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"A+B", "B+A"}));

    // Switched there and back between two passes: the pair simply goes on.
    gEvents.clear();
    cb->isStatic = true;
    cb->isStatic = false;
    ca->isStatic = false;
    Frames(1);
    EXPECT_TRUE(gEvents.empty());
    EXPECT_EQ(Physics2D::PairCount(), 1u);
}

// The sweep against a brute-force count over a crowd of static and moving circles on a coarse
// grid, so that equal interval ends (the sweep's ties) come up often.
TEST_F(PhysicsTest, MixedCrowdPairsMatchBruteForce) {
    std::vector<CircleCollider2D*> all;
    Load([&] {
        for (int i = 0; i < 120; ++i) {
            GameObject* go = GameObject::Create("C" + std::to_string(i));
            auto* c = go->AddComponent<CircleCollider2D>();
            // Up to 1.0: some movers are larger than the static grid reaches for.
            c->radius = Random::Range(0, 5) * 0.25f;
            c->isStatic = Random::Range(0, 3) == 0;
            all.push_back(c);
        }
    });
    for (int frame = 0; frame < 20; ++frame) {
        SCOPED_TRACE(frame);
        for (CircleCollider2D* c : all) {
            if (!c->isStatic || frame % 5 == 0)
                c->transform->localPosition = {Random::Range(0, 24) * 0.25f,
                                               Random::Range(0, 8) * 0.25f, 0};
            if (frame % 7 == 3 && Random::Range(0, 10) == 0) c->isStatic = !c->isStatic;
        }
        Frames(1);
        size_t expected = 0;
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j) {
                if (all[i]->isStatic && all[j]->isStatic) continue;
                const Vector2 d = all[i]->worldCenter() - all[j]->worldCenter();
                const float s = all[i]->worldRadius() + all[j]->worldRadius();
                if (d.x * d.x + d.y * d.y < s * s) ++expected;
            }
        EXPECT_EQ(Physics2D::PairCount(), expected);
    }
}

TEST_F(PhysicsTest, IgnoredLayersNeverPairAndLayerChangesTakeEffectAtNextPass) {
    GameObject *a = nullptr, *b = nullptr, *c = nullptr;
    Load([&] {
        a = Circle("A", 0, 0, 0.5f);
        b = Circle("B", 0.3f, 0, 0.5f);
        c = Circle("C", 0.6f, 0, 0.5f);
        a->GetComponent<CircleCollider2D>()->layer = 8;
        b->GetComponent<CircleCollider2D>()->layer = 8;
    });
    Physics2D::IgnoreLayerCollision(8, 8);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 8));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 0));
    Frames(1);
    // A and B share the ignoring layer; both still meet C on layer 0.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"A+C", "C+A", "B+C", "C+B"}));

    gEvents.clear();
    b->GetComponent<CircleCollider2D>()->layer = 0;
    c->GetComponent<CircleCollider2D>()->layer = 8;
    Frames(1);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"A-C", "C-A", "A+B", "B+A"}));
    EXPECT_EQ(Physics2D::PairCount(), 2u);  // A-B and B-C

    gEvents.clear();
    Physics2D::IgnoreLayerCollision(8, 8, false);
    Physics2D::IgnoreLayerCollision(-1, 3);           // logged, changes nothing
    b->GetComponent<CircleCollider2D>()->layer = 40;  // counts as layer 0
    Frames(1);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"A+C", "C+A"}));
    EXPECT_EQ(Physics2D::PairCount(), 3u);
}
