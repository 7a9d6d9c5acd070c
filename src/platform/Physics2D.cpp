#include "platform/Physics2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/Debug.h"
#include "platform/GameObject.h"

namespace {

enum class State : uint8_t { Free, Active, Leaving };

struct Body {
    CircleCollider2D* collider = nullptr;  // kept while Leaving: partners hear Exit from it
    int nextLeft = -1;                     // next slot in the collider's chain of left slots
    uint32_t degree = 0;                   // pairs it had after the last pass (an upper bound)
    State state = State::Free;
    bool badLogged = false;
    bool badLayerLogged = false;
};

// The sweep walks these in x order; one compact record keeps the inner loop in cache.
struct Proxy {
    float minX;
    float maxX;
    float x;
    float y;
    float r;
    int32_t slot;
};

constexpr uint32_t kAllLayers = 0xffffffffu;
constexpr int kLayers = 32;

// Colliders are swept in groups of one layer and one kind (moving or static), each group
// kept sorted by minX from pass to pass; only groups that may pair are swept against each
// other, so static ranges side by side, or a crowd on a layer that ignores itself, cost nothing.
// Static colliders seldom move, so they are binned once into a uniform grid and binned again
// only when one of them moves, grows, comes or goes. A static is listed in every cell that holds
// a point within its radius plus kMoverReach, so a moving collider no larger than that meets
// every static it can overlap in the one cell its centre lies in, each exactly once.
constexpr float kMoverReach = 0.5f;
constexpr float kGridCell = 0.5f;
// The grid's room is made once, so that turrets placed or upgraded later in a level bin again
// without allocating; the lists stay small enough to sit in cache.
constexpr size_t kGridCells = size_t{1} << 14;
constexpr size_t kGridItems = size_t{1} << 15;
constexpr size_t kGridStatics = 1024;

// A static as a cell lists it; its interval in x is x -+ r, made again exactly as measured.
struct Item {
    float x;
    float y;
    float r;
    int32_t slot;
};

struct StaticGrid {
    std::vector<Proxy> builtFrom;  // the static proxies, as sorted, when the grid was made
    bool usable = false;           // false: too large to bin; the sweep is used instead
    float x0 = 0, y0 = 0, inv = 1;
    int nx = 0, ny = 0;
    std::vector<uint32_t> start;  // per cell, where its items begin; one past the end last
    std::vector<Item> items;
    std::vector<Item> all;       // every measured static, for movers larger than the reach
    std::vector<uint32_t> fill;  // scratch of a rebuild
};

struct Group {
    std::vector<Proxy> proxies;
    size_t added = 0;  // joined this pass
    StaticGrid grid;   // static groups only
};

constexpr int GroupIndex(int layer, bool isStatic) {
    return layer * 2 + (isStatic ? 1 : 0);
}

struct World {
    std::vector<Body> bodies;
    std::vector<int> freeSlots;  // most recently freed last
    std::vector<int> joined;     // switched on since the last pass began
    std::vector<int> leaving;    // switched off since the last pass began
    std::vector<int> releasing;  // switched off before this pass began: freed when it ends
    std::array<Group, 2 * kLayers> groups;
    std::array<int, 2 * kLayers> used{};  // indices of the groups that hold colliders this pass
    int usedCount = 0;
    std::vector<uint64_t> candidates;  // only the first candidateCount are this pass's
    size_t candidateCount = 0;
    std::vector<uint64_t> scratch;
    std::vector<uint64_t> pairs;  // overlapping pairs after the last pass, ascending
    std::vector<uint64_t> next;
    std::vector<uint64_t> exits;
    std::vector<uint64_t> enters;
    std::vector<uint64_t> dropped;
    std::vector<uint32_t> count;
    uint32_t pairsWith[kLayers];  // per layer: the layers it pairs with
    size_t active = 0;
    bool inPass = false;

    World() { std::fill(std::begin(pairsWith), std::end(pairsWith), kAllLayers); }
};

World& W() {
    static World w;
    return w;
}

constexpr uint64_t Key(uint32_t a, uint32_t b) {
    return (uint64_t{std::min(a, b)} << 32) | std::max(a, b);
}
constexpr uint32_t Lo(uint64_t key) {
    return static_cast<uint32_t>(key >> 32);
}
constexpr uint32_t Hi(uint64_t key) {
    return static_cast<uint32_t>(key & 0xffffffffu);
}

bool Valid(const World& w, int slot, const CircleCollider2D* c) {
    return slot >= 0 && static_cast<size_t>(slot) < w.bodies.size() &&
           w.bodies[static_cast<size_t>(slot)].collider == c;
}

void Deliver(CircleCollider2D* to, CircleCollider2D* other, bool enter) {
    GameObject* go = to->gameObject;
    const auto& comps = go->components();
    // Components added by a handler wait for the next event.
    const size_t n = comps.size();
    for (size_t k = 0; k < n && k < comps.size(); ++k) {
        if (!go->activeInHierarchy()) return;
        Component* c = comps[k].get();
        if (enter)
            c->OnTriggerEnter2D(other);
        else
            c->OnTriggerExit2D(other);
    }
}

int LayerOf(Body& body) {
    const CircleCollider2D* c = body.collider;
    if (c->layer >= 0 && c->layer < 32) return c->layer;
    if (!body.badLayerLogged) {
        body.badLayerLogged = true;
        Debug::Log("circle collider on '" + c->gameObject->name + "' has layer " +
                   std::to_string(c->layer) + ", outside 0 to 31; it counts as layer 0");
    }
    return 0;
}

void Measure(World& w, Proxy& p) {
    Body& body = w.bodies[static_cast<size_t>(p.slot)];
    const CircleCollider2D* c = body.collider;
    const Transform* t = c->transform;
    float x, y;
    Vector3 s;
    if (!t->parent() && c->offset.x == 0.0f && c->offset.y == 0.0f) {
        // Most colliders sit on root objects at their centre: skip the matrix walk.
        x = t->localPosition.x;
        y = t->localPosition.y;
        s = t->localScale;
    } else {
        Vector2 centre, scale;
        t->WorldPoint2(c->offset, centre, scale);
        x = centre.x;
        y = centre.y;
        s = {scale.x, scale.y, 1.0f};
    }
    float r = c->radius * std::max(std::fabs(s.x), std::fabs(s.y));
    if (!(std::isfinite(x) && std::isfinite(y) && std::isfinite(r))) {
        if (!body.badLogged) {
            body.badLogged = true;
            Debug::Log("circle collider on '" + c->gameObject->name +
                       "' has no finite position or radius; it overlaps nothing");
        }
        // An empty interval at the far end of the sweep: it meets nothing and sorts safely.
        constexpr float inf = std::numeric_limits<float>::infinity();
        p = Proxy{inf, -inf, 0.0f, 0.0f, 0.0f, p.slot};
        return;
    }
    r = std::max(r, 0.0f);  // the sweep needs minX <= maxX
    p = Proxy{x - r, x + r, x, y, r, p.slot};
}

void Sort(std::vector<Proxy>& v, size_t added) {
    auto less = [](const Proxy& a, const Proxy& b) { return a.minX < b.minX; };
    // Frame to frame the order barely changes, so insertion sort is linear; a burst of newly
    // switched-on colliders (a scene load) goes through the general sort instead.
    if (added > 32) {
        std::sort(v.begin(), v.end(), less);
        return;
    }
    for (size_t i = 1; i < v.size(); ++i) {
        if (!less(v[i], v[i - 1])) continue;
        Proxy p = v[i];
        size_t j = i;
        for (; j > 0 && less(p, v[j - 1]); --j) v[j] = v[j - 1];
        v[j] = p;
    }
}

// Room, made ahead, for what a pass may hold: every collider the world has known (pooled ones
// join and leave once as they are made, so that is the scene's whole set) in any one group,
// and pairs many times over; a pass late in a level, with its biggest crowd, then finds the
// room there instead of growing a list mid-fight.
void MakeRoom(World& w) {
    const size_t bodies = std::max(w.bodies.size(), CircleCollider2D::Alive());
    const size_t pairs = 16 * bodies;
    for (std::vector<uint64_t>* v :
         {&w.candidates, &w.scratch, &w.pairs, &w.next, &w.exits, &w.enters, &w.dropped})
        if (v->capacity() < pairs) v->reserve(pairs);
    if (w.candidates.size() < pairs) w.candidates.resize(pairs);
    if (w.count.capacity() < bodies) w.count.reserve(bodies);
    for (std::vector<int>* v : {&w.joined, &w.leaving, &w.releasing, &w.freeSlots})
        if (v->capacity() < bodies) v->reserve(bodies);
    // Every group, even one not used yet: a kind of enemy first met in a late wave may bring
    // the first collider of its layer.
    for (Group& g : w.groups)
        if (g.proxies.capacity() < bodies) g.proxies.reserve(bodies);
}

// Tests p against q[begin, end) and appends the overlapping pairs at m. The room for every
// candidate of the window is made first, so the test can write without a branch: whether a
// circle pair overlaps is a coin toss the predictor cannot learn.
size_t Window(World& w, size_t m, const Proxy& p, const Proxy* q, size_t begin, size_t end) {
    if (m + (end - begin) > w.candidates.size())
        w.candidates.resize(std::max(m + (end - begin), 2 * w.candidates.size()));
    uint64_t* out = w.candidates.data();
    const float xi = p.x, yi = p.y, ri = p.r;
    const auto si = static_cast<uint32_t>(p.slot);
    for (size_t j = begin; j < end; ++j) {
        const float s = ri + q[j].r;
        const float dx = q[j].x - xi;
        const float dy = q[j].y - yi;
        out[m] = Key(si, static_cast<uint32_t>(q[j].slot));
        m += dx * dx + dy * dy < s * s ? 1 : 0;
    }
    return m;
}

// A pair can only overlap when the one that starts later in x starts before the other ends,
// so each collider is tested against those that start at or after it, up to its own end.
size_t SweepWithin(World& w, size_t m, const std::vector<Proxy>& list) {
    const Proxy* p = list.data();
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        size_t end = i + 1;
        while (end < n && p[end].minX < p[i].maxX) ++end;
        m = Window(w, m, p[i], p, i + 1, end);
    }
    return m;
}

// The same across two groups; a tie in minX is taken by the first group, so once.
size_t SweepAcross(World& w, size_t m, const std::vector<Proxy>& a, const std::vector<Proxy>& b) {
    const Proxy* p = a.data();
    const size_t n = a.size();
    const Proxy* q = b.data();
    const size_t nq = b.size();
    size_t first = 0;
    for (size_t i = 0; i < n; ++i) {
        while (first < nq && q[first].minX < p[i].minX) ++first;
        size_t end = first;
        while (end < nq && q[end].minX < p[i].maxX) ++end;
        m = Window(w, m, p[i], q, first, end);
    }
    first = 0;
    for (size_t k = 0; k < nq; ++k) {
        while (first < n && p[first].minX <= q[k].minX) ++first;
        size_t end = first;
        while (end < n && p[end].minX < q[k].maxX) ++end;
        m = Window(w, m, q[k], p, first, end);
    }
    return m;
}

// The cells a static covers: every cell within its radius plus the reach of a mover (a little
// more, so that rounding at a cell's edge never loses a pair; the exact test comes later).
template <class Visit>
void ForEachCellOf(const StaticGrid& g, const Proxy& q, Visit visit) {
    const float reach = q.r + kMoverReach + 0.01f;
    const float cell = 1.0f / g.inv;
    const int ix0 = std::max(0, static_cast<int>((q.x - reach - g.x0) * g.inv));
    const int ix1 = std::min(g.nx - 1, static_cast<int>((q.x + reach - g.x0) * g.inv));
    const int iy0 = std::max(0, static_cast<int>((q.y - reach - g.y0) * g.inv));
    const int iy1 = std::min(g.ny - 1, static_cast<int>((q.y + reach - g.y0) * g.inv));
    for (int iy = iy0; iy <= iy1; ++iy) {
        const float cy0 = g.y0 + static_cast<float>(iy) * cell;
        const float dy = std::max({cy0 - q.y, 0.0f, q.y - (cy0 + cell)});
        for (int ix = ix0; ix <= ix1; ++ix) {
            const float cx0 = g.x0 + static_cast<float>(ix) * cell;
            const float dx = std::max({cx0 - q.x, 0.0f, q.x - (cx0 + cell)});
            if (dx * dx + dy * dy <= reach * reach) visit(static_cast<size_t>(iy * g.nx + ix));
        }
    }
}

bool Measured(const Proxy& q) {
    return q.minX <= q.maxX;  // a collider without a finite position has an empty interval
}

void BuildGrid(StaticGrid& g, const std::vector<Proxy>& statics) {
    g.builtFrom.reserve(std::max(statics.size(), kGridStatics));
    g.all.reserve(std::max(statics.size(), kGridStatics));
    g.start.reserve(kGridCells + 1);
    g.fill.reserve(kGridCells);
    g.items.reserve(kGridItems);
    g.builtFrom = statics;
    g.usable = true;
    g.nx = g.ny = 0;
    g.start.assign(1, 0);
    g.items.clear();
    g.all.clear();
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (const Proxy& q : statics) {
        if (!Measured(q)) continue;
        g.all.push_back(Item{q.x, q.y, q.r, q.slot});
        const float reach = q.r + kMoverReach + 0.01f;
        x0 = std::min(x0, q.x - reach), x1 = std::max(x1, q.x + reach);
        y0 = std::min(y0, q.y - reach), y1 = std::max(y1, q.y + reach);
    }
    if (!(x0 <= x1)) return;  // nothing to bin
    // Finer cells waste fewer tests on the rim of each range, but cells and lists must fit the
    // room made for them: a field far larger than the game's takes coarser cells, and one that
    // no grid holds is left to the sweep.
    double size = kGridCell, nx = 0, ny = 0;
    for (int tries = 0;; ++tries, size *= 1.5) {
        if (tries == 64) {
            g.usable = false;
            return;
        }
        nx = std::ceil((double(x1) - x0) / size) + 1;
        ny = std::ceil((double(y1) - y0) / size) + 1;
        if (!(nx * ny <= double(kGridCells))) continue;
        double items = 0;  // at most this many cells per static
        for (const Item& q : g.all) {
            const double side = 2.0 * (double(q.r) + kMoverReach + 0.01) / size + 3.0;
            items += side * side;
        }
        if (items <= double(kGridItems)) break;
    }
    g.x0 = x0, g.y0 = y0, g.inv = static_cast<float>(1.0 / size);
    g.nx = static_cast<int>(nx), g.ny = static_cast<int>(ny);
    g.start.assign(static_cast<size_t>(g.nx) * static_cast<size_t>(g.ny) + 1, 0);
    for (const Proxy& q : statics)
        if (Measured(q)) ForEachCellOf(g, q, [&](size_t c) { ++g.start[c + 1]; });
    for (size_t c = 1; c < g.start.size(); ++c) g.start[c] += g.start[c - 1];
    g.items.resize(g.start.back());
    g.fill.assign(g.start.begin(), g.start.end() - 1);
    for (const Proxy& q : statics)
        if (Measured(q))
            ForEachCellOf(g, q, [&](size_t c) {
                g.items[g.fill[c]++] = Item{q.x, q.y, q.r, q.slot};
            });
}

bool SameProxies(const std::vector<Proxy>& a, const std::vector<Proxy>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Proxy)) == 0);
}

// Tests p against the statics of a list, with the sweep's own condition (the intervals in x
// overlap) besides the circles', so exactly the sweep's pairs are found.
size_t Listed(World& w, size_t m, const Proxy& p, const Item* q, size_t n) {
    if (m + n > w.candidates.size()) w.candidates.resize(std::max(m + n, 2 * w.candidates.size()));
    uint64_t* out = w.candidates.data();
    const float xi = p.x, yi = p.y, ri = p.r, lo = p.minX, hi = p.maxX;
    const auto si = static_cast<uint32_t>(p.slot);
    for (size_t k = 0; k < n; ++k) {
        const Item& o = q[k];
        const float s = ri + o.r;
        const float dx = o.x - xi;
        const float dy = o.y - yi;
        out[m] = Key(si, static_cast<uint32_t>(o.slot));
        m += static_cast<size_t>(dx * dx + dy * dy < s * s) & static_cast<size_t>(o.x - o.r < hi) &
             static_cast<size_t>(lo < o.x + o.r);
    }
    return m;
}

// Moving colliders against a static group through its grid; a mover larger than the grid's
// reach meets every static, and a grid too large to make leaves the group to the sweep.
size_t SweepStatics(World& w, size_t m, const std::vector<Proxy>& movers, Group& statics) {
    StaticGrid& g = statics.grid;
    if (!SameProxies(g.builtFrom, statics.proxies)) BuildGrid(g, statics.proxies);
    if (!g.usable) return SweepAcross(w, m, movers, statics.proxies);
    for (const Proxy& p : movers) {
        if (!Measured(p)) continue;
        if (p.r > kMoverReach) {
            m = Listed(w, m, p, g.all.data(), g.all.size());
            continue;
        }
        const float fx = (p.x - g.x0) * g.inv, fy = (p.y - g.y0) * g.inv;
        if (!(fx >= 0.0f && fx < static_cast<float>(g.nx) && fy >= 0.0f &&
              fy < static_cast<float>(g.ny)))
            continue;  // beyond every static's reach
        const size_t c = static_cast<size_t>(static_cast<int>(fy)) * static_cast<size_t>(g.nx) +
                         static_cast<size_t>(static_cast<int>(fx));
        m = Listed(w, m, p, g.items.data() + g.start[c], g.start[c + 1] - g.start[c]);
    }
    return m;
}

void Sweep(World& w) {
    size_t m = 0;
    for (int u = 0; u < w.usedCount; ++u) {
        const int g = w.used[static_cast<size_t>(u)];
        const int layer = g / 2;
        const bool isStatic = (g & 1) != 0;
        if (!isStatic && (w.pairsWith[layer] >> layer & 1u))
            m = SweepWithin(w, m, w.groups[static_cast<size_t>(g)].proxies);
        for (int v = u + 1; v < w.usedCount; ++v) {
            const int h = w.used[static_cast<size_t>(v)];
            if (isStatic && (h & 1) != 0) continue;
            if (!(w.pairsWith[layer] >> (h / 2) & 1u)) continue;
            Group& a = w.groups[static_cast<size_t>(g)];
            Group& b = w.groups[static_cast<size_t>(h)];
            if (isStatic)
                m = SweepStatics(w, m, b.proxies, a);
            else if ((h & 1) != 0)
                m = SweepStatics(w, m, a.proxies, b);
            else
                m = SweepAcross(w, m, a.proxies, b.proxies);
        }
    }
    w.candidateCount = m;
}

// Two counting passes (by the higher slot, then stably by the lower) give the pairs in
// ascending key order in O(slots + pairs); the counts are also each slot's pair count.
void SortPairs(World& w) {
    const size_t slots = w.bodies.size();
    const size_t m = w.candidateCount;
    w.scratch.resize(m);
    w.next.resize(m);
    for (int pass = 0; pass < 2; ++pass) {
        const uint64_t* from = pass == 0 ? w.candidates.data() : w.scratch.data();
        uint64_t* to = pass == 0 ? w.scratch.data() : w.next.data();
        w.count.assign(slots, 0);
        for (size_t k = 0; k < m; ++k) ++w.count[pass == 0 ? Hi(from[k]) : Lo(from[k])];
        uint32_t sum = 0;
        for (size_t s = 0; s < slots; ++s) {
            uint32_t c = w.count[s];
            w.bodies[s].degree = (pass == 0 ? 0 : w.bodies[s].degree) + c;
            w.count[s] = sum;
            sum += c;
        }
        for (size_t k = 0; k < m; ++k) {
            const uint64_t key = from[k];
            to[w.count[pass == 0 ? Hi(key) : Lo(key)]++] = key;
        }
    }
}

void Diff(World& w) {
    w.exits.clear();
    w.enters.clear();
    const auto& old = w.pairs;
    const auto& now = w.next;
    size_t i = 0, j = 0;
    // Most pairs go on from pass to pass: the equal case comes first and stays predictable.
    while (i < old.size() && j < now.size()) {
        const uint64_t a = old[i], b = now[j];
        if (a == b) {
            ++i, ++j;
        } else if (a < b) {
            w.exits.push_back(a);
            ++i;
        } else {
            w.enters.push_back(b);
            ++j;
        }
    }
    for (; i < old.size(); ++i) w.exits.push_back(old[i]);
    for (; j < now.size(); ++j) w.enters.push_back(now[j]);
    std::swap(w.pairs, w.next);
}

bool IsOn(const World& w, uint32_t slot) {
    return w.bodies[slot].state == State::Active;
}

}  // namespace

// ---- colliders ---------------------------------------------------------------------------

Vector2 CircleCollider2D::worldCenter() const {
    return transform->TransformPoint(Vector3{offset.x, offset.y, 0}).xy();
}

float CircleCollider2D::worldRadius() const {
    Vector3 s = transform->lossyScale();
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

void CircleCollider2D::OnEnable() {
    if (!Valid(W(), slot_, this)) slot_ = Physics2D::Join(this);
}

void CircleCollider2D::OnDisable() {
    Physics2D::Leave(this);
}

void CircleCollider2D::OnDestroy() {
    Physics2D::Forget(this);
}

// ---- the world -----------------------------------------------------------------------------

int Physics2D::Join(CircleCollider2D* c) {
    World& w = W();
    int slot;
    if (!w.freeSlots.empty()) {
        slot = w.freeSlots.back();
        w.freeSlots.pop_back();
    } else {
        slot = static_cast<int>(w.bodies.size());
        w.bodies.emplace_back();
    }
    w.bodies[static_cast<size_t>(slot)] = Body{c, -1, 0, State::Active, false, false};
    w.joined.push_back(slot);
    ++w.active;
    return slot;
}

void Physics2D::Leave(CircleCollider2D* c) {
    World& w = W();
    const int slot = c->slot_;
    c->slot_ = -1;
    if (!Valid(w, slot, c)) return;
    Body& b = w.bodies[static_cast<size_t>(slot)];
    if (b.state != State::Active) return;
    // The slot stays taken until a pass has reported its ended pairs, so a collider switched
    // straight back on gets a fresh slot and every overlap counts as new.
    b.state = State::Leaving;
    b.nextLeft = Valid(w, c->leftHead_, c) ? c->leftHead_ : -1;
    c->leftHead_ = slot;
    w.leaving.push_back(slot);
    --w.active;
}

void Physics2D::Forget(CircleCollider2D* c) {
    World& w = W();
    if (c->slot_ >= 0) Leave(c);
    // The collider is about to be freed, and partners would hear their Exit from it in the
    // next pass: tell them now, while the pointer is good, and strike it from the world.
    std::vector<CircleCollider2D*> partners;
    for (int s = c->leftHead_; Valid(w, s, c);) {
        Body& b = w.bodies[static_cast<size_t>(s)];
        const int next = b.nextLeft;
        if (b.degree > 0 && w.active > 0) {
            const auto us = static_cast<uint32_t>(s);
            for (uint64_t key : w.pairs) {
                if (Lo(key) != us && Hi(key) != us) continue;
                const uint32_t other = Lo(key) == us ? Hi(key) : Lo(key);
                if (IsOn(w, other)) partners.push_back(w.bodies[other].collider);
            }
        }
        b.collider = nullptr;
        b.nextLeft = -1;
        s = next;
    }
    c->leftHead_ = -1;
    for (CircleCollider2D* p : partners)
        if (Valid(w, p->slot_, p) && p->gameObject->activeInHierarchy()) Deliver(p, c, false);
}

void Physics2D::Release(int slot) {
    World& w = W();
    Body& b = w.bodies[static_cast<size_t>(slot)];
    if (b.state != State::Leaving) return;
    if (CircleCollider2D* c = b.collider) {
        int* link = &c->leftHead_;
        while (*link >= 0 && *link != slot) link = &w.bodies[static_cast<size_t>(*link)].nextLeft;
        if (*link == slot) *link = b.nextLeft;
    }
    b = Body{};
    w.freeSlots.push_back(slot);
}

void Physics2D::Step() {
    World& w = W();
    if (w.inPass) {
        Debug::Log("Physics2D::Step called from a trigger handler; ignored");
        return;
    }
    w.inPass = true;
    MakeRoom(w);
    w.releasing.clear();
    std::swap(w.releasing, w.leaving);

    // Colliders switched off leave their group; those whose layer or static flag changed move
    // to their new one (a move into a group not yet walked is met there again and stays).
    for (Group& g : w.groups) g.added = 0;
    for (size_t g = 0; g < w.groups.size(); ++g) {
        if (w.groups[g].proxies.empty()) continue;
        std::erase_if(w.groups[g].proxies, [&](const Proxy& p) {
            Body& b = w.bodies[static_cast<size_t>(p.slot)];
            if (b.state != State::Active) return true;
            const auto to = static_cast<size_t>(GroupIndex(LayerOf(b), b.collider->isStatic));
            if (to == g) return false;
            w.groups[to].proxies.push_back(p);
            ++w.groups[to].added;
            return true;
        });
    }
    for (int s : w.joined) {
        Body& b = w.bodies[static_cast<size_t>(s)];
        if (b.state != State::Active) continue;
        Group& g = w.groups[static_cast<size_t>(GroupIndex(LayerOf(b), b.collider->isStatic))];
        g.proxies.push_back(Proxy{0, 0, 0, 0, 0, s});
        ++g.added;
    }
    w.joined.clear();
    w.usedCount = 0;
    for (size_t g = 0; g < w.groups.size(); ++g) {
        Group& group = w.groups[g];
        if (group.proxies.empty()) continue;
        w.used[static_cast<size_t>(w.usedCount++)] = static_cast<int>(g);
        for (Proxy& p : group.proxies) Measure(w, p);
        Sort(group.proxies, group.added);
    }
    Sweep(w);
    SortPairs(w);
    Diff(w);

    // Handlers may switch colliders on or off; state is re-read from the slot table before
    // every delivery and nothing here holds a reference into it across a call.
    for (uint64_t key : w.exits) {
        const uint32_t a = Lo(key), b = Hi(key);
        CircleCollider2D* ca = w.bodies[a].collider;
        CircleCollider2D* cb = w.bodies[b].collider;
        if (!ca || !cb) continue;  // told when its collider was destroyed
        if (IsOn(w, a)) Deliver(ca, cb, false);
        if (IsOn(w, b)) Deliver(cb, ca, false);
    }
    w.dropped.clear();
    for (uint64_t key : w.enters) {
        const uint32_t a = Lo(key), b = Hi(key);
        if (!IsOn(w, a) || !IsOn(w, b)) {
            // Switched off before it heard: the pair never began, so no Exit may follow.
            w.dropped.push_back(key);
            continue;
        }
        CircleCollider2D* ca = w.bodies[a].collider;
        CircleCollider2D* cb = w.bodies[b].collider;
        Deliver(ca, cb, true);
        if (IsOn(w, b)) Deliver(cb, ca, true);
    }
    if (!w.dropped.empty()) {
        size_t k = 0;
        std::erase_if(w.pairs, [&](uint64_t key) {
            while (k < w.dropped.size() && w.dropped[k] < key) ++k;
            return k < w.dropped.size() && w.dropped[k] == key;
        });
    }
    for (int s : w.releasing) Release(s);
    w.releasing.clear();
    w.inPass = false;
}

void Physics2D::Clear() {
    World& w = W();
    w.bodies.clear();
    w.freeSlots.clear();
    w.joined.clear();
    w.leaving.clear();
    w.releasing.clear();
    for (Group& g : w.groups) {
        g.proxies.clear();
        g.grid = StaticGrid{};
    }
    w.usedCount = 0;
    w.candidateCount = 0;
    w.pairs.clear();
    w.next.clear();
    w.exits.clear();
    w.enters.clear();
    w.dropped.clear();
    w.active = 0;
    w.inPass = false;
    std::fill(std::begin(w.pairsWith), std::end(w.pairsWith), kAllLayers);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) {
        Debug::Log("Physics2D::IgnoreLayerCollision: layers " + std::to_string(layer1) + " and " +
                   std::to_string(layer2) + " must be 0 to 31; ignored");
        return;
    }
    World& w = W();
    const uint32_t bit1 = uint32_t{1} << layer1, bit2 = uint32_t{1} << layer2;
    auto& with1 = w.pairsWith[layer1];
    auto& with2 = w.pairsWith[layer2];
    with1 = ignore ? with1 & ~bit2 : with1 | bit2;
    with2 = ignore ? with2 & ~bit1 : with2 | bit1;
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) return false;
    return (W().pairsWith[layer1] & (uint32_t{1} << layer2)) == 0;
}

size_t Physics2D::ActiveColliderCount() {
    return W().active;
}

size_t Physics2D::PairCount() {
    return W().pairs.size();
}
