#pragma once
// The bottom bar of a level in world space (one button per turret kind, the three
// main-target buttons, the two gas buttons and the bomb button with their recharge bars), the
// input manager that reads it, the drag preview and the main-target marker.

class GameObject;
class Transform;
class HoverTurret;
class InputMngr;
class MainTarget;

struct BottomBarParts {
    InputMngr* inputMngr = nullptr;
    HoverTurret* hoverTurret = nullptr;
    MainTarget* mainTarget = nullptr;
};

// Fills `goMenuBottom` (the level's bar object, centred on the bottom row) with the buttons
// and builds the input manager, the preview and the marker as objects of their own.
BottomBarParts BuildBottomBar(GameObject* goMenuBottom);

// What each bar button costs, on a tab at the button's top edge: coins for a turret,
// experience for the gas and bomb buttons. Canvas texts on `canvas`, placed over the world
// buttons again whenever the screen changes size.
// They show exactly while `goMenuBottom` does; `canvas` is their own holder on the canvas.
void BuildBarPrices(Transform* canvas, InputMngr* input, GameObject* goMenuBottom);
