#pragma once
// The follow panel: one follow button at a time, walking Facebook, YouTube, Twitter and
// Instagram in turn from the stored position and skipping the networks already followed;
// empty once all four are. Each follow pays its reward through the ad manager.

#include <array>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace engagement {

class SocialBtnsController : public engine::Behaviour {
  DV_BEHAVIOUR(SocialBtnsController, engine::Behaviour)
 public:
  // The networks' keys of the progress store, in rotation order.
  static constexpr std::array<std::string_view, 4> kUsedKeys{"FacebookUsed", "YoutubeUsed",
                                                             "TwitterUsed", "InstagramUsed"};

  static inline SocialBtnsController* instance = nullptr;

  engine::Ref<engine::GameObject> FacebookBtn;
  engine::Ref<engine::GameObject> YoutubeBtn;
  engine::Ref<engine::GameObject> TwitterBtn;
  engine::Ref<engine::GameObject> InstagramBtn;
  engine::Ref<engine::Text> FBCoinsTxt;
  engine::Ref<engine::Text> YoutubeCoinsTxt;
  engine::Ref<engine::Text> TwitterCoinsTxt;
  engine::Ref<engine::Text> InstagramCoinsTxt;
  int FBRewardCoins = 0;
  int YoutubeRewardCoins = 0;
  int TwitterRewardCoins = 0;
  int InstagramRewardCoins = 0;
  int BtnType = 0;
  bool IsFoundPossibility = false;

  static void Describe(engine::Description<SocialBtnsController>& d);
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void Open();
  void Close();
  void hideAllBtns();
  void GetBtnDisplay();
  void FacebookBtnClick();
  void YoutubeBtnClick();
  void TwitterBtnClick();
  void InstagramBtnClick();

 private:
  engine::GameObject* ButtonAt(int position) const;

  bool opening_ = false;  // activating the panel from Open must not run Open again
};

}  // namespace engagement
