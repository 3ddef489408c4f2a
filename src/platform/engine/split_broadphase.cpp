/*
 * Splits collision finding in two: kinematic proxies live in a plain list with their own pair
 * cache, and all others go to Bullet's tree. Box changes are only stored for kinematic proxies;
 * each step then finds their meetings with dynamic bodies, by direct tests or through a grid, and
 * brings the pair cache into line. Queries ask the tree first and then walk the kinematic list.
 * The world must dispatch the kinematic pairs itself, as the tree's cache does not hold them.
 */
#include "platform/engine/split_broadphase.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <new>

namespace engine {

namespace {

// Up to this many pairs of a dynamic body and a kinematic one, each is tested: filing the grid
// costs more than that (its buckets are cleared and counted each time).
constexpr std::size_t kEveryPairUpTo = 256;

// Bullet's default filter ANDs one proxy's group with the other's mask, so a zero in either lets
// nothing through.
bool collides(const btBroadphaseProxy& proxy) {
    return proxy.m_collisionFilterGroup != 0 && proxy.m_collisionFilterMask != 0;
}

}  // namespace

SplitBroadphase::SplitBroadphase() {
    kinematics_.reserve(256);
    dynamics_.reserve(64);
    filed_.reserve(256);
    meetings_.reserve(64);
}

// Only the kinematic proxies are freed here, with an explicit destructor call because they were
// built by placement new; the tree owns the rest.
SplitBroadphase::~SplitBroadphase() {
    for (Kinematic* proxy : kinematics_) {
        proxy->~Kinematic();
        btAlignedFree(proxy);
    }
}

// The body's flags are read once, here. A body that turns kinematic or dynamic later keeps its old
// part until its proxy is destroyed and made again. A proxy without a body goes to the tree and is
// not counted as dynamic.
btBroadphaseProxy* SplitBroadphase::createProxy(const btVector3& min, const btVector3& max, int shape_type, void* user,
                                                int group, int mask, btDispatcher* dispatcher) {
    const auto* object = static_cast<const btCollisionObject*>(user);
    if (!object || !object->isKinematicObject()) {
        btBroadphaseProxy* proxy = tree_.createProxy(min, max, shape_type, user, group, mask, dispatcher);
        if (object && !object->isStaticOrKinematicObject()) dynamics_.push_back(proxy);
        return proxy;
    }
    // Bullet's small-block memory, recycled: bodies come and go in a steady game.
    auto* proxy = new (btAlignedAlloc(sizeof(Kinematic), alignof(Kinematic))) Kinematic(min, max, user, group, mask);
    // The negative id is what is_kinematic goes by, so it must be set before the proxy is used
    // anywhere else. Ids run -1, -2, -3 and are not reused after a proxy is destroyed.
    proxy->m_uniqueId = next_kinematic_id_--;
    proxy->slot = kinematics_.size();
    kinematics_.push_back(proxy);
    return proxy;
}

// Pairs go first, while the proxy they point to is still alive. This is done for tree proxies too,
// as a dynamic body can be in a kinematic pair.
void SplitBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    kinematic_pairs_.removeOverlappingPairsContainingProxy(proxy, dispatcher);
    if (!is_kinematic(proxy)) {
        std::erase(dynamics_, proxy);
        tree_.destroyProxy(proxy, dispatcher);
        return;
    }
    auto* kinematic = static_cast<Kinematic*>(proxy);
    // The grid is filed afresh before each use, so it may name the proxy until then.
    kinematics_[kinematic->slot] = kinematics_.back();
    // The last proxy fills the gap and learns its new place: with four proxies, removing slot 1
    // moves the one from slot 3 there. Removing the last one merely assigns it to itself.
    kinematics_[kinematic->slot]->slot = kinematic->slot;
    kinematics_.pop_back();
    kinematic->~Kinematic();
    btAlignedFree(kinematic);
}

void SplitBroadphase::drop_contacts(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    kinematic_pairs_.cleanProxyFromPairs(proxy, dispatcher);
    // A dynamic body may have pairs in both caches, a kinematic one only in the cache above.
    if (!is_kinematic(proxy)) tree_.getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher);
}

void SplitBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& min, const btVector3& max,
                              btDispatcher* dispatcher) {
    // A kinematic box is merely stored; pairs follow at the next calculateOverlappingPairs.
    if (!is_kinematic(proxy)) return tree_.setAabb(proxy, min, max, dispatcher);
    proxy->m_aabbMin = min;
    proxy->m_aabbMax = max;
}

void SplitBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& min, btVector3& max) const {
    if (!is_kinematic(proxy)) return tree_.getAabb(proxy, min, max);
    min = proxy->m_aabbMin;
    max = proxy->m_aabbMax;
}

void SplitBroadphase::rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                              const btVector3& min, const btVector3& max) {
    tree_.rayTest(from, to, callback, min, max);
    // The callback tests each body it is given exactly: these are the ones whose box the
    // segment's box meets.
    btVector3 low = from, high = from;
    // Per axis, so a segment from (0,0,0) to (4,-2,0) gives the box (0,-2,0) to (4,0,0).
    low.setMin(to);
    high.setMax(to);
    for (Kinematic* proxy : kinematics_)
        if (collides(*proxy) && TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax))
            callback.process(proxy);
}

void SplitBroadphase::aabbTest(const btVector3& min, const btVector3& max, btBroadphaseAabbCallback& callback) {
    tree_.aabbTest(min, max, callback);
    for (Kinematic* proxy : kinematics_)
        if (collides(*proxy) && TestAabbAgainstAabb2(min, max, proxy->m_aabbMin, proxy->m_aabbMax))
            callback.process(proxy);
}

void SplitBroadphase::getBroadphaseAabb(btVector3& min, btVector3& max) const {
    tree_.getBroadphaseAabb(min, max);
    for (const Kinematic* proxy : kinematics_) {
        min.setMin(proxy->m_aabbMin);
        max.setMax(proxy->m_aabbMax);
    }
}

// Updates the tree's pairs, then removes and adds kinematic pairs by comparison with this step's
// meetings. Adding a pair the cache already has returns the existing one, which is how its
// contacts survive.
void SplitBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    tree_.calculateOverlappingPairs(dispatcher);
    if (kinematics_.empty() && kinematic_pairs_.getNumOverlappingPairs() == 0) return;
    find_meetings();
    // Pairs whose boxes parted go, with their contacts; the others keep theirs from step to step.
    struct Parted : btOverlapCallback {
        const SplitBroadphase& self;
        explicit Parted(const SplitBroadphase& s) : self(s) {}
        bool processOverlap(btBroadphasePair& pair) override {
            const btBroadphaseProxy* a = pair.m_pProxy0;
            const btBroadphaseProxy* b = pair.m_pProxy1;
            // Bullet may hold the two proxies in either order, while meetings put the dynamic id
            // first: a stored pair (-3, 7) is looked up as (7, -3). The null pointers do no harm,
            // as by_ids compares ids alone.
            if (self.is_kinematic(a)) std::swap(a, b);
            // True tells the cache to remove the pair. The search relies on meetings_ being sorted
            // by by_ids.
            return !std::binary_search(self.meetings_.begin(), self.meetings_.end(),
                                       Meeting{a->m_uniqueId, b->m_uniqueId, nullptr, nullptr}, by_ids);
        }
    } parted(*this);
    kinematic_pairs_.processAllOverlappingPairs(&parted, dispatcher);
    for (const Meeting& meeting : meetings_) kinematic_pairs_.addOverlappingPair(meeting.dynamic, meeting.kinematic);
}

void SplitBroadphase::find_meetings() {
    meetings_.clear();
    filed_.clear();
    // With no dynamic bodies the list stays empty, so the caller removes every pair still held.
    if (dynamics_.empty()) return;
    for (Kinematic* proxy : kinematics_)
        if (collides(*proxy)) filed_.push_back(proxy);
    const auto meet = [this](btBroadphaseProxy* dynamic, const btVector3& min, const btVector3& max,
                             Kinematic* kinematic) {
        if (TestAabbAgainstAabb2(min, max, kinematic->m_aabbMin, kinematic->m_aabbMax) &&
            kinematic_pairs_.needsBroadphaseCollision(dynamic, kinematic))
            meetings_.push_back({dynamic->m_uniqueId, kinematic->m_uniqueId, dynamic, kinematic});
    };
    btVector3 min, max;
    // For example, 20 kinematic proxies and 10 dynamic ones make 200 tests and skip the grid; 100
    // and 10 make 1000 and use it.
    if (filed_.size() * dynamics_.size() <= kEveryPairUpTo) {
        for (btBroadphaseProxy* dynamic : dynamics_) {
            tree_.getAabb(dynamic, min, max);
            for (Kinematic* kinematic : filed_) meet(dynamic, min, max, kinematic);
        }
    } else {
        grid_.rebuild(filed_, [](const Kinematic& proxy, btVector3& low, btVector3& high) {
            low = proxy.m_aabbMin;
            high = proxy.m_aabbMax;
        });
        for (btBroadphaseProxy* dynamic : dynamics_) {
            tree_.getAabb(dynamic, min, max);
            // The grid only proposes candidates; meet still compares the boxes and asks the pair
            // filter.
            grid_.visit(min, max, [&](Kinematic* kinematic) { meet(dynamic, min, max, kinematic); });
        }
    }
    // Sorting serves three uses: the binary search for parted pairs, a repeatable order of adding,
    // and unique, which removes only neighbouring duplicates.
    std::sort(meetings_.begin(), meetings_.end(), by_ids);
    // The grid gives a box once for each cell it shares with the query.
    const auto same = [](const Meeting& a, const Meeting& b) { return !by_ids(a, b) && !by_ids(b, a); };
    meetings_.erase(std::unique(meetings_.begin(), meetings_.end(), same), meetings_.end());
}

void SplitWorld::performDiscreteCollisionDetection() {
    // The base call must come first: it refreshes the boxes and has the broadphase recalculate its
    // pairs, the kinematic ones included, but dispatches only the tree's cache.
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    btOverlappingPairCache& pairs = broadphase_.kinematic_pairs();
    if (pairs.getNumOverlappingPairs() > 0)
        m_dispatcher1->dispatchAllCollisionPairs(&pairs, getDispatchInfo(), m_dispatcher1);
}

}  // namespace engine
