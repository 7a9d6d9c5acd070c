#pragma once
// One row of the grid, its parcels from left to right.

#include <vector>

#include "platform/Component.h"

class Parcel;

class ParcelRow : public Component {
  public:
    ParcelRow() { receivesUpdate_ = false; }
    std::vector<Parcel*> listParcel;
};
