#pragma once
// Hands the ad manager the rating and sharing popups and the follow panel of the moment.
// Each of them registers on creation; the ad manager then reaches whichever one exists.

namespace engagement {

void RegisterPromptPages();

}  // namespace engagement
