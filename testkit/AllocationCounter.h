#pragma once
// Counts the heap allocations of this test program between Start and Stop (the global
// operator new is replaced for the whole executable; it only counts while started).
namespace engine::testing {

class AllocationCounter {
public:
    static void Start();
    // Stops counting and returns the allocations since Start.
    static long Stop();
};

}  // namespace engine::testing
