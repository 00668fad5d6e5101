#pragma once
// The few kinds of widget the menu's pages are made of, placed in canvas units of the
// 1280 × 720 reference screen.

#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace frontend {

namespace menu_ui {

inline constexpr engine::Color kPanel{0.07f, 0.08f, 0.11f, 0.82f};
inline constexpr engine::Color kSolidPanel{0.09f, 0.10f, 0.14f, 1.0f};  // hides what is behind
inline constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr engine::Color kAccent{0.98f, 0.62f, 0.10f, 1.0f};
inline constexpr engine::Color kGo{0.16f, 0.66f, 0.30f, 1.0f};
inline constexpr engine::Color kQuiet{0.24f, 0.27f, 0.34f, 1.0f};
inline constexpr engine::Color kGold{1.0f, 0.84f, 0.22f, 1.0f};

// An object at a fixed size around `anchor` (fractions of the parent), offset by `position`.
engine::GameObject* Place(engine::GameObject* parent, std::string name, engine::Vec2 anchor,
                          engine::Vec2 position, engine::Vec2 size);
// An object covering its parent.
engine::GameObject* Fill(engine::GameObject* parent, std::string name);
// A page of the menu: covers the screen, hidden until the menu shows it. A clear colour makes
// a page through which the 3D set shows.
engine::GameObject* Page(engine::GameObject* canvas, std::string name, engine::Color background);

engine::Image* AddImage(engine::GameObject* o, engine::Color color, std::string_view picture = {});
engine::Text* Label(engine::GameObject* parent, std::string name, std::string text,
                    engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, int fontSize,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                    engine::Color color = engine::Color::White());
// A coloured button with a caption; bind its onClick with BindOnClick.
engine::Button* TextButton(engine::GameObject* parent, std::string name, std::string caption,
                           engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                           engine::Color color, int fontSize = 30);
// A coin picture and a number beside it; answers the number's label.
engine::Text* CoinCounter(engine::GameObject* parent, std::string name, engine::Vec2 anchor,
                          engine::Vec2 position);
// A full-screen dimmed blocker with a box in the middle and a title: a modal panel, hidden.
// Answers the box for its buttons; the blocker is the box's parent.
engine::GameObject* ModalPanel(engine::GameObject* parent, std::string name, std::string title,
                               std::string message, engine::Vec2 boxSize);

}  // namespace menu_ui

}  // namespace frontend
