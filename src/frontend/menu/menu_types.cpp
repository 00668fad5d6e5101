/*
 * Asks the engine for the type of each component class the menu uses, so that these are known
 * ahead of the scene.
 */
#include "frontend/menu/menu_types.h"

#include "engagement/rating/rate_us_and_share_manager.h"
#include "engine/core/type_info.h"
#include "frontend/menu/garage_selection.h"
#include "frontend/menu/level_selection_content_pos.h"
#include "frontend/menu/load_current_level.h"
#include "frontend/menu/menu_manager.h"
#include "frontend/menu/scroll_btn.h"
#include "frontend/menu/scroller_rect_script.h"
#include "frontend/menu/turntable.h"

namespace frontend {

// The calls matter for their effect, so the results are dropped. A new menu component needs its
// own line here to be known this early.
void RegisterMenuTypes() {
  (void)engine::TypeOf<MenuManager>();
  (void)engine::TypeOf<GarageSelection>();
  (void)engine::TypeOf<LoadCurrentLevel>();
  (void)engine::TypeOf<LevelSelectionContentPos>();
  (void)engine::TypeOf<scrollerRectScript>();
  (void)engine::TypeOf<ScrollBtn>();
  (void)engine::TypeOf<Turntable>();
  (void)engine::TypeOf<engagement::RateUsAndShareManager>();
}

}  // namespace frontend
