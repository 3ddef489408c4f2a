/*
 * Checks what happens when scenes and prefabs are loaded: the order in which components are torn
 * down and built, the course of an asynchronous load, and where references inside prefab instances
 * lead. The files are given as JSON text to a TestWorld, and its Probe components write their life
 * into the shared journal. Tests clear the journal just before the step of interest, so that the
 * comparison covers that step alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_world.h"

namespace {

using engine_test::Files;
using engine_test::journal;
using engine_test::Probe;
using engine_test::Store;
using engine_test::TestWorld;
using Entries = std::vector<std::string>;

// Keeper carries no Probe and so leaves no journal entries of its own; only its child Part is
// heard.
const Files towns = {
    {"scenes/town.json", R"({"scene": "town", "objects": [
        {"name": "A", "components": [{"type": "Probe"}]},
        {"name": "Keeper", "children": [{"name": "Part", "components": [{"type": "Probe"}]}]}]})"},
    {"scenes/city.json", R"({"scene": "city", "objects": [{"name": "Z", "components": [{"type": "Probe"}]}]})"}};

TEST(SceneLoading, UnloadsTheOldSceneBeforeBuildingTheNewOneAndKeepsWhatWasKept) {
    TestWorld w(towns);
    w.world().load_scene("town");
    // Names the child, but its root Keeper goes along with it, as the lookup in the kept scene
    // shows further down.
    w.world().keep_across_loads(w.object("Keeper/Part"));
    journal().clear();

    w.world().load_scene("city");
    // A is gone before Z is created, and Part is absent: a kept object is neither disabled nor
    // destroyed by the load. Z.start is there without a frame having been run.
    EXPECT_EQ(journal(), (Entries{"A.disable", "A.destroy", "Z.create", "Z.enable", "Z.start"}));
    EXPECT_EQ(w.world().active_scene().name(), "city");
    EXPECT_EQ(w.world().kept_scene().find("Keeper/Part"), &w.object("Keeper/Part")) << "the whole root is kept";

    journal().clear();
    w.world().load_scene("town");
    w.run_frames(1);
    // Every object of the new scene is created and enabled before the first one starts. In the
    // frame that follows, the kept Part updates first, then the new scene's A and Part.
    EXPECT_EQ(journal(), (Entries{"Z.disable", "Z.destroy", "A.create", "A.enable", "Part.create", "Part.enable",
                                  "A.start", "Part.start", "Part.update", "A.update", "Part.update"}))
        << "the kept Part goes on, next to the town's new one";
}

std::vector<float> progress_until_done(TestWorld& w, const std::shared_ptr<engine::AsyncLoad>& load) {
    std::vector<float> seen;
    // The limit of 1000 frames keeps a load that never finishes from hanging the test. Progress is
    // noted after each frame, so the last number belongs to the frame that completed the load.
    for (int i = 0; i < 1000 && !load->done(); ++i) {
        // Checked before each frame while the load is unfinished: the old scene must stay active
        // until then.
        if (w.world().active_scene().name() == load->scene()) ADD_FAILURE() << "activated before it was done";
        w.world().run_frame();
        seen.push_back(load->progress());
    }
    return seen;
}

class EachFrameRate : public ::testing::TestWithParam<double> {};

TEST_P(EachFrameRate, AsyncLoadRisesOverSeveralFramesAndIsDoneWithinHalfASecond) {
    const double fps = GetParam();
    TestWorld w(towns, Store::InMemory, fps);
    const auto load = w.world().load_scene_async("town");
    EXPECT_EQ(load->progress(), 0.0f);
    const std::vector<float> seen = progress_until_done(w, load);

    ASSERT_GE(seen.size(), 3u);
    // With at least three frames required as well, a rate of 10 leaves room for three to five
    // frames, and 144 for up to 72.
    EXPECT_LE(static_cast<double>(seen.size()) / fps, 0.5);
    // Starts at 1 to have a frame to compare with, and leaves out the last frame, where progress
    // jumps to 1.0, past the limit of 0.9.
    for (std::size_t i = 1; i + 1 < seen.size(); ++i) {
        EXPECT_GT(seen[i], seen[i - 1]) << "frame " << i + 1;
        EXPECT_LE(seen[i], 0.9f) << "frame " << i + 1;
    }
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(w.world().active_scene().name(), "town");

    TestWorld again(towns, Store::InMemory, fps);
    EXPECT_EQ(progress_until_done(again, again.world().load_scene_async("town")).size(), seen.size())
        << "a load takes the same frames every run";
}

INSTANTIATE_TEST_SUITE_P(Rates, EachFrameRate, ::testing::Values(10.0, 30.0, 60.0, 144.0));

TEST(SceneLoading, AsyncLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
    TestWorld w(towns);
    const auto load = w.world().load_scene_async("town");
    // Set before any frame is run, so the load cannot activate first. The 100 frames are far more
    // than it needs, which leaves this flag as the only thing that holds it.
    load->allow_scene_activation = false;
    w.run_frames(100);
    EXPECT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->done());
    EXPECT_NE(w.world().active_scene().name(), "town");

    load->allow_scene_activation = true;
    w.run_frames(1);
    EXPECT_TRUE(load->done());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(w.world().active_scene().name(), "town");
}

// Button refers to its own Label, and Label to its sibling Icon, by paths from the prefab's root.
const Files menu = {
    {"prefabs/ui/button.json", R"({"name": "Button", "components": [{"type": "Probe", "fields": {"other": "Label"}}],
        "children": [{"name": "Label", "components": [{"type": "Probe", "fields": {"peer": "Icon"}}]},
                     {"name": "Icon", "components": [{"type": "Probe"}]}]})"},
    {"scenes/menu.json", R"({"scene": "menu", "objects": [{"name": "Canvas", "children": [
        {"prefab": "ui/button", "name": "Play",
         "overrides": {"Label:Probe.count": 5, ":Probe.other": "Canvas/Quit/Icon"}},
        {"prefab": "ui/button", "name": "Quit"}]}]})"}};

TEST(Prefabs, InstancesTakeTheirOverridesAndResolveReferencesInsideThemselves) {
    TestWorld w(menu);
    w.world().load_scene("menu");

    EXPECT_EQ(w.probe("Canvas/Play/Label").count, 5);
    EXPECT_EQ(w.probe("Canvas/Quit/Label").count, 0) << "an override belongs to its instance";
    EXPECT_EQ(w.probe("Canvas/Quit").other.get(), &w.object("Canvas/Quit/Label"));
    // The prefab says "Label", found from the instance's own root. The override is written in the
    // scene file, so its path starts at the scene's root and may lead into another instance.
    EXPECT_EQ(w.probe("Canvas/Play").other.get(), &w.object("Canvas/Quit/Icon")) << "a scene's override path";
    EXPECT_EQ(w.probe("Canvas/Play/Label").peer.get(), &w.probe("Canvas/Play/Icon"));
    EXPECT_EQ(w.probe("Canvas/Quit/Label").peer.get(), &w.probe("Canvas/Quit/Icon"));
}

TEST(Prefabs, InstantiatedCopyIsBuiltWholeThenLiveAndResolvesInsideItself) {
    TestWorld w(menu);
    w.world().load_scene("menu");
    journal().clear();

    // Built from the prefab itself, without the scene's entry, so the name stays "Button" and
    // Label's count stays 0, although Play in the same scene has 5.
    engine::GameObject& copy = w.world().instantiate(w.assets().prefab("ui/button"), &w.object("Canvas"));
    EXPECT_EQ(copy.path(), "Canvas/Button");
    EXPECT_EQ(copy.get_component<Probe>()->other.get(), copy.find("Label"));
    EXPECT_EQ(copy.find("Label")->get_component<Probe>()->peer.get(), copy.find("Icon")->get_component<Probe>());
    EXPECT_EQ(copy.find("Label")->get_component<Probe>()->count, 0);
    // Parents come before children, each object enabled right after its creation. No start has
    // been noted by the time instantiate returns.
    EXPECT_EQ(journal(), (Entries{"Button.create", "Button.enable", "Label.create", "Label.enable", "Icon.create",
                                  "Icon.enable"}));
}

}  // namespace
