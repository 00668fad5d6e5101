/*
 * Builds the whole race interface on one canvas and returns a RaceHud with the parts that other
 * code shows, hides or fills in. Buttons reach their targets through operation names, so a
 * component that answers buttons is added before the buttons bound to it. Most parts start hidden.
 * Siblings are created from back to front: controls and banners first, then the pages, the pause
 * page over the results, and the confetti last.
 */
#include "scenes/race_hud.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "frontend/menu/follow_panel.h"
#include "frontend/popups/pop_up_tweens.h"
#include "race/bike_input_relay.h"
#include "race/confetti.h"
#include "race/game_manager.h"
#include "race/game_start_camera.h"
#include "race/level_complete.h"
#include "race/level_failed.h"
#include "race/speed_readout.h"
#include "scenes/hud_widgets.h"
#include "scenes/mini_map_view.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

const Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
const Color kCard{0.1f, 0.12f, 0.17f, 0.94f};
const Color kGreen{0.2f, 0.65f, 0.3f, 1.0f};
const Color kRed{0.78f, 0.2f, 0.18f, 1.0f};
const Color kBlue{0.2f, 0.45f, 0.85f, 1.0f};
const Color kGrey{0.35f, 0.37f, 0.42f, 1.0f};
const Color kGold{0.95f, 0.7f, 0.15f, 1.0f};
const Color kControl{1.0f, 1.0f, 1.0f, 0.22f};

// The position is an offset from the anchor with y pointing up: anchor (1, 1) with offset (-62,
// -52) is 62 left of and 52 below the parent's top right corner.
Spot At(Vec2 anchor, Vec2 position, Vec2 size) {
  return Spot{anchor, position, size};
}
Spot Centre(Vec2 position, Vec2 size) {
  return Spot{Vec2(0.5f), position, size};
}

// Hands its argument back, so that a part can be built, switched off and stored in one expression.
GameObject* Hidden(GameObject* o) {
  o->SetActive(false);
  return o;
}

// A dimmed page with a card in the middle and a title on the card.
GameObject* Page(const char* name, engine::Transform* parent, const char* title, Vec2 cardSize,
                 engine::Transform** card) {
  // The dimmed backdrop is the page itself and the card is its child, so switching the page hides
  // both. The page comes back as the result and the card through the pointer, which must not be
  // null; callers put their contents on the card.
  GameObject* page = Backdrop(name, parent, kDim);
  GameObject* c = Panel("Card", &page->transform(), Centre(Vec2(0.0f), cardSize), kCard);
  // Anchored to the card's top edge and as wide as the card, so the title fits whatever size a
  // page asks for.
  Label("Title", &c->transform(), title,
        At(Vec2(0.5f, 1.0f), Vec2(0.0f, -50.0f), Vec2(cardSize.x, 70.0f)), 44, kGold);
  *card = &c->transform();
  return page;
}

// How the race's popups come in: the card shrinks into place, then the buttons grow out of it.
// In real time: the race stands still behind most of them (the pause page, the help picture,
// the boost offer), and a result page may be caught by a pause halfway in; it should be whole
// when the player comes back to it.
void Entrance(GameObject* page, engine::Transform* card, std::vector<engine::Button*> buttons) {
  std::vector<GameObject*> grown;
  // The entrance works on game objects, so each button gives up its owner here; none of them may
  // be null.
  for (engine::Button* b : buttons) grown.push_back(b->gameObject());
  // The card goes into the shrinking group and the buttons into the growing one; the closing true
  // asks for real time.
  frontend::AddPopUpEntrance(page, {card->gameObject()}, std::move(grown), true);
}

void MiniMapFrame(engine::Transform* parent) {
  GameObject* frame = GameObject::Create("MiniMapFrame", parent);
  const engine::ViewportRect r = kMiniMapViewport;
  // Uses the same screen shares as the minimap's camera, here 0.012 to 0.202 across and 0.6 to
  // 0.96 up, so the frame keeps to the picture when the viewport constant changes.
  frame->AddComponent<engine::RectTransform>()->SetStretch(Vec2(r.x, r.y),
                                                           Vec2(r.x + r.width, r.y + r.height));
  const Color edge{1.0f, 1.0f, 1.0f, 0.85f};
  // The lower and upper anchor corners of one edge, and how far the bar is drawn in from them; a
  // negative inset pushes it outwards.
  struct Bar {
    const char* name;
    Vec2 lo, hi, insetLo, insetHi;
  };
  // Each bar's anchors lie on one edge and give it no thickness; the insets of -2 on both sides
  // make it 4 thick. The top and bottom bars also reach 4 past their ends, which closes the
  // corners.
  const Bar bars[] = {{"Top", Vec2(0, 1), Vec2(1, 1), Vec2(-4, -2), Vec2(-4, -2)},
                      {"Bottom", Vec2(0, 0), Vec2(1, 0), Vec2(-4, -2), Vec2(-4, -2)},
                      {"Left", Vec2(0, 0), Vec2(0, 1), Vec2(-2, 0), Vec2(-2, 0)},
                      {"Right", Vec2(1, 0), Vec2(1, 1), Vec2(-2, 0), Vec2(-2, 0)}};
  for (const Bar& b : bars) {
    GameObject* bar = GameObject::Create(b.name, &frame->transform());
    bar->AddComponent<engine::RectTransform>()->SetStretch(b.lo, b.hi, b.insetLo, b.insetHi);
    auto* image = bar->AddComponent<engine::Image>();
    image->color = edge;
    // The border is decoration and must not swallow presses.
    image->raycastTarget = false;
  }
}

void DrivingControls(engine::Transform* controls, race::BikeInputRelay* relay) {
  // Steering sits in the bottom left corner and the pedals in the bottom right, one side for each
  // thumb. Both steering buttons drive the same operation, with -1 for left and 1 for right, and
  // letting go of either sends 0.
  HoldButton("SteerLeft", controls, "<", At(Vec2(0, 0), Vec2(110, 120), Vec2(150, 150)), kControl,
             relay, "Steer", -1.0f, 0.0f);
  HoldButton("SteerRight", controls, ">", At(Vec2(0, 0), Vec2(290, 120), Vec2(150, 150)), kControl,
             relay, "Steer", 1.0f, 0.0f);
  HoldButton("Accelerate", controls, "GO", At(Vec2(1, 0), Vec2(-110, 140), Vec2(160, 190)),
             kControl, relay, "AccelerateForward", 1.0f, 0.0f);
  HoldButton("Brake", controls, "BRAKE", At(Vec2(1, 0), Vec2(-290, 105), Vec2(140, 120)), kControl,
             relay, "AccelerateBackward", 1.0f, 0.0f);
  // Boost is on or off, so it sends booleans where the other controls send numbers.
  HoldButton("Boost", controls, "BOOST", At(Vec2(1, 0), Vec2(-200, 310), Vec2(150, 90)), kControl,
             relay, "Boost", true, false);
}

}  // namespace

// Both arguments are bound as button targets while the interface is built, so they have to exist
// before this call.
RaceHud BuildRaceHud(race::GameManager* manager, race::GameStartCamera* startCamera) {
  RaceHud hud;
  GameObject* canvas = GameObject::Create("RaceCanvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  hud.canvas = canvas;
  engine::Transform* root = &canvas->transform();

  // The control layer, shown when the countdown begins.
  hud.allControls = Hidden(Layer("AllControls", root));
  engine::Transform* all = &hud.allControls->transform();
  hud.levelText =
      Label("LevelText", all, "Level 1", At(Vec2(0.5f, 1), Vec2(0, -40), Vec2(360, 56)), 36);
  TextButton("PauseButton", all, "II", At(Vec2(1, 1), Vec2(-62, -52), Vec2(90, 72)), kGrey, manager,
             "PauseGame");
  // The readout lives on the control layer and is given the label it writes to on the next line.
  auto* speed = hud.allControls->AddComponent<race::SpeedReadout>();
  speed->label = Label("Speed", all, "0 km/h", At(Vec2(0.5f, 1), Vec2(0, -84), Vec2(300, 44)), 32);
  // A layer of its own inside AllControls, so the driving buttons and the minimap's frame can be
  // hidden while the level, the speed and the pause button stay.
  hud.controls = Layer("Controls", all);
  // Has to be there before DrivingControls, which binds every held button to it.
  auto* relay = hud.controls->AddComponent<race::BikeInputRelay>();
  MiniMapFrame(&hud.controls->transform());
  DrivingControls(&hud.controls->transform(), relay);

  // Who leads.
  hud.overTakeText = Layer("OverTakeText", root);
  // This banner and the next share one place under the top edge, so one must be hidden when the
  // other is shown.
  hud.trainOverTakeTxt = Hidden(Panel("TrainOverTakeTxt", &hud.overTakeText->transform(),
                                      At(Vec2(0.5f, 1), Vec2(0, -130), Vec2(640, 70)), kRed));
  Label("Text", &hud.trainOverTakeTxt->transform(), "THE TRAIN IS AHEAD!",
        Centre(Vec2(0), Vec2(640, 70)), 36);
  hud.bikeOverTakeTxt = Hidden(Panel("BikeOverTakeTxt", &hud.overTakeText->transform(),
                                     At(Vec2(0.5f, 1), Vec2(0, -130), Vec2(640, 70)), kGreen));
  Label("Text", &hud.bikeOverTakeTxt->transform(), "YOU ARE IN THE LEAD!",
        Centre(Vec2(0), Vec2(640, 70)), 36);

  // The countdown pictures.
  const struct {
    const char* name;
    const char* text;
    Color color;
    // Points at the RaceHud field that receives the panel, which lets one loop build all four and
    // fill four separate fields.
    GameObject** out;
  } counts[] = {{"Count3", "3", kRed, &hud.count3},
                {"Count2", "2", kGold, &hud.count2},
                {"Count1", "1", kBlue, &hud.count1},
                {"Go", "GO!", kGreen, &hud.go}};
  // All four pictures are stacked on the same spot, 60 above the centre, and start hidden; the
  // countdown is a matter of showing one at a time.
  for (const auto& c : counts) {
    *c.out = Hidden(Panel(c.name, root, Centre(Vec2(0, 60), Vec2(260, 200)), c.color));
    Label("Text", &(*c.out)->transform(), c.text, Centre(Vec2(0), Vec2(260, 200)), 120);
  }

  // The intro's skip: both the start camera and the race controller hear it.
  hud.skipIntroButton =
      TextButton("SkipButton", root, "SKIP INTRO >>", At(Vec2(1, 0), Vec2(-150, 60), Vec2(240, 70)),
                 kGrey, startCamera, "SkipClick");
  // Adds a second listener to the one TextButton has bound, so a single tap runs SkipClick on both
  // targets.
  hud.skipIntroButton->BindOnClick(manager, "SkipClick");
  // The same button as an object, for switching it on and off. It is not hidden here, unlike the
  // popups around it.
  hud.skipButton = hud.skipIntroButton->gameObject();

  // The win and lose banners share one spot above the centre and differ in colour and text.
  hud.winPopUp = Hidden(Panel("WinPopUp", root, Centre(Vec2(0, 120), Vec2(620, 110)), kGreen));
  Label("Text", &hud.winPopUp->transform(), "YOU BEAT THE TRAIN!", Centre(Vec2(0), Vec2(620, 110)),
        48);
  hud.loosePopUp = Hidden(Panel("LoosePopUp", root, Centre(Vec2(0, 120), Vec2(620, 110)), kRed));
  Label("Text", &hud.loosePopUp->transform(), "THE TRAIN WAS FASTER",
        Centre(Vec2(0), Vec2(620, 110)), 48);

  // Every Page call below points this at its own card, so a page's contents must be added before
  // the next page is made.
  engine::Transform* card = nullptr;
  hud.helpImage = Hidden(Page("HelpImage", root, "HOW TO RIDE", Vec2(760, 470), &card));
  const char* lines[] = {"Hold GO to ride, BRAKE to slow down",
                         "Steer with < and > (or the arrow keys)",
                         "BOOST burns boost power for extra speed",
                         "Reach the finish before the train does", "and never touch the train!"};
  // Lines are 50 apart, at heights 110, 60, 10, -40 and -90 from the card's centre. The bound has
  // to match the number of lines in the array.
  for (int i = 0; i < 5; ++i) {
    Label("Line", card, lines[i], Centre(Vec2(0, 110 - 50 * i), Vec2(700, 44)), 28);
  }
  hud.helpCloseButton =
      TextButton("CloseButton", card, "GOT IT", At(Vec2(0.5f, 0), Vec2(0, 55), Vec2(220, 70)),
                 kGreen, manager, "CloseHelp");
  // Called once the button exists, as the entrance needs the finished object.
  Entrance(hud.helpImage, card, {hud.helpCloseButton});

  hud.watchVideoPopUp = Hidden(Page("WatchVideoPopUp", root, "FULL BOOST?", Vec2(720, 380), &card));
  Label("Offer", card, "Watch a short video and start", Centre(Vec2(0, 50), Vec2(660, 44)), 30);
  Label("Offer", card, "the race with a full boost tank.", Centre(Vec2(0, 5), Vec2(660, 44)), 30);
  // Kept in a local because it is needed just for the entrance below, whereas the refusing button
  // is also handed out in the RaceHud.
  engine::Button* watchVideo = TextButton("WatchVideoButton", card, "WATCH VIDEO",
                                          At(Vec2(0.5f, 0), Vec2(-150, 60), Vec2(260, 74)), kGold,
                                          manager, "WatchVideoForNitro");
  hud.skipVideoButton =
      TextButton("NoThanksButton", card, "NO THANKS",
                 At(Vec2(0.5f, 0), Vec2(150, 60), Vec2(260, 74)), kGrey, manager, "SkipWatchVideo");
  Entrance(hud.watchVideoPopUp, card, {watchVideo, hud.skipVideoButton});

  hud.levelCompletePage =
      Hidden(Page("LevelCompletePage", root, "LEVEL COMPLETE!", Vec2(720, 500), &card));
  // Added first, since the figures below are stored in its fields and both buttons of the page are
  // bound to it.
  auto* complete = hud.levelCompletePage->AddComponent<race::LevelComplete>();
  const char* figures[] = {"Race reward", "Total score", "Coins"};
  // Pointers to the component's own references, in the same order as the captions, so the loop can
  // write each new label straight into its field.
  engine::Ref<engine::Text>* values[] = {&complete->lvlScoreTxt, &complete->totalScoreTxt,
                                         &complete->coinsTxt};
  for (int i = 0; i < 3; ++i) {
    // Rows are 65 apart: 90, 25 and -40.
    const float y = 90.0f - 65.0f * static_cast<float>(i);
    // The caption spans -260 to 40 from the card's centre and its value 50 to 270, so the two
    // columns don't run into each other. Captions align left and values right, which keeps the
    // digits in line.
    Label("Figure", card, figures[i], Centre(Vec2(-110, y), Vec2(300, 50)), 32, Color::White(),
          engine::TextAnchor::MiddleLeft);
    *values[i] =
        Label(std::string(figures[i]) + "Value", card, "0", Centre(Vec2(160, y), Vec2(220, 50)), 36,
              kGold, engine::TextAnchor::MiddleRight);
  }
  // The entries of a braced list are evaluated in order, so Replay is created before Continue,
  // both after the page and its card are ready.
  Entrance(
      hud.levelCompletePage, card,
      {TextButton("ReplayButton", card, "REPLAY", At(Vec2(0.5f, 0), Vec2(-150, 60), Vec2(250, 74)),
                  kBlue, complete, "ReplayGame"),
       TextButton("ContinueButton", card, "CONTINUE",
                  At(Vec2(0.5f, 0), Vec2(150, 60), Vec2(250, 74)), kGreen, complete,
                  "ContinueGame")});
  // Hung on the page and not on the card, so it takes no part in the card's shrinking. The card is
  // 500 high on a canvas of 720 and ends 110 above the bottom, and the panel is placed at 50,
  // beneath it.
  frontend::BuildFollowPanel(hud.levelCompletePage, Vec2(0.5f, 0.0f), Vec2(0.0f, 50.0f));

  hud.levelFailedPage =
      Hidden(Page("LevelFailedPage", root, "LEVEL FAILED", Vec2(720, 400), &card));
  // Answers the replay button of this page; the menu button goes to the race manager, as it does
  // on the pause page.
  auto* failed = hud.levelFailedPage->AddComponent<race::LevelFailed>();
  Label("Why", card, "The train won this time. Try again!", Centre(Vec2(0, 30), Vec2(660, 50)), 32);
  Entrance(
      hud.levelFailedPage, card,
      {TextButton("ReplayButton", card, "REPLAY", At(Vec2(0.5f, 0), Vec2(-150, 60), Vec2(250, 74)),
                  kBlue, failed, "ReplayGame"),
       TextButton("HomeButton", card, "MENU", At(Vec2(0.5f, 0), Vec2(150, 60), Vec2(250, 74)),
                  kGrey, manager, "Home")});

  // Above the result pages: coming back from the level-complete page's interstitial finds the
  // race paused, and the player resumes before going on.
  hud.pausePage = Hidden(Page("PausePage", root, "PAUSED", Vec2(520, 440), &card));
  // All three go to the race manager. Being 70 high and 85 apart, the buttons leave gaps of 15.
  Entrance(hud.pausePage, card,
           {TextButton("ResumeButton", card, "RESUME", Centre(Vec2(0, 60), Vec2(300, 70)), kGreen,
                       manager, "ResumeGame"),
            TextButton("RetryButton", card, "RESTART", Centre(Vec2(0, -25), Vec2(300, 70)), kBlue,
                       manager, "Retry"),
            TextButton("HomeButton", card, "MENU", Centre(Vec2(0, -110), Vec2(300, 70)), kGrey,
                       manager, "Home")});

  // Created last among the canvas's children, so the confetti falls in front of the pages. The
  // layer has no image of its own and hides nothing behind it.
  hud.levelCompleteParticle = Hidden(Layer("LevelCompleteParticle", root));
  hud.levelCompleteParticle->AddComponent<race::Confetti>();
  return hud;
}

}  // namespace scenes
