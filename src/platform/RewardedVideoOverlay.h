#pragma once
// The desktop video's picture: a dark screen above every canvas that takes all presses,
// the seconds left and a close button. It follows the shared state of its video and
// removes itself once the video has left the screen.

#include <memory>

#include "platform/Component.h"
#include "platform/DesktopRewardedVideo.h"

class Text;
class GameObject;

class RewardedVideoOverlay : public Component {
  public:
    static constexpr int kSortingOrder = 1000;

    // Builds the overlay on a root object of its own that survives scene loads.
    static RewardedVideoOverlay* Open(std::shared_ptr<DesktopRewardedVideo::State> state);

    std::shared_ptr<DesktopRewardedVideo::State> state;
    Text* txCountdown = nullptr;

    void Update() override;
    void BtnCloseClick();

  private:
    int iShownSeconds_ = -1;
};
