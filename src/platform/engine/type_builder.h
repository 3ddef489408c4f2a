/*
 * Turns member pointers and method pointers into the getters, setters and callers that a TypeInfo
 * stores as std::function. FieldTraits<M> settles at compile time which FieldKind a member has and
 * how it converts to and from a Value; a Value holding the wrong alternative throws BadCast.
 * TypeRegistry::add makes the TypeInfo, passes it to T::describe through a TypeBuilder and inserts
 * it once describe returns. The builder's calls append to that TypeInfo and return the builder, so
 * they chain. The stored lambdas static_cast the component to the described type, so they may only
 * be called on a component of that type or one derived from it.
 */
#pragma once
// TypeBuilder<T>: what a component's static describe() uses to list its
// fields and operations. Field kinds are deduced from the C++ member types.
#include <concepts>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/errors.h"
#include "platform/engine/game_object.h"
#include "platform/engine/list.h"
#include "platform/engine/material.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_registry.h"

namespace engine {

// A button click or slider change: the component to call and the operation.
struct Binding {
    Ref<Component> target;
    const OperationInfo* operation = nullptr;
};

// A separate type for each argument kind, so FieldTraits can tell from the member's type alone
// which operations its bindings may name. It adds no data to List<Binding>.
template <ArgKind Arg>
struct BindingList : List<Binding> {};

// Left undefined on purpose of the specializations below: describing a member of an unsupported
// type fails to compile instead of failing when a scene loads.
template <class M>
struct FieldTraits;

template <class M, FieldKind K>
struct ScalarTraits {
    static FieldType type() { return FieldType::of(K); }
    static Value to_value(const M& v) { return v; }
    static void from_value(M& m, const Value& v) {
        // Nothing is converted between kinds: a Value holding the int 1 is refused by a float
        // field. On a refusal the member keeps its old value.
        if (const M* p = std::get_if<M>(&v)) {
            m = *p;
            return;
        }
        throw BadCast("value of the wrong type for a " + std::string(to_string(K)) + " field");
    }
};

template <>
struct FieldTraits<bool> : ScalarTraits<bool, FieldKind::Bool> {};
template <>
struct FieldTraits<std::int32_t> : ScalarTraits<std::int32_t, FieldKind::Int> {};
template <>
struct FieldTraits<float> : ScalarTraits<float, FieldKind::Float> {};
template <>
struct FieldTraits<std::string> : ScalarTraits<std::string, FieldKind::String> {};
template <>
struct FieldTraits<glm::vec3> : ScalarTraits<glm::vec3, FieldKind::Vec3> {};
template <>
struct FieldTraits<Color> : ScalarTraits<Color, FieldKind::Color> {};

template <class T>
struct RefTraits {
    static Value to_value(const Ref<T>& r) { return Link{r.handle()}; }
    static void from_value(Ref<T>& r, const Value& v) {
        const Link* link = std::get_if<Link>(&v);
        if (!link) throw BadCast("value of the wrong type for a reference field");
        // A handle the table no longer finds clears the reference; only a live target of the wrong
        // type is an error.
        Object* target = HandleTable::global().find(link->handle);
        if (!target) {
            r.reset();
            return;
        }
        T* typed = nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            auto* component = dynamic_cast<Component*>(target);
            // is_a() goes by the bases declared with TypeBuilder::base(), so a C++ base that was
            // not declared is refused here, just as the loader refuses it. For Ref<Component>
            // kind_of() is empty and lets in any component. The static_cast holds because base()
            // accepts real base classes only.
            if (component && component->type().is_a(kind_of<T>())) typed = static_cast<T*>(component);
        } else {
            typed = dynamic_cast<T*>(target);
        }
        if (!typed) throw BadCast("reference to something that is not a " + type_name_of<T>());
        r = Ref<T>(typed);
    }
};

template <class T>
struct FieldTraits<Ref<T>> : RefTraits<T> {
    static FieldType type() {
        if constexpr (std::is_same_v<T, GameObject>) {
            return FieldType::of(FieldKind::Object);
        } else if constexpr (std::is_same_v<T, Material>) {
            return FieldType::of(FieldKind::Material);
        } else {
            static_assert(std::is_base_of_v<Component, T>, "Ref fields name objects, components or materials");
            // Built from typeid alone, without asking the registry, so two component types can
            // refer to each other whichever is registered first. For Ref<Component> target_index
            // stays empty.
            FieldType t = FieldType::of(FieldKind::Component);
            t.target_type = type_name_of<T>();
            t.target_index = kind_of<T>();
            return t;
        }
    }
};

template <class E, class Container>
struct ListTraits {
    static FieldType type() {
        FieldType t = FieldType::of(FieldKind::List);
        // The element type is described by its own traits, so lists nest: a List<List<float>>
        // gives List, then List, then Float.
        t.element = std::make_shared<FieldType>(FieldTraits<E>::type());
        return t;
    }
    static Value to_value(const Container& list) {
        ValueList values;
        values.reserve(list.size());
        for (const E& e : list) values.push_back(FieldTraits<E>::to_value(e));
        return values;
    }
    static void from_value(Container& list, const Value& v) {
        const ValueList* values = std::get_if<ValueList>(&v);
        if (!values) throw BadCast("value of the wrong type for a list field");
        // Filled aside and moved in at the end, so an element that throws leaves the old list
        // whole. resize() comes first because from_value writes into an existing element.
        Container result;
        result.resize(values->size());
        for (std::size_t i = 0; i < values->size(); ++i) FieldTraits<E>::from_value(result[i], (*values)[i]);
        list = std::move(result);
    }
};

template <class E>
struct FieldTraits<List<E>> : ListTraits<E, List<E>> {};
template <class E>
struct FieldTraits<std::vector<E>> : ListTraits<E, std::vector<E>> {};

// Has no type(), so a lone Binding cannot be described as a field. Only BindingList can, since it
// knows the argument kind that a plain Binding does not carry.
template <>
struct FieldTraits<Binding> {
    static Value to_value(const Binding& b) { return BindingValue{b.target.handle(), b.operation}; }
    static void from_value(Binding& b, const Value& v) {
        const BindingValue* bound = std::get_if<BindingValue>(&v);
        if (!bound) throw BadCast("value of the wrong type for a binding");
        Object* target = HandleTable::global().find(bound->target);
        // A target that is gone or is not a component gives a null pointer here, not an error; the
        // operation is kept either way.
        b.target = Ref<Component>(dynamic_cast<Component*>(target));
        b.operation = bound->operation;
    }
};

template <ArgKind Arg>
struct FieldTraits<BindingList<Arg>> : ListTraits<Binding, BindingList<Arg>> {
    // Hides the type() of ListTraits, while the conversions are still inherited.
    // BindingList<ArgKind::Float> gives a List whose element is a Binding with binding_arg Float.
    static FieldType type() {
        FieldType t = FieldType::of(FieldKind::List);
        auto element = std::make_shared<FieldType>(FieldType::of(FieldKind::Binding));
        element->binding_arg = Arg;
        t.element = element;
        return t;
    }
};

template <class A>
constexpr ArgKind arg_kind_of() {
    using Plain = std::remove_cvref_t<A>;
    // References and const are stripped first, so a method taking const std::string& counts as
    // String. The last branch depends on A, so its assertion fires only when an unsupported
    // parameter type is used.
    if constexpr (std::is_same_v<Plain, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<Plain, std::int32_t>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<Plain, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<Plain, std::string> || std::is_same_v<Plain, std::string_view>)
        return ArgKind::String;
    else
        static_assert(sizeof(A) == 0, "operations take no value, or one bool, int, float or string");
}

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // References to B may name this type, and B's own fields and operations, when it
    // describes any, are this type's too (B need not be registered, nor concrete).
    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "a base of the type");
        static_assert(std::is_base_of_v<Component, B> && !std::is_same_v<B, Component>,
                      "a component type; every component is a Component already");
        // A base without a describe() of its own for TypeBuilder<B> is merely recorded in bases
        // below.
        if constexpr (requires(TypeBuilder<B> & inner) { B::describe(inner); }) {
            // A temporary description that is never registered. Its factory is null, which is why
            // B may be abstract.
            TypeInfo described{type_name_of<B>(), typeid(B), nullptr, {}, {}};
            TypeBuilder<B> inner(described);
            B::describe(inner);
            // Copied at the point of the call, so fields described before base() come ahead of the
            // base's own. The copied lambdas cast to B, which works because T derives from B.
            info_.fields.insert(info_.fields.end(), described.fields.begin(), described.fields.end());
            info_.operations.insert(info_.operations.end(), described.operations.begin(), described.operations.end());
            info_.bases.insert(info_.bases.end(), described.bases.begin(), described.bases.end());
            // The first check to arrive from a base stays unless T calls check() later, which
            // replaces it.
            if (!info_.check) info_.check = std::move(described.check);
        }
        // The bases that B declared are already in, so the chain is complete: if T declares B and
        // B declares A, T ends up with A and B.
        info_.bases.push_back(typeid(B));
        return *this;
    }

    // C is deduced apart from T because a pointer to an inherited member names the base class:
    // &T::x is a pointer to a member of the base when x is declared there.
    template <class C, class M>
    TypeBuilder& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back(
            {std::move(name),
             FieldTraits<M>::type(),
             false,
             [member](const Component* c) { return FieldTraits<M>::to_value(static_cast<const T*>(c)->*member); },
             [member](Component* c, const Value& v) { FieldTraits<M>::from_value(static_cast<T*>(c)->*member, v); },
             {}});
        return *this;
    }

    // A field read and written through the component's own accessors (to clamp, say).
    template <class M>
    TypeBuilder& property(std::string name, M (T::*getter)() const, void (T::*setter)(M)) {
        info_.fields.push_back(
            {std::move(name),
             FieldTraits<M>::type(),
             false,
             [getter](const Component* c) { return FieldTraits<M>::to_value((static_cast<const T*>(c)->*getter)()); },
             [setter](Component* c, const Value& v) {
                 // Converted into a temporary first, so a Value of the wrong kind throws before
                 // the setter runs. M must be default constructible.
                 M m{};
                 FieldTraits<M>::from_value(m, v);
                 (static_cast<T*>(c)->*setter)(m);
             },
             {}});
        return *this;
    }

    // A field shared by every instance of the class (a C++ static member). Its value at
    // registration is the one TypeRegistry::reset_class_fields() restores.
    template <class M>
    TypeBuilder& class_field(std::string name, M* variable) {
        // The component pointer is ignored by both lambdas, and `initial` is a copy taken now,
        // during describe(). Only fields made here get a reset function.
        info_.fields.push_back({std::move(name), FieldTraits<M>::type(), true,
                                [variable](const Component*) { return FieldTraits<M>::to_value(*variable); },
                                [variable](Component*, const Value& v) { FieldTraits<M>::from_value(*variable, v); },
                                [variable, initial = *variable] { *variable = initial; }});
        return *this;
    }

    // The Value handed to the call is ignored.
    template <class C>
    TypeBuilder& operation(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.operations.push_back(
            {std::move(name), ArgKind::None, [method](Component& c, const Value&) { (static_cast<T&>(c).*method)(); }});
        return *this;
    }

    template <class C, class A>
    TypeBuilder& operation(std::string name, void (C::*method)(A)) {
        // Value holds text as std::string, so a method taking std::string_view still has to look
        // for a std::string. Such a view points into the caller's Value and must not be kept after
        // the call.
        static_assert(std::is_base_of_v<C, T>);
        using Stored = std::conditional_t<arg_kind_of<A>() == ArgKind::String, std::string, std::remove_cvref_t<A>>;
        info_.operations.push_back({std::move(name), arg_kind_of<A>(), [method](Component& c, const Value& v) {
                                        const Stored* arg = std::get_if<Stored>(&v);
                                        if (!arg) throw BadCast("operation called with a value of the wrong type");
                                        (static_cast<T&>(c).*method)(*arg);
                                    }});
        return *this;
    }

    // What the loader refuses in a component of this type beyond its fields' kinds.
    TypeBuilder& check(BlueprintCheck check) {
        info_.check = std::move(check);
        return *this;
    }
    // What the loader refuses in it against the objects its references name.
    TypeBuilder& check_across(ReferenceCheck check) {
        info_.check_across = std::move(check);
        return *this;
    }

private:
    TypeInfo& info_;
};

}  // namespace engine

template <class T>
const engine::TypeInfo& engine::TypeRegistry::add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    // The type decides, not the name: adding T again under another name returns the first
    // description unchanged.
    if (const TypeInfo* existing = find(typeid(T))) return *existing;
    auto info = std::make_unique<TypeInfo>(
        TypeInfo{std::move(name), typeid(T), [] { return std::unique_ptr<Component>(new T()); }, {}, {}});
    // While neither T nor a class between it and Component declares on_update, &T::on_update still
    // has the type of a Component member. An override changes that type, and the world then gives
    // the component an update slot.
    info->has_update = !std::is_same_v<decltype(&T::on_update), void (Component::*)()>;
    // The description is complete before insert(), so a describe() that throws leaves the registry
    // as it was.
    TypeBuilder<T> builder(*info);
    T::describe(builder);
    return insert(std::move(info));
}
