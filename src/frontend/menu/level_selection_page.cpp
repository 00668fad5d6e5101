#include <string>

#include <nlohmann/json.hpp>

#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "frontend/menu/level_selection_content_pos.h"
#include "frontend/menu/load_current_level.h"
#include "frontend/menu/menu_manager.h"
#include "frontend/menu/menu_pages.h"
#include "frontend/menu/menu_pictures.h"
#include "frontend/menu/menu_widgets.h"
#include "frontend/menu/scroll_btn.h"
#include "frontend/menu/scroller_rect_script.h"
#include "progress/game_data.h"

namespace frontend {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using namespace menu_ui;

constexpr float kSpacing = static_cast<float>(LevelSelectionContentPos::kButtonSpacing);
const Vec2 kViewSize(1040.0f, 340.0f);
const Vec2 kButtonSize(300.0f, 300.0f);

// A level's button. Its first child is the locked overlay; the rest draw over it.
void LevelButton(GameObject* content, int level) {
  const float x = kSpacing / 2 + kSpacing * static_cast<float>(level - 1);
  GameObject* button =
      Place(content, "Level" + std::to_string(level), Vec2(0.0f, 0.5f), Vec2(x, 0.0f), kButtonSize);
  AddImage(button, engine::Color{0.93f, 0.93f, 0.96f, 1.0f}, kCardPicture);
  auto* click = button->AddComponent<engine::Button>();

  GameObject* shade = Fill(button, "LockedOverlay");
  AddImage(shade, engine::Color{0.05f, 0.05f, 0.08f, 0.6f}, kCardPicture)->raycastTarget = false;

  GameObject* badge = Place(button, "NumberBg", Vec2(0.5f), Vec2(0.0f, 25.0f), Vec2(170.0f));
  engine::Image* badgeImage = AddImage(badge, engine::Color::White(), kLevelLockedPicture);
  badgeImage->raycastTarget = false;
  Label(badge, "Number", std::to_string(level), Vec2(0.5f), Vec2(0.0f), Vec2(170.0f), 80);
  engine::Text* caption =
      Label(button, "Caption", "", Vec2(0.5f, 0.0f), Vec2(0.0f, 38.0f), Vec2(280.0f, 50.0f), 32,
            TextAnchor::MiddleCenter, engine::Color{0.1f, 0.1f, 0.14f, 1.0f});
  GameObject* lock = Place(button, "Lock", Vec2(1.0f, 1.0f), Vec2(-48.0f, -48.0f), Vec2(64.0f));
  AddImage(lock, kGold, kLockPicture)->raycastTarget = false;

  auto* behaviour = button->AddComponent<LoadCurrentLevel>();
  behaviour->currentLevel = level;
  behaviour->lockImg = lock;
  behaviour->lvlNumTxt = caption;
  behaviour->levelNoBg = badgeImage;
  behaviour->blackimage = engine::Sprite::Named(std::string(kLevelLockedPicture));
  behaviour->greenImage = engine::Sprite::Named(std::string(kLevelOpenPicture));
  click->BindOnClick(behaviour, "LoadBikeSelection");
}

void Arrow(GameObject* page, const char* name, std::string_view picture, float x,
           scrollerRectScript* list, bool down) {
  GameObject* arrow = Place(page, name, Vec2(0.5f), Vec2(x, -20.0f), Vec2(80.0f, 120.0f));
  AddImage(arrow, kAccent, picture);
  auto* held = arrow->AddComponent<ScrollBtn>();
  held->_scrollerRect = list;
  held->isDownPress = down;
  held->isUpPress = !down;
}

}  // namespace

GameObject* BuildLevelSelectionPage(GameObject* canvas, MenuManager* menu) {
  GameObject* page = Page(canvas, "LevelSelectionPage", kDim);
  Label(page, "Title", "SELECT LEVEL", Vec2(0.5f, 1.0f), Vec2(0.0f, -70.0f), Vec2(900.0f, 90.0f),
        60, TextAnchor::MiddleCenter, kAccent);

  GameObject* view = Place(page, "LevelScroll", Vec2(0.5f), Vec2(0.0f, -20.0f), kViewSize);
  AddImage(view, engine::Color{1.0f, 1.0f, 1.0f, 0.06f}, kButtonPicture);
  view->AddComponent<engine::RectMask2D>();
  GameObject* content = GameObject::Create("LevelContent", &view->transform());
  auto* contentRect = content->AddComponent<engine::RectTransform>();
  contentRect->anchorMin = contentRect->anchorMax = Vec2(0.0f, 0.5f);
  contentRect->pivot = Vec2(0.0f, 0.5f);
  contentRect->sizeDelta = Vec2(kSpacing * progress::GameData::totalLevels, kButtonSize.y);
  content->AddComponent<LevelSelectionContentPos>();
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->content = contentRect;
  scroll->horizontal = true;
  scroll->vertical = false;
  auto* list = view->AddComponent<scrollerRectScript>();
  for (int level = 1; level <= progress::GameData::totalLevels; ++level)
    LevelButton(content, level);

  Arrow(page, "ScrollLeft", kArrowLeftPicture, -kViewSize.x / 2 - 60.0f, list, true);
  Arrow(page, "ScrollRight", kArrowRightPicture, kViewSize.x / 2 + 60.0f, list, false);

  TextButton(page, "BackButton", "BACK", Vec2(0.0f, 0.0f), Vec2(120.0f, 60.0f), Vec2(180.0f, 70.0f),
             kQuiet)
      ->BindOnClick(menu, "ShowMenu");
  return page;
}

}  // namespace frontend
