// The trigger pass against Box2D sensors on the same scene: 300 enemies (r 0.3) and 300
// bullets (r 0.1) moving across the 16 x 10 field, 100 turret ranges (r 1.5 to 5.5) standing.
// Both sides move every circle by its velocity, bounce it off the field's edges and report
// begin and end of every overlap. Prints ours / Box2D at the end.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace {

// Half the field's width and height; the field is centred on the origin, so x runs from -8 to 8
// and y from -5 to 5.
constexpr float kHalfW = 8.0f, kHalfH = 5.0f;
constexpr float kDt = 1.0f / 60.0f;
// Fixed, so that both benchmarks and every repeated call build the same circles.
constexpr uint32_t kSeed = 20240611;

struct CircleSetup {
    float x, y, r, vx, vy;
};

// Ranges first, then enemies, then bullets.
std::vector<CircleSetup> MakeScene() {
    // Reseeding here makes each call return an identical list. The order of the draws below is
    // part of the scene: another draw in between changes every circle after it.
    Random::InitState(kSeed);
    std::vector<CircleSetup> v;
    auto add = [&](int n, float rMin, float rMax, float speed) {
        for (int i = 0; i < n; ++i) {
            CircleSetup s{};
            s.x = Random::Range(-kHalfW, kHalfW);
            s.y = Random::Range(-kHalfH, kHalfH);
            s.r = Random::Range(rMin, rMax);
            const float a = Random::Range(0.0f, 6.2831853f);
            // A speed of 0 gives components that compare equal to 0, and both benchmarks rely on
            // that exact test to tell standing ranges from moving circles.
            s.vx = speed * std::cos(a);
            s.vy = speed * std::sin(a);
            v.push_back(s);
        }
    };
    add(100, 1.5f, 5.5f, 0.0f);
    add(300, 0.28f, 0.32f, 1.5f);
    add(300, 0.09f, 0.11f, 9.0f);
    return v;
}

// Turns the velocity only when the circle is past the edge and still heading outwards; the
// position is not pulled back. At 9 units per second a step is 0.15: a bullet at 8.05 turns round,
// is at 7.9 after the next step, and does not turn again on the way in.
void Bounce(float& p, float& v, float half) {
    if ((p < -half && v < 0) || (p > half && v > 0)) v = -v;
}

// Global because the components that count have no other link to the benchmark function.
int64_t gOurEvents = 0;

class Counting : public Component {
  public:
    void OnTriggerEnter2D(CircleCollider2D*) override { ++gOurEvents; }
    void OnTriggerExit2D(CircleCollider2D*) override { ++gOurEvents; }
};

void BM_Ours(benchmark::State& state) {
    const std::vector<CircleSetup> setups = MakeScene();
    StartBenchEngine(kDt, kSeed);
    // movers and vel run in parallel: entry i of one belongs to entry i of the other. The scene
    // builder fills them by reference, so it may run only while this function does;
    // StopBenchEngine clears the registry before they go out of scope.
    std::vector<Transform*> movers;
    std::vector<CircleSetup> vel;
    SceneManager::Register("Bench", [&] {
        for (const CircleSetup& s : setups) {
            GameObject* go = GameObject::Create("C");
            go->transform->localPosition = {s.x, s.y, 0};
            auto* col = go->AddComponent<CircleCollider2D>();
            col->radius = s.r;
            // Static like the Box2D side's ranges: two of them never pair on either side.
            col->isStatic = s.vx == 0 && s.vy == 0;
            go->AddComponent<Counting>();
            if (s.vx != 0 || s.vy != 0) {
                movers.push_back(go->transform);
                vel.push_back(s);
            }
        }
    });
    SceneManager::LoadSceneNow("Bench");
    // The library may call this function several times while it settles on an iteration count, and
    // the global would carry over the events of earlier calls.
    gOurEvents = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < movers.size(); ++i) {
            Vector3& p = movers[i]->localPosition;
            p.x += vel[i].vx * kDt;
            p.y += vel[i].vy * kDt;
            Bounce(p.x, vel[i].vx, kHalfW);
            Bounce(p.y, vel[i].vy, kHalfH);
        }
        // Calls the trigger pass directly instead of Engine::Step, so the time covers moving the
        // circles and finding overlaps but not the rest of the frame.
        Physics2D::Step();
    }
    state.counters["pairs"] = static_cast<double>(Physics2D::PairCount());
    state.counters["events/step"] =
        static_cast<double>(gOurEvents) / static_cast<double>(state.iterations());
    StopBenchEngine();
}
BENCHMARK(BM_Ours)->Unit(benchmark::kMicrosecond);

// Counts each overlap once per pair; touching goes up and down with them and so holds the number
// of overlaps at this moment.
class Listener : public b2ContactListener {
  public:
    int64_t begins = 0, ends = 0, touching = 0;
    void BeginContact(b2Contact*) override {
        ++begins;
        ++touching;
    }
    void EndContact(b2Contact*) override {
        ++ends;
        --touching;
    }
};

void BM_Box2D(benchmark::State& state) {
    const std::vector<CircleSetup> setups = MakeScene();
    b2World world(b2Vec2(0, 0));
    // Keeps every moving body in the simulation for every step.
    world.SetAllowSleeping(false);
    Listener listener;
    world.SetContactListener(&listener);
    std::vector<b2Body*> movers;
    for (const CircleSetup& s : setups) {
        const bool moving = s.vx != 0 || s.vy != 0;
        b2BodyDef bd;
        // Box2D only pairs shapes when a body is dynamic; the ranges stand still as static.
        bd.type = moving ? b2_dynamicBody : b2_staticBody;
        bd.position.Set(s.x, s.y);
        bd.linearVelocity.Set(s.vx, s.vy);
        b2Body* body = world.CreateBody(&bd);
        b2CircleShape circle;
        circle.m_radius = s.r;
        b2FixtureDef fd;
        fd.shape = &circle;
        // Sensors report overlaps without pushing the circles apart, so the paths stay those of
        // free movement, as in BM_Ours.
        fd.isSensor = true;
        fd.density = 1.0f;
        body->CreateFixture(&fd);
        if (moving) movers.push_back(body);
    }
    for (auto _ : state) {
        // The bounce comes before the step here and after the move in BM_Ours. The circles start
        // inside the field, so the first bounce changes nothing and the moves follow in the same
        // order on both sides.
        for (b2Body* b : movers) {
            b2Vec2 p = b->GetPosition();
            b2Vec2 v = b->GetLinearVelocity();
            const b2Vec2 before = v;
            Bounce(p.x, v.x, kHalfW);
            Bounce(p.y, v.y, kHalfH);
            if (v.x != before.x || v.y != before.y) b->SetLinearVelocity(v);
        }
        world.Step(kDt, 8, 3);
    }
    state.counters["pairs"] = static_cast<double>(listener.touching);
    // Doubled to match gOurEvents, which is raised by a component on each circle, whereas the
    // listener hears of a pair once.
    state.counters["events/step"] = static_cast<double>(2 * (listener.begins + listener.ends)) /
                                    static_cast<double>(state.iterations());
}
BENCHMARK(BM_Box2D)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per step so the ratio can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> ns;
    void ReportRuns(const std::vector<Run>& runs) override {
        // Skips aggregates such as mean and median. The accumulated time is in seconds over all
        // iterations: 2 s over 10000 steps gives 200000 ns per step.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                ns[r.benchmark_name()] = r.real_accumulated_time * 1e9 / r.iterations;
        // The base class still prints the usual table; without this call it would be missing.
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A command-line filter may have left out either benchmark, so the ratio is printed only when
    // both have a time. For example, 40000 ns against 1000000 ns gives 0.040, within the goal.
    auto ours = reporter.ns.find("BM_Ours");
    auto box = reporter.ns.find("BM_Box2D");
    if (ours != reporter.ns.end() && box != reporter.ns.end())
        std::printf("ours %.0f ns/step, Box2D %.0f ns/step, ours/Box2D = %.3f (goal <= 0.05)\n",
                    ours->second, box->second, ours->second / box->second);
    return 0;
}
