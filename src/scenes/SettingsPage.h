#pragma once
// The settings page on a canvas of its own above every other page of the scene; hidden until
// MenuSettings::Open.

class MenuSettings;

MenuSettings* BuildSettingsPage();
