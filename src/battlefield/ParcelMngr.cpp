/*
 * Answers size and cell queries on the level's grid, reached through a shared pointer that Awake
 * sets and OnDestroy clears.
 */
#include "battlefield/ParcelMngr.h"

#include <cmath>

#include "battlefield/Parcel.h"
#include "battlefield/ParcelRow.h"

void ParcelMngr::Awake() {
    ins = this;
}

void ParcelMngr::OnDestroy() {
    // Another grid may have taken over ins already; that one must stay.
    if (ins == this) ins = nullptr;
}

int32_t ParcelMngr::CountX() const {
    if (listParcelRow.empty() || !listParcelRow[0]) return 0;
    return static_cast<int32_t>(listParcelRow[0]->listParcel.size());
}

int32_t ParcelMngr::CountY() const {
    return static_cast<int32_t>(listParcelRow.size());
}

Parcel* ParcelMngr::GetParcel(int32_t x, int32_t y) const {
    if (y < 0 || y >= CountY() || x < 0) return nullptr;
    ParcelRow* row = listParcelRow[static_cast<size_t>(y)];
    // Rows may differ in length, so x is checked against its own row.
    if (!row || x >= static_cast<int32_t>(row->listParcel.size())) return nullptr;
    return row->listParcel[static_cast<size_t>(x)];
}

bool ParcelMngr::WorldToParcel(float wx, float wy, int32_t& x, int32_t& y) const {
    // With 16 parcels across, wx -7.5 floors to -8 and gives x 0; a bare cast would give 1.
    x = static_cast<int32_t>(std::floor(wx)) + CountX() / 2;
    y = static_cast<int32_t>(std::floor(wy)) + CountY() / 2;
    return x >= 0 && x < CountX() && y >= 0 && y < CountY();
}
