#pragma once
// One cell of the grid: what occupies it and, when a turret stands there, which one.

#include "battlefield/ParcelMngr.h"
#include "platform/Component.h"

class Turret;

class Parcel : public Component {
  public:
    ParcelMngr::ParcelStates state = ParcelMngr::ParcelStates::Empty;
    Turret* turret = nullptr;

    void SetTurret(Turret* newTurret);
    void SetEmpty();
};
