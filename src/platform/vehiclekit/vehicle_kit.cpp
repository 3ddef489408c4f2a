/*
 * Holds one game's vehicle state and turns catalogue entries into cars in the world. A spawn goes
 * from index to prefab name to live object, which is then placed, given its flags and, if asked,
 * recorded as the player's vehicle. Tools reach part of the same state by name, through a table of
 * getters that start from the world.
 */
#include "platform/vehiclekit/vehicle_kit.h"

#include "platform/engine/errors.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/vehiclekit/catalogue.h"
#include "platform/vehiclekit/kit_camera.h"
#include "platform/vehiclekit/vehicle_controller.h"

namespace vehiclekit {

VehicleKit& VehicleKit::of(engine::World& world) { return world.service<VehicleKit>(); }

const std::vector<std::string>& VehicleKit::catalogue(engine::World& world) const {
    // A read that throws caches nothing, so the next call tries again.
    if (!catalogue_) catalogue_ = read_catalogue(world.assets().root() / kCatalogueFile, world.assets().files());
    return *catalogue_;
}

VehicleController& VehicleKit::spawn(engine::World& world, std::size_t index, glm::vec3 position, glm::quat rotation,
                                     Registration registration, Control control, EngineState engine) {
    const std::vector<std::string>& names = catalogue(world);
    // With 3 names, 0 to 2 pass and 3 throws before anything is built.
    if (index >= names.size())
        throw engine::IndexOutOfRange("no vehicle " + std::to_string(index) + " in a catalogue of " +
                                      std::to_string(names.size()));
    const engine::ObjectBlueprint& prefab = world.assets().prefab(names[index]);
    engine::GameObject& object = world.instantiate(prefab);
    auto* vehicle = object.get_component<VehicleController>();
    if (!vehicle) {
        // The object is already in the world here, so it is removed before the throw; a failed
        // spawn leaves no car behind.
        world.destroy(object);
        throw engine::MissingReference("the vehicle prefab \"" + names[index] + "\" has no VehicleController");
    }
    object.transform().position = position;
    object.transform().rotation = rotation;
    vehicle->can_control = control == Control::Controllable;
    // Off and Unregistered do nothing: whatever the prefab set up stays as it is, whereas
    // can_control is overwritten either way.
    if (engine == EngineState::Running) start_engine(*vehicle);
    if (registration == Registration::PlayerVehicle) register_player_vehicle(*vehicle);
    return *vehicle;
}

void VehicleKit::register_player_vehicle(VehicleController& vehicle) { player_vehicle_ = vehicle; }

void VehicleKit::start_engine(VehicleController& vehicle) { vehicle.start_engine(); }

KitCamera* VehicleKit::find_camera(engine::World& world) {
    KitCamera* found = nullptr;
    world.walk_objects([&](engine::GameObject& object) {
        found = object.get_component<KitCamera>();
        // True moves on to the next object. The walk has to end at the first hit, because another
        // visit would overwrite it.
        return found == nullptr;
    });
    return found;
}

void VehicleKit::new_skid_trail(engine::World& world, const engine::Component& builder) {
    if (!new_skid_trail_hook_) return;
    // A copy: the hook may set another hook.
    const std::function<void()> hook = new_skid_trail_hook_;
    world.guarded(&builder, "new skid trail", hook);
}

const std::vector<VehicleKit::Field>& VehicleKit::fields() {
    using VehicleRef = engine::FieldTraits<engine::Ref<VehicleController>>;
    // Built once and shared by every world: the getters capture nothing and look the kit up from
    // the world they are given.
    static const std::vector<Field> list = {
        {"active_player_vehicle", VehicleRef::type(),
         [](engine::World& w) { return VehicleRef::to_value(of(w).active_player_vehicle); }},
        {"player_vehicle", VehicleRef::type(),
         [](engine::World& w) { return VehicleRef::to_value(of(w).player_vehicle()); }},
        {"mobile_controller", engine::FieldType::of(engine::FieldKind::Int),
         [](engine::World& w) { return engine::Value(static_cast<std::int32_t>(of(w).mobile_controller())); }},
    };
    return list;
}

const VehicleKit::Field* VehicleKit::field(std::string_view name) {
    // The pointer leads into the static list, so it stays good after the call; an unknown name
    // gives nullptr.
    for (const Field& f : fields())
        if (f.name == name) return &f;
    return nullptr;
}

}  // namespace vehiclekit
