#pragma once
// Sends the player to `scene` by way of the loading screen: "Loading" is requested (it opens
// after this frame) and told where to go on.

#include <string>

namespace frontend {

void GoThroughLoading(std::string scene);

}  // namespace frontend
