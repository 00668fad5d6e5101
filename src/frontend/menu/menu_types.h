#pragma once

namespace frontend {
// Makes the menu's classes known by name before any menu scene exists, so the automation
// driver can read and set MenuManager.fromLevelComplete from the first frame.

void RegisterMenuTypes();

}  // namespace frontend
