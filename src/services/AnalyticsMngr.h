#pragma once
// The one place where the game reports events to analytics. Callers reach it through Ins
// and skip their report when it is not set. Each event is a name and at most one integer
// parameter. The first manager survives scene loads; a later copy destroys itself at once.

#include <cstdint>
#include <string>

#include "platform/Component.h"

class AnalyticsMngr : public Component {
  public:
    static inline AnalyticsMngr* Ins = nullptr;

    AnalyticsMngr() { receivesUpdate_ = false; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Named from the profile's game type, difficulty and level, e.g. Normal_Veteran_S_007;
    // "fr_star" carries the stars, -1 for a lost level.
    void SendLevelResult(bool isSuccess, int32_t starCount);
    void SendVideoReward();
    void SendVideoRewardFailed();
    void SendDownloadClick(const std::string& productId);

    // The level-result event name for the profile's current choice.
    static std::string LevelResultEventName(bool isSuccess);
};
