/*
 * Folds chosen values of the loaded level into one running 64-bit FNV-1a value, each call to the
 * hasher continuing from the result of the call before. The outcome depends on order: the same
 * enemies listed in another order hash differently, so adding, dropping or moving a value here
 * changes the hash.
 */
#include "run/StateHash.h"

#include <bit>

#include "core/Level.h"
#include "core/Pooler.h"
#include "enemies/Enemy.h"
#include "enemies/WaveMngr.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "run/Replay.h"
#include "turrets/Turret.h"

namespace {

class Hasher {
  public:
    void Int(int64_t v) { h_ = Fnv1a64(&v, sizeof v, h_); }
    // Floats by their bits: -0 and 0, or two NaNs, are different states to a replay.
    void Float(float v) { Int(std::bit_cast<uint32_t>(v)); }
    void Position(const GameObject* go) {
        const Vector3 p = go->transform->position();
        Float(p.x);
        Float(p.y);
    }
    uint64_t Value() const { return h_; }

  private:
    uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

uint64_t LevelStateHash() {
    const Level* level = Level::ins;
    if (!level) return 0;
    Hasher h;
    h.Int(level->iCoin);
    h.Int(level->iCoinTarget);
    h.Int(level->iExpTarget);
    h.Int(level->iLifeRem);
    h.Int(static_cast<int64_t>(level->levelState));
    h.Int(WaveMngr::ins ? WaveMngr::ins->iWaveNo : -1);
    // The count goes in ahead of the items, so the end of the enemy list cannot be mistaken for
    // the start of the turrets.
    h.Int(static_cast<int64_t>(level->listEnemyInGame.size()));
    for (const Enemy* e : level->listEnemyInGame) {
        h.Position(e->gameObject);
        h.Float(e->fHealth);
    }
    h.Int(static_cast<int64_t>(level->listTurretInGame.size()));
    for (const Turret* t : level->listTurretInGame) {
        h.Int(static_cast<int64_t>(t->turretType));
        h.Int(t->iLevel);
        h.Int(static_cast<int64_t>(t->shootPriority));
        h.Position(t->gameObject);
    }
    for (const Pooler* pool : {level->poolerBulletIce, level->poolerRocket, level->poolerPlasma,
                               level->poolerFlame, level->poolerAcid}) {
        if (!pool) continue;
        for (const GameObject* go : pool->list)
            if (go && go->activeInHierarchy()) h.Position(go);
        // No count is fed for a pool, so this marks its end. Floats enter as unsigned 32-bit
        // values widened to 64 bits, so no coordinate can look like -1.
        h.Int(-1);  // pools apart
    }
    return h.Value();
}
