#include "frontend/menu/garage_selection.h"

#include <algorithm>
#include <string>

#include "engine/core/description.h"
#include "engine/core/log.h"
#include "engine/core/saturating.h"
#include "frontend/loading/go_through_loading.h"
#include "frontend/loading/scene_names.h"
#include "platform/prefs/preference_store.h"
#include "progress/game_data.h"
#include "progress/menu_click_sound.h"

namespace frontend {

namespace {

using engine::GameObject;

platform::PreferenceStore& Store() {
  return platform::PreferenceStore::Current();
}

void SetShown(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

void SetText(engine::Text* label, int value) {
  if (label) label->text = std::to_string(value);
}

}  // namespace

void GarageSelection::Describe(engine::Description<GarageSelection>& d) {
  using T = GarageSelection;
  d.Field("allBikes", &T::allBikes);
  d.Field("carSpecs", &T::carSpecs);
  d.Field("carCosts", &T::carCosts);
  d.Field("carIndx", &T::carIndx);
  d.Field("pricePatch", &T::pricePatch);
  d.Field("priceText", &T::priceText);
  d.Field("SelectButton", &T::SelectButton);
  d.Field("playBtn", &T::playBtn);
  d.Field("totalMoneyText", &T::totalMoneyText);
  d.Field("notEnoughMoneyPanel", &T::notEnoughMoneyPanel);
  d.Op("OnNext", &T::OnNext);
  d.Op("OnPrev", &T::OnPrev);
  d.Op("CheckBuy", &T::CheckBuy);
  d.Op("LoadGame", &T::LoadGame);
  d.Op("NotEnoughMoneyOkButtonClick", &T::NotEnoughMoneyOkButtonClick);
  d.Op("SetCar", &T::SetCar);
  d.Op("CheckIndx", &T::CheckIndx);
}

int GarageSelection::BikeCount() const {
  return static_cast<int>(std::min({allBikes.size(), carSpecs.size(), carCosts.size()}));
}

bool GarageSelection::Unlocked(int index) const {
  return progress::GameData::IsUnlocked(progress::GameData::CarKey(index));
}

int GarageSelection::Price(int index) const {
  return carCosts[static_cast<std::size_t>(index)];
}

void GarageSelection::ShowMoney() {
  SetText(totalMoneyText, progress::GameData::TotalMoneyToShow("GarageSelection"));
}

void GarageSelection::Start() {
  if (BikeCount() < static_cast<int>(allBikes.size())) {
    engine::LogError(
        "GarageSelection on {}: {} bikes but {} panels and {} prices; only the first {} are shown",
        gameObject()->Path(), allBikes.size(), carSpecs.size(), carCosts.size(), BikeCount());
  }
  ShowMoney();
  // A stored 1 or less (or none) opens on the first bike.
  const int stored = Store().GetInt(progress::GameData::selectedCar, 0);
  carIndx = stored <= 1 ? 0 : stored - 1;
  if (carIndx >= BikeCount()) {
    engine::LogWarning(
        "GarageSelection: stored \"selectedCar\" ({}) is beyond the {} bikes; showing bike 0",
        Store().DescribeStored(progress::GameData::selectedCar), BikeCount());
    carIndx = 0;
  }
  CheckIndx();
  SetCar();
}

void GarageSelection::SetCar() {
  const int count = BikeCount();
  for (int i = 0; i < count; ++i) {
    SetShown(allBikes[static_cast<std::size_t>(i)], false);
    SetShown(carSpecs[static_cast<std::size_t>(i)], false);
  }
  if (carIndx < 0 || carIndx >= count) {
    engine::LogWarning("GarageSelection: no bike {} to show", carIndx);
    return;
  }
  SetShown(carSpecs[static_cast<std::size_t>(carIndx)], true);
  SetShown(allBikes[static_cast<std::size_t>(carIndx)], true);
  CheckIndx();
}

void GarageSelection::CheckIndx() {
  if (carIndx < 0 || carIndx >= BikeCount()) return;
  const bool unlocked = Unlocked(carIndx);
  SetShown(pricePatch, !unlocked);
  SetShown(SelectButton, unlocked);
  SetText(priceText, Price(carIndx));
}

void GarageSelection::OnNext() {
  progress::MenuClickSound();
  if (BikeCount() == 0) return;
  // Compared before stepping: carIndx may have been set to the largest int.
  carIndx = carIndx >= BikeCount() - 1 ? 0 : carIndx + 1;
  SetCar();
}

void GarageSelection::OnPrev() {
  progress::MenuClickSound();
  if (BikeCount() == 0) return;
  carIndx = carIndx <= 0 ? BikeCount() - 1 : carIndx - 1;
  SetCar();
}

void GarageSelection::CheckBuy() {
  progress::MenuClickSound();
  if (carIndx < 0 || carIndx >= BikeCount()) return;
  const int money = Store().GetInt(progress::GameData::totalMoney, 0);
  const int price = Price(carIndx);
  if (money >= price && !Unlocked(carIndx)) {
    Store().SetString(progress::GameData::CarKey(carIndx), progress::GameData::kUnlocked);
    SetShown(playBtn, true);
    SetShown(pricePatch, false);
    // A negative price in the scene data would otherwise push the balance past the largest int.
    Store().SetInt(progress::GameData::totalMoney, engine::SaturatingSub(money, price));
    ShowMoney();
    Store().SetInt(progress::GameData::selectedCar, carIndx + 1);
    return;
  }
  SetShown(notEnoughMoneyPanel, true);
}

void GarageSelection::NotEnoughMoneyOkButtonClick() {
  progress::MenuClickSound();
  SetShown(notEnoughMoneyPanel, false);
}

void GarageSelection::LoadGame() {
  progress::MenuClickSound();
  Store().SetInt(progress::GameData::selectedCar, engine::SaturatingAdd(carIndx, 1));
  GoThroughLoading(std::string(scene_name::kInGameNew));
}

}  // namespace frontend
