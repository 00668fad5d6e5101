/*
 * Plays a page's entrance by scaling its listed objects from a starting size to their own, each
 * after its own delay. Awake saves the button delay; OnEnable then runs UiTween, which passes each
 * entry to StartEntrance, and puts the saved delay back. AddPopUpEntrance attaches and fills the
 * component from code.
 */
#include "frontend/popups/pop_up_tweens.h"

#include <algorithm>

#include "engine/core/description.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "platform/prefs/preference_store.h"
#include "progress/game_data.h"

namespace frontend {

void PopUpTweens::Describe(engine::Description<PopUpTweens>& d) {
  using T = PopUpTweens;
  d.Field("popUpScaleTime", &T::popUpScaleTime);
  d.Field("popUpDelayTime", &T::popUpDelayTime);
  d.Field("tweenPopUpObjects", &T::tweenPopUpObjects);
  d.Field("buttonScaleTime", &T::buttonScaleTime);
  d.Field("buttonDelayTime", &T::buttonDelayTime);
  d.Field("tweenButtonObjects", &T::tweenButtonObjects);
  d.Field("ignoreTimeScale", &T::ignoreTimeScale);
  d.Op("UiTween", &T::UiTween);
  d.Op("LockAllLevels", &T::LockAllLevels);
}

void PopUpTweens::Awake() {
  delayOnStart = buttonDelayTime;
}

void PopUpTweens::OnEnable() {
  UiTween();
  buttonDelayTime = delayOnStart;
}

void PopUpTweens::UiTween() {
  for (engine::GameObject* panel : tweenPopUpObjects) {
    // Raised before use: from 0, three panels wait 0.1, 0.2 and 0.3 s, and the next showing starts
    // at 0.4 s.
    popUpDelayTime += 0.1f;
    StartEntrance(panel, 2.0f, popUpScaleTime, popUpDelayTime, "easeOutElastic");
  }
  for (engine::GameObject* button : tweenButtonObjects) {
    // From 0.2, two buttons wait 0.3 and 0.4 s; OnEnable restores the 0.2 afterwards.
    buttonDelayTime += 0.1f;
    StartEntrance(button, 0.0f, buttonScaleTime, buttonDelayTime, "easeOutExpo");
  }
}

void PopUpTweens::StartEntrance(engine::GameObject* entry, float from, float time, float delay,
                                const char* ease) {
  if (!entry) {
    engine::LogWarning("PopUpTweens on {}: an entry of its lists is gone; it is left out",
                       gameObject()->Path());
    return;
  }
  // The size is recorded once, before the first tween touches it; reading it again later could
  // catch the entry half scaled.
  auto rest = std::find_if(restScales_.begin(), restScales_.end(),
                           [entry](const auto& known) { return known.first == entry; });
  if (rest == restScales_.end()) {
    restScales_.emplace_back(entry, entry->transform().localScale());
    // emplace_back may move the vector's storage, so the iterator has to be taken afresh.
    rest = restScales_.end() - 1;
  }
  // ScaleFrom settles at the scale the entry has when it is called, so the resting size must be in
  // place first.
  entry->transform().SetLocalScale(rest->second);
  engine::Tween::ScaleFrom(entry, engine::TweenArgs{{"x", from},
                                                    {"y", from},
                                                    {"time", time},
                                                    {"delay", delay},
                                                    {"easetype", ease},
                                                    {"ignoretimescale", ignoreTimeScale}});
}

void PopUpTweens::LockAllLevels() {
  platform::PreferenceStore::Current().SetString(progress::GameData::LevelKey(20),
                                                 progress::GameData::kUnlocked);
}

PopUpTweens* AddPopUpEntrance(engine::GameObject* page, std::vector<engine::GameObject*> panels,
                              std::vector<engine::GameObject*> buttons, bool realTime) {
  // delayOnStart becomes 0.2 whether Awake runs inside AddComponent or later, because the class
  // default equals the value set below. Keep the two equal.
  auto* tweens = page->AddComponent<PopUpTweens>();
  tweens->popUpScaleTime = 0.35f;
  tweens->popUpDelayTime = 0.0f;
  tweens->buttonScaleTime = 0.3f;
  tweens->buttonDelayTime = 0.2f;
  tweens->ignoreTimeScale = realTime;
  tweens->tweenPopUpObjects.assign(panels.begin(), panels.end());
  tweens->tweenButtonObjects.assign(buttons.begin(), buttons.end());
  return tweens;
}

}  // namespace frontend
