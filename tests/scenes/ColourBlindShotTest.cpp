// The colour-blind-safe palette on the drawn field: slowed, acid and marked enemies, their
// health bars, and the free and blocked range discs of the placement preview are sampled
// from screenshots and passed through simulations of deuteranopia, protanopia and
// tritanopia; every pair a player must tell apart stays clearly different in each.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battlefield/Parcel.h"
#include "battlefield/ParcelMngr.h"
#include "core/AidSettings.h"
#include "core/Level.h"
#include "core/ScrMngr.h"
#include "core/US.h"
#include "enemies/Enemy.h"
#include "input/HoverTurret.h"
#include "input/InputMngr.h"
#include "platform/PlayerPrefs.h"
#include "platform/SpriteRenderer.h"
#include "scenes/Scenes.h"
#include "scenes/ShotFixture.h"

namespace {

using Rgb = std::array<float, 3>;
using Matrix = std::array<Rgb, 3>;

// Simulations of complete dichromacy on linear RGB (Machado, Oliveira and Fernandes, 2009).
const struct {
    const char* name;
    Matrix m;
} kVision[] = {
    {"deuteranopia",
     {{{0.367322f, 0.860646f, -0.227968f},
       {0.280085f, 0.672501f, 0.047413f},
       {-0.011820f, 0.042940f, 0.968881f}}}},
    {"protanopia",
     {{{0.152286f, 1.052583f, -0.204868f},
       {0.114503f, 0.786281f, 0.099216f},
       {-0.003882f, -0.048116f, 1.051998f}}}},
    {"tritanopia",
     {{{1.255528f, -0.076749f, -0.178779f},
       {-0.078411f, 0.930809f, 0.147602f},
       {0.004733f, 0.691367f, 0.303900f}}}},
};

float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// CIE L*a*b* (D65) of a linear RGB colour.
Rgb Lab(Rgb lin) {
    const float x = (0.4124f * lin[0] + 0.3576f * lin[1] + 0.1805f * lin[2]) / 0.95047f;
    const float y = 0.2126f * lin[0] + 0.7152f * lin[1] + 0.0722f * lin[2];
    const float z = (0.0193f * lin[0] + 0.1192f * lin[1] + 0.9505f * lin[2]) / 1.08883f;
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}

Rgb Simulate(const Matrix& m, Rgb srgb) {
    Rgb lin{ToLinear(srgb[0]), ToLinear(srgb[1]), ToLinear(srgb[2])};
    Rgb out{};
    for (size_t i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2], 0.0f, 1.0f);
    return out;
}

float DeltaE(Rgb a, Rgb b) {
    const Rgb la = Lab(a), lb = Lab(b);
    return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                     (la[2] - lb[2]) * (la[2] - lb[2]));
}

class ColourBlindShotTest : public ShotFixture {
  protected:
    std::vector<uint32_t> px_;
    int w_ = 0, h_ = 0;

    void SetUp() override {
        ShotFixture::SetUp();
        Scenes::RegisterAll(std::string(CORVANTA_SOURCE_DIR) + "/data/levels");
    }

    void Capture(const std::string& name) {
        Shot(name);
        ASSERT_TRUE(ScreenCapture::ReadPng((dir_ / name).string(), w_, h_, px_));
    }

    // The mean colour (sRGB, 0..1) of a small square around a screen point.
    Rgb Mean(Vector2 at, int half) const {
        Rgb sum{};
        int n = 0;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx) {
                const int x = static_cast<int>(at.x) + dx;
                const int y = h_ - 1 - (static_cast<int>(at.y) + dy);  // PNG rows run down
                if (x < 0 || y < 0 || x >= w_ || y >= h_) continue;
                const uint32_t p = px_[static_cast<size_t>(y * w_ + x)];
                sum[0] += static_cast<float>((p >> 24) & 0xff) / 255.0f;
                sum[1] += static_cast<float>((p >> 16) & 0xff) / 255.0f;
                sum[2] += static_cast<float>((p >> 8) & 0xff) / 255.0f;
                ++n;
            }
        for (float& c : sum) c /= static_cast<float>(std::max(n, 1));
        return sum;
    }
    static Vector2 Screen(Vector3 world) {
        const Vector3 s = Camera::main->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
};

TEST_P(ColourBlindShotTest, SafePaletteStaysApartUnderEverySimulation) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    Step();
    US::ins->iLevel = 3;
    US::ins->iLevelUserMax = 3;
    US::ins->SaveSettings();
    PlayerPrefs::SetInt(AidSettings::kKeyColourSafe, 1);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level_004"));
    Step();
    ASSERT_TRUE(AidSettings::bColourSafe);
    // Three enemies in the open field, clear of the panels along the top.
    std::vector<Enemy*> list;
    for (int i = 0; i < 60 * 90 && list.size() < 3; ++i) {
        Step();
        list.clear();
        for (Enemy* e : Level::ins->listEnemyInGame)
            if (e->transform->position().y < 2.5f && e->transform->position().y > -3.0f)
                list.push_back(e);
    }
    ASSERT_GE(list.size(), 3u);
    Level::ins->bPaused = true;  // the field holds still for the pictures

    Enemy* slowed = list[0];
    Enemy* acid = list[1];
    Enemy* marked = list[2];
    slowed->Slow(0.3f, 60.0f);
    acid->Acid(0.0f, 60.0f);
    Level::ins->enemyMainTarget = marked;
    for (Enemy* e : list) {
        e->fHealth = e->enemyInfo.fHealth * 0.5f;
        e->UpdateColor();
        e->SetHealthBar();
    }

    // The placement preview on a free parcel, then on a road.
    HoverTurret* ht = InputMngr::ins->hoverTurret;
    ASSERT_NE(ht, nullptr);
    Vector3 freeAt{}, blockedAt{};
    for (int y = 3; y < 8; ++y)
        for (int x = 3; x < 13; ++x) {
            const auto st = ParcelMngr::ins->GetParcel(x, y)->state;
            if (st == ParcelMngr::ParcelStates::Empty && freeAt == Vector3{})
                freeAt = ScrMngr::ins->ParcelToWorld(x, y);
            if (st == ParcelMngr::ParcelStates::Way && blockedAt == Vector3{})
                blockedAt = ScrMngr::ins->ParcelToWorld(x, y);
        }
    ht->StartGame(Turret::TurretTypes::Gun);
    ht->UpdatePos(freeAt.x + 0.7f, freeAt.y - 1.0f, false);
    Step();
    Capture("colourblind_free.png");
    const float r = ht->srTurRadius->transform->localScale.x * 0.5f;
    const Vector3 disc = ht->srTurRadius->transform->position();
    const Rgb discFree = Mean(Screen(disc + Vector3{r * 0.955f, 0, 0}), 1);

    struct Sample {
        const char* name;
        Rgb c;
    };
    std::vector<Sample> s = {{"slowed enemy", Mean(Screen(slowed->transform->position()), 6)},
                             {"acid enemy", Mean(Screen(acid->transform->position()), 6)},
                             {"marked enemy", Mean(Screen(marked->transform->position()), 6)}};
    const Rgb health =
        Mean(Screen(slowed->srHealthBarGreen->transform->position() + Vector3{-0.1f, 0, 0}), 1);

    // On a road parcel the preview says no.
    ht->UpdatePos(blockedAt.x + 0.7f, blockedAt.y - 1.0f, false);
    Step();
    Capture("colourblind_blocked.png");
    const Vector3 disc2 = ht->srTurRadius->transform->position();
    const Rgb discBlocked = Mean(Screen(disc2 + Vector3{r * 0.955f, 0, 0}), 1);

    struct Pair {
        const char* what;
        Rgb a, b;
    };
    const Pair pairs[] = {{"slowed / acid", s[0].c, s[1].c},
                          {"slowed / marked", s[0].c, s[2].c},
                          {"acid / marked", s[1].c, s[2].c},
                          {"free / blocked disc", discFree, discBlocked},
                          {"health bar / acid enemy", health, s[1].c}};
    constexpr float kApart = 20.0f;  // CIE76: clearly different at a glance
    for (const auto& v : kVision)
        for (const Pair& p : pairs) {
            const float d = DeltaE(Simulate(v.m, p.a), Simulate(v.m, p.b));
            EXPECT_GE(d, kApart) << v.name << ": " << p.what;
        }
}

// A road across the open middle of the field with the yellow kind (BuggyA) and the two green
// ones (CombatVehicle, TankB) on it, too strong to die while they are looked at.
constexpr const char* kArtLevel = R"({
  "grid": [
    "................", "................", "................", "................",
    "================", "................", "................", "................",
    "................", "################"
  ],
  "ways": [{"wayType": "WayGround", "points": [[0, 5], [15, 5]]}],
  "waves": [{"fWaitTime": 1, "ways": [{"way": 0, "attacks": [
    {"enemyType": "BuggyA", "iCount": 1, "fHealth": 1000000, "fSpeed": 3, "fDistanceToNext": 2.5, "iKillCoin": 1, "iKillExp": 1},
    {"enemyType": "CombatVehicle", "iCount": 1, "fHealth": 1000000, "fSpeed": 3, "fDistanceToNext": 2.5, "iKillCoin": 1, "iKillExp": 1},
    {"enemyType": "TankB", "iCount": 1, "fHealth": 1000000, "fSpeed": 3, "fDistanceToNext": 2.5, "iKillCoin": 1, "iKillExp": 1}
  ]}]}],
  "iLevelStartCoin": 100,
  "iLevelStartLife": 20
})";

// A slowed, acid or marked enemy must look unlike its own plain art, whatever the art's hue:
// yellow acid on the yellow buggy, green acid on the green tanks. With the colour-blind-safe
// palette that holds under each simulation; the default palette makes no such promise and
// is held to plain sight.
TEST_P(ColourBlindShotTest, AStatusShowsOnTheEnemysOwnArtInBothPalettes) {
    const std::filesystem::path levels = std::filesystem::current_path() / "status_art_levels";
    std::filesystem::create_directories(levels);
    std::ofstream(levels / "Level_001.json") << kArtLevel;
    SceneManager::ClearRegistry();
    Scenes::RegisterAll(levels.string());
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    Step();
    US::ins->iLevel = 1;
    US::ins->SaveSettings();
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level_001"));
    Step();
    std::vector<Enemy*> list;
    for (int i = 0; i < 60 * 30; ++i) {
        Step();
        list = Level::ins->listEnemyInGame;
        if (list.size() == 3 && list.back()->transform->position().x > -5.5f) break;
    }
    ASSERT_EQ(list.size(), 3u);
    Level::ins->bPaused = true;  // the field holds still for the pictures

    auto sampleAll = [&](const std::string& shot) {
        Capture(shot);
        std::vector<Rgb> out;
        for (Enemy* e : list) out.push_back(Mean(Screen(e->transform->position()), 6));
        return out;
    };
    const std::vector<Rgb> plain = sampleAll("status_plain.png");
    const Matrix normal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    constexpr float kApart = 20.0f;

    for (bool safe : {false, true}) {
        AidSettings::bColourSafe = safe;
        AidSettings::Save();
        const std::string palette = safe ? "safe" : "default";
        struct Shown {
            std::string status;
            size_t enemy;
            Rgb c;
        };
        std::vector<Shown> shown;
        // Slowed, then acid as well (acid shows over slow), then each marked in turn.
        for (Enemy* e : list) {
            e->Slow(0.3f, 600.0f);
            e->UpdateColor();
        }
        std::vector<Rgb> c = sampleAll("status_slowed_" + palette + ".png");
        for (size_t i = 0; i < list.size(); ++i) shown.push_back({"slowed", i, c[i]});
        for (Enemy* e : list) {
            e->Acid(0.0f, 600.0f);
            e->UpdateColor();
        }
        c = sampleAll("status_acid_" + palette + ".png");
        for (size_t i = 0; i < list.size(); ++i) shown.push_back({"acid", i, c[i]});
        for (size_t i = 0; i < list.size(); ++i) {
            Level::ins->enemyMainTarget = list[i];
            for (Enemy* e : list) e->UpdateColor();
            shown.push_back({"marked", i, sampleAll("status_marked_" + palette + ".png")[i]});
        }
        Level::ins->enemyMainTarget = nullptr;
        for (Enemy* e : list) {
            e->fSlowSec = 0.0f;
            e->fAcidEffectTime = 0.0f;
            e->UpdateColor();
        }

        for (const Shown& s : shown) {
            const std::string what = palette + ": " + s.status + " " +
                                     EnemyInfo::ToString(list[s.enemy]->enemyInfo.enemyType);
            if (!safe) {
                EXPECT_GE(DeltaE(Simulate(normal, s.c), Simulate(normal, plain[s.enemy])), kApart)
                    << what;
                continue;
            }
            for (const auto& v : kVision)
                EXPECT_GE(DeltaE(Simulate(v.m, s.c), Simulate(v.m, plain[s.enemy])), kApart)
                    << v.name << ": " << what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ColourBlindShotTest, ::testing::Values(ShotSize{1280, 720}),
                         SizeName);

}  // namespace
