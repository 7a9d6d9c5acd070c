#pragma once
// A plain "MainMenu" scene (a title and a button into the first level) that stands until the
// real main menu replaces it.

void BuildPlaceholderMainMenu();
