/*
 * Checks that a scene file with a mistake is refused, that the report leads to the exact place,
 * and that a refusal leaves the running world untouched. Most tests build a scene from a snippet
 * of JSON, load it through problems_loading, which turns the thrown AssetError into a plain list,
 * and compare file, location and message. Locations are paths into the scene's JSON with list
 * positions counted from 0, so /objects/1/tag is the tag of the second object.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/asset_error.h"
#include "support/test_world.h"

namespace {

using engine::AssetError;
using engine::AssetProblem;
using engine_test::Files;
using engine_test::journal;
using engine_test::TestWorld;

// Both arguments are pasted in as they are: `objects` must be a complete JSON list with its
// brackets, and `name` must need no escaping.
std::string scene_named(const std::string& name, const std::string& objects) {
    return R"({"scene": ")" + name + R"(", "objects": )" + objects + "}";
}

// An empty list means that the scene was loaded. Only AssetError is caught; anything else thrown
// goes on and fails the test. The list is returned by value because the exception does not outlive
// its handler.
std::vector<AssetProblem> problems_loading(TestWorld& w, const std::string& scene) {
    try {
        w.world().load_scene(scene);
    } catch (const AssetError& refused) {
        return refused.problems();
    }
    return {};
}

// The unknown field sits in the child, not the root, so the report has to give a path inside the
// prefab as well.
const char* const kButtonPrefab = R"({"name": "Button", "components": [{"type": "Probe"}],
    "children": [{"name": "Label", "components": [{"type": "Probe", "fields": {"colour": 1}}]}]})";

struct Refusal {
    const char* name;
    const char* objects;  // the objects of scenes/bad.json
    const char* location;
    const char* message;  // part of the problem's message
    // Prefabs that the scene refers to; left empty by the cases that need only the scene.
    Files others = {};
};

void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

class EachRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(EachRefusal, NamesTheFileTheLocationAndWhatWasExpected) {
    const Refusal& r = GetParam();
    // A copy, because the parameter is constant and the scene has to be added to the prefabs.
    Files files = r.others;
    files["scenes/bad.json"] = scene_named("bad", r.objects);
    TestWorld w(files);

    const auto problems = problems_loading(w, "bad");
    // Exactly one: a single mistake must not draw further reports after it.
    ASSERT_EQ(problems.size(), 1u);
    // Holds for mistakes inside prefabs too. The scene's file and the place that names the prefab
    // are reported, and the prefab's own file and location stand in the message.
    EXPECT_EQ(problems[0].file, w.file("scenes/bad.json").string());
    EXPECT_EQ(problems[0].location, r.location);
    EXPECT_NE(problems[0].message.find(r.message), std::string::npos) << problems[0].message;
}

// Each snippet holds one mistake in otherwise valid data, so the location is unambiguous.
// 2147483648 is one more than a signed 32-bit number can hold. In
// binding_to_an_object_without_the_type the first binding is valid, so the report must name
// position 1, not 0. The prefab that contains itself must end in a report rather than in endless
// loading.
INSTANTIATE_TEST_SUITE_P(
    Refusals, EachRefusal,
    ::testing::Values(
        Refusal{"unknown_component_type", R"([{"name": "A", "components": [{"type": "Hovercraft"}]}])",
                "/objects/0/components/0/type", "unknown component type \"Hovercraft\""},
        Refusal{"unknown_field", R"([{"name": "A", "components": [{"type": "Probe", "fields": {"colour": 1}}]}])",
                "/objects/0/components/0/fields/colour", "Probe has no field \"colour\""},
        Refusal{"wrong_field_type",
                R"([{"name": "A", "components": [{"type": "Probe", "fields": {"speed": "fast"}}]}])",
                "/objects/0/components/0/fields/speed", "expected a number, found the string \"fast\""},
        Refusal{"int_out_of_range",
                R"([{"name": "A", "components": [{"type": "Probe", "fields": {"count": 2147483648}}]}])",
                "/objects/0/components/0/fields/count", "expected a whole number (32-bit)"},
        Refusal{"reference_to_no_object", R"([{"name": "A", "children": [
                    {"name": "B", "components": [{"type": "Probe", "fields": {"other": "A/Nowhere"}}]}]}])",
                "/objects/0/children/0/components/0/fields/other", "reference to no object: \"A/Nowhere\""},
        Refusal{"reference_to_an_object_without_the_type",
                R"([{"name": "A", "components": [{"type": "Probe", "fields": {"peer": "Plain"}}]}, {"name": "Plain"}])",
                "/objects/0/components/0/fields/peer", "object \"Plain\" has no Probe"},
        Refusal{"binding_to_an_unknown_operation", R"([{"name": "A", "components": [{"type": "Probe", "fields":
                    {"onPing": [{"target": "A", "component": "Probe", "operation": "Jump"}]}}]}])",
                "/objects/0/components/0/fields/onPing/0/operation", "Probe has no operation \"Jump\""},
        Refusal{"binding_with_the_wrong_argument", R"([{"name": "A", "components": [{"type": "Probe", "fields":
                    {"onValue": [{"target": "A", "component": "Probe", "operation": "Ping"}]}}]}])",
                "/objects/0/components/0/fields/onValue/0/operation",
                "Probe.Ping takes no value, but this event passes a float"},
        Refusal{"binding_to_an_object_without_the_type", R"([{"name": "A", "components": [{"type": "Probe",
                    "fields": {"onPing": [{"target": "A", "component": "Probe", "operation": "Ping"},
                                          {"target": "Plain", "component": "Probe", "operation": "Ping"}]}}]},
                    {"name": "Plain"}])",
                "/objects/0/components/0/fields/onPing/1", "object \"Plain\" has no Probe"},
        Refusal{"unknown_prefab", R"([{"prefab": "ui/missing"}])", "/objects/0/prefab", "cannot read the file"},
        Refusal{"prefab_that_is_not_json", R"([{"prefab": "broken"}])", "/objects/0/prefab", "not valid JSON",
                Files{{"prefabs/broken.json", R"({"name": "Broken",)"}}},
        Refusal{"prefab_that_contains_itself", R"([{"prefab": "loop"}])", "/objects/0/prefab",
                "the prefab contains itself",
                Files{{"prefabs/loop.json", R"({"name": "Loop", "children": [{"prefab": "loop"}]})"}}},
        Refusal{"problem_inside_a_prefab", R"([{"prefab": "ui/button"}])", "/objects/0/prefab",
                "button.json:/children/0/components/0/fields/colour: Probe has no field \"colour\"",
                Files{{"prefabs/ui/button.json", kButtonPrefab}}},
        Refusal{"override_of_a_missing_child", R"([{"prefab": "ui/button", "overrides": {"Icon:Probe.count": 1}}])",
                "/objects/0/overrides/Icon:Probe.count", "the prefab has no object \"Icon\"",
                Files{{"prefabs/ui/button.json", R"({"name": "Button", "components": [{"type": "Probe"}]})"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneRefusal, ReportsEveryProblemOfTheFile) {
    TestWorld w(Files{{"scenes/bad.json", scene_named("bad", R"([
        {"name": "A", "components": [{"type": "Hovercraft"}]},
        {"name": "B", "tag": 7, "components": [{"type": "Probe", "fields": {"speed": true}}]}])")}});
    const auto problems = problems_loading(w, "bad");
    // One problem in A and two in B: reading goes on after the first, across objects and within
    // one. The order is that of the file.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].location, "/objects/0/components/0/type");
    EXPECT_EQ(problems[1].location, "/objects/1/tag");
    EXPECT_EQ(problems[2].location, "/objects/1/components/0/fields/speed");
}

TEST(SceneRefusal, SceneFileThatIsNotJsonIsKeptOutOfTheIndexAndReported) {
    // The text breaks off inside the list, so it cannot be parsed. The scene is never asked for
    // here: the problem is found while the files are indexed.
    TestWorld w(Files{{"scenes/bad.json", R"({"scene": "bad", "objects": [)"}});
    const auto& problems = w.assets().index_problems();
    ASSERT_EQ(problems.size(), 1u);
    // Only the end of the path is compared, since what stands before it depends on where the test
    // world keeps its files.
    EXPECT_TRUE(problems[0].file.ends_with("scenes/bad.json")) << problems[0].file;
    EXPECT_NE(problems[0].message.find("not valid JSON"), std::string::npos);
    EXPECT_FALSE(w.assets().has_scene("bad"));
}

TEST(SceneRefusal, RefusedSceneLeavesTheActiveSceneAsItWas) {
    // In the bad scene B is valid and stands before the faulty C. Building objects while reading
    // would leave traces of B in the journal.
    TestWorld w(
        Files{{"scenes/town.json", scene_named("town", R"([{"name": "A", "components": [{"type": "Probe"}]}])")},
              {"scenes/bad.json", scene_named("bad", R"([{"name": "B", "components": [{"type": "Probe"}]},
                                                 {"name": "C", "components": [{"type": "Hovercraft"}]}])")}});
    w.world().load_scene("town");
    journal().clear();

    EXPECT_THROW(w.world().load_scene("bad"), AssetError);
    // The asynchronous load refuses in the call itself, so no half-begun load is left to be
    // noticed in a later frame.
    EXPECT_THROW(w.world().load_scene_async("bad"), AssetError);
    EXPECT_THROW(w.world().load_scene("bad"), AssetError) << "a refused file stays refused";
    w.run_frames(30);

    EXPECT_EQ(w.world().active_scene().name(), "town");
    // Thirty frames give thirty updates of A and nothing else: it was not disabled, destroyed or
    // started anew, and no B was created.
    EXPECT_EQ(journal(), std::vector<std::string>(30, "A.update"));
}

// Whole numbers at the edges of 32 bits; nullopt: refused.
struct IntCase {
    const char* json;
    std::optional<std::int32_t> value;
};

void PrintTo(const IntCase& c, std::ostream* out) { *out << c.json; }

class EachWholeNumber : public ::testing::TestWithParam<IntCase> {};

TEST_P(EachWholeNumber, IsReadExactlyOrRefused) {
    const IntCase& c = GetParam();
    // The number is pasted in as text, so a case can hold what no C++ integer of the expected type
    // could: 1.0, a quoted "3" or a value beyond 32 bits.
    TestWorld w(Files{{"scenes/n.json", scene_named("n", std::string(R"([{"name": "A", "components": [
        {"type": "Probe", "fields": {"count": )") + c.json + "}}]}]")}});
    if (c.value) {
        // Loaded without problems_loading, so that a wrong refusal throws out of the test and
        // fails it.
        w.world().load_scene("n");
        EXPECT_EQ(w.probe("A").count, *c.value);
    } else {
        const auto problems = problems_loading(w, "n");
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].location, "/objects/0/components/0/fields/count");
    }
}

// -2147483648 is written as -2147483647 - 1 because in C++ the minus is applied to 2147483648,
// which does not fit a 32-bit int. 4294967295 would become -1 if it were cut to 32 bits. A number
// with a decimal point is refused even when its value is whole.
INSTANTIATE_TEST_SUITE_P(Bounds, EachWholeNumber,
                         ::testing::Values(IntCase{"0", 0}, IntCase{"2147483647", 2147483647},
                                           IntCase{"-2147483648", -2147483647 - 1}, IntCase{"2147483648", {}},
                                           IntCase{"-2147483649", {}}, IntCase{"4294967295", {}},
                                           IntCase{"18446744073709551615", {}},  // wraps to -1 as a signed 64-bit
                                           IntCase{"18446744071562067968", {}},  // wraps to -2^31
                                           IntCase{"1.0", {}}, IntCase{"\"3\"", {}}));

}  // namespace
