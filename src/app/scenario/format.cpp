#include "app/scenario/format.h"

#include <cstdio>

#include "platform/engine/game_object.h"
#include "platform/engine/material.h"
#include "platform/prefs/pref_store.h"

namespace scenario {

std::string format_number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

std::string format_vector(const glm::vec3& v) {
    return format_number(v.x) + " " + format_number(v.y) + " " + format_number(v.z);
}

std::string quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string format_value(const engine::Value& value) {
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) return format_number(*f);
    if (const auto* s = std::get_if<std::string>(&value)) return quote(*s);
    if (const auto* v = std::get_if<glm::vec3>(&value)) return "(" + format_vector(*v) + ")";
    if (const auto* c = std::get_if<engine::Color>(&value))
        return "colour(" + format_number(c->r) + " " + format_number(c->g) + " " + format_number(c->b) + " " +
               format_number(c->a) + ")";
    if (const auto* list = std::get_if<engine::ValueList>(&value)) return "a list of " + std::to_string(list->size());
    return "a value";
}

std::string describe(const Resolved& r) {
    switch (r.kind) {
        case Resolved::Kind::Component:
            return r.component->type().name + " on \"" + r.object->path() + "\"";
        case Resolved::Kind::Object:
            return "object \"" + r.object->path() + "\"";
        case Resolved::Kind::Material:
            return "material \"" + r.material->name() + "\"";
        case Resolved::Kind::Value:
            return format_value(r.value);
        case Resolved::Kind::Empty:
            return "nothing";
    }
    return "nothing";
}

std::string describe_pref(const prefs::PrefStore& store, const std::string& key) {
    for (const auto& e : store.entries()) {
        if (e.key != key) continue;
        if (const auto* i = std::get_if<std::int32_t>(&e.value)) return "int " + std::to_string(*i);
        if (const auto* f = std::get_if<float>(&e.value)) return "float " + format_number(*f);
        return "string " + quote(std::get<std::string>(e.value));
    }
    return "absent";
}

}  // namespace scenario
