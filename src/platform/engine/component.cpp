/*
 * Hands a component's requests to the world of its object, which carries out the enabling, delayed
 * calls and routines.
 */
#include "platform/engine/component.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace engine {

World& Component::world() const { return object_->world(); }

void Component::set_enabled(bool enabled) {
    // Repeating the current value, or switching a destroyed component, does nothing.
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    world().sync_component(*this);
}

void Component::invoke(std::string_view operation, float delay) { world().invoke(*this, operation, delay); }

void Component::start_routine(Routine routine) { world().start_routine(*this, std::move(routine)); }

}  // namespace engine
