#pragma once
// The five-star rating popup. Four or five stars offer the store (and the configured coins),
// one to three a thank-you; either answer marks the game as rated so it is never offered
// again. Its own object is the page, hidden when created.

#include <array>
#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace engagement {

// An event with no arguments that any number of handlers join and leave. A handler may leave
// (or another join) while the event is being raised: leavers are not called again, joiners
// only from the next raise.
class RateSuccessCheck {
 public:
  using Token = int;
  Token Add(std::function<void()> handler);
  void Remove(Token token);
  bool HasSubscribers() const { return !handlers_.empty(); }
  void Raise();
  void Clear() { handlers_.clear(); }

 private:
  struct Entry {
    Token token;
    std::function<void()> handler;
  };
  std::vector<Entry> handlers_;
  Token next_ = 1;
};

class RatePage : public engine::Behaviour {
  DV_BEHAVIOUR(RatePage, engine::Behaviour)
 public:
  static constexpr int kStars = 5;

  static inline RatePage* instance = nullptr;
  static inline RateSuccessCheck RateSuccessCallBack;

  engine::Ref<engine::GameObject> PopUp;
  std::array<engine::Ref<engine::GameObject>, kStars> FillStars;
  engine::Ref<engine::GameObject> RateBtn;
  engine::Ref<engine::GameObject> ThankYouBtn;
  engine::Ref<engine::Text> Desc;

  static void Describe(engine::Description<RatePage>& d);
  void Awake() override;
  void OnDestroy() override;

  void Open();
  void Close();
  void StarClick(int StarCount);
  void ThankYouClick();
  void RateClick();
};

}  // namespace engagement
