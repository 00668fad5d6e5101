#include "scenes/theme.h"

#include <array>

namespace scenes {

namespace {

using engine::Vec3;
using engine::Vec4;

const std::array<ThemeLook, 12> kLooks = {{
    {"Meadow", Vec4(0.46f, 0.66f, 0.32f, 1), "grass", Vec4(0.52f, 0.72f, 0.92f, 1),
     Vec3(0.75f, 0.85f, 0.95f), 6000, Vec3(1.0f, 0.97f, 0.9f), Vec3(50, 30, 0),
     Vec3(0.42f, 0.45f, 0.5f), TreeKind::Round, TreeKind::Pine, 45, Vec4(0.2f, 0.55f, 0.2f, 1),
     Vec4(0.55f, 0.55f, 0.52f, 1), Vec4(0.35f, 0.6f, 0.3f, 1), 14, 30},
    {"Riverside", Vec4(0.44f, 0.66f, 0.36f, 1), "grass", Vec4(0.55f, 0.75f, 0.95f, 1),
     Vec3(0.78f, 0.86f, 0.95f), 6000, Vec3(1.0f, 0.96f, 0.88f), Vec3(45, -40, 0),
     Vec3(0.42f, 0.46f, 0.52f), TreeKind::Round, TreeKind::Round, 55, Vec4(0.25f, 0.58f, 0.22f, 1),
     Vec4(0.6f, 0.58f, 0.55f, 1), Vec4(0.38f, 0.62f, 0.32f, 1), 10, 40},
    {"Forest", Vec4(0.35f, 0.6f, 0.3f, 1), "grass", Vec4(0.5f, 0.68f, 0.85f, 1),
     Vec3(0.62f, 0.72f, 0.75f), 4500, Vec3(0.95f, 0.95f, 0.88f), Vec3(55, 60, 0),
     Vec3(0.36f, 0.42f, 0.42f), TreeKind::Pine, TreeKind::Pine, 140, Vec4(0.1f, 0.38f, 0.18f, 1),
     Vec4(0.45f, 0.47f, 0.45f, 1), Vec4(0.22f, 0.45f, 0.25f, 1), 16, 50},
    {"Farmland", Vec4(0.6f, 0.66f, 0.34f, 1), "grass", Vec4(0.58f, 0.76f, 0.95f, 1),
     Vec3(0.82f, 0.86f, 0.9f), 6500, Vec3(1.0f, 0.95f, 0.82f), Vec3(40, 20, 0),
     Vec3(0.45f, 0.45f, 0.45f), TreeKind::Round, TreeKind::Round, 20, Vec4(0.3f, 0.55f, 0.2f, 1),
     Vec4(0.6f, 0.55f, 0.5f, 1), Vec4(0.55f, 0.7f, 0.35f, 1), 18, 15},
    {"Lakeside", Vec4(0.42f, 0.64f, 0.38f, 1), "grass", Vec4(0.6f, 0.78f, 0.96f, 1),
     Vec3(0.8f, 0.88f, 0.96f), 6500, Vec3(1.0f, 0.97f, 0.9f), Vec3(35, 140, 0),
     Vec3(0.44f, 0.48f, 0.55f), TreeKind::Pine, TreeKind::Round, 50, Vec4(0.18f, 0.5f, 0.25f, 1),
     Vec4(0.55f, 0.55f, 0.58f, 1), Vec4(0.32f, 0.55f, 0.35f, 1), 12, 35, true},
    {"Desert", Vec4(0.93f, 0.8f, 0.55f, 1), "gravel", Vec4(0.72f, 0.82f, 0.95f, 1),
     Vec3(0.95f, 0.88f, 0.75f), 7000, Vec3(1.0f, 0.93f, 0.8f), Vec3(60, 10, 0),
     Vec3(0.5f, 0.46f, 0.4f), TreeKind::Cactus, TreeKind::Palm, 12, Vec4(0.3f, 0.55f, 0.25f, 1),
     Vec4(0.8f, 0.6f, 0.4f, 1), Vec4(0.9f, 0.75f, 0.5f, 1), 20, 45},
    {"Canyon", Vec4(0.8f, 0.5f, 0.35f, 1), "gravel", Vec4(0.75f, 0.8f, 0.9f, 1),
     Vec3(0.9f, 0.75f, 0.65f), 6000, Vec3(1.0f, 0.88f, 0.72f), Vec3(35, -60, 0),
     Vec3(0.5f, 0.4f, 0.36f), TreeKind::Bare, TreeKind::Cactus, 8, Vec4(0.45f, 0.5f, 0.25f, 1),
     Vec4(0.72f, 0.38f, 0.25f, 1), Vec4(0.75f, 0.42f, 0.28f, 1), 22, 90},
    {"Mountain", Vec4(0.4f, 0.56f, 0.34f, 1), "grass", Vec4(0.55f, 0.7f, 0.9f, 1),
     Vec3(0.75f, 0.8f, 0.88f), 7000, Vec3(0.98f, 0.96f, 0.92f), Vec3(30, 100, 0),
     Vec3(0.42f, 0.45f, 0.52f), TreeKind::Pine, TreeKind::Pine, 70, Vec4(0.12f, 0.4f, 0.22f, 1),
     Vec4(0.5f, 0.5f, 0.52f, 1), Vec4(0.5f, 0.52f, 0.55f, 1), 24, 70},
    {"Snow", Vec4(0.92f, 0.95f, 1.0f, 1), "grass", Vec4(0.72f, 0.8f, 0.9f, 1),
     Vec3(0.88f, 0.9f, 0.95f), 4000, Vec3(0.95f, 0.96f, 1.0f), Vec3(25, 200, 0),
     Vec3(0.55f, 0.58f, 0.65f), TreeKind::Pine, TreeKind::Bare, 60, Vec4(0.2f, 0.38f, 0.3f, 1),
     Vec4(0.6f, 0.62f, 0.66f, 1), Vec4(0.95f, 0.97f, 1.0f, 1), 18, 40},
    {"Autumn", Vec4(0.65f, 0.62f, 0.35f, 1), "grass", Vec4(0.62f, 0.72f, 0.88f, 1),
     Vec3(0.85f, 0.8f, 0.72f), 5500, Vec3(1.0f, 0.9f, 0.75f), Vec3(30, 70, 0),
     Vec3(0.46f, 0.42f, 0.38f), TreeKind::Round, TreeKind::Bare, 70, Vec4(0.85f, 0.45f, 0.12f, 1),
     Vec4(0.55f, 0.5f, 0.45f, 1), Vec4(0.6f, 0.55f, 0.3f, 1), 16, 35},
    {"Coast", Vec4(0.95f, 0.88f, 0.65f, 1), "gravel", Vec4(0.5f, 0.75f, 0.98f, 1),
     Vec3(0.8f, 0.9f, 0.98f), 7000, Vec3(1.0f, 0.97f, 0.9f), Vec3(50, -120, 0),
     Vec3(0.48f, 0.5f, 0.55f), TreeKind::Palm, TreeKind::Round, 25, Vec4(0.2f, 0.6f, 0.25f, 1),
     Vec4(0.65f, 0.62f, 0.58f, 1), Vec4(0.85f, 0.8f, 0.6f, 1), 8, 30, true,
     Vec4(0.1f, 0.45f, 0.7f, 1)},
    {"Dusk", Vec4(0.45f, 0.55f, 0.38f, 1), "grass", Vec4(0.85f, 0.55f, 0.4f, 1),
     Vec3(0.8f, 0.55f, 0.45f), 4500, Vec3(1.0f, 0.7f, 0.45f), Vec3(12, -80, 0),
     Vec3(0.35f, 0.3f, 0.35f), TreeKind::Round, TreeKind::Pine, 55, Vec4(0.2f, 0.35f, 0.18f, 1),
     Vec4(0.45f, 0.4f, 0.4f, 1), Vec4(0.3f, 0.38f, 0.28f, 1), 14, 35},
}};

}  // namespace

const ThemeLook& LookOf(Theme theme) {
  const auto i = static_cast<std::size_t>(theme);
  return kLooks[i < kLooks.size() ? i : 0];
}

}  // namespace scenes
