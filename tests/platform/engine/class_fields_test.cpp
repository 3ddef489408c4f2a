// Class-wide fields start each game where the program started them.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/test_world.h"

namespace {

using engine_test::TestWorld;

class Counted : public engine::Component {
public:
    // The fields are handed over by address, which lets the registry write the starting values
    // back later.
    static void describe(engine::TypeBuilder<Counted>& type) {
        type.class_field("last", &Counted::last)
            .class_field("count", &Counted::count)
            .class_field("won", &Counted::won);
    }
    static engine::Slot<Counted> last;
    static std::int32_t count;
    static bool won;
};

engine::Slot<Counted> Counted::last;
// A start other than zero tells restoring from clearing: a reset that only zeroed the field would
// fail the test.
std::int32_t Counted::count = 7;
bool Counted::won = false;

TEST(ClassFields, ResetRestoresTheValuesTheyHadWhenTheTypeWasRegistered) {
    engine::TypeRegistry::global().add<Counted>("Counted");
    TestWorld w;
    Counted& made = w.world().create_object("Holder").add_component<Counted>();
    Counted::last = &made;
    Counted::count = 12;
    Counted::won = true;

    // The count is 12 at this point, so a second registration that took the current values would
    // make the reset give 12 instead of 7.
    engine::TypeRegistry::global().add<Counted>("Counted");  // registering again keeps the first starting values
    engine::TypeRegistry::global().reset_class_fields();

    EXPECT_FALSE(Counted::last) << "the slot names nothing, though its component is alive";
    EXPECT_EQ(Counted::count, 7);
    EXPECT_FALSE(Counted::won);
}

}  // namespace
