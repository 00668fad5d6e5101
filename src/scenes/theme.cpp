/*
 * Holds the fixed looks of the level themes and hands them out by theme. The table is private to
 * this file and constant, and LookOf is the one way in, so the look of a country is changed here
 * without touching any code that reads it. A caller passes a Theme, the enum's numeric value picks
 * the row, and a reference to that row comes back. Nothing is computed or loaded on the way:
 * textures are only named, and it is for the reader of the look to turn names, colours and counts
 * into scenery.
 */
#include "scenes/theme.h"

#include <array>

namespace scenes {

namespace {

using engine::Vec3;
using engine::Vec4;

// Rows are found by position, so they must stand in the order of the Theme enum: Meadow is 0,
// Desert 5, Dusk 11. The name field plays no part in the lookup, and swapping two rows would
// silently swap two countries. Within a row the fields must keep the order of ThemeLook, as
// designated initialisers require. A field left out takes the default from the struct: most rows
// are dry because they omit water, and Lakeside turns water on but names no colour, so it gets
// 0.15, 0.4, 0.65, while Coast sets its own.
const std::array<ThemeLook, 12> kLooks = {{
    {
        .name = "Meadow", .ground = Vec4(0.46f, 0.66f, 0.32f, 1), .groundTexture = "grass",
        .sky = Vec4(0.52f, 0.72f, 0.92f, 1), .fog = Vec3(0.75f, 0.85f, 0.95f), .fogEnd = 6000,
        .sunColor = Vec3(1.0f, 0.97f, 0.9f), .sunEuler = Vec3(50, 30, 0),
        .ambient = Vec3(0.42f, 0.45f, 0.5f), .trees = TreeKind::Round,
        .secondTrees = TreeKind::Pine, .treesPerKilometre = 45,
        .foliage = Vec4(0.2f, 0.55f, 0.2f, 1), .rock = Vec4(0.55f, 0.55f, 0.52f, 1),
        .hill = Vec4(0.35f, 0.6f, 0.3f, 1), .hills = 14, .rocks = 30,
    },
    {
        .name = "Riverside", .ground = Vec4(0.44f, 0.66f, 0.36f, 1), .groundTexture = "grass",
        .sky = Vec4(0.55f, 0.75f, 0.95f, 1), .fog = Vec3(0.78f, 0.86f, 0.95f), .fogEnd = 6000,
        .sunColor = Vec3(1.0f, 0.96f, 0.88f), .sunEuler = Vec3(45, -40, 0),
        .ambient = Vec3(0.42f, 0.46f, 0.52f), .trees = TreeKind::Round,
        .secondTrees = TreeKind::Round, .treesPerKilometre = 55,
        .foliage = Vec4(0.25f, 0.58f, 0.22f, 1), .rock = Vec4(0.6f, 0.58f, 0.55f, 1),
        .hill = Vec4(0.38f, 0.62f, 0.32f, 1), .hills = 10, .rocks = 40,
    },
    {
        .name = "Forest", .ground = Vec4(0.35f, 0.6f, 0.3f, 1), .groundTexture = "grass",
        .sky = Vec4(0.5f, 0.68f, 0.85f, 1), .fog = Vec3(0.62f, 0.72f, 0.75f), .fogEnd = 4500,
        .sunColor = Vec3(0.95f, 0.95f, 0.88f), .sunEuler = Vec3(55, 60, 0),
        .ambient = Vec3(0.36f, 0.42f, 0.42f), .trees = TreeKind::Pine,
        .secondTrees = TreeKind::Pine, .treesPerKilometre = 140,
        .foliage = Vec4(0.1f, 0.38f, 0.18f, 1), .rock = Vec4(0.45f, 0.47f, 0.45f, 1),
        .hill = Vec4(0.22f, 0.45f, 0.25f, 1), .hills = 16, .rocks = 50,
    },
    {
        .name = "Farmland", .ground = Vec4(0.6f, 0.66f, 0.34f, 1), .groundTexture = "grass",
        .sky = Vec4(0.58f, 0.76f, 0.95f, 1), .fog = Vec3(0.82f, 0.86f, 0.9f), .fogEnd = 6500,
        .sunColor = Vec3(1.0f, 0.95f, 0.82f), .sunEuler = Vec3(40, 20, 0),
        .ambient = Vec3(0.45f, 0.45f, 0.45f), .trees = TreeKind::Round,
        .secondTrees = TreeKind::Round, .treesPerKilometre = 20,
        .foliage = Vec4(0.3f, 0.55f, 0.2f, 1), .rock = Vec4(0.6f, 0.55f, 0.5f, 1),
        .hill = Vec4(0.55f, 0.7f, 0.35f, 1), .hills = 18, .rocks = 15,
    },
    {
        .name = "Lakeside", .ground = Vec4(0.42f, 0.64f, 0.38f, 1), .groundTexture = "grass",
        .sky = Vec4(0.6f, 0.78f, 0.96f, 1), .fog = Vec3(0.8f, 0.88f, 0.96f), .fogEnd = 6500,
        .sunColor = Vec3(1.0f, 0.97f, 0.9f), .sunEuler = Vec3(35, 140, 0),
        .ambient = Vec3(0.44f, 0.48f, 0.55f), .trees = TreeKind::Pine,
        .secondTrees = TreeKind::Round, .treesPerKilometre = 50,
        .foliage = Vec4(0.18f, 0.5f, 0.25f, 1), .rock = Vec4(0.55f, 0.55f, 0.58f, 1),
        .hill = Vec4(0.32f, 0.55f, 0.35f, 1), .hills = 12, .rocks = 35, .water = true,
    },
    {
        .name = "Desert", .ground = Vec4(0.93f, 0.8f, 0.55f, 1), .groundTexture = "gravel",
        .sky = Vec4(0.72f, 0.82f, 0.95f, 1), .fog = Vec3(0.95f, 0.88f, 0.75f), .fogEnd = 7000,
        .sunColor = Vec3(1.0f, 0.93f, 0.8f), .sunEuler = Vec3(60, 10, 0),
        .ambient = Vec3(0.5f, 0.46f, 0.4f), .trees = TreeKind::Cactus,
        .secondTrees = TreeKind::Palm, .treesPerKilometre = 12,
        .foliage = Vec4(0.3f, 0.55f, 0.25f, 1), .rock = Vec4(0.8f, 0.6f, 0.4f, 1),
        .hill = Vec4(0.9f, 0.75f, 0.5f, 1), .hills = 20, .rocks = 45,
    },
    {
        .name = "Canyon", .ground = Vec4(0.8f, 0.5f, 0.35f, 1), .groundTexture = "gravel",
        .sky = Vec4(0.75f, 0.8f, 0.9f, 1), .fog = Vec3(0.9f, 0.75f, 0.65f), .fogEnd = 6000,
        .sunColor = Vec3(1.0f, 0.88f, 0.72f), .sunEuler = Vec3(35, -60, 0),
        .ambient = Vec3(0.5f, 0.4f, 0.36f), .trees = TreeKind::Bare,
        .secondTrees = TreeKind::Cactus, .treesPerKilometre = 8,
        .foliage = Vec4(0.45f, 0.5f, 0.25f, 1), .rock = Vec4(0.72f, 0.38f, 0.25f, 1),
        .hill = Vec4(0.75f, 0.42f, 0.28f, 1), .hills = 22, .rocks = 90,
    },
    {
        .name = "Mountain", .ground = Vec4(0.4f, 0.56f, 0.34f, 1), .groundTexture = "grass",
        .sky = Vec4(0.55f, 0.7f, 0.9f, 1), .fog = Vec3(0.75f, 0.8f, 0.88f), .fogEnd = 7000,
        .sunColor = Vec3(0.98f, 0.96f, 0.92f), .sunEuler = Vec3(30, 100, 0),
        .ambient = Vec3(0.42f, 0.45f, 0.52f), .trees = TreeKind::Pine,
        .secondTrees = TreeKind::Pine, .treesPerKilometre = 70,
        .foliage = Vec4(0.12f, 0.4f, 0.22f, 1), .rock = Vec4(0.5f, 0.5f, 0.52f, 1),
        .hill = Vec4(0.5f, 0.52f, 0.55f, 1), .hills = 24, .rocks = 70,
    },
    {
        .name = "Snow", .ground = Vec4(0.92f, 0.95f, 1.0f, 1), .groundTexture = "grass",
        .sky = Vec4(0.72f, 0.8f, 0.9f, 1), .fog = Vec3(0.88f, 0.9f, 0.95f), .fogEnd = 4000,
        .sunColor = Vec3(0.95f, 0.96f, 1.0f), .sunEuler = Vec3(25, 200, 0),
        .ambient = Vec3(0.55f, 0.58f, 0.65f), .trees = TreeKind::Pine,
        .secondTrees = TreeKind::Bare, .treesPerKilometre = 60,
        .foliage = Vec4(0.2f, 0.38f, 0.3f, 1), .rock = Vec4(0.6f, 0.62f, 0.66f, 1),
        .hill = Vec4(0.95f, 0.97f, 1.0f, 1), .hills = 18, .rocks = 40,
    },
    {
        .name = "Autumn", .ground = Vec4(0.65f, 0.62f, 0.35f, 1), .groundTexture = "grass",
        .sky = Vec4(0.62f, 0.72f, 0.88f, 1), .fog = Vec3(0.85f, 0.8f, 0.72f), .fogEnd = 5500,
        .sunColor = Vec3(1.0f, 0.9f, 0.75f), .sunEuler = Vec3(30, 70, 0),
        .ambient = Vec3(0.46f, 0.42f, 0.38f), .trees = TreeKind::Round,
        .secondTrees = TreeKind::Bare, .treesPerKilometre = 70,
        .foliage = Vec4(0.85f, 0.45f, 0.12f, 1), .rock = Vec4(0.55f, 0.5f, 0.45f, 1),
        .hill = Vec4(0.6f, 0.55f, 0.3f, 1), .hills = 16, .rocks = 35,
    },
    {
        .name = "Coast", .ground = Vec4(0.95f, 0.88f, 0.65f, 1), .groundTexture = "gravel",
        .sky = Vec4(0.5f, 0.75f, 0.98f, 1), .fog = Vec3(0.8f, 0.9f, 0.98f), .fogEnd = 7000,
        .sunColor = Vec3(1.0f, 0.97f, 0.9f), .sunEuler = Vec3(50, -120, 0),
        .ambient = Vec3(0.48f, 0.5f, 0.55f), .trees = TreeKind::Palm,
        .secondTrees = TreeKind::Round, .treesPerKilometre = 25,
        .foliage = Vec4(0.2f, 0.6f, 0.25f, 1), .rock = Vec4(0.65f, 0.62f, 0.58f, 1),
        .hill = Vec4(0.85f, 0.8f, 0.6f, 1), .hills = 8, .rocks = 30, .water = true,
        .waterColor = Vec4(0.1f, 0.45f, 0.7f, 1),
    },
    {
        .name = "Dusk", .ground = Vec4(0.45f, 0.55f, 0.38f, 1), .groundTexture = "grass",
        .sky = Vec4(0.85f, 0.55f, 0.4f, 1), .fog = Vec3(0.8f, 0.55f, 0.45f), .fogEnd = 4500,
        .sunColor = Vec3(1.0f, 0.7f, 0.45f), .sunEuler = Vec3(12, -80, 0),
        .ambient = Vec3(0.35f, 0.3f, 0.35f), .trees = TreeKind::Round,
        .secondTrees = TreeKind::Pine, .treesPerKilometre = 55,
        .foliage = Vec4(0.2f, 0.35f, 0.18f, 1), .rock = Vec4(0.45f, 0.4f, 0.4f, 1),
        .hill = Vec4(0.3f, 0.38f, 0.28f, 1), .hills = 14, .rocks = 35,
    },
}};

}  // namespace

// Returns a reference into the constant table, so nothing is copied, the caller owns nothing, and
// the reference stays good until the program ends. The name and texture views point at string
// literals and may be kept just as long. To add a theme, append it to the enum, raise the array
// size and add its row at the same position; with the enum alone extended, the new theme would
// show as Meadow, and with the size raised but no row, it would get an empty name and the struct's
// defaults.
const ThemeLook& LookOf(Theme theme) {
  // The cast to an unsigned type lets one comparison cover both ends: a negative value turns into
  // a huge index and fails the test below just as one past the end does.
  const auto i = static_cast<std::size_t>(theme);
  // An index outside the table falls back to row 0, so a theme read from bad data still gives a
  // complete look: 11 returns Dusk, while 12 or -1 returns Meadow. The fallback is silent, so an
  // unexpected meadow in a level is a hint that its theme value has no row. Row 0 must exist for
  // this to hold.
  return kLooks[i < kLooks.size() ? i : 0];
}

}  // namespace scenes
