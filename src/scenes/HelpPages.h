#pragma once
// The level's help pages and the help button on the play screen.

class HelpMngr;
class Level;
class Transform;

// Builds the pages under `canvas` (hidden) and the help button on the level's play screen.
HelpMngr* BuildHelpPages(Level* level, Transform* canvas);
