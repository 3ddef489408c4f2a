#pragma once
// Bullet's broadphase tree for the bodies that stand (the city) or fall (cars); a grid of our
// own for kinematic bodies (traffic), which meet dynamic bodies only, as Bullet's own filters
// would have it. The tree meets every moving leaf with every leaf it overlaps before any
// filter runs, so a crowd of traffic cars in one place would cost the square of its size;
// in the grid a crowd costs its size, and the dynamic bodies' queries what they overlap.
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <vector>

#include "platform/engine/box_grid.h"

namespace engine {

class SplitBroadphase : public btBroadphaseInterface {
public:
    SplitBroadphase();
    ~SplitBroadphase() override;
    SplitBroadphase(const SplitBroadphase&) = delete;
    SplitBroadphase& operator=(const SplitBroadphase&) = delete;

    btDbvtBroadphase& tree() { return tree_; }
    // The pairs of a kinematic body and a dynamic one, kept apart from the tree's: the tree
    // tidies its own pairs as if both were its leaves. The world collides them too.
    btOverlappingPairCache& kinematic_pairs() { return kinematic_pairs_; }
    // Drops the contacts of every pair the proxy is in, in either part; a pair itself stays
    // while the boxes overlap.
    void drop_contacts(btBroadphaseProxy* proxy, btDispatcher* dispatcher);

    btBroadphaseProxy* createProxy(const btVector3& min, const btVector3& max, int shape_type, void* user, int group,
                                   int mask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& min, const btVector3& max,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& min, btVector3& max) const override;
    void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                 const btVector3& min = btVector3(0, 0, 0), const btVector3& max = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& min, const btVector3& max, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return tree_.getOverlappingPairCache(); }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return tree_.getOverlappingPairCache(); }
    void getBroadphaseAabb(btVector3& min, btVector3& max) const override;
    void resetPool(btDispatcher* dispatcher) override { tree_.resetPool(dispatcher); }
    void printStats() override { tree_.printStats(); }

private:
    struct Kinematic : btBroadphaseProxy {
        using btBroadphaseProxy::btBroadphaseProxy;
        std::size_t slot = 0;  // its place in kinematics_
    };
    // A dynamic body's proxy whose box meets a kinematic one's. Ordered by the proxies' ids: the
    // order pairs are made in must not hang on where memory happens to be, or two runs of a
    // script would solve their contacts in other orders.
    struct Meeting {
        int dynamic_id, kinematic_id;
        btBroadphaseProxy* dynamic;
        Kinematic* kinematic;
    };
    static bool by_ids(const Meeting& a, const Meeting& b) {
        return a.dynamic_id != b.dynamic_id ? a.dynamic_id < b.dynamic_id : a.kinematic_id < b.kinematic_id;
    }

    bool is_kinematic(const btBroadphaseProxy* proxy) const { return proxy->m_uniqueId < 0; }
    // This step's meetings of the dynamic proxies with the kinematic ones that collide.
    void find_meetings();

    btDbvtBroadphase tree_;
    btHashedOverlappingPairCache kinematic_pairs_;
    std::vector<Kinematic*> kinematics_;
    std::vector<btBroadphaseProxy*> dynamics_;  // the tree's proxies of dynamic bodies
    std::vector<Kinematic*> filed_;             // the kinematic proxies that collide, this step
    BoxGrid<Kinematic> grid_;
    std::vector<Meeting> meetings_;  // this step's, sorted
    int next_kinematic_id_ = -1;     // below 0: the tree's ids count up from 1
};

// Bullet's world on a SplitBroadphase: the kinematic pairs are collided with the tree's.
class SplitWorld : public btDiscreteDynamicsWorld {
public:
    SplitWorld(btDispatcher* dispatcher, SplitBroadphase* broadphase, btConstraintSolver* solver,
               btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), broadphase_(*broadphase) {}
    void performDiscreteCollisionDetection() override;

private:
    SplitBroadphase& broadphase_;
};

}  // namespace engine
