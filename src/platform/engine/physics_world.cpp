// Bullet's world and solver, cut down to what a driving step needs.
#include "platform/engine/physics_bullet.h"

namespace engine {

void PhysicsWorld::updateAabbs() {
    for (const auto& b : moving_)
        if (b->bullet->isActive()) updateSingleAabb(b->bullet.get());
}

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
    for (int i = 0; i < body_count; ++i)
        if (const btRigidBody* body = btRigidBody::upcast(bodies[i]); body && (body->getFlags() & kOtherGyroscopes))
            return solve_fully();
    const btScalar step = info.m_timeStep;
    for (int i = 0; i < body_count; ++i) {
        bodies[i]->setCompanionId(-1);
        btRigidBody* body = btRigidBody::upcast(bodies[i]);
        if (!body || body->getInvMass() == btScalar(0)) continue;
        const btVector3 push = body->getTotalForce() * body->getInvMass() * step;
        btVector3 turn = body->getTotalTorque() * body->getInvInertiaTensorWorld() * step;
        if (body->getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)
            turn += body->computeGyroscopicImpulseImplicit_Body(step);
        body->setLinearVelocity(body->getLinearVelocity() + push);
        body->setAngularVelocity(body->getAngularVelocity() + turn);
    }
    return 0;
}

}  // namespace engine
