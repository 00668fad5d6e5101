#pragma once
// How many times the game has been started, kept in the store under "SessionCount".

#include <string_view>

namespace monetisation {

inline constexpr std::string_view kSessionCountKey = "SessionCount";

// One more start: the stored count plus 1. A stored value that is negative or not a number is
// logged and counted from 0.
void CountApplicationStart();

}  // namespace monetisation
