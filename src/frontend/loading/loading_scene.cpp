/*
 * Builds the loading screen's object tree in code: a root carrying the canvas and the Loading
 * behaviour, with the background, title, bar and percentage label beneath it. The background is
 * created before its siblings because the UI walk draws earlier siblings under later ones. At the
 * end the fill image and the label are handed to the behaviour, which drives them from then on.
 */
#include "frontend/loading/loading_scene.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/loading/loading.h"

namespace frontend {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr engine::Color kBackground{0.08f, 0.09f, 0.12f, 1.0f};
constexpr engine::Color kBarFrame{0.22f, 0.24f, 0.30f, 1.0f};
constexpr engine::Color kBarFill{0.96f, 0.62f, 0.10f, 1.0f};

// Gives an object a rectangle of fixed size, with the position counted from the anchor point
// rather than from the canvas corner.
engine::RectTransform* Place(GameObject* o, Vec2 anchor, Vec2 position, Vec2 size) {
  auto* rt = o->AddComponent<engine::RectTransform>();
  rt->SetAnchor(anchor, size);
  rt->SetAnchoredPosition(position);
  return rt;
}

engine::Text* Label(GameObject* parent, std::string name, std::string text, Vec2 position,
                    int fontSize) {
  auto* o = GameObject::Create(std::move(name), &parent->transform());
  Place(o, Vec2(0.5f, 0.5f), position, Vec2(800.0f, 80.0f));
  auto* label = o->AddComponent<engine::Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->alignment = engine::TextAnchor::MiddleCenter;
  // The text takes no part in hit-testing, so it cannot catch a tap meant for something beneath
  // it.
  label->raycastTarget = false;
  return label;
}

}  // namespace

void BuildLoadingScene() {
  auto* root = GameObject::Create("LoadingScreen");
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::Canvas>();
  auto* loading = root->AddComponent<Loading>();

  auto* background = GameObject::Create("Background", &root->transform());
  // Anchors running from 0 to 1 on both axes tie the background to the canvas edges, so it needs
  // no size of its own.
  background->AddComponent<engine::RectTransform>()->SetStretch(Vec2(0.0f), Vec2(1.0f));
  background->AddComponent<engine::Image>()->color = kBackground;

  Label(root, "Title", "LOADING", Vec2(0.0f, 90.0f), 48);

  auto* frame = GameObject::Create("BarFrame", &root->transform());
  Place(frame, Vec2(0.5f, 0.5f), Vec2(0.0f, -20.0f), Vec2(720.0f, 36.0f));
  frame->AddComponent<engine::Image>()->color = kBarFrame;

  // A child of the frame, so it stretches with it and is drawn over it.
  auto* fill = GameObject::Create("FillBar", &frame->transform());
  fill->AddComponent<engine::RectTransform>()->SetStretch(Vec2(0.0f), Vec2(1.0f), Vec2(4.0f),
                                                          Vec2(4.0f));
  auto* bar = fill->AddComponent<engine::Image>();
  bar->color = kBarFill;
  bar->fillMethod = engine::Image::FillMethod::Horizontal;
  bar->fillOrigin = engine::Image::kFillFromStart;
  // Loading leaves the bar alone until a load handle exists, so it has to begin empty here; the
  // label's "0%" serves the same purpose.
  bar->SetFillAmount(0.0f);

  loading->fillBar = bar;
  loading->progressTxt = Label(root, "ProgressText", "0%", Vec2(0.0f, -80.0f), 32);
}

}  // namespace frontend
