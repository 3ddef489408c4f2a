#pragma once
// Every operator new of a benchmark program is counted (the program links
// allocation_count.cpp), so a benchmark can prove its steady frame allocates
// nothing, and how many heap bytes are live, so it can prove memory stays flat.
#include <benchmark/benchmark.h>

#include <cstddef>

namespace bench {

std::size_t heap_allocations();
std::size_t live_heap_bytes();

// Fails the benchmark when its timed loop allocated since `before` (a heap_allocations() figure).
void report_allocations(benchmark::State& state, std::size_t before);

}  // namespace bench
