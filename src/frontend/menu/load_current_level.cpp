#include "frontend/menu/load_current_level.h"

#include <fmt/format.h>

#include "engine/core/description.h"
#include "engine/core/log.h"
#include "frontend/menu/menu_manager.h"
#include "platform/prefs/preference_store.h"
#include "progress/game_data.h"
#include "progress/menu_click_sound.h"
#include "progress/sprite_field.h"
#include "services/ads/dov_edoziz_evedazo.h"

namespace frontend {

namespace {
void SetShown(engine::GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void LoadCurrentLevel::Describe(engine::Description<LoadCurrentLevel>& d) {
  using T = LoadCurrentLevel;
  d.Field("currentLevel", &T::currentLevel);
  d.Field("lockImg", &T::lockImg);
  d.Field("lvlNumTxt", &T::lvlNumTxt);
  d.Field("levelNoBg", &T::levelNoBg);
  progress::DescribeSpriteField(d, "blackimage", &T::blackimage);
  progress::DescribeSpriteField(d, "greenImage", &T::greenImage);
  d.Op("LoadBikeSelection", &T::LoadBikeSelection);
}

bool LoadCurrentLevel::Unlocked() const {
  return progress::GameData::IsUnlocked(progress::GameData::LevelKey(currentLevel));
}

void LoadCurrentLevel::Start() {
  const bool unlocked = Unlocked();
  SetShown(lockImg, !unlocked);
  engine::Transform& self = gameObject()->transform();
  if (self.childCount() > 0) SetShown(self.GetChild(0)->gameObject(), !unlocked);
  if (levelNoBg) levelNoBg->sprite = unlocked ? greenImage : blackimage;
  if (lvlNumTxt) lvlNumTxt->text = fmt::format("Level {}", currentLevel);
}

void LoadCurrentLevel::OnEnable() {
  SetShown(lockImg, !Unlocked());
}

void LoadCurrentLevel::LoadBikeSelection() {
  if (services::DovEdozizEvedazo::instance) {
    services::DovEdozizEvedazo::instance->HideBanner();
  } else {
    engine::LogWarning("LoadCurrentLevel: no ad SDK bridge to take the banner away");
  }
  if (!Unlocked()) return;
  progress::MenuClickSound();
  platform::PreferenceStore::Current().SetInt(progress::GameData::selectedLevel, currentLevel);
  if (!MenuManager::_instance) {
    engine::LogWarning("LoadCurrentLevel: no menu manager to open the garage");
    return;
  }
  MenuManager::_instance->ShowGarage();
}

}  // namespace frontend
