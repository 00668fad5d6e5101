#include "frontend/menu/menu_pages.h"

#include <nlohmann/json.hpp>

#include "engagement/prompts/rate_btn_handler.h"
#include "engagement/prompts/social_btn_handlers.h"
#include "engagement/rating/rate_us_and_share_manager.h"
#include "frontend/menu/follow_panel.h"
#include "frontend/menu/menu_manager.h"
#include "frontend/menu/menu_pictures.h"
#include "frontend/menu/menu_widgets.h"
#include "monetisation/session_n_page_nav_count_display.h"
#include "progress/menu_click_sound.h"
#include "progress/settings.h"
#include "progress/sound_manage.h"

namespace frontend {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using namespace menu_ui;

void BackButton(GameObject* page, MenuManager* menu, const char* op) {
  TextButton(page, "BackButton", "BACK", Vec2(0.0f, 0.0f), Vec2(120.0f, 60.0f), Vec2(180.0f, 70.0f),
             kQuiet)
      ->BindOnClick(menu, op);
}

void PageTitle(GameObject* page, const char* title) {
  Label(page, "Title", title, Vec2(0.5f, 1.0f), Vec2(0.0f, -70.0f), Vec2(900.0f, 90.0f), 60,
        TextAnchor::MiddleCenter, kAccent);
}

}  // namespace

GameObject* BuildMainMenuPage(GameObject* canvas, MenuManager* menu,
                              engagement::RateUsAndShareManager* panels) {
  GameObject* page = Page(canvas, "MainMenuPage", engine::Color::Clear());
  GameObject* banner =
      Place(page, "TitleBanner", Vec2(0.5f, 1.0f), Vec2(0.0f, -105.0f), Vec2(760.0f, 150.0f));
  AddImage(banner, kPanel, kButtonPicture)->raycastTarget = false;
  Label(banner, "Title", "DRAVOLIN", Vec2(0.5f), Vec2(0.0f, 18.0f), Vec2(740.0f, 100.0f), 88,
        TextAnchor::MiddleCenter, kAccent);
  Label(banner, "Tagline", "Beat the train to the finish", Vec2(0.5f), Vec2(0.0f, -45.0f),
        Vec2(740.0f, 40.0f), 26);
  menu->totalmoneyText = CoinCounter(page, "Coins", Vec2(1.0f, 1.0f), Vec2(-150.0f, -50.0f));
  BuildFollowPanel(page, Vec2(0.0f, 1.0f), Vec2(250.0f, -50.0f));

  TextButton(page, "PlayButton", "PLAY", Vec2(0.5f), Vec2(0.0f, -20.0f), Vec2(380.0f, 110.0f), kGo,
             54)
      ->BindOnClick(menu, "ShowLevelSelection");
  TextButton(page, "SettingsButton", "SETTINGS", Vec2(0.5f), Vec2(0.0f, -150.0f),
             Vec2(320.0f, 76.0f), kQuiet, 32)
      ->BindOnClick(menu, "ShowSettings");

  // The row along the bottom: what the store, friends and the game services offer.
  // The rate, leaderboard and achievements buttons carry behaviours that bind themselves.
  struct Small {
    const char* name;
    const char* caption;
    engine::Behaviour* target;
    const char* op;
    void (*carry)(GameObject*);
  };
  const Small row[] = {
      {"RateButton", "RATE", nullptr, nullptr,
       [](GameObject* o) { o->AddComponent<engagement::RateBtnHandler>(); }},
      {"ShareButton", "SHARE", panels, "OnAndroidTextSharingClick", nullptr},
      {"MoreGamesButton", "MORE GAMES", menu, "ShowMoreGames", nullptr},
      {"LeaderboardButton", "LEADERBOARD", nullptr, nullptr,
       [](GameObject* o) { o->AddComponent<engagement::ShowLBHandler>(); }},
      {"AchievementsButton", "ACHIEVEMENTS", nullptr, nullptr,
       [](GameObject* o) { o->AddComponent<engagement::ShowAchHandler>(); }},
  };
  float x = -512.0f;
  for (const Small& s : row) {
    engine::Button* button = TextButton(page, s.name, s.caption, Vec2(0.5f, 0.0f), Vec2(x, 60.0f),
                                        Vec2(196.0f, 64.0f), kPanel, 21);
    if (s.carry)
      s.carry(button->gameObject());
    else
      button->BindOnClick(s.target, s.op);
    x += 206.0f;
  }
  // The help page has no operation of the menu's own: the button shows it directly.
  engine::Button* help = TextButton(page, "HowToPlayButton", "HOW TO PLAY", Vec2(0.5f, 0.0f),
                                    Vec2(x, 60.0f), Vec2(196.0f, 64.0f), kPanel, 21);
  help->onClick.AddListener([menu] {
    progress::MenuClickSound();
    menu->HideAllPages();
    if (GameObject* howTo = menu->Page(2)) howTo->SetActive(true);
  });
  return page;
}

GameObject* BuildSettingsPage(GameObject* canvas, MenuManager* menu) {
  GameObject* page = Page(canvas, "SettingsPage", kDim);
  PageTitle(page, "SETTINGS");
  GameObject* box = Place(page, "Switches", Vec2(0.5f), Vec2(0.0f, -10.0f), Vec2(560.0f, 320.0f));
  AddImage(box, kPanel, kButtonPicture);

  Label(box, "SoundLabel", "SOUND", Vec2(0.5f), Vec2(-120.0f, 70.0f), Vec2(240.0f, 80.0f), 40,
        TextAnchor::MiddleLeft);
  GameObject* soundButton = Place(box, "SoundButton", Vec2(0.5f), Vec2(150.0f, 70.0f), Vec2(96.0f));
  engine::Image* soundImage = AddImage(soundButton, engine::Color::White(), kSoundOnPicture);
  auto* sound = page->AddComponent<progress::SoundManage>();
  sound->soundBtnImage = soundImage;
  sound->soundOnImage = engine::Sprite::Named(std::string(kSoundOnPicture));
  sound->soundOffImage = engine::Sprite::Named(std::string(kSoundOffPicture));
  soundButton->AddComponent<engine::Button>()->BindOnClick(sound, "SoundButtonClick");

  Label(box, "MusicLabel", "MUSIC", Vec2(0.5f), Vec2(-120.0f, -70.0f), Vec2(240.0f, 80.0f), 40,
        TextAnchor::MiddleLeft);
  auto* music = page->AddComponent<progress::Settings>();
  engine::Button* on = TextButton(box, "MusicOnButton", "ON", Vec2(0.5f), Vec2(150.0f, -70.0f),
                                  Vec2(150.0f, 80.0f), kGo, 34);
  engine::Button* off = TextButton(box, "MusicOffButton", "OFF", Vec2(0.5f), Vec2(150.0f, -70.0f),
                                   Vec2(150.0f, 80.0f), kQuiet, 34);
  on->BindOnClick(music, "CheckMusicBtn");
  off->BindOnClick(music, "CheckMusicBtn");
  music->musicOnBtn = on->gameObject();
  music->MusicOffBtn = off->gameObject();
  Label(page, "SessionCount", "", Vec2(0.5f, 0.0f), Vec2(0.0f, 60.0f), Vec2(400.0f, 40.0f), 22,
        TextAnchor::MiddleCenter, engine::Color{0.75f, 0.78f, 0.85f, 1.0f})
      ->gameObject()
      ->AddComponent<monetisation::Session_N_PageNav_CountDisplay>();
  BackButton(page, menu, "ShowMenu");
  return page;
}

GameObject* BuildHowToPlayPage(GameObject* canvas, MenuManager* menu) {
  GameObject* page = Page(canvas, "HowToPlayPage", kDim);
  PageTitle(page, "HOW TO PLAY");
  GameObject* box = Place(page, "Help", Vec2(0.5f), Vec2(0.0f, -10.0f), Vec2(900.0f, 380.0f));
  AddImage(box, kPanel, kButtonPicture);
  const char* lines[] = {
      "Race your bike against the train along the railway.",
      "Reach the finish before the train does, and never hit it.",
      "Each win pays the level number x 200 coins",
      "and opens the next level.",
      "Spend your coins on faster bikes in the garage.",
  };
  float y = 130.0f;
  for (const char* line : lines) {
    Label(box, "Line", line, Vec2(0.5f), Vec2(0.0f, y), Vec2(860.0f, 50.0f), 28);
    y -= 62.0f;
  }
  BackButton(page, menu, "ShowMenu");
  return page;
}

void BuildRateAndExitPanels(GameObject* canvas, engagement::RateUsAndShareManager* panels) {
  GameObject* rate =
      ModalPanel(canvas, "RateUsPanel", "ENJOYING DRAVOLIN?",
                 "Tell other riders: rate the game in the store.", Vec2(680.0f, 340.0f));
  TextButton(rate, "RateButton", "RATE", Vec2(0.5f, 0.0f), Vec2(-130.0f, 70.0f),
             Vec2(220.0f, 80.0f), kGo)
      ->BindOnClick(panels, "RateUs");
  TextButton(rate, "LaterButton", "LATER", Vec2(0.5f, 0.0f), Vec2(130.0f, 70.0f),
             Vec2(220.0f, 80.0f), kQuiet)
      ->BindOnClick(panels, "OnLaterButtonClicked");
  panels->rateUsPanel = rate->transform().parent()->gameObject();

  GameObject* exit = ModalPanel(canvas, "ExitPanel", "LEAVE THE GAME?",
                                "The train will be waiting for you.", Vec2(620.0f, 320.0f));
  TextButton(exit, "YesButton", "YES", Vec2(0.5f, 0.0f), Vec2(-120.0f, 70.0f), Vec2(200.0f, 80.0f),
             kQuiet)
      ->BindOnClick(panels, "ExitPanelYesButtonClick");
  TextButton(exit, "NoButton", "NO", Vec2(0.5f, 0.0f), Vec2(120.0f, 70.0f), Vec2(200.0f, 80.0f),
             kGo)
      ->BindOnClick(panels, "ExitPanelNoButtonClick");
  panels->exitPanel = exit->transform().parent()->gameObject();
}

}  // namespace frontend
