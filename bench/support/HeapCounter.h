#pragma once
// Counts every heap allocation of the benchmark program: linking this replaces
// the global operator new. Read the count before and after the frames to check.
namespace bench {

long HeapAllocations();

}  // namespace bench
