#pragma once
// The grid of parcels of the running level: rows bottom first, parcels left to right.
// Reachable through ParcelMngr::ins while its scene is loaded.

#include <cstdint>
#include <vector>

#include "platform/Component.h"

class ParcelRow;
class Parcel;

class ParcelMngr : public Component {
  public:
    enum class ParcelStates : int32_t { Empty = 0, Disable = 1, Turret = 2, Way = 3 };

    ParcelMngr() { receivesUpdate_ = false; }

    static inline ParcelMngr* ins = nullptr;
    bool bEditorActive = false;
    std::vector<ParcelRow*> listParcelRow;

    void Awake() override;
    void OnDestroy() override;

    // Parcels across (from the first row) and rows up.
    int32_t CountX() const;
    int32_t CountY() const;
    // Parcel (x, y), x from the left and y from the bottom; nullptr outside the grid.
    Parcel* GetParcel(int32_t x, int32_t y) const;
    // The parcel under a world point: (floor(wx) + C / 2, floor(wy) + N / 2) with integer
    // halves. False when that lies outside the grid (x and y are still written).
    bool WorldToParcel(float wx, float wy, int32_t& x, int32_t& y) const;
};
