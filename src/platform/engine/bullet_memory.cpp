#include "platform/engine/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstddef>
#include <mutex>
#include <new>

namespace engine {

namespace {

constexpr std::size_t kAlignment = 16;  // Bullet asks for 16 at most
constexpr std::size_t kClasses = 32;    // blocks of 16, 32, ... 512 bytes are recycled
// Each block starts with a header that names its class, so that a free knows its size. Blocks
// of a class never go back to the heap.
constexpr std::size_t kHeader = kAlignment;
constexpr std::size_t kLarge = kClasses;

struct FreeBlock {
    FreeBlock* next;
};

constexpr std::size_t kChunk = 64;  // blocks of a class taken from the heap at once

std::size_t block_bytes(std::size_t kind) { return kHeader + (kind + 1) * kAlignment; }

struct Lists {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses> heads{};
};

// A class that runs dry takes a chunk of blocks at once, so that small arrays of Bullet's
// growing to a new size later (an island's contacts, the first time the car has one more
// neighbour) mostly find a block waiting.
void refill(Lists& l, std::size_t kind) {
    const std::size_t bytes = block_bytes(kind);
    auto* chunk = static_cast<std::byte*>(::operator new(kChunk* bytes, std::align_val_t(kAlignment)));
    for (std::size_t i = 0; i < kChunk; ++i) {
        auto* block = reinterpret_cast<FreeBlock*>(chunk + i * bytes);
        block->next = l.heads[kind];
        l.heads[kind] = block;
    }
}

// Never destroyed: Bullet objects of static lifetime may still give memory back at exit.
Lists& lists() {
    static auto* kept = new Lists;
    return *kept;
}

std::size_t class_of(std::size_t size) { return size == 0 ? 0 : (size - 1) / kAlignment; }

void* allocate(std::size_t size, int alignment) {
    if (static_cast<std::size_t>(alignment) > kAlignment) throw std::bad_alloc();
    const std::size_t kind = class_of(size);
    std::byte* block = nullptr;
    if (kind < kClasses) {
        Lists& l = lists();
        std::lock_guard lock(l.mutex);
        if (!l.heads[kind]) refill(l, kind);
        block = reinterpret_cast<std::byte*>(l.heads[kind]);
        l.heads[kind] = l.heads[kind]->next;
    } else {
        block = static_cast<std::byte*>(::operator new(kHeader + size, std::align_val_t(kAlignment)));
    }
    *reinterpret_cast<std::size_t*>(block) = kind < kClasses ? kind : kLarge;
    return block + kHeader;
}

void release(void* memory) {
    if (!memory) return;
    std::byte* block = static_cast<std::byte*>(memory) - kHeader;
    const std::size_t kind = *reinterpret_cast<std::size_t*>(block);
    if (kind == kLarge) {
        ::operator delete(block, std::align_val_t(kAlignment));
        return;
    }
    Lists& l = lists();
    std::lock_guard lock(l.mutex);
    auto* free_block = reinterpret_cast<FreeBlock*>(block);
    free_block->next = l.heads[kind];
    l.heads[kind] = free_block;
}

}  // namespace

void recycle_bullet_memory() {
    static const bool installed = (btAlignedAllocSetCustomAligned(allocate, release), true);
    (void)installed;
}

}  // namespace engine
