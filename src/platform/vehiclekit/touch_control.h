#pragma once
// One of the four on-screen driving controls of touch steering. The pointer holds it
// (the window, or `hold` / `release` in a scenario); a control that is hidden is not held.
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace vehiclekit {

enum class TouchAction { Left, Right, Accelerate, Brake };

class TouchControl : public engine::Component {
public:
    static void describe(engine::TypeBuilder<TouchControl>& type);
    void on_enable() override;
    void on_disable() override;

    // "left", "right", "accelerate" or "brake"
    std::string action = "accelerate";

    bool held() const { return held_; }
    void set_held(bool held) { held_ = held && is_active_and_enabled(); }

    // The action named by the text, or nothing for an unknown one.
    static bool parse(std::string_view text, TouchAction& action);

private:
    bool held_ = false;
};

}  // namespace vehiclekit
