#pragma once
// The framework's demonstration pages: menu, level selection, upgrade, in-game, level complete
// and level failed, with no game behind them. Each reports its page kind to the ad manager when
// it first runs and offers buttons that call the framework's features directly. They keep a
// coin balance of their own, apart from the game's.

#include <string>
#include <string_view>

#include "engagement/continue_offer/pre_lf_page.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace samples {

inline constexpr std::string_view kMyCoins = "MyCoins";
inline constexpr int kStartingCoins = 100;
inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 10;  // the level buttons of the sample level selection
inline constexpr int kVideoCoins = 1000;

// The sample balance, and the label text that shows it.
int MyCoins();
std::string CoinsLabel();

class MenuSample : public engine::Behaviour {
  DV_BEHAVIOUR(MenuSample, engine::Behaviour)
 public:
  engine::Ref<engine::Text> CoinsTxt;

  static void Describe(engine::Description<MenuSample>& d);
  void Start() override;

  void PlayClick();
  void WatchVideo();
  void LBClick();
  void ACHClick();
  void MoreGamesClick();
  void SubmitScore();
  void ShowAd();
  void ShowRewardVideoAd();
  void LoadIronSourceAd();
  void ShowIronSourceAd();
  void ShowIronSourceVideoAd();
  void FBLoginClick() {}
  void FBShareClick() {}
  void ValidateIronSource() {}
};

class LevelSelectionSample : public engine::Behaviour {
  DV_BEHAVIOUR(LevelSelectionSample, engine::Behaviour)
 public:
  static inline LevelSelectionSample* instance = nullptr;
  engine::Ref<engine::Text> CoinsTxt;

  static void Describe(engine::Description<LevelSelectionSample>& d);
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void BackClick();
  void LevelClick(int LvlIndex);
  void WatchVideo();
  void AddCoins(int value);
};

class UpgradeSample : public engine::Behaviour {
  DV_BEHAVIOUR(UpgradeSample, engine::Behaviour)
 public:
  static inline UpgradeSample* instance = nullptr;
  engine::Ref<engine::Text> CoinsTxt;

  static void Describe(engine::Description<UpgradeSample>& d);
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void BackClick();
  void CarClick(int lvlIndex);
  void WatchVideo();
  void AddCoins(int value);
};

class InGameSample : public engine::Behaviour {
  DV_BEHAVIOUR(InGameSample, engine::Behaviour)
 public:
  // Lives for the process: set by the level selection, raised by the next button.
  static inline int CurrentLvl = 0;
  static constexpr float kButtonsLockedSeconds = 3.0f;

  engine::Ref<engine::Button> LCBtn;
  engine::Ref<engine::Button> LFBtn;
  engine::Ref<engine::Text> LvlNo;

  static void Describe(engine::Description<InGameSample>& d);
  void Start() override;

  void EnableBtns();
  void LCClick();
  void LFClick();
  // The continue offer's watch button: hides the offer and plays a rewarded video; a rewarded
  // end carries on with this race, any other end fails the level.
  void WatchToContinueClick();
};

class LevelCompleteSample : public engine::Behaviour {
  DV_BEHAVIOUR(LevelCompleteSample, engine::Behaviour)
 public:
  static inline LevelCompleteSample* instance = nullptr;

  int LvlCompleteCoins = 1000;
  int score = 1000;
  engine::Ref<engine::Text> CoinsTxt;
  engine::Ref<engine::GameObject> PopUp;

  static void Describe(engine::Description<LevelCompleteSample>& d);
  void Awake() override;
  void OnDestroy() override;

  void Open();
  void Close();
  void RetryBtnClick();
  void NextBtnClick();
  void WatchVideoDoubleReward();
};

class LevelFailSample : public engine::Behaviour, public engagement::LevelFailedPage {
  DV_BEHAVIOUR(LevelFailSample, engine::Behaviour)
 public:
  static inline LevelFailSample* instance = nullptr;
  engine::Ref<engine::GameObject> PopUp;

  static void Describe(engine::Description<LevelFailSample>& d);
  void Awake() override;
  void OnDestroy() override;

  void Open() override;
  void Close();
  void RetryBtnClick();
};

// The sample pages and the reminder plan page, known by name from the first frame.
void RegisterSampleTypes();

}  // namespace samples
