/*
 * Checks that references to objects and components fail cleanly once their target is gone, in the
 * two forms Ref and Slot. Testing one or calling get() gives false or null, while using it throws
 * MissingReference with a text that tells an empty reference from a destroyed target. The tests
 * lose a target in several ways, let its handle slot be taken again, let a fault rise out of an
 * update hook, and hold references across two worlds in one process.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/test_world.h"

namespace {

using engine_test::actions;
using engine_test::Files;
using engine_test::journal_of;
using engine_test::Probe;
using engine_test::TestWorld;

// Dereferences the reference and returns the fault's text, or "no fault" if it resolved. An
// exception of another type passes through and fails the test.
template <class T>
std::string fault_of(const engine::Ref<T>& ref) {
    try {
        (void)*ref;
    } catch (const engine::MissingReference& fault) {
        return fault.what();
    }
    return "no fault";
}

TEST(Refs, EmptyOneIsFalseAndThrowsMissingReference) {
    const engine::Ref<Probe> probe;
    const engine::Slot<engine::GameObject> object;
    EXPECT_FALSE(probe);
    EXPECT_EQ(probe.get(), nullptr);
    // The type is named even though there is no target to ask for it.
    EXPECT_EQ(fault_of(probe), "empty reference to Probe");
    EXPECT_THROW(probe->Ping(), engine::MissingReference);
    EXPECT_EQ(fault_of(object), "empty reference to GameObject");
}

// How the target of a reference goes away.
struct Loss {
    const char* name;
    void (*apply)(TestWorld& w, engine::GameObject& target);
};

void PrintTo(const Loss& loss, std::ostream* out) { *out << loss.name; }

class EachLoss : public ::testing::TestWithParam<Loss> {};

TEST_P(EachLoss, RefAndSlotThrowEvenAfterTheHandleIsReused) {
    TestWorld w;
    // The target gets a parent so that one of the losses can destroy it from above.
    engine::GameObject& target = w.world().create_object("Target", &w.world().create_object("Parent"));
    const engine::Ref<engine::GameObject> object(target);
    const engine::Slot<Probe> probe(target.add_component<Probe>());
    // Noted while the target lives, as the test later has this very slot taken again.
    const std::uint32_t index = probe.handle().index;

    GetParam().apply(w, target);
    // Checked before any frame runs: the references must fail from the moment of the loss, not
    // once the memory is released.
    EXPECT_FALSE(object);
    EXPECT_FALSE(probe);
    EXPECT_EQ(fault_of(probe), "destroyed Probe");
    EXPECT_EQ(fault_of(object), "destroyed GameObject");

    w.run_frames(1);  // the memory goes
    // Required, or the checks below would pass without the slot having a new owner for the old
    // handle to be confused with.
    ASSERT_TRUE(w.reuse_handle_slot(index));
    EXPECT_EQ(probe.get(), nullptr);
    EXPECT_EQ(fault_of(probe), "destroyed Probe");
}

// Only the first loss names the target itself. The others take it away along with its parent or
// its scene.
INSTANTIATE_TEST_SUITE_P(
    Losses, EachLoss,
    ::testing::Values(Loss{"destroyed", [](TestWorld& w, engine::GameObject& o) { w.world().destroy(o); }},
                      Loss{"parent_destroyed",
                           [](TestWorld& w, engine::GameObject& o) { w.world().destroy(*o.parent()); }},
                      Loss{"scene_unloaded", [](TestWorld& w, engine::GameObject&) { w.world().load_scene("empty"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Refs, SceneReferenceToADestroyedComponentFaultsAtTheBoundary) {
    TestWorld w(Files{{"scenes/pair.json", R"({"scene": "pair", "objects": [
        {"name": "A", "components": [{"type": "Probe", "fields": {"peer": "B"}}]},
        {"name": "B", "components": [{"type": "Probe"}]}]})"}});
    // Uses the reference unguarded, as game code would, so its fault leaves through the update
    // hook.
    actions()["A.update"] = [](Probe& a) { a.peer->Ping(); };
    w.world().load_scene("pair");
    w.run_frames(1);
    EXPECT_EQ(journal_of("Ping").size(), 1u);

    w.world().destroy(w.object("B"));
    // The throw must not escape the frame. It ends up as one logged error naming the component,
    // the hook and the object.
    w.run_frames(1);
    const auto errors = w.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Probe.on_update on \"A\": destroyed Probe"), std::string::npos) << errors[0];
}

// Two games in one process: a handle of one world resolves only while that world's code runs.
TEST(Refs, AHandleResolvesOnlyInItsOwnWorld) {
    const Files scene = {{"scenes/one.json", R"({"scene": "one", "objects": [{"name": "Car", "components": [
        {"type": "Probe"}]}]})"}};
    TestWorld first(scene);
    first.world().load_scene("one");
    const engine::Ref<Probe> theirs(first.probe("Car"));
    ASSERT_TRUE(theirs);
    {
        // From here the second world is the current one, until the end of this block destroys it.
        TestWorld second(scene);
        second.world().load_scene("one");
        const engine::Ref<Probe> ours(second.probe("Car"));
        EXPECT_NE(theirs.handle(), ours.handle()) << "no two worlds give out the same handle";
        EXPECT_TRUE(ours);
        EXPECT_FALSE(theirs) << "the other game's car, seen from this one";
        bool seen_in_its_frame = false;
        // Both cars carry this label, so the action compares addresses to be sure it is the first
        // world's car that resolves.
        actions()["Car.update"] = [&](Probe& p) {
            if (&p == theirs.get()) seen_in_its_frame = true;
        };
        first.world().run_frame();
        // The callback holds references to locals of this block and must not outlive them.
        actions().erase("Car.update");
        EXPECT_TRUE(seen_in_its_frame) << "in its own world's frame it resolves";
        EXPECT_FALSE(theirs) << "and not again outside it";
    }
    EXPECT_TRUE(theirs) << "the other game went: this one is the game again";
}

}  // namespace
