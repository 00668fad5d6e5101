#pragma once
// Makes the monetisation framework's behaviours known by name from the first frame.

void RegisterMonetisationTypes();
