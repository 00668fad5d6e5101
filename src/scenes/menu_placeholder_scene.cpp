/*
 * Builds a small title page and starts a race from it. The builder puts a MenuPlaceholder on the
 * canvas and binds the Play button to it by operation name. Play then makes sure the stored choice
 * is one the tables hold before the loading screen is asked for the race scene.
 */
#include "scenes/menu_placeholder_scene.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frontend/loading/go_through_loading.h"
#include "frontend/loading/scene_names.h"
#include "platform/prefs/preference_store.h"
#include "progress/game_data.h"
#include "scenes/bike_table.h"
#include "scenes/hud_widgets.h"
#include "scenes/level_table.h"

namespace scenes {

void MenuPlaceholder::Describe(engine::Description<MenuPlaceholder>& d) {
  // This string is what the Play button is bound by; renaming one means renaming the other.
  d.Op("Play", &MenuPlaceholder::Play);
}

void MenuPlaceholder::Play() {
  const int levels = static_cast<int>(LevelTable().size());
  const int bikes = static_cast<int>(BikeTable().size());
  const int level = GameData::GetSelectedLevel();
  const int bike = GameData::GetSelectedCar();
  // Choices count from 1, so 0 or a number past the end of a table falls back to 1, while a valid
  // choice is left alone.
  if (level < 1 || level > levels) GameData::SetSelectedLevel(1);
  if (bike < 1 || bike > bikes) GameData::SetSelectedCar(1);
  // The first level and the first bike are everyone's from the start.
  platform::PreferenceStore& store = platform::PreferenceStore::Current();
  store.SetString(GameData::LevelKey(1), GameData::kUnlocked);
  // Bike keys count from 0 although the selected bike counts from 1, so the first bike is key 0;
  // level keys count from 1.
  store.SetString(GameData::CarKey(0), GameData::kUnlocked);
  GoThroughLoading(std::string(scene_name::kInGameNew));
}

void BuildMenuPlaceholderScene() {
  engine::GameObject* canvas = engine::GameObject::Create("MenuPlaceholder");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  // Created ahead of the button, which needs it as its target.
  auto* menu = canvas->AddComponent<MenuPlaceholder>();
  engine::Transform* root = &canvas->transform();
  Backdrop("Background", root, engine::Color{0.1f, 0.14f, 0.2f, 1.0f});
  Label("Title", root, "DRAVOLIN",
        Spot{engine::Vec2(0.5f), engine::Vec2(0, 140), engine::Vec2(900, 120)}, 96,
        engine::Color{0.96f, 0.62f, 0.1f, 1.0f});
  Label("Subtitle", root, "bike against train",
        Spot{engine::Vec2(0.5f), engine::Vec2(0, 50), engine::Vec2(900, 60)}, 36);
  TextButton("PlayButton", root, "PLAY",
             Spot{engine::Vec2(0.5f), engine::Vec2(0, -90), engine::Vec2(320, 100)},
             engine::Color{0.2f, 0.65f, 0.3f, 1.0f}, menu, "Play");
}

}  // namespace scenes
