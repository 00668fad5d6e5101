#pragma once
// Counts every allocation a benchmark program makes through operator new, so a benchmark can
// report how many a frame or a step makes. Linking bench/support/allocation_count.cpp into the
// program replaces its global operator new and delete.

namespace bench_support {

// Allocations made so far while counting was on.
long long Allocations();

// Counting is on from the start; a benchmark that wants only some frames counted turns it off
// around the others.
void CountAllocations(bool on);

}  // namespace bench_support
