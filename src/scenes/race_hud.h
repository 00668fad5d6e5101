#pragma once
// The race scene's canvas: the driving controls and the race read-outs, the intro's skip
// button, the countdown, the overtake messages, and the popups and pages around the race. Its
// buttons are bound here to the race controller, the start camera, the result pages and the
// bike's controls; the race controller and the start camera get their objects from the result.
//
// Bottom to top: the control layer (level label, pause, speed, minimap frame, and the driving
// controls), the overtake messages, the countdown, the skip button, the win and lose popups,
// the help picture, the boost offer, the pause page, the result pages and the confetti.

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace engine {
class Button;
}  // namespace engine

namespace race {
class GameManager;
class GameStartCamera;
}  // namespace race

namespace scenes {

struct RaceHud {
  engine::GameObject* canvas = nullptr;
  engine::GameObject* allControls = nullptr;
  engine::GameObject* controls = nullptr;
  engine::Text* levelText = nullptr;
  engine::GameObject* overTakeText = nullptr;
  engine::GameObject* trainOverTakeTxt = nullptr;
  engine::GameObject* bikeOverTakeTxt = nullptr;
  engine::GameObject* count3 = nullptr;
  engine::GameObject* count2 = nullptr;
  engine::GameObject* count1 = nullptr;
  engine::GameObject* go = nullptr;
  engine::GameObject* skipButton = nullptr;
  engine::GameObject* winPopUp = nullptr;
  engine::GameObject* loosePopUp = nullptr;
  engine::GameObject* helpImage = nullptr;
  engine::GameObject* watchVideoPopUp = nullptr;
  engine::GameObject* pausePage = nullptr;
  engine::GameObject* levelCompletePage = nullptr;
  engine::GameObject* levelFailedPage = nullptr;
  engine::GameObject* levelCompleteParticle = nullptr;
  engine::Button* skipIntroButton = nullptr;
  engine::Button* helpCloseButton = nullptr;
  engine::Button* skipVideoButton = nullptr;
};

// Built with everything the scene hides until the race shows it already hidden.
RaceHud BuildRaceHud(race::GameManager* manager, race::GameStartCamera* startCamera);

}  // namespace scenes
