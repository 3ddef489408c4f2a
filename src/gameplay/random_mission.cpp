/*
 * Runs one mission per scene start and decides how it ends. The mission number and check-point
 * count are static, so they outlast the component, and each on_start moves on to the next mission.
 * Check-point triggers change the count and the completed flag from outside, on_update answers the
 * flag with the win dialog, and lifeDecrease reschedules itself to drain the life bar.
 */
#include "gameplay/random_mission.h"

#include <array>

#include "ads/custom_ads.h"
#include "platform/engine/type_builder.h"

engine::Slot<randomMission> randomMission::instance;
std::int32_t randomMission::missionNo = 0;
std::int32_t randomMission::chkPointNo = 0;
bool randomMission::isCompleted = false;

namespace {

constexpr float kDrainDelay = 5.0f;
constexpr float kLifeStep = 0.1f;
// Indexed by mission number; a mission beyond these entries has no count and so is never completed
// by its check-points.
constexpr std::array<std::int32_t, 5> kCheckpointsToWin = {5, 7, 9, 14, 23};

}  // namespace

void randomMission::describe(engine::TypeBuilder<randomMission>& type) {
    type.class_field("instance", &randomMission::instance)
        .class_field("missionNo", &randomMission::missionNo)
        .class_field("chkPointNo", &randomMission::chkPointNo)
        .class_field("isCompleted", &randomMission::isCompleted)
        .field("missionsCall", &randomMission::missionsCall)
        .field("gameCompDia", &randomMission::gameCompDia)
        .field("gameFailedDia", &randomMission::gameFailedDia)
        .field("imgLife", &randomMission::imgLife)
        .operation("lifeDecrease", &randomMission::lifeDecrease);
}

std::optional<std::int32_t> randomMission::checkpoints_to_win(std::int32_t mission) {
    if (mission < 0 || mission >= static_cast<std::int32_t>(kCheckpointsToWin.size())) return std::nullopt;
    return kCheckpointsToWin[static_cast<std::size_t>(mission)];
}

void randomMission::on_start() {
    instance = this;
    // The number held before the start is one less than the mission played: 1 leads to mission 2.
    // With five missions, 4 becomes 5, which is past the last index, and wraps to 0.
    ++missionNo;
    isCompleted = false;
    chkPointNo = 0;
    if (missionNo > static_cast<std::int32_t>(missionsCall.size()) - 1) {
        missionNo = 0;
        chkPointNo = 0;
    }
    const auto count = static_cast<std::ptrdiff_t>(missionsCall.size());
    for (std::ptrdiff_t i = 0; i < count; ++i) missionsCall[i]->set_active(i == missionNo);
    invoke("lifeDecrease", kDrainDelay);
}

void randomMission::on_update() {
    if (!isCompleted) return;
    // Lowered at once, so one win opens the dialog and calls the advert a single time.
    isCompleted = false;
    gameCompDia->set_active(true);
    CustomADS::instance->CallCustomAds();
}

void randomMission::lifeDecrease() {
    imgLife->set_fill_amount(imgLife->fill_amount() - kLifeStep);
    // Read back from the image, so the value it actually holds decides what follows. The drain
    // goes on only while some life is left; a bar that starts full lasts about 50 s without
    // refills.
    const float left = imgLife->fill_amount();
    if (left > 0.0f) invoke("lifeDecrease", kDrainDelay);
    if (left == 0.0f) {
        gameFailedDia->set_active(true);
        CustomADS::instance->CallCustomAds();
    }
}

// Gives back what one drain takes and leaves the pending drain call at its time.
void randomMission::refill() { imgLife->set_fill_amount(imgLife->fill_amount() + kLifeStep); }
