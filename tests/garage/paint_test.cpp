// Paint put back on a body from its saved text, and the paint buttons' operations.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "garage/access_colors.h"
#include "garage/customization.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "support/test_world.h"

namespace {

using engine_test::TestWorld;

// Two bodies, each with its own key, the second one hidden; the material names are the
// slots they stand in.
engine_test::Files paint_files() {
    // The position in this array is the slot number, so a test can read the painted slot straight
    // from the material's name.
    const std::string materials = R"(["slot0", "slot1", "slot2", "slot3", "slot4", "slot5"])";
    auto body = [&](const std::string& name, int id, const char* active) {
        // For "Body" and 2 this gives CarId 2 and the key name MyCarColor2. The renderer starts
        // with "primer", which is not among the slots, so a body that was not painted can be told
        // from one that was.
        return R"({"name": ")" + name + R"(", "active": )" + active + R"(, "components": [
                  {"type": "Renderer", "fields": {"material": "primer"}},
                  {"type": "Customization", "fields": {"CarId": )" +
               std::to_string(id) + R"(, "MyCarColor": "MyCarColor)" + std::to_string(id) + R"(", "material": )" +
               materials + "}}]}";
    };
    return {
        {"materials.json", R"({"materials": [{"name": "primer", "color": [0.5, 0.5, 0.5]},
            {"name": "slot0", "color": [0, 0, 1]}, {"name": "slot1", "color": [1, 0, 0]},
            {"name": "slot2", "color": [1, 1, 0]}, {"name": "slot3", "color": [0, 1, 0]},
            {"name": "slot4", "color": [1, 1, 1]}, {"name": "slot5", "color": [0, 0, 0]}]})"},
        {"scenes/paint.json", R"({"scene": "paint", "objects": [)" + body("Body", 2, "true") + ", " +
                                  body("Other", 3, "false") +
                                  R"(, {"name": "Buttons", "components": [{"type": "AccessColors"}]}]})"},
    };
}

struct PaintWorld {
    // The inner parentheses make the comma an operator: the game types are registered first, and
    // then the files become the one constructor argument. Loading is left to load(), so that a
    // test can fill the store before the scene reads it.
    PaintWorld() : test((app::register_game_types(), paint_files())) {}

    void load() { test.world().load_scene("paint"); }
    std::string material(const std::string& body = "Body") {
        return test.object(body).get_component<engine::Renderer>()->material->name();
    }
    // Tells an absent key from a stored empty string, which get_string alone might not show.
    std::optional<std::string> stored(const std::string& key) {
        if (!test.prefs().has_key(key)) return std::nullopt;
        return test.prefs().get_string(key);
    }
    std::optional<int> color() {
        if (!test.prefs().has_key("Color")) return std::nullopt;
        return test.prefs().get_int("Color");
    }

    TestWorld test;
};

// An empty optional means an absent key: in text nothing is stored before loading, and in
// text_after and color_after nothing may be there afterwards.
struct RestoreCase {
    const char* what;
    std::optional<std::string> text;  // stored under MyCarColor2 before the scene loads
    std::vector<std::pair<std::string, int>> keys;
    std::string material;
    std::optional<std::string> text_after;
    std::optional<int> color_after;
};

TEST(CustomizationRestore, PaintsTheBodyFromItsSavedText) {
    // The text is a vehicle digit, a space and a colour code: 0 white, 1 red, 2 yellow, 3 green, 4
    // blue, 5 black. White and black need no purchase; the others need a key of that colour equal
    // to 1, for whichever vehicle. A locked colour leaves the primer and the text as they were,
    // while malformed text is replaced by white, "2 0". An accepted "0 1" is rewritten with this
    // body's own number, as "2 1".
    const std::vector<RestoreCase> cases = {
        {"absent: seeded white", std::nullopt, {}, "slot4", "2 0", 0},
        {"green bought for another vehicle", "2 3", {{"green14", 1}}, "slot3", "2 3", 3},
        {"green bought for no vehicle", "2 3", {}, "primer", "2 3", std::nullopt},
        {"a key other than 1 is locked", "2 2", {{"Yellow13", 2}}, "primer", "2 2", std::nullopt},
        {"blue is slot 0", "2 4", {{"blue11", 1}}, "slot0", "2 4", 4},
        {"red is slot 1", "2 1", {{"red15", 1}}, "slot1", "2 1", 1},
        {"yellow is slot 2", "2 2", {{"Yellow12", 1}}, "slot2", "2 2", 2},
        {"black needs no key", "2 5", {}, "slot5", "2 5", 5},
        {"white as stored", "2 0", {}, "slot4", "2 0", 0},
        {"another vehicle's digit is not compared", "0 1", {{"red11", 1}}, "slot1", "2 1", 1},
        {"vehicle digit out of range", "5 1", {{"red11", 1}}, "slot4", "2 0", 0},
        {"colour digit out of range", "2 6", {}, "slot4", "2 0", 0},
        {"too short", "23", {{"green13", 1}}, "slot4", "2 0", 0},
        {"too long", "2 3 ", {{"green13", 1}}, "slot4", "2 0", 0},
        {"no space", "2-3", {{"green13", 1}}, "slot4", "2 0", 0},
        {"empty", "", {}, "slot4", "2 0", 0},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so keys and text from one row cannot unlock or paint the
        // next.
        PaintWorld w;
        if (c.text) w.test.prefs().set_string("MyCarColor2", *c.text);
        // The keys must be in the store before load(), because the body is restored while the
        // scene loads.
        for (const auto& [key, value] : c.keys) w.test.prefs().set_int(key, value);
        w.load();
        EXPECT_EQ(w.material(), c.material);
        EXPECT_EQ(w.stored("MyCarColor2"), c.text_after);
        EXPECT_EQ(w.color(), c.color_after);
        EXPECT_EQ(w.stored("MyCarColor3"), std::nullopt) << "a hidden body is not restored";
        EXPECT_TRUE(w.test.errors().empty());
    }
}

// What each paint button's operation puts on the body on show, every colour bought.
TEST(AccessColors, RunsThePaintOfTheTableOnTheBodyOnShow) {
    struct Case {
        void (AccessColors::*operation)();
        const char* name;
        const char* material;
        int code;
    };
    // The first two operations are crossed: ChangeColorredRed paints slot 0 with code 4, which is
    // blue, and ChangedColorBlue paints slot 1 with code 1, which is red. The table pins this, so
    // a change to either mapping fails here.
    const std::vector<Case> cases = {
        {&AccessColors::ChangeColorredRed, "ChangeColorredRed runs blue", "slot0", 4},
        {&AccessColors::ChangedColorBlue, "ChangedColorBlue runs red", "slot1", 1},
        {&AccessColors::ChangedYelllowColor, "yellow", "slot2", 2},
        {&AccessColors::ChangedGreenColor, "green", "slot3", 3},
        {&AccessColors::ChangedWhiteColor, "white", "slot4", 0},
        {&AccessColors::ChangedBlackColor, "black", "slot5", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaintWorld w;
        // One key for each colour that has to be bought, each with a different number, since a
        // purchase for one vehicle unlocks the colour for the others too.
        for (const char* key : {"red13", "green11", "blue15", "Yellow14"}) w.test.prefs().set_int(key, 1);
        w.load();
        // Enabling the second body makes it Customization::instance, the one the buttons paint.
        // The assertion below confirms this before the operation runs.
        w.test.object("Other").set_active(true);
        ASSERT_EQ(Customization::instance.get(), w.test.object("Other").get_component<Customization>());
        (w.test.object("Buttons").get_component<AccessColors>()->*c.operation)();
        EXPECT_EQ(w.material("Other"), c.material);
        EXPECT_EQ(w.stored("MyCarColor3"), "3 " + std::to_string(c.code));
        EXPECT_EQ(w.color(), c.code);
        // This body had no saved text, so it was seeded white on loading and must stay so.
        EXPECT_EQ(w.material("Body"), "slot4") << "only the body enabled last is painted";
    }
}

TEST(AccessColors, AColourNotBoughtForAnyVehicleChangesNothing) {
    PaintWorld w;
    // Since the operations are crossed, ChangeColorredRed asks for blue, which is locked, and
    // leaves the seeded white. ChangedColorBlue asks for red, which this key unlocks although its
    // number differs from the body's.
    w.test.prefs().set_int("red12", 1);  // red, but not blue
    w.load();
    w.test.object("Buttons").get_component<AccessColors>()->ChangeColorredRed();
    EXPECT_EQ(w.material(), "slot4");
    EXPECT_EQ(w.stored("MyCarColor2"), "2 0");
    EXPECT_EQ(w.color(), 0);
    w.test.object("Buttons").get_component<AccessColors>()->ChangedColorBlue();
    EXPECT_EQ(w.material(), "slot1");
}

}  // namespace
