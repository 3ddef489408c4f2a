#pragma once
// The kit-wide state of one game: the catalogue of vehicles, the player's
// vehicle, the steering method, and the skid-trail hook. One per world:
// VehicleKit::of(world).
#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/type_registry.h"
#include "platform/vehiclekit/drive_inputs.h"
#include "platform/vehiclekit/skid_marks.h"

namespace engine {
class Component;
class World;
}  // namespace engine

namespace vehiclekit {

class KitCamera;
class TouchControl;
class VehicleController;

enum class Registration { Unregistered, PlayerVehicle };
enum class Control { Locked, Controllable };
enum class EngineState { Off, Running };
enum class MobileController : std::int32_t { Touch = 0, Tilt = 1 };

class VehicleKit {
public:
    static VehicleKit& of(engine::World& world);

    // The ordered catalogue of vehicle prefabs ("vehicles/compact", ...), read from the
    // assets' vehicles.json on first use; throws AssetError when that file is unsound.
    const std::vector<std::string>& catalogue(engine::World& world) const;
    std::size_t catalogue_size(engine::World& world) const { return catalogue(world).size(); }
    // Builds catalogue vehicle `index` in the active scene; throws IndexOutOfRange past the end.
    VehicleController& spawn(engine::World& world, std::size_t index, glm::vec3 position, glm::quat rotation,
                             Registration registration, Control control, EngineState engine);

    // The vehicle on show (the garage writes it).
    engine::Slot<VehicleController> active_player_vehicle;
    // The registered player's vehicle; empty when none is, or when it is gone.
    engine::Ref<VehicleController> player_vehicle() const { return player_vehicle_; }
    void register_player_vehicle(VehicleController& vehicle);
    void deregister_player_vehicle() { player_vehicle_.reset(); }
    void start_engine(VehicleController& vehicle);

    MobileController mobile_controller() const { return mobile_controller_; }
    void set_mobile_controller(MobileController type) { mobile_controller_ = type; }

    // The first kit camera in the world, kept objects first, then the active scene; nullptr when none.
    static KitCamera* find_camera(engine::World& world);

    void set_new_skid_trail_hook(std::function<void()> hook) { new_skid_trail_hook_ = std::move(hook); }
    // Called when the second mark of a new trail is laid; the hook runs inside the
    // failure boundary, on behalf of `builder` (the vehicle).
    void new_skid_trail(engine::World& world, const engine::Component& builder);
    SkidMarks& skid_marks() { return skid_marks_; }

    // What the player asks of the car now: the touch controls and the keys, or the tilt
    // for steering, as the mobile controller type says.
    DriveInputs player_inputs(engine::World& world) const;
    void add_touch_control(TouchControl& control);
    void remove_touch_control(TouchControl& control);

    // The kit's state by name (`VehicleKit.player_vehicle`), for tools that read a running game.
    struct Field {
        std::string name;
        engine::FieldType type;
        engine::Value (*get)(engine::World& world);
    };
    static constexpr std::string_view kName = "VehicleKit";
    static const std::vector<Field>& fields();
    static const Field* field(std::string_view name);

private:
    mutable std::optional<std::vector<std::string>> catalogue_;
    engine::Ref<VehicleController> player_vehicle_;
    MobileController mobile_controller_ = MobileController::Touch;
    std::function<void()> new_skid_trail_hook_;
    SkidMarks skid_marks_;
    std::vector<engine::Ref<TouchControl>> touch_controls_;
};

}  // namespace vehiclekit
