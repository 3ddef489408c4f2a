#pragma once

namespace vehiclekit {

// What the driver asks of the car in one step.
struct DriveInputs {
    float throttle = 0.0f;  // 0 .. 1
    float brake = 0.0f;     // 0 .. 1; held at a standstill, it reverses
    float steer = 0.0f;     // -1 full left .. 1 full right
    bool handbrake = false;
};

}  // namespace vehiclekit
