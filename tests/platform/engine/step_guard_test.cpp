// A body whose state stops being a number is put back where it last stood, at rest, and
// says so once, so that the numbers never spread beyond the step they broke in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/physics.h"
#include "platform/engine/physics_bullet.h"
#include "support/test_world.h"

namespace {

using engine_test::TestWorld;

// A crate resting on a floor, and a second crate stacked on it.
const engine_test::Files kCrates = {{"scenes/crates.json", R"({"scene": "crates", "objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [50, 1, 50]}}]},
    {"name": "Crate", "position": [2, 0.5, 0], "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]},
    {"name": "Lid", "position": [2, 1.5, 0], "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]}]})"}};

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST(StepGuard, ABodyThatIsNoLongerANumberIsPutBackAtRestWithOneLine) {
    constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();
    const auto line = [](const char* body) {
        return "physics: \"" + std::string(body) +
               "\" has a place or speed no body can have (not a finite number, or past any); put back where it last "
               "stood, at rest";
    };
    const struct {
        const char* what;
        std::function<void(engine::Rigidbody&)> spoil;
        std::vector<std::string> lines;  // the game's broken values are met before the step; Bullet's, after
    } cases[] = {
        {"the game gives it a speed that is not a number",
         [&](engine::Rigidbody& rb) {
             rb.velocity = rb.angularVelocity = {kNotANumber, 0.0f, 0.0f};
         },
         {line("Crate")}},
        {"the game gives it the largest speed a float holds",
         [](engine::Rigidbody& rb) {
             rb.velocity = rb.angularVelocity = {0.0f, 3.0e38f, 0.0f};
         },
         {line("Crate")}},
        {"the step overflows under a force past any, and so does the crate on it",
         [](engine::Rigidbody& rb) {
             engine::Physics::bullet_body(rb)->applyCentralForce(btVector3(0.0f, 3.0e38f, 0.0f));
         },
         {line("Lid"), line("Crate")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w{kCrates};
        w.world().load_scene("crates");
        w.run_frames(60);
        auto& crate = *w.object("Crate").get_component<engine::Rigidbody>();
        const glm::vec3 stood = w.object("Crate").world_position();
        c.spoil(crate);
        w.run_frames(30);
        EXPECT_TRUE(finite(w.object("Crate").world_position()));
        EXPECT_LT(glm::distance(w.object("Crate").world_position(), stood), 0.01f) << "where it last stood";
        EXPECT_LT(glm::length(crate.velocity), 0.01f) << "at rest";
        EXPECT_TRUE(finite(w.object("Lid").world_position())) << "what it touched goes on from numbers";
        EXPECT_LT(glm::length(w.object("Lid").get_component<engine::Rigidbody>()->velocity), 0.5f);
        // Bodies broken in the same step are told in the order the physics keeps them.
        EXPECT_THAT(w.errors(), testing::UnorderedElementsAreArray(c.lines)) << "once each, not once a step";
    }
}

}  // namespace
