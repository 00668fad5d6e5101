/*
 * Builds the objects that outlive scene changes: one root marked to survive, one canvas high above
 * the scenes' own, and the managers and popup pages beneath them. Each page helper makes its
 * widgets, adds the behaviour that drives them, and hands that behaviour pointers to the widgets
 * it needs. Clicks travel the other way, bound to the behaviour by method name. BuildStartUpScene
 * makes the root and canvas first because everything else but the last object hangs from them.
 */
#include "scenes/start_up_scene.h"

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engagement/prompts/rate_page.h"
#include "engagement/prompts/share_page.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frontend/loading/dont_destroy_on_load.h"
#include "frontend/menu/menu_pictures.h"
#include "frontend/menu/menu_widgets.h"
#include "frontend/popups/pop_up_tweens.h"
#include "monetisation/ad_manager.h"
#include "monetisation/callbacks_controller.h"
#include "monetisation/coins_added_pop_up.h"
#include "monetisation/lc_more_games.h"
#include "monetisation/menu_ad_page.h"
#include "monetisation/rewarded_video_presenter.h"
#include "monetisation/welcome_gift_page.h"
#include "monetisation/xml_reader.h"
#include "services/ads/dov_edoziz_evedazo.h"
#include "services/android_bridge/web_view_controller.h"
#include "services/games_services/play_services_controller.h"
#include "services/notifications/notification_controller.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vec2;
using namespace frontend::menu_ui;

// Above every scene's own canvases: the overlay and the popups cover whatever page is open.
constexpr int kFrameworkCanvasOrder = 100;

// Only the picture of the overlay is made here; the caller passes the returned object to the ad
// manager through its Loading field.
GameObject* BuildLoadingOverlay(GameObject* canvas) {
  GameObject* overlay = Fill(canvas, "Loading");
  AddImage(overlay, kSolidPanel);
  Label(overlay, "Title", "DRAVOLIN", Vec2(0.5f), Vec2(0.0f, 60.0f), Vec2(900.0f, 120.0f), 84,
        engine::TextAnchor::MiddleCenter, kAccent);
  Label(overlay, "Message", "LOADING...", Vec2(0.5f), Vec2(0.0f, -60.0f), Vec2(600.0f, 60.0f), 36);
  // Hidden from the start, so it does not cover the first screen; whoever holds the pointer has to
  // activate it.
  overlay->SetActive(false);
  return overlay;
}

// A modal panel whose blocker is the page: the page behaviour hides it when created, so it
// must be active until then.
GameObject* PopUpPage(GameObject* canvas, const char* name, const char* title, Vec2 boxSize,
                      GameObject** box) {
  *box = ModalPanel(canvas, name, title, "", boxSize);
  // ModalPanel returns the inner box, and the full page is that box's parent. The behaviour goes
  // on the parent, so switching the page off takes the blocker and the box with it.
  GameObject* page = (*box)->transform().parent()->gameObject();
  page->SetActive(true);
  return page;
}

// The box shrinks into place and its buttons grow out of it, in real time: these popups come up
// over whatever the player is on, a stopped race included.
void AddFrameworkEntrance(GameObject* page, GameObject* box, std::vector<engine::Button*> buttons) {
  // Callers hold buttons, while the entrance works on game objects, so each button is swapped for
  // the object it sits on. The order is kept, which matters for the stars: they grow in the order
  // they were listed.
  std::vector<GameObject*> grown;
  for (engine::Button* b : buttons) grown.push_back(b->gameObject());
  frontend::AddPopUpEntrance(page, {box}, std::move(grown), true);
}

// Pattern for the popup pages: make the panel, add the behaviour, fill its widget fields, bind the
// clicks, and add the entrance last, once the buttons it animates exist.
void BuildWelcomeGiftPage(GameObject* canvas) {
  GameObject* box = nullptr;
  GameObject* page =
      PopUpPage(canvas, "WelcomeGiftPage", "WELCOME GIFT", Vec2(620.0f, 380.0f), &box);
  auto* gift = page->AddComponent<monetisation::WelcomeGiftPage>();
  gift->PopUp = box;
  // The text sits on a child called "Message" that the modal panel makes. The result of Find is
  // used directly, so renaming that child in the panel helper breaks this page and the other
  // popups that look it up.
  gift->Desc = box->transform().Find("Message")->gameObject()->GetComponent<engine::Text>();
  // The amount comes from the same constant that sets the ad manager's reward, so wording and
  // setting change together: 500 gives "Here are 500 coins".
  gift->Desc->text = "Welcome, rider! Here are " + std::to_string(kWelcomeGiftReward) +
                     " coins to start your garage.";
  engine::Button* claim = TextButton(box, "ClaimButton", "CLAIM", Vec2(0.5f, 0.0f),
                                     Vec2(0.0f, 70.0f), Vec2(260.0f, 80.0f), kGo, 34);
  // The method is named by a string, so the compiler does not notice a rename; change it here
  // together with the behaviour. The same holds for every BindOnClick below.
  claim->BindOnClick(gift, "claimBtnClick");
  gift->ClaimBtn = claim->gameObject();
  AddFrameworkEntrance(page, box, {claim});
}

// Unlike the gift, rate and share pages, this one sets no wording for Desc; the behaviour only
// receives the two text fields.
void BuildCoinsAddedPopUp(GameObject* canvas) {
  GameObject* box = nullptr;
  GameObject* page =
      PopUpPage(canvas, "CoinsAddedPopUp", "COINS ADDED", Vec2(640.0f, 420.0f), &box);
  auto* popup = page->AddComponent<monetisation::CoinsAddedPopUp>();
  popup->PopUp = box;
  popup->Desc = box->transform().Find("Message")->gameObject()->GetComponent<engine::Text>();
  popup->RewardDesc = Label(box, "RewardDesc", "", Vec2(0.5f), Vec2(0.0f, -50.0f),
                            Vec2(580.0f, 60.0f), 34, engine::TextAnchor::MiddleCenter, kGold);
  // The label is built from the reward constant and reads "WATCH VIDEO +100". Across the box this
  // button spans -280 to 20 and the close button 70 to 270, which leaves a gap of 50 inside the
  // box's half width of 320.
  engine::Button* again = TextButton(
      box, "WatchVideoButton", "WATCH VIDEO +" + std::to_string(kRewardToWatchAnotherVideo),
      Vec2(0.5f, 0.0f), Vec2(-130.0f, 70.0f), Vec2(300.0f, 80.0f), kAccent, 28);
  again->BindOnClick(popup, "WatchVideoClick");
  engine::Button* close = TextButton(box, "CloseButton", "CLOSE", Vec2(0.5f, 0.0f),
                                     Vec2(170.0f, 70.0f), Vec2(200.0f, 80.0f), kQuiet, 30);
  close->BindOnClick(popup, "Close");
  popup->CloseBtn = close->gameObject();
  // The close button keeps its own, later entrance: it cannot be used at first.
  AddFrameworkEntrance(page, box, {again});
}

// The downloaded menu ad over the menu: the picture is the button that opens its link.
void BuildMenuAdPage(GameObject* canvas) {
  // Made with Fill and not PopUpPage, so it has a dimmed background but no box, title or entrance.
  GameObject* page = Fill(canvas, "MenuAdPage");
  AddImage(page, kDim);
  auto* menuAd = page->AddComponent<monetisation::MenuAdPage>();
  GameObject* picture = Place(page, "MenuAdImg", Vec2(0.5f), Vec2(0.0f), Vec2(900.0f, 600.0f));
  menuAd->MenuAdImg = AddImage(picture, engine::Color::White());
  // The button sits on the same object as the image, so the whole picture is the click area.
  picture->AddComponent<engine::Button>()->BindOnClick(menuAd, "MenuAdClick");
  // Offsets run from the centre. The picture reaches 450 across and 300 up, and this 80 wide
  // button covers 390 to 470 and 240 to 320, so it straddles the top right corner and stands out
  // by 20 each way.
  engine::Button* close = TextButton(page, "CloseBtn", "X", Vec2(0.5f), Vec2(430.0f, 280.0f),
                                     Vec2(80.0f, 80.0f), kQuiet, 40);
  close->BindOnClick(menuAd, "Close");
  menuAd->CloseBtn = close->gameObject();
}

// Ten entries cover every configured list; each is an image button for its own position.
constexpr int kMoreGamesEntries = 10;

void BuildLCMoreGames(GameObject* canvas) {
  // At the right edge, clear of the level-complete card and its buttons.
  GameObject* page =
      Place(canvas, "LCMoreGames", Vec2(1.0f, 0.5f), Vec2(-150.0f, 0.0f), Vec2(260.0f, 200.0f));
  AddImage(page, kPanel);
  auto* list = page->AddComponent<monetisation::LCMoreGames>();
  for (int i = 0; i < kMoreGamesEntries; ++i) {
    // All entries take the same position and so lie on top of one another; the layout does not
    // spread them out.
    GameObject* entry =
        Place(page, "MG" + std::to_string(i), Vec2(0.5f), Vec2(0.0f, -10.0f), Vec2(230.0f, 140.0f));
    AddImage(entry, engine::Color::White(), frontend::kCardPicture);
    // The number sent with the click is also the entry's index in MGList, because both follow the
    // loop: MG3 sends 3 and is MGList[3]. Adding entries in another order would break that match.
    entry->AddComponent<engine::Button>()->BindOnClick(list, "MGBtnClick", {engine::Value(i)});
    list->MGList.push_back(entry);
  }
  Label(page, "Title", "MORE GAMES", Vec2(0.5f, 1.0f), Vec2(0.0f, -14.0f), Vec2(240.0f, 28.0f), 22);
}

// Five stars that fill up to the one tapped; four or five offer the store, fewer a thank-you.
void BuildRatePage(GameObject* canvas) {
  GameObject* box = nullptr;
  GameObject* page =
      PopUpPage(canvas, "RatePage", "ENJOYING DRAVOLIN?", Vec2(720.0f, 480.0f), &box);
  auto* rate = page->AddComponent<engagement::RatePage>();
  rate->PopUp = box;
  rate->Desc = box->transform().Find("Message")->gameObject()->GetComponent<engine::Text>();
  rate->Desc->text = "How many stars would you give the game?";
  std::vector<engine::Button*> stars;
  for (int i = 0; i < engagement::RatePage::kStars; ++i) {
    // Centres run -240, -120, 0, 120, 240, symmetric for five stars. At 96 wide they leave gaps of
    // 24 and reach 288 to each side, within the box's 360. A different star count needs a new
    // start value to stay centred.
    const float x = -240.0f + 120.0f * static_cast<float>(i);
    GameObject* star =
        Place(box, "Star" + std::to_string(i + 1), Vec2(0.5f), Vec2(x, -75.0f), Vec2(96.0f));
    AddImage(star, kQuiet, frontend::kCardPicture);
    stars.push_back(star->AddComponent<engine::Button>());
    // Clicks count from one and FillStars from zero: the third star sends 3, while its fill is
    // kept in slot 2.
    stars.back()->BindOnClick(rate, "StarClick", {engine::Value(i + 1)});
    GameObject* fill = Place(star, "FillStar", Vec2(0.5f), Vec2(0.0f), Vec2(80.0f));
    // The gold fill covers the middle of the star, 80 of its 96 units. It is not a raycast target,
    // so a tap there still counts for the star's button.
    AddImage(fill, kGold, frontend::kCardPicture)->raycastTarget = false;
    Label(star, "Number", std::to_string(i + 1), Vec2(0.5f), Vec2(0.0f), Vec2(96.0f), 40);
    rate->FillStars[i] = fill;
  }
  // The store button and the thank-you button share one spot at the bottom of the box, so only one
  // of them can usefully show at a time.
  engine::Button* rateBtn =
      TextButton(box, "StoreRateButton", "RATE IN THE STORE", Vec2(0.5f, 0.0f), Vec2(0.0f, 70.0f),
                 Vec2(360.0f, 80.0f), kGo, 30);
  rateBtn->BindOnClick(rate, "RateClick");
  rate->RateBtn = rateBtn->gameObject();
  engine::Button* thanks = TextButton(box, "ThankYouButton", "THANK YOU", Vec2(0.5f, 0.0f),
                                      Vec2(0.0f, 70.0f), Vec2(300.0f, 80.0f), kAccent, 30);
  thanks->BindOnClick(rate, "ThankYouClick");
  rate->ThankYouBtn = thanks->gameObject();
  // The stars grow in one after another; the two answers wait hidden for a star, so they have
  // no entrance of their own (one cut short by hiding would stay at no size).
  AddFrameworkEntrance(page, box, stars);
}

// Share the game for coins; the close button only grows in after a pause.
void BuildSharePage(GameObject* canvas) {
  GameObject* box = nullptr;
  GameObject* page = PopUpPage(canvas, "SharePage", "SHARE DRAVOLIN", Vec2(680.0f, 380.0f), &box);
  auto* share = page->AddComponent<engagement::SharePage>();
  share->PopUp = box;
  share->Desc = box->transform().Find("Message")->gameObject()->GetComponent<engine::Text>();
  share->Desc->text = "Share the game with your friends and earn coins.";
  engine::Button* shareBtn = TextButton(box, "ShareButton", "SHARE", Vec2(0.5f, 0.0f),
                                        Vec2(-120.0f, 70.0f), Vec2(260.0f, 80.0f), kGo, 34);
  shareBtn->BindOnClick(share, "ShareClick");
  engine::Button* close = TextButton(box, "CloseButton", "CLOSE", Vec2(0.5f, 0.0f),
                                     Vec2(170.0f, 70.0f), Vec2(200.0f, 80.0f), kQuiet, 30);
  close->BindOnClick(share, "Close");
  share->CloseBtn = close->gameObject();
  // The close button keeps its own, later entrance.
  AddFrameworkEntrance(page, box, {shareBtn});
}

}  // namespace

void BuildStartUpScene() {
  // Done before any page is built, since the pages below name pictures when they add their images.
  frontend::RegisterMenuPictures();
  GameObject* root = GameObject::Create("Framework");
  // The mark is on the root alone. An object that must outlive a scene change has to be created
  // beneath it, as the canvas and managers are.
  root->AddComponent<frontend::DontDestroyOnLoad>();

  GameObject* canvas = GameObject::Create("FrameworkCanvas", &root->transform());
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>()->sortOrder = kFrameworkCanvasOrder;

  GameObject* managerObject = GameObject::Create("AdManager", &root->transform());
  auto* ads = managerObject->AddComponent<monetisation::AdManager>();
  // These fields are filled after AddComponent has returned, so the component's constructor cannot
  // rely on them.
  ads->Game_Category = monetisation::AdManager::GameCategory::Driving;
  ads->WelcomeGiftReward = kWelcomeGiftReward;
  ads->RewardToWatchAnotherVideo = kRewardToWatchAnotherVideo;
  // The overlay hangs from the canvas and not from the manager, but both are under the same root,
  // so the pointer lasts across scene changes.
  ads->Loading = BuildLoadingOverlay(canvas);
  managerObject->AddComponent<monetisation::RewardedVideoPresenter>();

  GameObject::Create("CallbacksController", &root->transform())
      ->AddComponent<monetisation::CallbacksController>();
  // Every page goes on the one framework canvas and so shares its sort order of 100.
  BuildCoinsAddedPopUp(canvas);
  BuildWelcomeGiftPage(canvas);
  BuildRatePage(canvas);
  BuildSharePage(canvas);
  // AddComponent returns the new component, which lets the list be assigned in the same statement;
  // the assignment replaces whatever the list held before.
  GameObject::Create("PlayServicesController", &root->transform())
      ->AddComponent<services::PlayServicesController>()
      ->UnlockAchievementsInLvls = {5, 10, 15, 20};
  GameObject::Create("WebViewController", &root->transform())
      ->AddComponent<services::WebViewController>();
  BuildMenuAdPage(canvas);
  BuildLCMoreGames(canvas);

  GameObject::Create("XMLReader", &root->transform())->AddComponent<monetisation::XMLReader>();
  GameObject::Create("NotificationController", &root->transform())
      ->AddComponent<services::NotificationController>()
      ->LocalNotifications = {"The train is waiting. Ride again!",
                              "A new track is waiting for your bike.",
                              "Your garage misses you. Come back and race!"};

  // Created without a parent, so the root's mark does not cover it and it has to see to its own
  // survival.
  GameObject::Create("DovEdozizEvedazo")->AddComponent<services::DovEdozizEvedazo>();
}

}  // namespace scenes
