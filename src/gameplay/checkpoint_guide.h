#pragma once
// The HUD's way to the next check-point: an arrow turned from the car's heading
// towards it, its distance, and how far through the mission the player is.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class CheckpointGuide : public engine::Component {
public:
    static void describe(engine::TypeBuilder<CheckpointGuide>& type);
    void on_update() override;

    engine::Ref<engine::Arrow> arrow;
    engine::Ref<engine::Text> distance;
    engine::Ref<engine::Text> counter;

private:
    // The check-point the mission waits for; none once it is won or before it starts.
    engine::GameObject* next_checkpoint() const;
    void show_counter(std::int32_t passed, std::int32_t to_win);
    void show_distance(std::int32_t metres);

    std::int32_t shown_passed_ = -1, shown_to_win_ = -1, shown_metres_ = -1;
};
