#pragma once
// The look of a level's country: ground, sky, light, and what grows and stands beside the
// line. Each level names one; the scenery builder reads the rest from here.

#include <string_view>

#include "engine/core/math.h"

namespace scenes {

enum class Theme {
  Meadow,
  Riverside,
  Forest,
  Farmland,
  Lakeside,
  Desert,
  Canyon,
  Mountain,
  Snow,
  Autumn,
  Coast,
  Dusk
};

enum class TreeKind { Round, Pine, Palm, Cactus, Bare };

struct ThemeLook {
  std::string_view name;
  engine::Vec4 ground;  // tint of the grass (or sand, or snow) texture
  std::string_view groundTexture;
  engine::Vec4 sky;
  engine::Vec3 fog;
  float fogEnd = 5000.0f;
  engine::Vec3 sunColor;
  engine::Vec3 sunEuler;  // degrees; the sun shines along its +Z
  engine::Vec3 ambient;
  TreeKind trees = TreeKind::Round;
  TreeKind secondTrees = TreeKind::Round;
  float treesPerKilometre = 60.0f;  // per side of the line, per 1000 units of route
  engine::Vec4 foliage;
  engine::Vec4 rock;
  engine::Vec4 hill;
  int hills = 10;
  int rocks = 40;
  bool water = false;  // a lake or the sea along the far side
  engine::Vec4 waterColor{0.15f, 0.4f, 0.65f, 1.0f};
};

const ThemeLook& LookOf(Theme theme);

}  // namespace scenes
