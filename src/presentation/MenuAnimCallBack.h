#pragma once
// Told when a slide that named it as listener has reached its end.

class MenuAnimCallBack {
  public:
    virtual ~MenuAnimCallBack() = default;
    virtual void MenuAnimFinished() = 0;
};
