#pragma once
// Counts the test program's heap allocations between start and stop, to show that a steady
// frame makes none. The sanitizers bring their own allocator; there nothing is counted and
// allocationsCounted() is false.
namespace app::test {

bool allocationsCounted();
void startCountingAllocations();
// The allocations since the start.
long stopCountingAllocations();

}  // namespace app::test
