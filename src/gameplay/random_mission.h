#pragma once
// The level's mission logic: picks the next of the missions in rotation, drains
// the life bar and shows the win and loss dialogs. The class-wide counters carry
// the rotation from one load of the level to the next.
#include <cstdint>
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/list.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class randomMission : public engine::Component {
public:
    static void describe(engine::TypeBuilder<randomMission>& type);

    static engine::Slot<randomMission> instance;
    static std::int32_t missionNo;
    static std::int32_t chkPointNo;
    static bool isCompleted;

    // Check-points that win mission `mission`; none for a number outside the table.
    static std::optional<std::int32_t> checkpoints_to_win(std::int32_t mission);

    void on_start() override;
    void on_update() override;

    void lifeDecrease();
    // A check-point or a pickup gives back a tenth of the bar.
    void refill();

    engine::List<engine::Ref<engine::GameObject>> missionsCall;
    engine::Ref<engine::GameObject> gameCompDia;
    engine::Ref<engine::GameObject> gameFailedDia;
    engine::Ref<engine::Image> imgLife;
};
