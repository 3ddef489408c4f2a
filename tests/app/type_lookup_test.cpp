// The runner asks what a component is as the engine does (TypeInfo::is_a): a type that
// declares a base answers for it in REFs, in `:Type` steps and in `expect count`.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/scenario/runner.h"
#include "app_files.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/ui.h"

namespace {

// A slider that the player only reads, as a progress bar is.
class Gauge : public engine::Slider {
public:
    static void describe(engine::TypeBuilder<Gauge>& type) { type.base<engine::Slider>(); }
};

TEST(TypeLookup, ADerivedTypeAnswersForItsBaseInTheRunner) {
    static const bool registered = (engine::TypeRegistry::global().add<Gauge>("Gauge"), true);
    ASSERT_TRUE(registered);
    app_test::Folder folder;
    const auto assets = folder.copy_assets("assets");
    folder.write("assets/scenes/gauges.json", R"({"scene": "gauges", "objects": [
        {"name": "Fuel", "components": [{"type": "Gauge"}]}]})");
    const std::string script = folder
                                   .write("gauges.scn", R"(load gauges
set active Gauge:Slider true
expect count Slider 1
expect value Slider#0 0
expect same Slider Gauge
)")
                                   .string();
    scenario::RunOptions options;
    options.assets = assets;
    options.quiet = true;
    std::ostringstream out, err;
    EXPECT_EQ(scenario::run_scripts(options, {script}, out, err), 0) << err.str();
}

}  // namespace
