#pragma once
// The win dialog's account of the drive: how long the mission took and the bonus
// cash earned on the way.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class DriveSummary : public engine::Component {
public:
    static void describe(engine::TypeBuilder<DriveSummary>& type);
    void on_start() override;
    void on_update() override;

    engine::Ref<engine::GameObject> dialog;
    engine::Ref<engine::Text> label;

private:
    double started_ = 0.0;            // game time when the drive began
    std::int32_t cash_at_start_ = 0;  // the balance then
    bool written_ = false;
};
