/*
 * Counts leaks and lost lives while a level is played and turns the counts into sentences for
 * display. OnEnemyLeak is the one place that adds to the two tables, and it raises iVersion after
 * each recorded leak. The lives table has one entry per wave; the leak table is a flat array
 * addressed through Slot by wave, way and kind. The text methods scan one wave's part of that
 * array, where a group means one kind on one way. Both tables depend on iWaveCount, and the leak
 * table also on the length of listWayName, so the names must be in place before room is made.
 */
#include "enemies/LeakReport.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr int32_t kKinds = EnemyInfo::iEnemyTypeCount;

// The phrases bring their own leading space, and a closing bracket where one is needed: 1 with "
// life lost" gives "1 life lost".
std::string Plural(int32_t n, const char* one, const char* many) {
    return std::to_string(n) + (n == 1 ? one : many);
}
}  // namespace

void LeakReport::Awake() {
    ins = this;
    EnsureRoom();
}

void LeakReport::OnDestroy() {
    // Only the registered instance clears the pointer, so a report that has already taken over
    // stays reachable.
    if (ins == this) ins = nullptr;
}

// Sizes both tables together and sets every count to zero, so calling it in mid-level discards
// what was recorded.
void LeakReport::EnsureRoom() {
    iWaveCount = std::max(iWaveCount, 1);
    // One way more than the scene named: an enemy on a way the report does not know still
    // counts, under that last slot.
    const size_t ways = listWayName.size() + 1;
    listLives_.assign(static_cast<size_t>(iWaveCount), 0);
    listLeaks_.assign(static_cast<size_t>(iWaveCount) * ways * kKinds, 0);
}

// Kinds lie next to each other, then ways, then waves. With two named ways there are 3 way slots,
// so wave 1, way 2, kind 5 is (1 * 3 + 2) * 15 + 5 = 80. Nothing is range-checked here; callers
// must pass valid indexes, and listWayName must keep the length it had in EnsureRoom.
size_t LeakReport::Slot(int32_t iWave, int32_t iWay, int32_t iKind) const {
    const size_t ways = listWayName.size() + 1;
    return (static_cast<size_t>(iWave) * ways + static_cast<size_t>(iWay)) * kKinds +
           static_cast<size_t>(iKind);
}

void LeakReport::OnEnemyLeak(EnemyInfo::EnemyTypes enemyType, const Way* way, int32_t iWaveNo,
                             int32_t iLivesLost) {
    // Makes room again, from zero, when iWaveCount was changed after Awake.
    if (listLives_.size() != static_cast<size_t>(std::max(iWaveCount, 1))) EnsureRoom();
    // With room for 5 waves, wave number 9 lands in index 4, and a number below 1 lands in index
    // 0.
    const int32_t iWave = std::clamp(iWaveNo - 1, 0, static_cast<int32_t>(listLives_.size()) - 1);
    // An unknown way leaves the iterator at the end; the minimum below then keeps the index within
    // the last slot, even if more ways than names were given.
    auto it = std::find(listWay.begin(), listWay.end(), way);
    const auto iWay = static_cast<int32_t>(
        std::min<size_t>(static_cast<size_t>(it - listWay.begin()), listWayName.size()));
    const auto iKind = static_cast<int32_t>(enemyType);
    // Tested before anything is changed, so a kind outside the table alters neither the counts nor
    // the version.
    if (iKind < 0 || iKind >= kKinds) return;
    listLives_[static_cast<size_t>(iWave)] += std::max(iLivesLost, 0);
    // Counts the enemy even when it cost no lives, so the group numbers can exceed the lives lost.
    listLeaks_[Slot(iWave, iWay, iKind)] += 1;
    ++iVersion;
}

int32_t LeakReport::GetLivesLost(int32_t iWave) const {
    // Answers 0 outside the table, which lets the chart ask for every bar it has, even if there
    // are more bars than waves.
    if (iWave < 0 || static_cast<size_t>(iWave) >= listLives_.size()) return 0;
    return listLives_[static_cast<size_t>(iWave)];
}

int32_t LeakReport::GetLeakCount(int32_t iWave, int32_t iWay,
                                 EnemyInfo::EnemyTypes enemyType) const {
    const auto iKind = static_cast<int32_t>(enemyType);
    // A way index equal to GetWayCount() is allowed on purpose: it reads the extra slot for
    // unknown ways.
    if (iWave < 0 || static_cast<size_t>(iWave) >= listLives_.size() || iWay < 0 ||
        iWay > GetWayCount() || iKind < 0 || iKind >= kKinds)
        return 0;
    return listLeaks_[Slot(iWave, iWay, iKind)];
}

int32_t LeakReport::GetTotalLivesLost() const {
    int32_t n = 0;
    for (int32_t v : listLives_) n += v;
    return n;
}

// The strict comparison keeps the first of equal waves: lives of 2, 5, 5 give index 1. Since the
// search starts from 0 lives, waves that cost nothing are never chosen.
int32_t LeakReport::GetWorstWave() const {
    int32_t best = -1, most = 0;
    for (size_t i = 0; i < listLives_.size(); ++i)
        if (listLives_[i] > most) {
            most = listLives_[i];
            best = static_cast<int32_t>(i);
        }
    return best;
}

std::string LeakReport::GetWorstWaveLine() const {
    const int32_t w = GetWorstWave();
    if (w < 0) return "No enemy reached the end.";
    int32_t bestWay = 0, bestKind = 0, most = 0, groups = 0;
    // The loop includes GetWayCount() itself, the slot for unknown ways, which has no entry in
    // listWayName and is written as plain "way".
    for (int32_t way = 0; way <= GetWayCount(); ++way)
        for (int32_t k = 0; k < kKinds; ++k) {
            const int32_t n = listLeaks_[Slot(w, way, k)];
            if (n > 0) ++groups;
            if (n > most) {
                most = n;
                bestWay = way;
                bestKind = k;
            }
        }
    std::string line =
        "Wave " + std::to_string(w + 1) + ": " + std::to_string(most) + " " +
        EnemyInfo::ToString(static_cast<EnemyInfo::EnemyTypes>(bestKind)) +
        " reached the end on the " +
        (bestWay < GetWayCount() ? listWayName[static_cast<size_t>(bestWay)] : std::string("way"));
    // The named group is not counted again: three groups in all end in "(and 2 more groups)".
    if (groups > 1) line += " (and " + Plural(groups - 1, " more group)", " more groups)");
    return line;
}

std::string LeakReport::GetWaveDetail(int32_t iWave) const {
    if (iWave < 0 || static_cast<size_t>(iWave) >= listLives_.size()) return "";
    std::string s = "Wave " + std::to_string(iWave + 1) + ": " +
                    Plural(GetLivesLost(iWave), " life lost", " lives lost");
    // The largest groups first (on a tie, in the order of the ways and kinds); a wave where
    // many kinds leaked on many roads names the first few, which is what fits under the bars.
    struct Group {
        int32_t n, way, kind;
    };
    std::vector<Group> groups;
    for (int32_t way = 0; way <= GetWayCount(); ++way)
        for (int32_t k = 0; k < kKinds; ++k)
            if (const int32_t n = listLeaks_[Slot(iWave, way, k)]; n > 0)
                groups.push_back({n, way, k});
    // The groups were collected by way and then by kind, and the stable sort is what keeps that
    // order among equal counts.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.n > b.n; });
    const size_t named = std::min(groups.size(), kDetailGroups);
    for (size_t i = 0; i < named; ++i) {
        const Group& g = groups[i];
        s += i == 0 ? " - " : ", ";
        s += std::to_string(g.n) + " " +
             EnemyInfo::ToString(static_cast<EnemyInfo::EnemyTypes>(g.kind)) + " on the " +
             (g.way < GetWayCount() ? listWayName[static_cast<size_t>(g.way)] : std::string("way"));
    }
    // With five groups, four are named and the line ends in "(and 1 more group)".
    if (groups.size() > named)
        s += " (and " +
             Plural(static_cast<int32_t>(groups.size() - named), " more group)", " more groups)");
    return s;
}

std::vector<std::string> LeakReport::NameWays(const std::vector<bool>& listAir,
                                              const std::vector<float>& listStartX,
                                              const std::vector<float>& listStartY) {
    // The shortest list decides how many names are made, so no list is read past its end.
    const size_t n = std::min({listAir.size(), listStartX.size(), listStartY.size()});
    std::vector<std::string> names(n);
    for (size_t i = 0; i < n; ++i) {
        // The sides are tested left, right, top, bottom, so a start in a corner takes the earlier
        // one: (0, 9) is "left", not "top".
        const float x = listStartX[i], y = listStartY[i];
        // The border a way comes in from is what a player sees of it; the field is 16 x 10
        // parcels, and air lanes may start half a parcel outside.
        const char* side = x <= 0.0f    ? "left"
                           : x >= 15.0f ? "right"
                           : y >= 9.0f  ? "top"
                           : y <= 0.0f  ? "bottom"
                                        : "middle";
        names[i] = std::string(side) + (listAir[i] ? " air lane" : " road");
    }
    // Two ways from the same border: the first keeps the name, the next ones are numbered.
    std::vector<std::string> base = names;
    // Counting is done on the unnumbered copy. Three left roads become "left road", "left road 2"
    // and "left road 3"; compared with the numbered names, the third would find only one match and
    // become a second "left road 2".
    for (size_t i = 0; i < n; ++i) {
        int32_t earlier = 0;
        for (size_t j = 0; j < i; ++j)
            if (base[j] == base[i]) ++earlier;
        if (earlier > 0) names[i] = base[i] + " " + std::to_string(earlier + 1);
    }
    return names;
}
