#pragma once
// The garage page: one bike on show with its specification panel, stepped through with next
// and previous. A locked bike shows its price badge and can be bought with coins; an unlocked
// one shows the select button and can be raced. Bike positions count from 0 in the lists and
// in the unlock keys (car0, car1, ...) and from 1 in "selectedCar".

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace frontend {

class GarageSelection : public engine::Behaviour {
  DV_BEHAVIOUR(GarageSelection, engine::Behaviour)
 public:
  static void Describe(engine::Description<GarageSelection>& d);

  std::vector<engine::Ref<engine::GameObject>> allBikes;
  std::vector<engine::Ref<engine::GameObject>> carSpecs;  // same positions as allBikes
  std::vector<int> carCosts;                              // coins; same positions as allBikes
  int carIndx = 0;
  engine::Ref<engine::GameObject> pricePatch;
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::GameObject> SelectButton;
  engine::Ref<engine::GameObject> playBtn;
  engine::Ref<engine::Text> totalMoneyText;
  engine::Ref<engine::GameObject> notEnoughMoneyPanel;

  void OnNext();
  void OnPrev();
  void CheckBuy();
  void LoadGame();
  void NotEnoughMoneyOkButtonClick();
  void SetCar();
  void CheckIndx();

  // Bikes the page can show: allBikes, unless the scene gave fewer panels or prices.
  int BikeCount() const;

  void Start() override;

 private:
  bool Unlocked(int index) const;
  int Price(int index) const;
  void ShowMoney();
};

}  // namespace frontend
