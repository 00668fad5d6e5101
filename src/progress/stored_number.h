#pragma once
// Coins, scores and counters only grow; a long career stops at the largest number the store
// holds rather than wrapping round to a negative one.

#include <cstdint>
#include <string_view>

namespace progress {

// `value` brought into the store's range; `what` names it in the warning when it had to be.
int SaturatedStoredNumber(std::int64_t value, std::string_view what);

}  // namespace progress
