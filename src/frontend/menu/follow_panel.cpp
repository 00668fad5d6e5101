/*
 * Builds the social panel from a table with one row per network, holding its texts, colour, click
 * operation and pointers to the controller members that belong to it. The loop creates a button
 * for each row in the same place, binds its click and stores the button, reward label and amount
 * through those pointers. The buttons start hidden, and the controller on the panel holds the
 * references needed to show one.
 */
#include "frontend/menu/follow_panel.h"

#include <nlohmann/json.hpp>

#include "engagement/prompts/social_btns_controller.h"
#include "frontend/menu/menu_pictures.h"
#include "frontend/menu/menu_widgets.h"

namespace frontend {

using engine::GameObject;
using engine::Vec2;
using namespace menu_ui;

GameObject* BuildFollowPanel(GameObject* parent, Vec2 anchor, Vec2 position) {
  GameObject* panel = Place(parent, "SocialBtns", anchor, position, Vec2(440.0f, 76.0f));
  auto* social = panel->AddComponent<engagement::SocialBtnsController>();
  struct Network {
    const char* name;
    const char* caption;
    engine::Color color;
    // Pointers to members let one loop fill the controller's separately named fields. A row that
    // mixed the fields of two networks would still compile, so keep the three in step.
    engine::Ref<GameObject> engagement::SocialBtnsController::*button;
    engine::Ref<engine::Text> engagement::SocialBtnsController::*label;
    int engagement::SocialBtnsController::*reward;
    const char* op;
  };
  using C = engagement::SocialBtnsController;
  const Network networks[] = {
      {"FacebookBtn",
       "LIKE ON FACEBOOK",
       {0.23f, 0.35f, 0.60f, 1.0f},
       &C::FacebookBtn,
       &C::FBCoinsTxt,
       &C::FBRewardCoins,
       "FacebookBtnClick"},
      {"YoutubeBtn",
       "SUBSCRIBE ON YOUTUBE",
       {0.80f, 0.13f, 0.13f, 1.0f},
       &C::YoutubeBtn,
       &C::YoutubeCoinsTxt,
       &C::YoutubeRewardCoins,
       "YoutubeBtnClick"},
      {"TwitterBtn",
       "FOLLOW ON TWITTER",
       {0.11f, 0.60f, 0.90f, 1.0f},
       &C::TwitterBtn,
       &C::TwitterCoinsTxt,
       &C::TwitterRewardCoins,
       "TwitterBtnClick"},
      {"InstagramBtn",
       "FOLLOW ON INSTAGRAM",
       {0.76f, 0.21f, 0.52f, 1.0f},
       &C::InstagramBtn,
       &C::InstagramCoinsTxt,
       &C::InstagramRewardCoins,
       "InstagramBtnClick"},
  };
  for (const Network& n : networks) {
    // Each button fills the whole panel and lies exactly over the others, so two active at once
    // would hide one another. Its own caption is empty because the name and the reward are
    // separate labels placed around the coin.
    engine::Button* button =
        TextButton(panel, n.name, "", Vec2(0.5f), Vec2(0.0f), Vec2(440.0f, 76.0f), n.color, 22);
    GameObject* object = button->gameObject();
    Label(object, "Network", n.caption, Vec2(0.0f, 0.5f), Vec2(150.0f, 0.0f), Vec2(280.0f, 60.0f),
          22);
    AddImage(Place(object, "Coin", Vec2(1.0f, 0.5f), Vec2(-110.0f, 0.0f), Vec2(40.0f)), kGold,
             kCoinPicture)
        ->raycastTarget = false;
    // Created blank; the controller gets the label below, along with the amount it should show.
    engine::Text* amount = Label(object, "Reward", "", Vec2(1.0f, 0.5f), Vec2(-48.0f, 0.0f),
                                 Vec2(80.0f, 60.0f), 30, engine::TextAnchor::MiddleLeft, kGold);
    // The click is bound by name, so the compiler does not catch a misspelt operation in the
    // table.
    button->BindOnClick(social, n.op);
    social->*n.button = object;
    social->*n.label = amount;
    social->*n.reward = kFollowReward;
    object->SetActive(false);
  }
  return panel;
}

}  // namespace frontend
