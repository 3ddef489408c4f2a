// Bullet's world and solver, cut down to what a driving step needs.
#include <algorithm>

#include "platform/engine/physics_bullet.h"

namespace engine {

// Tag -1 means no island. Kinematic bodies get the same marks each step in
// storeIslandActivationState.
void PhysicsIslands::tag_static(btCollisionObject& object) {
    object.setIslandTag(-1);
    object.setCompanionId(-2);
}

// Numbers the dynamic bodies from 0 without gaps, then joins the numbers of bodies that meet. The
// tags must be set before findUnions, which reads them as union-find elements. The list built here
// is used again by storeIslandActivationState in the same step, so the world's array must not
// change in between.
void PhysicsIslands::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
    dynamic_.clear();
    for (const auto& b : moving_) {
        btCollisionObject& object = *b->bullet;
        object.setCompanionId(-1);
        object.setHitFraction(1.0f);
        if (!object.isStaticOrKinematicObject()) dynamic_.push_back(&object);
    }
    // The moving list has an order of its own, so bodies at world places 12, 3 and 7 are sorted to
    // 3, 7, 12 and tagged 0, 1, 2.
    std::sort(dynamic_.begin(), dynamic_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
        return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
    for (std::size_t i = 0; i < dynamic_.size(); ++i) dynamic_[i]->setIslandTag(static_cast<int>(i));
    initUnionFind(static_cast<int>(dynamic_.size()));
    findUnions(dispatcher, world);
}

void PhysicsIslands::storeIslandActivationState(btCollisionWorld* /*world*/) {
    for (std::size_t i = 0; i < dynamic_.size(); ++i) {
        const int element = static_cast<int>(i);
        // Each body takes its set's root as its tag: if 0 and 1 touch and 2 is alone, 0 and 1
        // share a tag and 2 keeps its own.
        dynamic_[i]->setIslandTag(getUnionFind().find(element));
        // Where the island's bodies are found again: their place in the world's array.
        getUnionFind().getElement(element).m_sz = dynamic_[i]->getWorldArrayIndex();
        dynamic_[i]->setCompanionId(-1);
    }
    for (const auto& b : moving_)
        if (b->bullet->isStaticOrKinematicObject()) tag_static(*b->bullet);
}

PhysicsWorld::PhysicsWorld(btDispatcher* dispatcher, SplitBroadphase* broadphase, btConstraintSolver* solver,
                           btCollisionConfiguration* configuration, const std::vector<BodyPool::Owned>& moving)
    : SplitWorld(dispatcher, broadphase, solver, configuration), moving_(moving), islands_(moving) {
    // The base constructor placed its own manager in aligned memory, so it is destroyed and freed
    // by hand. The replacement is a member of this class, and clearing the ownership flag keeps
    // the base destructor from freeing it.
    if (m_ownsIslandManager) {
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
    }
    m_islandManager = &islands_;
    m_ownsIslandManager = false;
}

// A sleeping body keeps its last bounds, which still fit because it has not moved.
void PhysicsWorld::updateAabbs() {
    for (const auto& b : moving_)
        if (b->bullet->isActive()) updateSingleAabb(b->bullet.get());
}

// Bullet derives a kinematic body's velocity here from how far its pose moved: 0.5 m in a step of
// 0.02 s gives 25 m/s, which contacts then feel.
void PhysicsWorld::saveKinematicState(btScalar step) {
    for (const auto& b : moving_)
        if (b->kind == BodyKind::Kinematic && b->bullet->getActivationState() != ISLAND_SLEEPING)
            b->rigid()->saveKinematicState(step);
}

btScalar PhysicsSolver::solveGroup(btCollisionObject** bodies, int body_count, btPersistentManifold** manifolds,
                                   int manifold_count, btTypedConstraint** constraints, int constraint_count,
                                   const btContactSolverInfo& info, btIDebugDraw* debug, btDispatcher* dispatcher) {
    const auto solve_fully = [&] {
        return btSequentialImpulseConstraintSolver::solveGroup(bodies, body_count, manifolds, manifold_count,
                                                               constraints, constraint_count, info, debug, dispatcher);
    };
    if (manifold_count > 0 || constraint_count > 0) return solve_fully();
    // Nothing to solve: each body takes the step's forces and its own spin's gyroscopic
    // impulse, with the same sums in the same order as the full solver, so a step gives the
    // same bits either way.
    constexpr int kOtherGyroscopes = BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD;
    // The short way below knows only the body-frame implicit gyroscopic term. This is checked for
    // the whole group before any velocity changes, since falling back halfway would apply some
    // forces twice.
    for (int i = 0; i < body_count; ++i)
        if (const btRigidBody* body = btRigidBody::upcast(bodies[i]); body && (body->getFlags() & kOtherGyroscopes))
            return solve_fully();
    const btScalar step = info.m_timeStep;
    for (int i = 0; i < body_count; ++i) {
        bodies[i]->setCompanionId(-1);
        btRigidBody* body = btRigidBody::upcast(bodies[i]);
        // An inverse mass of zero marks a body that forces cannot move.
        if (!body || body->getInvMass() == btScalar(0)) continue;
        // Force over mass times the step: 12000 N on 1200 kg for 0.02 s adds 0.2 m/s.
        const btVector3 push = body->getTotalForce() * body->getInvMass() * step;
        btVector3 turn = body->getTotalTorque() * body->getInvInertiaTensorWorld() * step;
        // Worked out from the spin before this step's torque is added, so it has to come before
        // the angular velocity is written.
        if (body->getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)
            turn += body->computeGyroscopicImpulseImplicit_Body(step);
        body->setLinearVelocity(body->getLinearVelocity() + push);
        body->setAngularVelocity(body->getAngularVelocity() + turn);
    }
    return 0;
}

}  // namespace engine
