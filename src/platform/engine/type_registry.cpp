/*
 * Keeps the component descriptions, finds them by name or by C++ type, and puts field and argument
 * kinds into words for messages. insert() gives ownership to types_ and plain pointers to the two
 * maps. Each TypeInfo has its own heap allocation, so those pointers, and the references handed
 * out, outlast growth of types_ and a move of the registry.
 */
#include "platform/engine/type_registry.h"

#include <algorithm>

#include "platform/engine/builtin_types.h"
#include "platform/engine/errors.h"
#include "platform/engine/type_name.h"

namespace engine {

std::string_view to_string(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::String:
            return "string";
        case FieldKind::Vec3:
            return "vector";
        case FieldKind::Color:
            return "colour";
        case FieldKind::Object:
            return "object reference";
        case FieldKind::Component:
            return "component reference";
        case FieldKind::Material:
            return "material";
        case FieldKind::Binding:
            return "binding";
        case FieldKind::List:
            return "list";
    }
    // Reached only by a value outside the enum. With no default case, compilers can warn about a
    // kind left out of the switch.
    return "?";
}

std::string_view to_string(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no value";
        case ArgKind::Bool:
            return "a bool";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Float:
            return "a float";
        case ArgKind::String:
            return "a string";
    }
    return "?";
}

const FieldInfo* TypeInfo::field(std::string_view field_name) const {
    // Fields are searched in order and the first match wins when two share a name.
    for (const auto& f : fields)
        if (f.name == field_name) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view operation_name) const {
    for (const auto& o : operations)
        if (o.name == operation_name) return &o;
    return nullptr;
}

TypeRegistry& TypeRegistry::global() {
    // Filled once, on first use, and static initialization makes other threads wait until it is
    // done.
    static TypeRegistry registry = [] {
        TypeRegistry engine_types;
        register_engine_types(engine_types);
        return engine_types;
    }();
    return registry;
}

TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
    // Checked before any container changes, so a refused type leaves no trace. Repeated types are
    // caught earlier, in add().
    if (by_name_.count(info->name)) throw UnknownName("two component types are named \"" + info->name + "\"");
    TypeInfo& added = *info;
    by_name_[added.name] = &added;
    by_type_.emplace(added.type, &added);
    types_.push_back(std::move(info));
    return added;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    const auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    const auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::require(std::type_index type) const {
    const TypeInfo* info = find(type);
    if (!info) throw UnknownName(readable_type_name(type.name()) + " is not registered");
    return *info;
}

void TypeRegistry::reset_class_fields() const {
    // Instance fields have no reset function and are passed over.
    for (const auto& type : types_)
        for (const auto& f : type->fields)
            if (f.reset) f.reset();
}

}  // namespace engine
