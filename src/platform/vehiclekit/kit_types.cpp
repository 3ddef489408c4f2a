/*
 * Enters the kit's component types in the global type registry, each under a fixed name.
 */
#include "platform/vehiclekit/kit_types.h"

#include "platform/engine/type_builder.h"
#include "platform/vehiclekit/kit_camera.h"
#include "platform/vehiclekit/road_network.h"
#include "platform/vehiclekit/touch_control.h"
#include "platform/vehiclekit/traffic_car.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "platform/vehiclekit/vehicle_wheel.h"

namespace vehiclekit {

void register_vehiclekit_types() {
    engine::TypeRegistry& types = engine::TypeRegistry::global();
    types.add<VehicleWheel>("VehicleWheel");
    types.add<VehicleController>("VehicleController");
    types.add<KitCamera>("KitCamera");
    types.add<CarSelectionCamera>("CarSelectionCamera");
    types.add<TouchControl>("TouchControl");
    // check_traffic_route finds the network's component by the text "RoadNetwork", so the name has
    // to stay the same in both places.
    types.add<RoadNetwork>("RoadNetwork");
    types.add<TrafficCar>("TrafficCar");
}

}  // namespace vehiclekit
