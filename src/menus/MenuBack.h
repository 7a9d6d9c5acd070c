#pragma once
// Back in the main menu (Escape, which is also what Android's Back key arrives as): one page
// back, from the game type page to the level selection and from there to the welcome page.
// On the welcome page it asks before the game quits; Back again, or the stay button, keeps
// playing. The upgrade screen has no way back, and a page still sliding waits for its slide.

#include "platform/Component.h"

class GameObject;

class MenuBack : public Component {
  public:
    GameObject* goQuitConfirm = nullptr;  // the question; hidden until Back on the welcome page

    void Start() override;
    void Update() override;

    void BtnQuitConfirmClick();
    void BtnQuitStayClick();
};
