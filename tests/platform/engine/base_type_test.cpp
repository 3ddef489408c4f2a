/*
 * Checks that a reference typed as a base class finds components of derived types, with the same
 * rule in the scene loader and when a field is set at run time. The test types enter the global
 * registry first, because scene text refers to them by name. A TestWorld then loads a small scene
 * held in memory, in which a Driver's field names another object, and the test looks at which of
 * that object's components the reference holds. A refusal shows up as an AssetError from the
 * loader and as a BadCast at run time.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/engine/asset_error.h"
#include "support/test_world.h"

namespace {

using engine_test::Files;
using engine_test::TestWorld;

// A registered base with fields of its own, a type derived from it, and a type whose
// base is abstract and not registered.
class Vehicle : public engine::Component {
public:
    // Binds the names used in scene files and lookups to the members. The count of honks is left
    // out, so scene text cannot set it and the test reads it directly.
    static void describe(engine::TypeBuilder<Vehicle>& type) {
        type.field("speed", &Vehicle::speed).operation("Honk", &Vehicle::Honk);
    }
    void Honk() { ++honks; }
    float speed = 0.0f;
    int honks = 0;
};

class Truck : public Vehicle {
public:
    // Lists just what Truck adds. Speed and Honk come in through the declared base, which is why a
    // scene may set speed on a Truck.
    static void describe(engine::TypeBuilder<Truck>& type) { type.base<Vehicle>().field("load", &Truck::load); }
    float load = 0.0f;
};

// It has a pure virtual method and so cannot be created, and it has no describe. It exists as a
// C++ type for Ref and base to name.
class Steering : public engine::Component {
public:
    virtual float wheel() const = 0;
};

class Tiller : public Steering {
public:
    // Declares a base that the registry does not know by name, the case behind the abstract_base
    // rows.
    static void describe(engine::TypeBuilder<Tiller>& type) { type.base<Steering>(); }
    float wheel() const override { return 0.5f; }
};

// Four references from narrow to wide: truck takes a Truck, vehicle also what derives from
// Vehicle, steering an abstract type's heirs, and anything takes any component.
class Driver : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Driver>& type) {
        type.field("vehicle", &Driver::vehicle)
            .field("truck", &Driver::truck)
            .field("steering", &Driver::steering)
            .field("anything", &Driver::anything);
    }
    engine::Ref<Vehicle> vehicle;
    engine::Ref<Truck> truck;
    engine::Ref<Steering> steering;
    engine::Ref<engine::Component> anything;
};

// Every test calls this for itself so that it can run alone. In a full run the same types are
// added to the global registry again and again, so repeated adds must be harmless.
void register_types() {
    auto& types = engine::TypeRegistry::global();
    types.add<Vehicle>("Vehicle");
    types.add<Truck>("Truck");
    types.add<Tiller>("Tiller");
    types.add<Driver>("Driver");
}

struct BaseCase {
    const char* name;
    const char* target;  // the components of the object "Target"
    const char* field;   // the Driver field that names it
    const char* found;   // the type of the component it resolves to; "" when the loader refuses
};

// GoogleTest finds this by its name and prints the case as its label; without it the struct would
// appear as raw bytes.
void PrintTo(const BaseCase& c, std::ostream* out) { *out << c.name; }

class BaseTypeRefs : public ::testing::TestWithParam<BaseCase> {};

// Reports the actual type of the component, not the declared type of the reference: a Ref<Vehicle>
// holding a Truck gives "Truck". A field name not listed falls through to anything, and an empty
// reference gives "nothing", which matches no expected type.
std::string resolved_type(const Driver& driver, const std::string& field) {
    const engine::Component* c = field == "vehicle"    ? driver.vehicle.get()
                                 : field == "truck"    ? driver.truck.get()
                                 : field == "steering" ? driver.steering.get()
                                                       : driver.anything.get();
    return c ? c->type().name : "nothing";
}

TEST_P(BaseTypeRefs, LoaderAndRuntimeAgree) {
    const BaseCase& c = GetParam();
    register_types();
    // The case supplies the component list of Target and the field name in Driver. The field's
    // value names an object, not a component, so the loader has to pick the component by the
    // reference's type.
    TestWorld w(Files{{"scenes/yard.json", std::string(R"({"scene": "yard", "objects": [
        {"name": "Target", "components": [)") + c.target +
                                               R"(]},
        {"name": "Driver", "components": [{"type": "Driver", "fields": {")" +
                                               c.field + R"(": "Target"}}]}]})"}});
    // An empty expected type means the load must fail, with exactly one problem, which says that
    // the object has no fitting component.
    if (*c.found == '\0') {
        try {
            w.world().load_scene("yard");
            FAIL() << "loaded";
        } catch (const engine::AssetError& refused) {
            ASSERT_EQ(refused.problems().size(), 1u);
            EXPECT_NE(refused.problems()[0].message.find("has no"), std::string::npos) << refused.problems()[0].message;
        }
        // Nothing further to check in a refused case: there is no loaded scene to take a Driver
        // from.
        return;
    }
    w.world().load_scene("yard");
    const Driver& driver = *w.object("Driver").get_component<Driver>();
    EXPECT_EQ(resolved_type(driver, c.field), c.found);
}

// The order of components matters. In first_that_fits the Tiller is passed over and the Vehicle
// taken, though the later Truck would fit too. The same pair of Vehicle and Truck gives the Truck
// to a truck reference, since a base object does not count as its derived type.
INSTANTIATE_TEST_SUITE_P(
    Cases, BaseTypeRefs,
    ::testing::Values(BaseCase{"base_ref_finds_derived", R"({"type": "Truck"})", "vehicle", "Truck"},
                      BaseCase{"base_ref_finds_itself", R"({"type": "Vehicle"})", "vehicle", "Vehicle"},
                      BaseCase{"first_that_fits", R"({"type": "Tiller"}, {"type": "Vehicle"}, {"type": "Truck"})",
                               "vehicle", "Vehicle"},
                      BaseCase{"derived_ref_skips_the_base", R"({"type": "Vehicle"}, {"type": "Truck"})", "truck",
                               "Truck"},
                      BaseCase{"derived_ref_refuses_the_base", R"({"type": "Vehicle"})", "truck", ""},
                      BaseCase{"abstract_base", R"({"type": "Truck"}, {"type": "Tiller"})", "steering", "Tiller"},
                      BaseCase{"abstract_base_refuses_others", R"({"type": "Truck"})", "steering", ""},
                      BaseCase{"any_component", R"({"type": "Tiller"}, {"type": "Truck"})", "anything", "Tiller"},
                      BaseCase{"any_component_wants_one", "", "anything", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BaseTypes, DerivedTypeTakesTheBaseFieldsAndOperationsAndIsFoundAsTheBase) {
    register_types();
    TestWorld w(Files{{"scenes/yard.json", R"({"scene": "yard", "objects": [
        {"name": "Lorry", "components": [{"type": "Truck", "fields": {"speed": 12.5, "load": 3}}]}]})"}});
    w.world().load_scene("yard");
    engine::GameObject& lorry = w.object("Lorry");
    Vehicle* as_vehicle = lorry.get_component<Vehicle>();
    ASSERT_NE(as_vehicle, nullptr);
    // Both lookups must give the same object, seen once as its base and once as itself.
    EXPECT_EQ(as_vehicle, lorry.get_component<Truck>());
    // 12.5 and 3 have exact float values, so plain equality is enough.
    EXPECT_EQ(as_vehicle->speed, 12.5f);
    EXPECT_EQ(lorry.get_component<Truck>()->load, 3.0f);
    EXPECT_EQ(lorry.get_component<Driver>(), nullptr);

    // Honk is looked up on the Truck's own type, found although it was declared for Vehicle, and
    // run on the object through the world.
    w.world().call(*as_vehicle, *as_vehicle->type().operation("Honk"));
    EXPECT_EQ(as_vehicle->honks, 1);
    EXPECT_TRUE(w.errors().empty());

    // Set at run time (as the scenario runner does): the same rule as the loader.
    Driver& driver = w.world().create_object("Driver").add_component<Driver>();
    const engine::TypeInfo& type = driver.type();
    // The field is set through its type description, with an untyped Driver pointer and a handle
    // to the component. The check against the reference's type therefore happens at run time; a
    // Truck passes for a vehicle.
    type.field("vehicle")->set(&driver, engine::Link{as_vehicle->handle()});
    EXPECT_EQ(driver.vehicle.get(), as_vehicle);
    Vehicle& plain = w.world().create_object("Car").add_component<Vehicle>();
    // A plain Vehicle is not a Truck, so the set is refused, as the loader refuses
    // derived_ref_refuses_the_base.
    EXPECT_THROW(type.field("truck")->set(&driver, engine::Link{plain.handle()}), engine::BadCast);
}

}  // namespace
