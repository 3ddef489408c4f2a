#include "allocation_count.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {

std::atomic<std::size_t> allocations{0};
std::atomic<std::size_t> live_bytes{0};

// Kept out of line, so the compiler does not pair the malloc it would see with a delete.
[[gnu::noinline]] void* allocate(std::size_t size, std::size_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    void* memory = alignment <= alignof(std::max_align_t) ? std::malloc(rounded ? rounded : 1)
                                                          : std::aligned_alloc(alignment, rounded);
    if (!memory) throw std::bad_alloc();
    live_bytes.fetch_add(malloc_usable_size(memory), std::memory_order_relaxed);
    return memory;
}

void release(void* memory) noexcept {
    if (!memory) return;
    live_bytes.fetch_sub(malloc_usable_size(memory), std::memory_order_relaxed);
    std::free(memory);
}

}  // namespace

// The array and nothrow forms forward to these by default.
void* operator new(std::size_t size) { return allocate(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* memory) noexcept { release(memory); }
void operator delete(void* memory, std::size_t) noexcept { release(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { release(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { release(memory); }

namespace bench {

std::size_t heap_allocations() { return allocations.load(); }
std::size_t live_heap_bytes() { return live_bytes.load(); }

void report_allocations(benchmark::State& state, std::size_t before) {
    const std::size_t made = allocations.load() - before;
    state.counters["allocs_per_iteration"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    if (made != 0) state.SkipWithError((std::to_string(made) + " heap allocations in the timed loop").c_str());
}

}  // namespace bench
