/*
 * Checks the order in which components hear create, enable, start, update, disable and destroy
 * while a world loads scenes, runs frames and switches or destroys objects. The probes in a scene
 * write each hook to one shared journal, and a test compares that journal whole, so a hook that is
 * missing, extra or out of place fails it. Tests clear the journal before the part they judge.
 * Some also put a callback in the shared actions table, under a label and hook such as "A.update",
 * to change the world from inside that hook.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_world.h"

namespace {

using engine_test::actions;
using engine_test::Files;
using engine_test::journal;
using engine_test::Probe;
using engine_test::TestWorld;
using Entries = std::vector<std::string>;

// A has two probes; B's probe is disabled and B has a child C; D is inactive.
const Files town = {{"scenes/town.json", R"({"scene": "town", "objects": [
    {"name": "A", "components": [{"type": "Probe"}, {"type": "Probe", "fields": {"label": "A2"}}]},
    {"name": "B", "components": [{"type": "Probe", "enabled": false}],
     "children": [{"name": "C", "components": [{"type": "Probe"}]}]},
    {"name": "D", "active": false, "components": [{"type": "Probe"}]}
]})"}};

TEST(Lifecycle, SceneCreatesAndEnablesInFileOrderThenStartsEverything) {
    TestWorld w(town);
    w.world().load_scene("town");
    // Each component is created and enabled before the next one, parents before children, and
    // starts wait until the whole scene stands. B's disabled probe is created but neither enabled
    // nor started, which does not hold back its child C. D, being inactive, gets no hook.
    EXPECT_EQ(journal(), (Entries{"A.create", "A.enable", "A2.create", "A2.enable", "B.create", "C.create", "C.enable",
                                  "A.start", "A2.start", "C.start"}));

    // The starts already ran inside load_scene, so the first frame holds updates alone.
    journal().clear();
    w.run_frames(1);
    EXPECT_EQ(journal(), (Entries{"A.update", "A2.update", "C.update"}));
}

TEST(Lifecycle, StartsOnceAndBeforeTheFirstUpdate) {
    TestWorld w(town);
    w.world().load_scene("town");
    w.run_frames(2);
    journal().clear();

    // Switching off and on again repeats enable but not start, as A has started already.
    w.object("A").set_active(false);
    w.object("A").set_active(true);
    w.probe("B").set_enabled(true);
    w.object("D").set_active(true);
    // No frame has run since the changes: these hooks fire inside the setters, while the starts of
    // B and D are still owed.
    EXPECT_EQ(journal(),
              (Entries{"A.disable", "A2.disable", "A.enable", "A2.enable", "B.enable", "D.create", "D.enable"}));

    journal().clear();
    w.run_frames(2);
    // Owed starts come before any update of the frame. B then updates between A2 and C, by its
    // place in the scene and not by when it was enabled.
    EXPECT_EQ(journal(), (Entries{"B.start", "D.start", "A.update", "A2.update", "B.update", "C.update", "D.update",
                                  "A.update", "A2.update", "B.update", "C.update", "D.update"}));
}

TEST(Lifecycle, ParentActivationEnablesAndDisablesTheTreeBelow) {
    TestWorld w(Files{{"scenes/tree.json", R"({"scene": "tree", "objects": [
        {"name": "Parent", "components": [{"type": "Probe"}], "children": [
            {"name": "Child", "components": [{"type": "Probe"}], "children": [
                {"name": "Hidden", "active": false, "components": [{"type": "Probe"}]}]}]}
    ]})"}});
    w.world().load_scene("tree");
    engine::GameObject& parent = w.object("Parent");
    journal().clear();

    parent.set_active(false);
    EXPECT_EQ(journal(), (Entries{"Parent.disable", "Child.disable"}));
    // Child keeps its own flag and is inactive only through its parent, which is how it comes back
    // when Parent does.
    EXPECT_FALSE(w.object("Parent/Child").active_in_hierarchy());
    EXPECT_TRUE(w.object("Parent/Child").active_self());

    journal().clear();
    // Parent is already inactive, so this call adds nothing to the journal.
    parent.set_active(false);
    parent.set_active(true);
    EXPECT_EQ(journal(), (Entries{"Parent.enable", "Child.enable"})) << "Hidden stays as it was: never created";

    journal().clear();
    w.object("Parent/Child/Hidden").set_active(true);
    parent.set_active(false);
    EXPECT_EQ(journal(),
              (Entries{"Hidden.create", "Hidden.enable", "Parent.disable", "Child.disable", "Hidden.disable"}));
}

TEST(Lifecycle, DestroyDisablesThenDestroysWhatWasCreated) {
    TestWorld w(town);
    w.world().load_scene("town");
    journal().clear();

    w.world().destroy(w.object("A"));
    w.world().destroy(w.object("B"));
    w.world().destroy(w.object("D"));
    // Disable and destroy come in pairs, component by component, at the call itself and not at the
    // next frame.
    EXPECT_EQ(journal(),
              (Entries{"A.disable", "A.destroy", "A2.disable", "A2.destroy", "B.destroy", "C.disable", "C.destroy"}))
        << "B was never enabled and D never created";

    journal().clear();
    w.run_frames(1);
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(w.world().active_scene().roots().empty());
}

TEST(Lifecycle, ComponentsAddedDuringTheUpdateWalkStartNextFrame) {
    TestWorld w(town);
    w.world().load_scene("town");
    actions()["A.update"] = [](Probe& a) {
        a.world().create_object("New").add_component<Probe>();
        // The action takes itself out, or A's next update would create a second object.
        actions().erase("A.update");
    };
    journal().clear();

    w.run_frames(1);
    // New is created and enabled in the middle of A's update, before A2's turn, but the walk under
    // way does not reach it.
    EXPECT_EQ(journal(), (Entries{"A.update", "New.create", "New.enable", "A2.update", "C.update"}));
    journal().clear();
    w.run_frames(1);
    EXPECT_EQ(journal(), (Entries{"New.start", "A.update", "A2.update", "C.update", "New.update"}));
}

TEST(Lifecycle, ComponentsDestroyedDuringTheUpdateWalkAreSkipped) {
    TestWorld w(town);
    w.world().load_scene("town");
    actions()["A.update"] = [&w](Probe&) { w.world().destroy(w.object("B")); };
    journal().clear();

    w.run_frames(1);
    // C was due later in this same walk. It goes with its parent B and must get no update after
    // its destroy.
    EXPECT_EQ(journal(), (Entries{"A.update", "B.destroy", "C.disable", "C.destroy", "A2.update"}));
}

TEST(Lifecycle, SceneLoadedFromAStartHookStartsItsOwnComponentsOnce) {
    Files files = town;
    files["scenes/splash.json"] = R"({"scene": "splash", "objects": [
        {"name": "S1", "components": [{"type": "Probe"}]},
        {"name": "S2", "components": [{"type": "Probe"}]}]})";
    TestWorld w(files);
    actions()["S1.start"] = [](Probe& s) { s.world().load_scene("town"); };

    w.world().load_scene("splash");
    // S2 is destroyed before its turn to start, so S2.start must not appear. Town's components
    // start once, though its load runs inside splash's own round of starts.
    EXPECT_EQ(journal(), (Entries{"S1.create", "S1.enable", "S2.create", "S2.enable", "S1.start", "S1.disable",
                                  "S1.destroy", "S2.disable", "S2.destroy", "A.create", "A.enable", "A2.create",
                                  "A2.enable", "B.create", "C.create", "C.enable", "A.start", "A2.start", "C.start"}));
    EXPECT_EQ(w.world().active_scene().name(), "town");

    journal().clear();
    w.run_frames(2);
    EXPECT_EQ(journal(), (Entries{"A.update", "A2.update", "C.update", "A.update", "A2.update", "C.update"}));
}

}  // namespace
