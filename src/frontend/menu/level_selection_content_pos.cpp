#include "frontend/menu/level_selection_content_pos.h"

#include <cstdint>

#include "engine/core/description.h"
#include "engine/core/game_object.h"
#include "platform/prefs/preference_store.h"
#include "progress/game_data.h"

namespace frontend {

void LevelSelectionContentPos::Describe(engine::Description<LevelSelectionContentPos>& d) {
  d.Op("SetPose", &LevelSelectionContentPos::SetPose);
  d.StaticOp("PoseFor", &LevelSelectionContentPos::PoseFor);
}

void LevelSelectionContentPos::Start() {
  Invoke("SetPose", 0.1f);
}

float LevelSelectionContentPos::PoseFor(int n) {
  // Worked in unsigned arithmetic so that a stored value too large for the product wraps
  // round as a 32-bit product does, instead of overflowing.
  const auto product = static_cast<std::uint32_t>(n) * static_cast<std::uint32_t>(-kButtonSpacing);
  return static_cast<float>(static_cast<std::int32_t>(product));
}

void LevelSelectionContentPos::SetPose() {
  const int n =
      platform::PreferenceStore::Current().GetInt(progress::GameData::totalUnlockedLevels, 0);
  engine::Vec3 p = transform()->localPosition();
  p.x = PoseFor(n);
  transform()->SetLocalPosition(p);
}

}  // namespace frontend
