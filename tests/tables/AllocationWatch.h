// Watches the largest single allocation of the test program, so a test can show that a damaged
// count was never believed. The sanitizer build brings its own allocator: there the watch is off.
#pragma once

#include <cstddef>

namespace tl::test {

// Whether allocations can be watched in this build.
bool allocationWatchAvailable();
// Starts watching (forgetting the largest seen so far) or stops.
void watchAllocations(bool on);
// The largest single allocation while watching.
size_t largestAllocation();

}  // namespace tl::test
