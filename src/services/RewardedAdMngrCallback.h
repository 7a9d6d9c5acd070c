#pragma once
// Told, on the main thread, that a shown rewarded video has closed and whether the player
// watched it to the end.

#include <cstdint>

class RewardedAdMngrCallback {
  public:
    virtual ~RewardedAdMngrCallback() = default;
    virtual void GoogleRewardedClosed(int32_t iTag, bool bRewardUser) = 0;
};
