#pragma once
// Bullet's memory through free lists of small blocks, for the whole process. The broadphase
// tree gives back a node and takes one each time a body falls asleep or wakes (a far traffic
// car), and would reach the heap every time; with the lists, a steady frame does not.
// Large blocks (Bullet's big arrays) go straight to the heap.

namespace engine {

// Installs the lists once; called before the first Bullet object is made, as a block made
// by Bullet's own allocator must not come back to them.
void recycle_bullet_memory();

}  // namespace engine
