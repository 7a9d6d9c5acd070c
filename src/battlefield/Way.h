#pragma once
// A fixed path of waypoints from where enemies enter to where they leave and cost a life.
// Its object carries the tag "Way". The length factor scales the speeds the level generator
// gives a way's attacks: longer ways get faster enemies.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"

class GameObject;

class Way : public Component {
  public:
    enum class WayTypes : int32_t { WayGround = 0, WayAir = 1 };

    Way() { receivesUpdate_ = false; }

    WayTypes wayType = WayTypes::WayGround;
    // Waypoints in walking order; only their positions are used.
    std::vector<GameObject*> listPoints;
    float fWayMult = 1.0f;

    void Awake() override;

    static std::string ToString(WayTypes t);
};
