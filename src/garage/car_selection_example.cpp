#include "garage/car_selection_example.h"

#include "platform/engine/type_builder.h"

namespace {
constexpr float kDriveDelay = 10.0f;
}

void CarSelectionExample::describe(engine::TypeBuilder<CarSelectionExample>& type) {
    type.field("sliderloading", &CarSelectionExample::sliderloading)
        .field("Loadingscreenn", &CarSelectionExample::Loadingscreenn);
}

engine::Routine CarSelectionExample::Loading(std::string levelName) {
    return frontend::run_loading_screen(world(), {std::nullopt, sliderloading, kDriveDelay}, std::move(levelName));
}
