#pragma once
// Counts the heap allocations of this program between Start and Stop. Linking the test kit
// replaces the global operator new (and new[]) of the whole executable, so every test suite and
// benchmark counts with this one; it only counts while started.
namespace engine::testing {

class AllocationCounter {
public:
    static void Start();
    // Stops counting and returns the allocations since Start.
    static long Stop();
};

}  // namespace engine::testing
