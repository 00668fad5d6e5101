/*
 * Builds the five sample scenes: menu, level selection, upgrade, in-game and reminders. Each build
 * function makes a canvas, adds the page behaviour to it, hands that page the labels it needs, and
 * lays out buttons from tables of ButtonEntry. A click reaches a behaviour through an operation
 * name and its arguments, so the strings in the tables have to match what the target behaviour
 * answers to. The in-game popups put their behaviour on the modal blocker and keep the inner panel
 * as a field, while the exit popup's behaviour sits on an object of its own.
 */
#include "scenes/sample_scenes.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engagement/continue_offer/pre_lf_page.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frontend/exit/exit_pop_up.h"
#include "frontend/menu/menu_widgets.h"
#include "monetisation/ad_manager.h"
#include "samples/reminder_plan_page.h"
#include "samples/sample_pages.h"

namespace scenes {

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::Vec2;
using namespace frontend::menu_ui;

// One button of a grid. The name and caption are borrowed pointers, so the strings behind them
// must live until ButtonGrid has run.
struct ButtonEntry {
  const char* name;
  const char* caption;
  const char* op;
  std::vector<engine::Value> args = {};
  Behaviour* target = nullptr;  // null: the page the grid belongs to
};

// Makes the canvas with its background as the first child, before the caller adds titles, buttons
// or popups.
GameObject* SampleCanvas(const char* name) {
  GameObject* canvas = GameObject::Create(name);
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  GameObject* background = Fill(canvas, "Background");
  AddImage(background, kSolidPanel);
  return canvas;
}

// Anchored to the middle of the top edge, where a negative y offset moves the label down.
void Title(GameObject* canvas, const char* title) {
  Label(canvas, "Title", title, Vec2(0.5f, 1.0f), Vec2(0.0f, -60.0f), Vec2(900.0f, 80.0f), 54,
        engine::TextAnchor::MiddleCenter, kAccent);
}

// Starts empty and is returned so that the page can keep it and write the balance into it.
engine::Text* CoinsLabel(GameObject* canvas) {
  return Label(canvas, "CoinsTxt", "", Vec2(1.0f, 1.0f), Vec2(-170.0f, -60.0f), Vec2(300.0f, 60.0f),
               36, engine::TextAnchor::MiddleRight, kGold);
}

// A grid of buttons, `columns` wide, from the top of the area below the title.
std::vector<engine::Button*> ButtonGrid(GameObject* parent, Behaviour* target,
                                        const std::vector<ButtonEntry>& entries, int columns,
                                        float top, Vec2 size = Vec2(360.0f, 70.0f)) {
  // Buttons are returned in the order of the entries, which BuildInGameSampleScene relies on when
  // it picks them by index.
  std::vector<engine::Button*> buttons;
  const float gap = 16.0f;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Entries fill a row from left to right, then go on to the next. The column count must be at
    // least 1, as it divides here.
    const int col = static_cast<int>(i) % columns;
    const int row = static_cast<int>(i) / columns;
    // Centres a full row on the parent: three columns of 360 with a gap of 16 sit at x = -376, 0
    // and 376. A last row that is not full still starts at the left column.
    const float x = (col - (columns - 1) * 0.5f) * (size.x + gap);
    // Rows step down by height plus gap: from a top of -150 with 70 high buttons they lie at -150,
    // -236, -322 and so on.
    const float y = top - row * (size.y + gap);
    engine::Button* b = TextButton(parent, entries[i].name, entries[i].caption, Vec2(0.5f, 1.0f),
                                   Vec2(x, y), size, kQuiet, 26);
    // An entry's own target wins over the grid's, so one grid can mix buttons for different
    // behaviours.
    b->BindOnClick(entries[i].target ? entries[i].target : target, entries[i].op, entries[i].args);
    buttons.push_back(b);
  }
  return buttons;
}

// A popup of the in-game scene: a dimmed blocker that is the page, and its panel.
GameObject* PopUpPage(GameObject* canvas, const char* name, const char* title, GameObject** box) {
  *box = ModalPanel(canvas, name, title, "", Vec2(720.0f, 440.0f));
  // ModalPanel hands back the inner panel; the blocker around it is its parent. The caller gets
  // both, the page as the result and the panel through `box`.
  GameObject* page = (*box)->transform().parent()->gameObject();
  page->SetActive(true);  // the page behaviour hides it when created
  return page;
}

// Relies on the panel having a child named "Message" with a Text on it, and is meant for boxes
// made by ModalPanel.
engine::Text* Message(GameObject* box) {
  return box->transform().Find("Message")->gameObject()->GetComponent<engine::Text>();
}

// The popup has no separate coins label: the panel's message text, created empty, serves as
// CoinsTxt and is restyled for it.
void BuildLevelComplete(GameObject* canvas) {
  GameObject* box = nullptr;
  GameObject* page = PopUpPage(canvas, "LevelCompleteSample", "LEVEL COMPLETE", &box);
  auto* popup = page->AddComponent<samples::LevelCompleteSample>();
  popup->PopUp = box;
  popup->CoinsTxt = Message(box);
  // The reward is what this popup is about: large, and clear of the buttons below it.
  popup->CoinsTxt->fontSize = 44;
  popup->CoinsTxt->color = kGold;
  // Four buttons in two columns of 300 give x = -158 and 158, with rows at -300 and -380.
  ButtonGrid(box, popup,
             {{"WatchVideoDoubleRewardBtn", "WATCH VIDEO x2", "WatchVideoDoubleReward"},
              {"NextBtn", "NEXT", "NextBtnClick"},
              {"RetryBtn", "RETRY", "RetryBtnClick"},
              {"CloseBtn", "MENU", "Close"}},
             2, -300.0f, Vec2(300.0f, 64.0f));
}

void BuildLevelFail(GameObject* canvas) {
  GameObject* box = nullptr;
  GameObject* page = PopUpPage(canvas, "LevelFailSample", "LEVEL FAILED", &box);
  auto* popup = page->AddComponent<samples::LevelFailSample>();
  popup->PopUp = box;
  ButtonGrid(box, popup, {{"RetryBtn", "RETRY", "RetryBtnClick"}, {"CloseBtn", "MENU", "Close"}}, 2,
             -300.0f, Vec2(300.0f, 64.0f));
}

// Takes the in-game page as well as the canvas, because the offer's two buttons report to
// different behaviours.
void BuildContinueOffer(GameObject* canvas, samples::InGameSample* game) {
  GameObject* box = nullptr;
  GameObject* page = PopUpPage(canvas, "PreLFPage", "CONTINUE?", &box);
  auto* offer = page->AddComponent<engagement::PreLFPage>();
  offer->PopUp = box;
  offer->Desc = Message(box);
  engine::Button* watch =
      TextButton(box, "WatchToContinueBtn", "WATCH VIDEO TO CONTINUE", Vec2(0.5f, 0.0f),
                 Vec2(0.0f, 150.0f), Vec2(460.0f, 70.0f), kGo, 28);
  // Watching is handled by the game page, while declining below goes to the offer itself.
  watch->BindOnClick(game, "WatchToContinueClick");
  offer->WatchToContinueBtn = watch->gameObject();
  engine::Button* close = TextButton(box, "CloseBtn", "NO THANKS", Vec2(0.5f, 0.0f),
                                     Vec2(0.0f, 60.0f), Vec2(300.0f, 64.0f), kQuiet, 26);
  close->BindOnClick(offer, "Close");
  offer->CloseBtn = close->gameObject();
}

// The sample menu's answer to the back key: the remote exit page or the game's own popup.
void BuildExitPopUp(GameObject* canvas) {
  // The behaviour is on a separate object, not on the blocker, so hiding the blocker does not
  // switch the behaviour off with it.
  auto* exit =
      GameObject::Create("ExitPopUp", &canvas->transform())->AddComponent<frontend::ExitPopUp>();
  GameObject* box = ModalPanel(canvas, "ExitInNoNet", "EXIT", "Do you really want to quit?",
                               Vec2(620.0f, 360.0f));
  // This is the blocker around the panel. Unlike PopUpPage, nothing activates it here; it stays as
  // ModalPanel left it.
  exit->ExitInNoNet = box->transform().parent()->gameObject();
  exit->PopUp = box;
  engine::Button* yes = TextButton(box, "YesBtn", "YES", Vec2(0.5f, 0.0f), Vec2(-130.0f, 70.0f),
                                   Vec2(220.0f, 80.0f), kAccent, 30);
  yes->BindOnClick(exit, "YesClick");
  exit->YesBtn = yes->gameObject();
  engine::Button* no = TextButton(box, "NoBtn", "NO", Vec2(0.5f, 0.0f), Vec2(130.0f, 70.0f),
                                  Vec2(220.0f, 80.0f), kGo, 30);
  no->BindOnClick(exit, "NoClick");
  exit->NoBtn = no->gameObject();
}

}  // namespace

void BuildMenuSampleScene() {
  GameObject* canvas = SampleCanvas("MenuSample");
  Title(canvas, "FRAMEWORK SAMPLE");
  auto* page = canvas->AddComponent<samples::MenuSample>();
  page->CoinsTxt = CoinsLabel(canvas);
  std::vector<ButtonEntry> buttons = {
      {"PlayBtn", "PLAY", "PlayClick"},
      {"WatchVideoBtn", "WATCH VIDEO +1000", "WatchVideo"},
      {"ShowAdBtn", "SHOW AD", "ShowAd"},
      {"ShowRewardVideoAdBtn", "REWARD VIDEO", "ShowRewardVideoAd"},
      {"LBBtn", "LEADERBOARDS", "LBClick"},
      {"ACHBtn", "ACHIEVEMENTS", "ACHClick"},
      {"MoreGamesBtn", "MORE GAMES", "MoreGamesClick"},
      {"SubmitScoreBtn", "SUBMIT SCORE", "SubmitScore"},
      {"LoadIronSourceAdBtn", "LOAD IS AD", "LoadIronSourceAd"},
      {"ShowIronSourceAdBtn", "SHOW IS AD", "ShowIronSourceAd"},
      {"ShowIronSourceVideoAdBtn", "SHOW IS VIDEO", "ShowIronSourceVideoAd"},
      {"ValidateIronSourceBtn", "VALIDATE IS", "ValidateIronSource"},
      {"FBLoginBtn", "FB LOGIN", "FBLoginClick"},
      {"FBShareBtn", "FB SHARE", "FBShareClick"}};
  // The ad manager outlives this scene; its way to the reminder plan is a button of the menu.
  if (monetisation::AdManager* ads = monetisation::AdManager::instance)
    buttons.push_back({"PushBtn", "REMINDERS", "GoToPush", {}, ads});
  // Fourteen entries in three columns fill four rows and put two in a fifth. REMINDERS, when the
  // ad manager exists, takes the free third place there, at x = 376 and y = -494.
  ButtonGrid(canvas, page, buttons, 3, -150.0f);
  // Built after the button grid, so the popup comes later on the canvas than the buttons it
  // covers.
  BuildExitPopUp(canvas);
}

void BuildLevelSelectionSampleScene() {
  GameObject* canvas = SampleCanvas("LevelSelectionSample");
  Title(canvas, "SELECT LEVEL");
  auto* page = canvas->AddComponent<samples::LevelSelectionSample>();
  page->CoinsTxt = CoinsLabel(canvas);
  std::vector<ButtonEntry> levels;
  // These two vectors own the text that the entries only point to, so they have to outlive the
  // ButtonGrid call.
  std::vector<std::string> names;
  std::vector<std::string> captions;
  for (int level = samples::kFirstLevel; level <= samples::kLastLevel; ++level) {
    names.push_back("Level" + std::to_string(level) + "Btn");
    captions.push_back(std::to_string(level));
  }
  // A separate loop, because the pointers may be taken only once both vectors have stopped
  // growing. A push that reallocates moves the strings, and the characters of a short string move
  // with it.
  for (std::size_t i = 0; i < names.size(); ++i)
    levels.push_back({names[i].c_str(),
                      captions[i].c_str(),
                      "LevelClick",
                      {engine::Value(samples::kFirstLevel + static_cast<int>(i))}});
  // Five columns of 140 with the gap of 16 lie at x = -312 to 312, and each row is 116 below the
  // last.
  ButtonGrid(canvas, page, levels, 5, -170.0f, Vec2(140.0f, 100.0f));
  ButtonGrid(canvas, page,
             {{"BackBtn", "BACK", "BackClick"},
              {"WatchVideoBtn", "WATCH VIDEO", "WatchVideo"},
              {"AddCoinsBtn", "ADD 100 COINS", "AddCoins", {engine::Value(100)}}},
             3, -470.0f);
}

void BuildUpgradeSampleScene() {
  GameObject* canvas = SampleCanvas("UpgradeSample");
  Title(canvas, "UPGRADE");
  auto* page = canvas->AddComponent<samples::UpgradeSample>();
  page->CoinsTxt = CoinsLabel(canvas);
  // The three buttons share one operation; the number passed along tells the page which car was
  // clicked.
  ButtonGrid(canvas, page,
             {{"Car1Btn", "CAR 1", "CarClick", {engine::Value(1)}},
              {"Car2Btn", "CAR 2", "CarClick", {engine::Value(2)}},
              {"Car3Btn", "CAR 3", "CarClick", {engine::Value(3)}}},
             3, -200.0f, Vec2(300.0f, 160.0f));
  ButtonGrid(canvas, page,
             {{"BackBtn", "BACK", "BackClick"},
              {"WatchVideoBtn", "WATCH VIDEO", "WatchVideo"},
              {"AddCoinsBtn", "ADD 100 COINS", "AddCoins", {engine::Value(100)}}},
             3, -470.0f);
}

void BuildInGameSampleScene() {
  GameObject* canvas = SampleCanvas("InGameSample");
  Title(canvas, "IN GAME");
  auto* page = canvas->AddComponent<samples::InGameSample>();
  page->LvlNo =
      Label(canvas, "LvlNo", "", Vec2(0.5f, 1.0f), Vec2(0.0f, -150.0f), Vec2(400.0f, 70.0f), 44);
  // The page needs the buttons themselves as well as their clicks, so the grid's result is kept:
  // index 0 is level complete and 1 is level failed, as listed.
  std::vector<engine::Button*> buttons = ButtonGrid(
      canvas, page, {{"LCBtn", "LEVEL COMPLETE", "LCClick"}, {"LFBtn", "LEVEL FAILED", "LFClick"}},
      2, -320.0f, Vec2(360.0f, 100.0f));
  page->LCBtn = buttons[0];
  page->LFBtn = buttons[1];
  // The page has to exist by now, since the offer's watch button is bound to it. The popups come
  // after the page's own buttons on the canvas.
  BuildContinueOffer(canvas, page);
  BuildLevelComplete(canvas);
  BuildLevelFail(canvas);
}

void BuildPushControllerScene() {
  GameObject* canvas = SampleCanvas("PushController");
  Title(canvas, "REMINDERS");
  auto* page = canvas->AddComponent<samples::ReminderPlanPage>();
  page->Summary = Label(canvas, "Summary", "", Vec2(0.5f, 1.0f), Vec2(0.0f, -140.0f),
                        Vec2(1000.0f, 50.0f), 32, engine::TextAnchor::MiddleCenter, kGold);
  // A fixed number of empty lines for the page to fill. They run from y = -210 down to -546 in
  // steps of 48, which keeps them above the BACK button at -620; more rows would need that button
  // moved.
  constexpr int kRows = 8;
  for (int i = 0; i < kRows; ++i) {
    page->Rows.emplace_back(Label(canvas, "Reminder" + std::to_string(i + 1), "", Vec2(0.5f, 1.0f),
                                  Vec2(0.0f, -210.0f - 48.0f * i), Vec2(1000.0f, 44.0f), 28,
                                  engine::TextAnchor::MiddleLeft));
  }
  ButtonGrid(canvas, page, {{"BackBtn", "BACK", "BackClick"}}, 1, -620.0f);
}

}  // namespace scenes
