/*
 * Keeps the memory of destroyed bodies in a free list, so that make() builds a new body in a
 * returned block and reaches the heap only when the list is empty.
 */
#include <new>

#include "platform/engine/physics_bullet.h"

namespace engine {

void BodyPool::Recycle::operator()(PhysicsBody* body) const {
    body->~PhysicsBody();
    pool->free_.push_back(body);
}

// Frees only blocks already returned, so every Owned must be gone before its pool.
BodyPool::~BodyPool() {
    for (void* memory : free_) ::operator delete(memory, std::align_val_t(alignof(PhysicsBody)));
}

BodyPool::Owned BodyPool::make(const btVector3& half_extents) {
    void* memory = nullptr;
    if (free_.empty()) {
        memory = ::operator new(sizeof(PhysicsBody), std::align_val_t(alignof(PhysicsBody)));
    } else {
        memory = free_.back();
        free_.pop_back();
    }
    return Owned(new (memory) PhysicsBody(half_extents), Recycle{this});
}

}  // namespace engine
