#pragma once
// Switches its object off when Escape (Back on a phone) is pressed while the object is shown:
// the way out of a sheet or page that sits over another one.

#include <functional>

#include "platform/Component.h"

class CloseOnEscape : public Component {
  public:
    // Called in place of switching the object off, when set (a page that slides out).
    std::function<void()> onClose;

    void Update() override;
};
