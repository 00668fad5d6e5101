#pragma once
// The "Menu" scene: the 3D set of menu_set.h under a canvas of five pages (main menu,
// settings, how to play, level selection, garage) and the rating and exit panels, run by
// MenuManager, GarageSelection, the level buttons and RateUsAndShareManager, with the menu's
// music, page-switch sound and button click.
//
//   Main Camera, MenuCamPos, GarageCamPos, Garage/Stand/<bikes>, Land, Railway, Sun
//   Menu            MenuManager, RateUsAndShareManager
//     Audio         AudioManager; MenuMusic, PageSwitch, ButtonClick
//   MenuCanvas      MainMenuPage, SettingsPage, HowToPlayPage, LevelSelectionPage,
//                   GaragePage, RateUsPanel, ExitPanel

#include <span>

#include "frontend/menu/garage_bikes.h"

namespace frontend {

// With the garage's own list of bikes (garage_bikes.h).
void BuildMenuScene();
// With the bikes of the game's bike table, in garage order; the list is read while the scene
// is built, so its texts need only last that long.
void BuildMenuSceneWith(std::span<const GarageBike> bikes);

}  // namespace frontend
