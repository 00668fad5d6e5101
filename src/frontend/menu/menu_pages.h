#pragma once
// The pages and panels of the menu scene's canvas, each built hidden and wired to the
// behaviours that run it. The builders put what the behaviours need into their fields.

#include <span>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "frontend/menu/garage_bikes.h"

namespace engagement {
class RateUsAndShareManager;
}  // namespace engagement

namespace frontend {

class MenuManager;

// Play, settings, the follow panel, rate, share, more games, leaderboard, achievements, how to
// play, coins.
engine::GameObject* BuildMainMenuPage(engine::GameObject* canvas, MenuManager* menu,
                                      engagement::RateUsAndShareManager* panels);
// The sound and music switches.
engine::GameObject* BuildSettingsPage(engine::GameObject* canvas, MenuManager* menu);
// A page of help text, reached from the main menu.
engine::GameObject* BuildHowToPlayPage(engine::GameObject* canvas, MenuManager* menu);
// The scrolling list of level buttons and its held arrows.
engine::GameObject* BuildLevelSelectionPage(engine::GameObject* canvas, MenuManager* menu);
// The bike on show (`shown`: the display bikes of `bikes`, in list order), its panel, price
// and buttons.
engine::GameObject* BuildGaragePage(engine::GameObject* canvas, MenuManager* menu,
                                    const std::vector<engine::Ref<engine::GameObject>>& shown,
                                    std::span<const GarageBike> bikes);
// The rating panel and the exit confirmation.
void BuildRateAndExitPanels(engine::GameObject* canvas, engagement::RateUsAndShareManager* panels);

}  // namespace frontend
