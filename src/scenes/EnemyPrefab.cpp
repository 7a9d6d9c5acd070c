#include "scenes/EnemyPrefab.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemySpriteSet.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "scenes/UiKit.h"
#include "turrets/SpriteAnim.h"

namespace {

using UiKit::SpriteOrStandIn;
using UiKit::WhiteAs;

constexpr float kBodySize = 0.6f;  // the stand-in body, in units, until the art is there
constexpr float kBarWidth = 0.6f;
constexpr float kBarHeight = 0.08f;
constexpr float kBarAbove = 0.45f;  // the bar's centre line above the enemy's centre

std::vector<EnemySpriteSet> EnemySpriteSets() {
    std::vector<EnemySpriteSet> sets;
    const Sprite* standIn = WhiteAs(kBodySize, {0.5f, 0.5f});
    for (int32_t k = 0; k < EnemyInfo::iEnemyTypeCount; ++k) {
        std::string base =
            "enemy_" + EnemyInfo::ToString(static_cast<EnemyInfo::EnemyTypes>(k)) + "_";
        sets.push_back(
            {SpriteOrStandIn(base + "down", standIn), SpriteOrStandIn(base + "left", standIn),
             SpriteOrStandIn(base + "right", standIn), SpriteOrStandIn(base + "up", standIn)});
    }
    return sets;
}

// A bar part with its pivot at its left end, so scaling x shrinks it toward the left.
SpriteRenderer* BarPart(const std::string& name, Transform* parent, const std::string& sprite,
                        Color standInColor, float depth) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform->localPosition = {0, 0, depth};
    auto* sr = go->AddComponent<SpriteRenderer>();
    if (const Sprite* s = Sprites::Find(sprite)) {
        sr->sprite = s;
    } else {
        sr->sprite = WhiteAs(1.0f, {0.0f, 0.5f});
        sr->color = standInColor;
    }
    return sr;
}

}  // namespace

Prefab EnemyPrefab(Pooler* poolerExp) {
    auto sets = std::make_shared<std::vector<EnemySpriteSet>>(EnemySpriteSets());
    return [sets, poolerExp](Transform* parent) {
        GameObject* go = GameObject::Create("Enemy", parent);
        go->tag = "Enemy";
        auto* body = go->AddComponent<SpriteRenderer>();
        body->sprite = (*sets)[static_cast<size_t>(EnemyInfo::EnemyTypes::SUV)].spriteRight;
        go->AddComponent<CircleCollider2D>()->radius = 0.3f;

        // The bar's parent carries its size when the stand-in square draws it; with the art
        // the sprites have the bar's size themselves.
        GameObject* bar = GameObject::Create("HealthBar", go->transform);
        bool art = Sprites::Find("healthbar_bg") && Sprites::Find("healthbar_green");
        bar->transform->localPosition = {-kBarWidth * 0.5f, kBarAbove, -0.002f};
        if (!art) bar->transform->localScale = {kBarWidth, kBarHeight, 1};
        BarPart("HealthBarBg", bar->transform, "healthbar_bg", Color::Hex(0x2b1a1a), 0.0f);
        SpriteRenderer* green = BarPart("HealthBarGreen", bar->transform, "healthbar_green",
                                        Color::Hex(0x3ddc4a), -0.001f);

        auto* enemy = go->AddComponent<Enemy>();
        enemy->listSpriteSet = *sets;
        enemy->poolerExp = poolerExp;
        enemy->srHealthBarGreen = green;
        enemy->spriteRenderer = body;
        return go;
    };
}

Prefab EnemyExplosionPrefab() {
    std::vector<const Sprite*> frames;
    for (int i = 0; i < 12; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "explosion_%02d", i);
        if (const Sprite* s = Sprites::Find(name)) frames.push_back(s);
    }
    return [frames](Transform* parent) {
        GameObject* go = GameObject::Create("Explosion", parent);
        auto* sr = go->AddComponent<SpriteRenderer>();
        auto* anim = go->AddComponent<SpriteAnim>();
        anim->listSprite = frames;
        // Each frame lasts (frames / fps) seconds: twelve frames at 240 make 0.6 s in all.
        anim->fFps = 240.0f;
        anim->bOneTime = true;
        if (frames.empty()) {
            // Without the art an animation without frames switches itself off at once; a
            // flash of the stand-in square for its first frame still marks the kill.
            sr->sprite = WhiteAs(0.7f, {0.5f, 0.5f});
            sr->color = Color::Hex(0xff9a2e, 0.85f);
        } else {
            sr->sprite = frames[0];
        }
        return go;
    };
}
