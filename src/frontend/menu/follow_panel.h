#pragma once
// The follow panel: one button at a time inviting the player to follow the game on a social
// network, named for the network and showing its reward. The main menu and the level-complete
// page carry one.

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace frontend {

// Coins each follow pays.
inline constexpr int kFollowReward = 50;

engine::GameObject* BuildFollowPanel(engine::GameObject* parent, engine::Vec2 anchor,
                                     engine::Vec2 position);

}  // namespace frontend
