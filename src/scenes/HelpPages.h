#pragma once
// The level's help pages and the help button on the play screen.

class HelpMngr;
class Level;

// Builds the pages (hidden) on a canvas of their own above the play screen and its panels,
// and the help button on the level's play screen.
HelpMngr* BuildHelpPages(Level* level);
