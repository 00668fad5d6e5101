#pragma once
// Behaviours for any button of any page, each sending its click to one action of the ad
// manager: the four follows and the share pay `RewardCoins` (set on the scene object), the
// other two open the games services' boards. They never hide themselves: a second click
// opens the page again and pays again.

#include "engine/core/behaviour.h"

namespace engagement {

// Binds the button on the handler's own object to its BuyClicked when it first runs.
class SocialBtnHandler : public engine::Behaviour {
  DV_BEHAVIOUR(SocialBtnHandler, engine::Behaviour)
 public:
  static void Describe(engine::Description<SocialBtnHandler>& d);
  void Start() override;
  virtual void BuyClicked() = 0;
};

class FBLikeHandler : public SocialBtnHandler {
  DV_BEHAVIOUR(FBLikeHandler, SocialBtnHandler)
 public:
  static void Describe(engine::Description<FBLikeHandler>& d);
  void BuyClicked() override;
  int RewardCoins = 0;
};

class FBShareHandler : public SocialBtnHandler {
  DV_BEHAVIOUR(FBShareHandler, SocialBtnHandler)
 public:
  static void Describe(engine::Description<FBShareHandler>& d);
  void BuyClicked() override;
  int RewardCoins = 0;
};

class InstagramFollowHandler : public SocialBtnHandler {
  DV_BEHAVIOUR(InstagramFollowHandler, SocialBtnHandler)
 public:
  static void Describe(engine::Description<InstagramFollowHandler>& d);
  void BuyClicked() override;
  int RewardCoins = 0;
};

class TwitterFollowHandler : public SocialBtnHandler {
  DV_BEHAVIOUR(TwitterFollowHandler, SocialBtnHandler)
 public:
  static void Describe(engine::Description<TwitterFollowHandler>& d);
  void BuyClicked() override;
  int RewardCoins = 0;
};

class YoutubeSubscribeHandler : public SocialBtnHandler {
  DV_BEHAVIOUR(YoutubeSubscribeHandler, SocialBtnHandler)
 public:
  static void Describe(engine::Description<YoutubeSubscribeHandler>& d);
  void BuyClicked() override;
  int RewardCoins = 0;
};

class ShowAchHandler : public SocialBtnHandler {
  DV_BEHAVIOUR(ShowAchHandler, SocialBtnHandler)
 public:
  static void Describe(engine::Description<ShowAchHandler>&) {}
  void BuyClicked() override;
};

class ShowLBHandler : public SocialBtnHandler {
  DV_BEHAVIOUR(ShowLBHandler, SocialBtnHandler)
 public:
  static void Describe(engine::Description<ShowLBHandler>&) {}
  void BuyClicked() override;
};

}  // namespace engagement
