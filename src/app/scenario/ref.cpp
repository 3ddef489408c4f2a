/*
 * Parses textual references to game state and walks them through the running world. parse_ref
 * turns the text into a RefPath and checks each step against the registered types as far as these
 * are known, throwing ScriptError; resolve later follows the same steps on live objects and throws
 * Failure when the game does not match. Both carry a "current" result from step to step, a
 * StaticType in the first and a Resolved in the second. Links are looked up in the global handle
 * table during each resolve, so a parsed RefPath holds no pointers to game objects.
 */
#include "app/scenario/ref.h"

#include <cctype>

#include "app/scenario/errors.h"
#include "platform/engine/world.h"

namespace scenario {

namespace {

using engine::FieldKind;
using engine::FieldType;

// The cast matters: std::isalnum is undefined for negative values, which a signed char gives for
// non-ASCII bytes.
bool name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Advances i past the name and returns an empty string, leaving i in place, when no name starts
// there. Callers must check for that.
std::string read_name(const std::string& text, std::size_t& i) {
    const std::size_t start = i;
    while (i < text.size() && name_char(text[i])) ++i;
    return text.substr(start, i - start);
}

int read_index(const std::string& text, std::size_t& i, const std::string& what) {
    const std::size_t start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    // At most nine digits are accepted, so the largest value is 999999999, which fits a 32-bit int
    // and keeps std::stoi from throwing. With no sign allowed, an index is never negative.
    if (i == start || i - start > 9) throw ScriptError("expected a whole number " + what + " in \"" + text + "\"");
    return std::stoi(text.substr(start, i - start));
}

// What a step yields, as far as it is known before the game runs.
struct StaticType {
    enum class Kind { Component, Object, List, Scalar, Material, Unknown } kind;
    const engine::TypeInfo* type;  // Component; null when any component
    FieldType field_type;          // List

    StaticType(Kind k, const engine::TypeInfo* t = nullptr, FieldType f = {})
        : kind(k), type(t), field_type(std::move(f)) {}
};

// Maps a declared field type to what the next step may do with it. A list keeps its whole
// FieldType because an index step needs the element type from it; kinds not named here become
// Scalar, which accepts no further step.
StaticType static_type_of(const FieldType& t) {
    switch (t.kind) {
        case FieldKind::Object:
            return {StaticType::Kind::Object};
        case FieldKind::Material:
            return {StaticType::Kind::Material};
        case FieldKind::Component:
            // Without a target_index the field may hold any component, so type stays null and
            // parse_ref leaves the field names after it to resolve.
            return {StaticType::Kind::Component,
                    t.target_index ? engine::TypeRegistry::global().find(*t.target_index) : nullptr};
        case FieldKind::List:
            return {StaticType::Kind::List, nullptr, t};
        default:
            return {StaticType::Kind::Scalar};
    }
}

// Reads the part before the steps and leaves i at the first character after it. The result has
// either kit or head set, never both, and the other functions choose their path by testing kit.
RefPath parse_head(const std::string& text, std::size_t& i) {
    RefPath ref;
    ref.text = text;
    const std::string head = read_name(text, i);
    if (head.empty()) throw ScriptError("expected a class name at the start of \"" + text + "\"");
    if (head == vehiclekit::VehicleKit::kName) {
        if (i >= text.size() || text[i] != '.') throw ScriptError(head + " is read by its fields: " + head + ".FIELD");
        // The kit's field is consumed as part of the head, so it does not appear in steps.
        ++i;
        const std::string field = read_name(text, i);
        ref.kit = vehiclekit::VehicleKit::field(field);
        if (!ref.kit) throw ScriptError(head + " has no field \"" + field + "\"");
        return ref;
    }
    ref.head = engine::TypeRegistry::global().find(head);
    if (!ref.head) throw ScriptError("unknown class \"" + head + "\"");
    // Without '#', head_index stays empty, which find_component treats differently from an
    // explicit #0.
    if (i < text.size() && text[i] == '#') {
        ++i;
        ref.head_index = read_index(text, i, "after '#'");
    }
    return ref;
}

// Follows a link to its live target. A value that is no link, or a handle the table does not find,
// gives an Empty result instead of an error; resolve fails only if another step follows.
Resolved from_link(const engine::Value& v, FieldKind kind) {
    const auto* link = std::get_if<engine::Link>(&v);
    engine::Object* target = link ? engine::HandleTable::global().find(link->handle) : nullptr;
    Resolved r;
    if (!target) return r;  // Empty
    if (kind == FieldKind::Object) {
        r.kind = Resolved::Kind::Object;
        // The static casts here rely on kind, taken from the field's declared type, to match the
        // real target; nothing checks it at run time.
        r.object = static_cast<engine::GameObject*>(target);
    } else if (kind == FieldKind::Material) {
        r.kind = Resolved::Kind::Material;
        r.material = static_cast<engine::Material*>(target);
    } else {
        r.kind = Resolved::Kind::Component;
        r.component = static_cast<engine::Component*>(target);
        // The owning object is recorded too, so a following :Type step can search the components
        // beside this one.
        r.object = &r.component->game_object();
    }
    return r;
}

Resolved from_value(engine::Value v, const FieldType& type) {
    if (type.kind == FieldKind::Object || type.kind == FieldKind::Component || type.kind == FieldKind::Material)
        return from_link(v, type.kind);
    Resolved r;
    r.kind = Resolved::Kind::Value;
    r.value = std::move(v);
    // The type travels with the value because an index step takes the element type from it.
    r.type = type;
    return r;
}

}  // namespace

// Checks the path while reading it: "current" is what the steps so far are known to yield. In
// Class.items[2]:Type.name, with items a list of objects, it goes Component, List, Object,
// Component, then the type of name. Once it is Unknown, fields and indexes pass unchecked until a
// :Type step makes the type known again.
RefPath parse_ref(const std::string& text) {
    std::size_t i = 0;
    RefPath ref = parse_head(text, i);
    StaticType current = ref.kit ? static_type_of(ref.kit->type) : StaticType{StaticType::Kind::Component, ref.head};
    while (i < text.size()) {
        const char c = text[i++];
        RefStep step{};
        if (c == '.') {
            step.kind = RefStep::Kind::Field;
            step.name = read_name(text, i);
            if (step.name.empty()) throw ScriptError("expected a field name after '.' in \"" + text + "\"");
            if (current.kind == StaticType::Kind::Component && current.type) {
                const engine::FieldInfo* field = current.type->field(step.name);
                if (!field) throw ScriptError(current.type->name + " has no field \"" + step.name + "\"");
                current = static_type_of(field->type);
            } else if (current.kind == StaticType::Kind::Component) {
                // A component of unknown type may have any field, so the check moves to resolve,
                // which asks the live component's own type.
                current = {StaticType::Kind::Unknown};
            } else if (current.kind != StaticType::Kind::Unknown) {
                throw ScriptError("\"." + step.name + "\" in \"" + text +
                                  "\": only a component has fields (name one with :Type)");
            }
        } else if (c == '[') {
            step.kind = RefStep::Kind::Index;
            step.index = read_index(text, i, "inside [ ]");
            if (i >= text.size() || text[i] != ']') throw ScriptError("expected ']' in \"" + text + "\"");
            ++i;
            if (current.kind == StaticType::Kind::List)
                current = static_type_of(*current.field_type.element);
            else if (current.kind != StaticType::Kind::Unknown)
                throw ScriptError("\"" + text + "\" indexes something that is not a list");
        } else if (c == ':') {
            step.kind = RefStep::Kind::Component;
            step.name = read_name(text, i);
            step.type = engine::TypeRegistry::global().find(step.name);
            if (!step.type) throw ScriptError("unknown component type \"" + step.name + "\" in \"" + text + "\"");
            // A component is accepted as well as an object, and then means another component on
            // the same object.
            if (current.kind != StaticType::Kind::Component && current.kind != StaticType::Kind::Object &&
                current.kind != StaticType::Kind::Unknown)
                throw ScriptError("\":" + step.name + "\" in \"" + text + "\" follows something that is not an object");
            current = {StaticType::Kind::Component, step.type};
        } else {
            throw ScriptError(std::string("unexpected '") + c + "' in \"" + text + "\"");
        }
        ref.steps.push_back(std::move(step));
    }
    return ref;
}

// Accepts a head alone: anything left over, such as .field, is an error, and so is a kit field.
RefPath parse_target(const std::string& text) {
    std::size_t i = 0;
    RefPath ref = parse_head(text, i);
    if (ref.kit || i != text.size()) throw ScriptError("expected Class or Class#N, found \"" + text + "\"");
    return ref;
}

// Finds a live component by class. Without an index the class-wide "instance" slot wins; if that
// slot is missing, empty or stale, the first match in walk order is used. An explicit index skips
// the slot, so #0 and no index can name different components. Returns null when there is no match.
engine::Component* find_component(engine::World& world, const engine::TypeInfo& type, std::optional<int> index) {
    if (!index) {
        // The class's single-instance slot, when it has one and it names a live component.
        if (const engine::FieldInfo* slot = type.field("instance");
            slot && slot->class_wide && slot->type.kind == FieldKind::Component) {
            // A class-wide field belongs to no component, hence the null argument.
            const engine::Value v = slot->get(nullptr);
            if (const auto* link = std::get_if<engine::Link>(&v))
                if (auto* c = static_cast<engine::Component*>(engine::HandleTable::global().find(link->handle)))
                    return c;
        }
    }
    int seen = 0;
    engine::Component* found = nullptr;
    world.walk_objects([&](engine::GameObject& object) {
        for (const auto& c : object.components())
            if (c->alive() && c->type().is_a(type.type) && seen++ == index.value_or(0)) {
                found = c.get();
                return false;
            }
        return true;
    });
    return found;
}

namespace {

// The start of a walk: the kit's field, a class-wide field, or the head component.
// Returns how many steps it used.
std::size_t resolve_head(const RefPath& ref, engine::World& world, Resolved& current) {
    if (ref.kit) {
        current = from_value(ref.kit->get(world), ref.kit->type);
        return 0;
    }
    if (!ref.steps.empty() && ref.steps[0].kind == RefStep::Kind::Field) {
        const engine::FieldInfo* field = ref.head->field(ref.steps[0].name);
        // Class-wide fields are read before looking for a component, so they work even when no
        // instance is alive. The returned 1 keeps resolve from applying this step again.
        if (field && field->class_wide) {
            current = from_value(field->get(nullptr), field->type);
            return 1;
        }
    }
    engine::Component* head = find_component(world, *ref.head, ref.head_index);
    if (!head)
        throw Failure("no live " + ref.head->name +
                      (ref.head_index ? " #" + std::to_string(*ref.head_index) : std::string()) + " in the game");
    current.kind = Resolved::Kind::Component;
    current.component = head;
    current.object = &head->game_object();
    return 0;
}

}  // namespace

// Applies the remaining steps one at a time, replacing current after each. Kinds are tested again
// although parse_ref checked them, since steps after an Unknown type were let through and links
// may turn out empty.
Resolved resolve(const RefPath& ref, engine::World& world) {
    Resolved current;
    const std::size_t first = resolve_head(ref, world, current);
    std::string walked = ref.kit ? std::string(vehiclekit::VehicleKit::kName) + "." + ref.kit->name : ref.head->name;
    for (std::size_t s = first; s < ref.steps.size(); ++s) {
        const RefStep& step = ref.steps[s];
        // Fails only when a step remains. A reference that ends on an empty link returns Empty,
        // which describe words as "nothing".
        if (current.kind == Resolved::Kind::Empty) throw Failure(walked + " names nothing alive");
        switch (step.kind) {
            case RefStep::Kind::Field: {
                if (current.kind != Resolved::Kind::Component)
                    throw Failure(walked + " is not a component, so it has no field \"" + step.name + "\"");
                // Looks the field up in the live component's own type, not the declared one.
                const engine::FieldInfo* field = current.component->type().field(step.name);
                if (!field) throw Failure(current.component->type().name + " has no field \"" + step.name + "\"");
                current = from_value(field->get(current.component), field->type);
                walked += "." + step.name;
                break;
            }
            case RefStep::Kind::Index: {
                const auto* list =
                    current.kind == Resolved::Kind::Value ? std::get_if<engine::ValueList>(&current.value) : nullptr;
                if (!list) throw Failure(walked + " is not a list");
                // Valid indexes run from 0 to size - 1: with 3 elements, [3] fails with "has 3
                // elements, no [3]".
                if (step.index >= static_cast<int>(list->size()))
                    throw Failure(walked + " has " + std::to_string(list->size()) + " elements, no [" +
                                  std::to_string(step.index) + "]");
                const FieldType element = *current.type.element;
                // The list pointer refers into current.value. from_value builds its result
                // completely before the assignment replaces current, so the element is read while
                // the list still exists.
                current = from_value((*list)[static_cast<std::size_t>(step.index)], element);
                walked += "[" + std::to_string(step.index) + "]";
                break;
            }
            case RefStep::Kind::Component: {
                if (!current.object) throw Failure(walked + " is not an object");
                engine::Component* found = nullptr;
                // Takes the first live component that matches, in the object's own order, so
                // further ones of the same type cannot be reached by this step.
                for (const auto& c : current.object->components())
                    if (c->alive() && c->type().is_a(step.type->type)) {
                        found = c.get();
                        break;
                    }
                if (!found) throw Failure("object \"" + current.object->path() + "\" has no " + step.type->name);
                // Starts from a blank result so that no value or type from the previous step is
                // left behind.
                current = Resolved{};
                current.kind = Resolved::Kind::Component;
                current.component = found;
                current.object = &found->game_object();
                walked += ":" + step.name;
                break;
            }
        }
    }
    return current;
}

}  // namespace scenario
