#pragma once
// The hover menus of a level on its canvas (New, NewConfirm, Update), the turret settings
// panel with its six priority radio buttons, and the seven turret pools.

class HoverMenuMngr;
class Transform;

// `canvas` is the level's canvas root, `pools` the parent of the level's pools.
HoverMenuMngr* BuildHoverMenus(Transform* canvas, Transform* pools);
