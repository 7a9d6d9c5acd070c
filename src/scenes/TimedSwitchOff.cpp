/*
 * Restarts a countdown at each enabling and deactivates its object when that runs out.
 */
#include "scenes/TimedSwitchOff.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

void TimedSwitchOff::OnEnable() {
    fRem_ = fSeconds;
}

void TimedSwitchOff::Update() {
    fRem_ -= Time::deltaTime;
    if (fRem_ <= 0.0f) gameObject->SetActive(false);
}
