#pragma once
// Where a level was lost: for every wave, the lives its enemies took at the end of their ways
// and how many of each kind got through on each way. The failure panel and the result screen
// draw it (LeakChart). One per level scene, reachable through LeakReport::ins.

#include <cstdint>
#include <string>
#include <vector>

#include "enemies/EnemyInfo.h"
#include "platform/Component.h"

class Way;

class LeakReport : public Component {
  public:
    static inline LeakReport* ins = nullptr;

    // The level's ways in file order, with the name a player knows each by ("left road",
    // "air lane"); set by the scene.
    std::vector<Way*> listWay;
    std::vector<std::string> listWayName;
    // Number of waves the report keeps room for; later waves count into the last one.
    int32_t iWaveCount = 1;
    // Goes up with every recorded leak, so a view knows when to draw again.
    int32_t iVersion = 0;

    void Awake() override;
    void OnDestroy() override;

    // An enemy of `enemyType` left `way` at its end during wave `iWaveNo` (one-based) and the
    // level took `iLivesLost` lives for it (0 once the level is already lost).
    void OnEnemyLeak(EnemyInfo::EnemyTypes enemyType, const Way* way, int32_t iWaveNo,
                     int32_t iLivesLost);

    int32_t GetLivesLost(int32_t iWave) const;  // iWave zero-based
    int32_t GetLeakCount(int32_t iWave, int32_t iWay, EnemyInfo::EnemyTypes enemyType) const;
    int32_t GetTotalLivesLost() const;
    // Zero-based wave with the most lives lost (the earliest on a tie); -1 when none was lost.
    int32_t GetWorstWave() const;
    int32_t GetWayCount() const { return static_cast<int32_t>(listWayName.size()); }

    // "Wave 7: 3 TankB reached the end on the left road", naming the largest group of the
    // worst wave; "No enemy reached the end." when nothing got through.
    std::string GetWorstWaveLine() const;
    // The groups of one wave, largest first: "Wave 3: 2 lives lost - 1 SUV on the left road,
    // 1 BuggyA on the top road"; past kDetailGroups of them the rest are counted, " (and 2
    // more groups)".
    std::string GetWaveDetail(int32_t iWave) const;
    static constexpr size_t kDetailGroups = 4;

    // A name for every way by where it enters the field (parcel coordinates of its first
    // point); a name used twice gets a number.
    static std::vector<std::string> NameWays(const std::vector<bool>& listAir,
                                             const std::vector<float>& listStartX,
                                             const std::vector<float>& listStartY);

  private:
    // Lives per wave and leaks per (wave, way, kind), sized when the level starts so that a
    // leak during play never allocates.
    std::vector<int32_t> listLives_;
    std::vector<int32_t> listLeaks_;
    void EnsureRoom();
    size_t Slot(int32_t iWave, int32_t iWay, int32_t iKind) const;
};
