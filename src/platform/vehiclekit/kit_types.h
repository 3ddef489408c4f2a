#pragma once

namespace vehiclekit {

// Registers the kit's component types; safe to call more than once.
void register_vehiclekit_types();

}  // namespace vehiclekit
