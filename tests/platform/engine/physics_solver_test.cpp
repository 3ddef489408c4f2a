// A body that touches nothing takes its step from the physics' short way, and must come out
// of it with the very bits Bullet's full solver gives it: a game replays only if every step does.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/engine/physics_bullet.h"

namespace {

// A tumbling box pushed off-centre, spinning about no axis of its own, so that gravity, the
// push and the gyroscopic impulse all reach its speeds.
struct Tumbler {
    explicit Tumbler(int flags, float mass) : shape(btVector3(0.4f, 0.7f, 1.9f)) {
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (mass > 0.0f) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform =
            btTransform(btQuaternion(btVector3(1.0f, 2.0f, 3.0f).normalized(), 0.7f), btVector3(3.0f, 1.0f, -2.0f));
        body = std::make_unique<btRigidBody>(info);
        body->setFlags(flags);
        body->setGravity(btVector3(0.0f, -9.81f, 0.0f));
        body->setLinearVelocity(btVector3(12.5f, -0.3f, 4.1f));
        body->setAngularVelocity(btVector3(2.3f, -7.9f, 0.61f));
    }
    void push() {
        body->applyGravity();
        body->applyForce(btVector3(130.0f, 40.0f, -75.0f), btVector3(0.3f, 0.5f, -1.1f));
    }
    btBoxShape shape;
    std::unique_ptr<btRigidBody> body;
};

bool same_bits(const btVector3& a, const btVector3& b) { return std::memcmp(&a, &b, 3 * sizeof(btScalar)) == 0; }

TEST(PhysicsSolver, ABodyTouchingNothingMovesAsBulletsFullSolverMovesIt) {
    const struct {
        const char* what;
        int flags;
        float mass;
    } cases[] = {
        {"the spin's own gyroscopic impulse (Bullet's default)", BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY, 3.0f},
        {"no gyroscopic impulse", 0, 3.0f},
        {"a gyroscope the short way does not take: left to Bullet", BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT, 3.0f},
        {"no mass: it is not moved", BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PhysicsSolver short_way;
        btSequentialImpulseConstraintSolver full;
        Tumbler ours(c.flags, c.mass), bullets(c.flags, c.mass);
        btContactSolverInfo info;
        info.m_timeStep = 1.0f / 60.0f;
        for (int step = 0; step < 30; ++step) {
            ours.push();
            bullets.push();
            btCollisionObject* one[] = {ours.body.get()};
            btCollisionObject* other[] = {bullets.body.get()};
            short_way.solveGroup(one, 1, nullptr, 0, nullptr, 0, info, nullptr, nullptr);
            full.solveGroup(other, 1, nullptr, 0, nullptr, 0, info, nullptr, nullptr);
            ASSERT_TRUE(same_bits(ours.body->getLinearVelocity(), bullets.body->getLinearVelocity()))
                << "step " << step;
            ASSERT_TRUE(same_bits(ours.body->getAngularVelocity(), bullets.body->getAngularVelocity()))
                << "step " << step;
            EXPECT_EQ(ours.body->getCompanionId(), bullets.body->getCompanionId());
            // Turned by its spin, so that the next step's inertia in the world differs.
            for (Tumbler* t : {&ours, &bullets}) {
                btTransform next;
                t->body->predictIntegratedTransform(info.m_timeStep, next);
                t->body->proceedToTransform(next);
                t->body->clearForces();
            }
        }
        if (c.mass > 0.0f) {
            EXPECT_NE(ours.body->getLinearVelocity(), btVector3(12.5f, -0.3f, 4.1f)) << "the forces reached it";
        }
    }
}

}  // namespace
