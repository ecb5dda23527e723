#pragma once

namespace bench {

// Heap allocations (operator new) this process has made so far. Linking
// bench/support into a benchmark replaces the global operators to count them.
long long AllocationCount();

}  // namespace bench
