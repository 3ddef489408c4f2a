// The broadphase split between Bullet's tree and the grid of kinematic boxes, on bare boxes.
#include "platform/engine/split_broadphase.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

enum class Kind { Static, Dynamic, Kinematic };

// Each case alone, and among a crowd of kinematic boxes far off: few boxes are met pair by
// pair, many through the grid.
class Boxes : public ::testing::TestWithParam<int> {
protected:
    Boxes() {
        // Unit boxes two apart, at 1000, 1002 and so on, leave gaps of one: they touch neither
        // each other nor the boxes the tests place near 0.
        for (int i = 0; i < GetParam(); ++i) add(Kind::Kinematic, 1000.0f + 2.0f * static_cast<float>(i));
    }
    // The destructor's body runs before the members go, so the broadphase and the dispatcher are
    // still there to give the proxies back. Objects whose handle is already null were removed by a
    // test and are skipped.
    ~Boxes() override {
        for (const auto& object : objects_)
            if (object->getBroadphaseHandle()) remove(object->getBroadphaseHandle());
    }
    // A unit box of `kind` at x, with Bullet's filters for it.
    btBroadphaseProxy* add(Kind kind, float x) {
        // Held by pointer because the proxy keeps the object's address, which must not change when
        // the vector grows.
        auto& object = *objects_.emplace_back(std::make_unique<btCollisionObject>());
        object.setCollisionFlags(kind == Kind::Static      ? btCollisionObject::CF_STATIC_OBJECT
                                 : kind == Kind::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                           : 0);
        const bool dynamic = kind == Kind::Dynamic;
        const int group = dynamic ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::StaticFilter;
        // Taking the static bit out of AllFilter keeps static and kinematic boxes, which share one
        // group, from pairing among themselves. Dynamic boxes accept everything.
        const int mask =
            dynamic ? btBroadphaseProxy::AllFilter : btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
        btBroadphaseProxy* proxy =
            broadphase.createProxy(low(x), high(x), BOX_SHAPE_PROXYTYPE, &object, group, mask, &dispatcher);
        object.setBroadphaseHandle(proxy);
        return proxy;
    }
    void remove(btBroadphaseProxy* proxy) {
        // Clearing the handle first marks the object as removed, so the destructor does not
        // destroy its proxy again.
        static_cast<btCollisionObject*>(proxy->m_clientObject)->setBroadphaseHandle(nullptr);
        broadphase.destroyProxy(proxy, &dispatcher);
    }
    void move(btBroadphaseProxy* proxy, float x) { broadphase.setAabb(proxy, low(x), high(x), &dispatcher); }
    // The pairs of each part after a step.
    int tree_pairs() { return step(), broadphase.getOverlappingPairCache()->getNumOverlappingPairs(); }
    // The comma runs the step before the count is read, so each count reflects the moves and
    // removals made just before it.
    int kinematic_pairs() { return step(), broadphase.kinematic_pairs().getNumOverlappingPairs(); }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    engine::SplitBroadphase broadphase;

private:
    static btVector3 low(float x) { return {x - 0.5f, -0.5f, -0.5f}; }
    static btVector3 high(float x) { return {x + 0.5f, 0.5f, 0.5f}; }
    void step() { broadphase.calculateOverlappingPairs(&dispatcher); }

    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

TEST_P(Boxes, AKinematicBoxIsPairedWithTheDynamicBoxesItMeetsOnly) {
    add(Kind::Static, 0.0f);
    btBroadphaseProxy* traffic = add(Kind::Kinematic, 0.2f);
    add(Kind::Kinematic, 0.4f);
    // All three boxes overlap, so the zero comes from their kinds and not from their places.
    EXPECT_EQ(kinematic_pairs(), 0) << "a static box and another kinematic one";
    btBroadphaseProxy* car = add(Kind::Dynamic, 0.3f);
    EXPECT_EQ(kinematic_pairs(), 2);
    EXPECT_EQ(tree_pairs(), 1) << "the car on the static box, in the tree";

    move(traffic, 5.0f);
    EXPECT_EQ(kinematic_pairs(), 1) << "parted: the pair goes";
    // At 0.6 the box reaches from 0.1 to 1.1 and overlaps the car's -0.2 to 0.8 again.
    move(traffic, 0.6f);
    EXPECT_EQ(kinematic_pairs(), 2) << "met again";
    remove(car);
    EXPECT_EQ(kinematic_pairs(), 0) << "taken down with its pairs";
    EXPECT_EQ(tree_pairs(), 0);
}

TEST_P(Boxes, AKinematicBoxOutOfCollisionsMeetsNothing) {
    add(Kind::Dynamic, 0.0f);
    btBroadphaseProxy* traffic = add(Kind::Kinematic, 0.5f);
    EXPECT_EQ(kinematic_pairs(), 1);
    // The filters change while the pair exists: the next step must drop it although no box has
    // moved. Removing the box afterwards must work with the filters still at zero.
    traffic->m_collisionFilterGroup = traffic->m_collisionFilterMask = 0;
    EXPECT_EQ(kinematic_pairs(), 0);
    remove(traffic);
    EXPECT_EQ(kinematic_pairs(), 0);
}

TEST_P(Boxes, ACrowdInOnePlaceMakesOnePairForEachCarItMeets) {
    constexpr int kCrowd = 2000;
    for (int i = 0; i < kCrowd; ++i) add(Kind::Kinematic, 0.0f);
    add(Kind::Dynamic, 0.5f);
    add(Kind::Dynamic, 30.0f);  // meets none of them
    // Paired among themselves, 2000 boxes in one place would make 1,999,000 pairs. Only the car at
    // 0.5 counts, once for each box.
    EXPECT_EQ(kinematic_pairs(), kCrowd);
    EXPECT_EQ(tree_pairs(), 0);
}

INSTANTIATE_TEST_SUITE_P(Alone, Boxes, ::testing::Values(0));
// Repeats every test with 500 distant boxes, and the expected counts stay the same.
INSTANTIATE_TEST_SUITE_P(AmongACrowdFarOff, Boxes, ::testing::Values(500));

}  // namespace
