/*
 * Changes a cell's occupant, keeping the turret pointer and state in step.
 */
#include "battlefield/Parcel.h"

void Parcel::SetTurret(Turret* newTurret) {
    turret = newTurret;
    state = ParcelMngr::ParcelStates::Turret;
}

void Parcel::SetEmpty() {
    turret = nullptr;
    state = ParcelMngr::ParcelStates::Empty;
}
