/*
 * Builds the garage page's widgets and hands them to the GarageSelection behaviour placed on the
 * page. Each bike shown adds its model, specification panel and price to three parallel lists
 * there. The arrows and action buttons call that behaviour by operation name, while the back
 * button calls the MenuManager. Creation order matters where widgets overlap, since later siblings
 * are drawn on top and hit first.
 */
#include <algorithm>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "frontend/menu/garage_bikes.h"
#include "frontend/menu/garage_selection.h"
#include "frontend/menu/menu_manager.h"
#include "frontend/menu/menu_pages.h"
#include "frontend/menu/menu_pictures.h"
#include "frontend/menu/menu_widgets.h"

namespace frontend {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using namespace menu_ui;

// A figure of the panel: its name, its value in words and a bar filled by `fraction`.
void Figure(GameObject* panel, const char* name, std::string value, float fraction, float y) {
  Label(panel, name, name, Vec2(0.5f, 1.0f), Vec2(-40.0f, y), Vec2(240.0f, 36.0f), 22,
        TextAnchor::MiddleLeft);
  Label(panel, "Value", std::move(value), Vec2(0.5f, 1.0f), Vec2(100.0f, y), Vec2(120.0f, 36.0f),
        22, TextAnchor::MiddleRight, kGold);
  // Heights count down from the panel's top edge: a row at -140 has its bar at -172, clear of the
  // next row's text at -215.
  GameObject* back =
      Place(panel, "Bar", Vec2(0.5f, 1.0f), Vec2(0.0f, y - 32.0f), Vec2(320.0f, 16.0f));
  AddImage(back, engine::Color{1.0f, 1.0f, 1.0f, 0.15f})->raycastTarget = false;
  GameObject* fill = Fill(back, "Fill");
  engine::Image* bar = AddImage(fill, kAccent);
  bar->raycastTarget = false;
  bar->fillMethod = engine::Image::FillMethod::Horizontal;
  // A figure beyond its scale shows as a full bar rather than an amount outside 0 to 1.
  bar->SetFillAmount(std::clamp(fraction, 0.0f, 1.0f));
}

// Builds one bike's panel and returns it hidden. The panels share one spot on the page, so they
// are meant to be shown one at a time. The position counts from 0 in the object's name but from 1
// in the text: position 0 of 15 gives "CarSpec0" and "Bike 1 of 15".
GameObject* SpecPanel(GameObject* page, int position, const GarageBike& bike, int count,
                      int fastest) {
  GameObject* panel = Place(page, "CarSpec" + std::to_string(position), Vec2(0.0f, 0.5f),
                            Vec2(215.0f, 20.0f), Vec2(370.0f, 380.0f));
  AddImage(panel, kPanel, kCardPicture);
  Label(panel, "Name", std::string(bike.name), Vec2(0.5f, 1.0f), Vec2(0.0f, -45.0f),
        Vec2(340.0f, 60.0f), 42, TextAnchor::MiddleCenter, kAccent);
  Label(panel, "Place", fmt::format("Bike {} of {}", position + 1, count), Vec2(0.5f, 1.0f),
        Vec2(0.0f, -88.0f), Vec2(340.0f, 30.0f), 20);
  // Speed has no fixed scale, unlike the two figures below, so the fastest bike sets it: 150
  // against 300 fills half the bar. The lower bound of 1 prevents a division by zero when no bike
  // has a speed.
  Figure(panel, "TOP SPEED", fmt::format("{} km/h", bike.topSpeed),
         static_cast<float>(bike.topSpeed) / static_cast<float>(std::max(fastest, 1)), -140.0f);
  Figure(panel, "ACCELERATION", std::to_string(bike.acceleration),
         static_cast<float>(bike.acceleration) / 100.0f, -215.0f);
  Figure(panel, "HANDLING", std::to_string(bike.handling),
         static_cast<float>(bike.handling) / 100.0f, -290.0f);
  panel->SetActive(false);
  return panel;
}

}  // namespace

// Models and catalogue entries are matched by position, so both lists must come in the same order.
// The models are built by the caller; the page only passes on references to them.
GameObject* BuildGaragePage(GameObject* canvas, MenuManager* menu,
                            const std::vector<engine::Ref<GameObject>>& shown,
                            std::span<const GarageBike> bikes) {
  GameObject* page = Page(canvas, "GaragePage", engine::Color::Clear());
  auto* garage = page->AddComponent<GarageSelection>();
  Label(page, "Title", "GARAGE", Vec2(0.0f, 1.0f), Vec2(190.0f, -50.0f), Vec2(300.0f, 80.0f), 52,
        TextAnchor::MiddleLeft, kAccent);
  garage->totalMoneyText = CoinCounter(page, "Coins", Vec2(1.0f, 1.0f), Vec2(-150.0f, -50.0f));

  // The shorter list decides, so neither is read past its end: 15 bikes with 10 models give 10
  // panels, each reading "of 10". With either list empty the page is still built, without panels.
  const int count = static_cast<int>(std::min(shown.size(), bikes.size()));
  int fastest = 0;
  // Looks at the whole catalogue, including bikes left out for lack of a model, so the speed bars
  // do not depend on how many are shown.
  for (const GarageBike& bike : bikes) fastest = std::max(fastest, bike.topSpeed);
  for (int i = 0; i < count; ++i) {
    const GarageBike& bike = bikes[static_cast<std::size_t>(i)];
    // The three lists grow together in each pass, so one index means the same bike in all of them.
    garage->allBikes.push_back(shown[static_cast<std::size_t>(i)]);
    garage->carSpecs.push_back(SpecPanel(page, i, bike, count, fastest));
    garage->carCosts.push_back(bike.price);
  }

  for (bool next : {false, true}) {
    // The arrows are centred on x = 190, the midpoint of -160 and 540, because the specification
    // panel takes up the left side.
    GameObject* arrow = Place(page, next ? "NextButton" : "PrevButton", Vec2(0.5f),
                              Vec2(next ? 540.0f : -160.0f, 10.0f), Vec2(80.0f, 120.0f));
    AddImage(arrow, kAccent, next ? kArrowRightPicture : kArrowLeftPicture);
    arrow->AddComponent<engine::Button>()->BindOnClick(garage, next ? "OnNext" : "OnPrev");
  }

  // One place for the bike's action. The just-bought button lies under the other two, which
  // cover it whenever they show, so it is seen only right after a purchase.
  const Vec2 slot(1.0f, 0.0f);
  const Vec2 at(-210.0f, 100.0f);
  engine::Button* play =
      TextButton(page, "PlayButton", "RIDE IT!", slot, at, Vec2(300.0f, 90.0f), kGo, 38);
  play->BindOnClick(garage, "LoadGame");
  // Starts hidden, while the select button and the price badge start active over the same place.
  play->gameObject()->SetActive(false);
  engine::Button* select =
      TextButton(page, "SelectButton", "SELECT", slot, at, Vec2(300.0f, 90.0f), kGo, 38);
  // The same operation as the play button; the two differ in caption and in when they show.
  select->BindOnClick(garage, "LoadGame");
  // At 340 by 124 the badge is larger than the 300 by 90 buttons beneath it, so no edge of them
  // shows around it.
  GameObject* badge = Place(page, "PricePatch", slot, at, Vec2(340.0f, 124.0f));
  AddImage(badge, kSolidPanel, kButtonPicture);
  AddImage(Place(badge, "Coin", Vec2(0.5f, 1.0f), Vec2(-70.0f, -32.0f), Vec2(38.0f)), kGold,
           kCoinPicture)
      ->raycastTarget = false;
  garage->priceText = Label(badge, "Price", "0", Vec2(0.5f, 1.0f), Vec2(30.0f, -32.0f),
                            Vec2(160.0f, 44.0f), 32, TextAnchor::MiddleLeft, kGold);
  TextButton(badge, "BuyButton", "BUY", Vec2(0.5f, 0.0f), Vec2(0.0f, 36.0f), Vec2(300.0f, 56.0f),
             kAccent, 30)
      ->BindOnClick(garage, "CheckBuy");
  // The objects are stored rather than the Button components, so each can be switched on or off
  // with its caption and picture.
  garage->playBtn = play->gameObject();
  garage->SelectButton = select->gameObject();
  garage->pricePatch = badge;

  // Bound to the menu, not to the garage behaviour, because it leads to another page.
  TextButton(page, "BackButton", "BACK", Vec2(0.0f, 0.0f), Vec2(120.0f, 60.0f), Vec2(180.0f, 70.0f),
             kQuiet)
      ->BindOnClick(menu, "ShowLevelSelection");

  // Created after everything else on the page, so it is drawn over the other widgets and hit
  // before them.
  GameObject* refusal = ModalPanel(page, "NotEnoughMoneyPanel", "NOT ENOUGH MONEY",
                                   "Win races to earn more coins.", Vec2(620.0f, 320.0f));
  TextButton(refusal, "OkButton", "OK", Vec2(0.5f, 0.0f), Vec2(0.0f, 70.0f), Vec2(220.0f, 80.0f),
             kGo)
      ->BindOnClick(garage, "NotEnoughMoneyOkButtonClick");
  // The dialog's parent is stored, not the panel that carries the OK button, so switching it off
  // hides the panel together with whatever surrounds it.
  garage->notEnoughMoneyPanel = refusal->transform().parent()->gameObject();
  return page;
}

}  // namespace frontend
