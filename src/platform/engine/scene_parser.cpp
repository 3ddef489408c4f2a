#include "platform/engine/scene_parser.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/asset_error.h"

namespace engine {

namespace {

using nlohmann::json;

std::string json_type(const json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a boolean";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "the string " + j.dump();
    if (j.is_array()) return "a list";
    return "an object";
}

// The reader keeps positive whole numbers unsigned; read as signed, those past 2^63 would wrap into range.
bool fits_int32(const json& j) {
    constexpr auto low = std::numeric_limits<std::int32_t>::min();
    constexpr auto high = std::numeric_limits<std::int32_t>::max();
    if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(high);
    return j.is_number_integer() && j.get<std::int64_t>() >= low && j.get<std::int64_t>() <= high;
}

std::vector<std::string> split_path(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream in(path);
    std::string part;
    while (std::getline(in, part, '/'))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

const ObjectBlueprint* find_child(const std::vector<ObjectBlueprint>& level, const std::string& name) {
    for (const auto& o : level)
        if (o.name == name) return &o;
    return nullptr;
}

ObjectBlueprint* find_path(std::vector<ObjectBlueprint>& level, const std::string& path) {
    std::vector<ObjectBlueprint>* here = &level;
    ObjectBlueprint* found = nullptr;
    for (const auto& part : split_path(path)) {
        found = const_cast<ObjectBlueprint*>(find_child(*here, part));
        if (!found) return nullptr;
        here = &found->children;
    }
    return found;
}

// One file being read: its name, its mode and the problems found so far.
class FileReader {
public:
    FileReader(const TypeRegistry& types, const std::set<std::string>& materials,
               const SceneParser::PrefabSource& prefabs, std::string file, bool is_prefab)
        : types_(types), materials_(materials), prefabs_(prefabs), file_(std::move(file)), is_prefab_(is_prefab) {}

    void problem(const std::string& location, std::string message) {
        problems_.push_back({file_, location.empty() ? "/" : location, std::move(message)});
    }
    bool failed() const { return !problems_.empty(); }
    std::vector<AssetProblem>& problems() { return problems_; }

    json read() {
        std::ifstream in(file_);
        if (!in) {
            problem("", "cannot read the file");
            return {};
        }
        try {
            return json::parse(in);
        } catch (const json::parse_error& e) {
            problem("", std::string("not valid JSON: ") + e.what());
            return {};
        }
    }

    ObjectBlueprint object(const json& j, const std::string& loc, int depth) {
        ObjectBlueprint o;
        if (!j.is_object()) {
            problem(loc, "expected an object, found " + json_type(j));
            return o;
        }
        static const std::set<std::string> known{"name",  "tag",        "active",   "position", "rotation",
                                                 "scale", "components", "children", "prefab",   "overrides"};
        for (const auto& [key, _] : j.items())
            if (!known.count(key)) problem(loc + "/" + key, "unknown object entry \"" + key + "\"");

        const bool instance = j.contains("prefab");
        if (instance) {
            if (!j["prefab"].is_string()) {
                problem(loc + "/prefab", "expected a prefab name, found " + json_type(j["prefab"]));
            } else {
                try {
                    o = prefabs_(j["prefab"].get<std::string>());
                } catch (const AssetError& e) {
                    for (const auto& p : e.problems())
                        problem(loc + "/prefab", "prefab \"" + j["prefab"].get<std::string>() + "\": " + p.to_string());
                }
            }
        }
        if (j.contains("name"))
            o.name = text(j["name"], loc + "/name");
        else if (!instance)
            problem(loc, "missing \"name\"");
        if (!o.name.empty() && o.name.find('/') != std::string::npos)
            problem(loc + "/name", "an object name cannot contain '/'");
        if (j.contains("tag")) o.tag = text(j["tag"], loc + "/tag");
        if (j.contains("active")) o.active = boolean(j["active"], loc + "/active");
        if (j.contains("position")) o.position = vec3(j["position"], loc + "/position");
        if (j.contains("rotation")) o.rotation = vec3(j["rotation"], loc + "/rotation");
        if (j.contains("scale")) o.scale = vec3(j["scale"], loc + "/scale");

        if (j.contains("overrides")) overrides(o, j["overrides"], loc + "/overrides", depth);
        if (j.contains("components")) {
            const json& list = j["components"];
            if (!list.is_array())
                problem(loc + "/components", "expected a list of components, found " + json_type(list));
            else
                for (std::size_t i = 0; i < list.size(); ++i)
                    o.components.push_back(component(list[i], loc + "/components/" + std::to_string(i), depth));
        }
        if (j.contains("children")) {
            const json& list = j["children"];
            if (!list.is_array())
                problem(loc + "/children", "expected a list of objects, found " + json_type(list));
            else
                for (std::size_t i = 0; i < list.size(); ++i)
                    o.children.push_back(object(list[i], loc + "/children/" + std::to_string(i), depth + 1));
        }
        return o;
    }

    // Checks every reference of the built tree against the objects it names.
    void check_references(std::vector<ObjectBlueprint>& roots) {
        roots_ = &roots;
        std::vector<ObjectBlueprint*> ancestors;
        for (std::size_t i = 0; i < roots.size(); ++i)
            check_object(roots[i], ancestors, is_prefab_ ? "" : "/objects/" + std::to_string(i));
    }

private:
    std::string text(const json& j, const std::string& loc) {
        if (j.is_string()) return j.get<std::string>();
        problem(loc, "expected a string, found " + json_type(j));
        return {};
    }
    bool boolean(const json& j, const std::string& loc) {
        if (j.is_boolean()) return j.get<bool>();
        problem(loc, "expected true or false, found " + json_type(j));
        return false;
    }
    glm::vec3 vec3(const json& j, const std::string& loc) {
        if (j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number())
            return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
        problem(loc, "expected three numbers [x, y, z], found " + json_type(j));
        return glm::vec3(0.0f);
    }

    ComponentBlueprint component(const json& j, const std::string& loc, int depth) {
        ComponentBlueprint c;
        if (!j.is_object()) {
            problem(loc, "expected a component {\"type\": ...}, found " + json_type(j));
            return c;
        }
        for (const auto& [key, _] : j.items())
            if (key != "type" && key != "enabled" && key != "fields")
                problem(loc + "/" + key, "unknown component entry \"" + key + "\"");
        if (!j.contains("type") || !j["type"].is_string()) {
            problem(loc + "/type", "expected the name of a component type");
            return c;
        }
        const std::string type_name = j["type"].get<std::string>();
        c.type = types_.find(type_name);
        if (!c.type) {
            problem(loc + "/type", "unknown component type \"" + type_name + "\"");
            return c;
        }
        if (j.contains("enabled")) c.enabled = boolean(j["enabled"], loc + "/enabled");
        if (j.contains("fields")) {
            const json& fields = j["fields"];
            if (!fields.is_object()) {
                problem(loc + "/fields", "expected an object of field values, found " + json_type(fields));
                return c;
            }
            for (const auto& [name, value] : fields.items())
                assign(c, name, value, loc + "/fields/" + name, base_for(depth));
        }
        return c;
    }

    // References written in a scene start at the scene roots; in a prefab, at its root object.
    int base_for(int depth) const { return is_prefab_ ? depth : -1; }

    void assign(ComponentBlueprint& c, const std::string& name, const json& value, const std::string& loc,
                int base_up) {
        const FieldInfo* field = c.type->field(name);
        if (!field) {
            problem(loc, c.type->name + " has no field \"" + name + "\"");
            return;
        }
        PendingValue pending = convert(value, field->type, loc, base_up);
        for (auto& existing : c.fields)
            if (existing.field == field) {
                existing.value = std::move(pending);
                return;
            }
        c.fields.push_back({field, std::move(pending)});
    }

    // "Child/Path:Type.field": value, applied to the prefab instance's copy.
    void overrides(ObjectBlueprint& o, const json& j, const std::string& loc, int depth) {
        if (!j.is_object()) {
            problem(loc, "expected an object of \"Path:Type.field\": value, found " + json_type(j));
            return;
        }
        for (const auto& [key, value] : j.items()) {
            const std::string here = loc + "/" + key;
            const auto colon = key.rfind(':');
            const auto dot = key.find('.', colon == std::string::npos ? 0 : colon);
            if (colon == std::string::npos || dot == std::string::npos) {
                problem(here, "expected an override key \"Child/Path:Type.field\"");
                continue;
            }
            const std::string path = key.substr(0, colon);
            const std::string type = key.substr(colon + 1, dot - colon - 1);
            const std::string field = key.substr(dot + 1);
            ObjectBlueprint* target = path.empty() ? &o : find_path(o.children, path);
            if (!target) {
                problem(here, "the prefab has no object \"" + path + "\"");
                continue;
            }
            ComponentBlueprint* component = nullptr;
            for (auto& c : target->components)
                if (c.type && c.type->name == type) component = &c;
            if (!component) {
                problem(here, "object \"" + (path.empty() ? o.name : path) + "\" has no " + type);
                continue;
            }
            const int levels = static_cast<int>(split_path(path).size());
            assign(*component, field, value, here, is_prefab_ ? depth + levels : -1);
        }
    }

    PendingValue convert(const json& j, const FieldType& type, const std::string& loc, int base_up) {
        switch (type.kind) {
            case FieldKind::Bool:
                return Value(boolean(j, loc));
            case FieldKind::Int:
                if (fits_int32(j)) return Value(static_cast<std::int32_t>(j.get<std::int64_t>()));
                problem(loc, "expected a whole number (32-bit), found " + json_type(j));
                return Value(std::int32_t{0});
            case FieldKind::Float:
                if (j.is_number()) return Value(j.get<float>());
                problem(loc, "expected a number, found " + json_type(j));
                return Value(0.0f);
            case FieldKind::String:
                return Value(text(j, loc));
            case FieldKind::Vec3:
                return Value(vec3(j, loc));
            case FieldKind::Color:
                if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
                    bool numbers = true;
                    for (const auto& n : j) numbers = numbers && n.is_number();
                    if (numbers)
                        return Value(Color{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
                                           j.size() == 4 ? j[3].get<float>() : 1.0f});
                }
                problem(loc, "expected a colour [r, g, b] or [r, g, b, a], found " + json_type(j));
                return Value(Color{});
            case FieldKind::Object:
            case FieldKind::Component:
                if (j.is_null()) return PathRef{"", true, base_up};
                if (j.is_string()) return PathRef{j.get<std::string>(), false, base_up};
                problem(loc, "expected a path to an object, or null, found " + json_type(j));
                return PathRef{"", true, base_up};
            case FieldKind::Material:
                if (j.is_null()) return std::string();
                if (j.is_string() && materials_.count(j.get<std::string>())) return j.get<std::string>();
                problem(loc, "expected the name of a material in materials.json, found " + json_type(j));
                return std::string();
            case FieldKind::Binding:
                return binding(j, type, loc, base_up);
            case FieldKind::List: {
                PendingList list;
                if (!j.is_array()) {
                    problem(loc, "expected a list, found " + json_type(j));
                    return list;
                }
                for (std::size_t i = 0; i < j.size(); ++i)
                    list.push_back(convert(j[i], *type.element, loc + "/" + std::to_string(i), base_up));
                return list;
            }
        }
        return Value();
    }

    PendingValue binding(const json& j, const FieldType& type, const std::string& loc, int base_up) {
        PendingBinding b;
        b.target.base_up = base_up;
        if (!j.is_object() || !j.contains("target") || !j["target"].is_string() || !j.contains("component") ||
            !j["component"].is_string() || !j.contains("operation") || !j["operation"].is_string()) {
            problem(loc,
                    "expected {\"target\": path, \"component\": type, \"operation\": name}, found " + json_type(j));
            return b;
        }
        b.target.path = j["target"].get<std::string>();
        const std::string type_name = j["component"].get<std::string>();
        b.type = types_.find(type_name);
        if (!b.type) {
            problem(loc + "/component", "unknown component type \"" + type_name + "\"");
            return b;
        }
        const std::string op = j["operation"].get<std::string>();
        b.operation = b.type->operation(op);
        if (!b.operation) {
            problem(loc + "/operation", type_name + " has no operation \"" + op + "\"");
        } else if (b.operation->arg != type.binding_arg) {
            problem(loc + "/operation", type_name + "." + op + " takes " + std::string(to_string(b.operation->arg)) +
                                            ", but this event passes " + std::string(to_string(type.binding_arg)));
        }
        return b;
    }

    void check_object(ObjectBlueprint& o, std::vector<ObjectBlueprint*>& ancestors, const std::string& loc) {
        ancestors.push_back(&o);
        for (std::size_t ci = 0; ci < o.components.size(); ++ci)
            for (auto& a : o.components[ci].fields)
                check_value(a.value, a.field->type, ancestors,
                            loc + "/components/" + std::to_string(ci) + "/fields/" + a.field->name);
        for (std::size_t i = 0; i < o.children.size(); ++i)
            check_object(o.children[i], ancestors, loc + "/children/" + std::to_string(i));
        ancestors.pop_back();
    }

    ObjectBlueprint* resolve(const PathRef& ref, const std::vector<ObjectBlueprint*>& ancestors) {
        if (ref.base_up < 0) return find_path(*roots_, ref.path);
        if (ref.base_up >= static_cast<int>(ancestors.size())) return nullptr;
        ObjectBlueprint* base = ancestors[ancestors.size() - 1 - static_cast<std::size_t>(ref.base_up)];
        return ref.path.empty() ? base : find_path(base->children, ref.path);
    }

    static bool has_component(const ObjectBlueprint& o, const std::optional<std::type_index>& type) {
        for (const auto& c : o.components)
            if (c.type && (!type || c.type->type == *type)) return true;
        return false;
    }

    void check_value(const PendingValue& v, const FieldType& type, const std::vector<ObjectBlueprint*>& ancestors,
                     const std::string& where) {
        if (const auto* ref = std::get_if<PathRef>(&v)) {
            if (ref->none) return;
            const ObjectBlueprint* target = resolve(*ref, ancestors);
            if (!target)
                problem(where, "reference to no object: \"" + ref->path + "\"");
            else if (type.kind == FieldKind::Component && !has_component(*target, type.target_index))
                problem(where, "object \"" + ref->path + "\" has no " + type.target_type);
        } else if (const auto* b = std::get_if<PendingBinding>(&v)) {
            if (!b->type || !b->operation) return;
            const ObjectBlueprint* target = resolve(b->target, ancestors);
            if (!target)
                problem(where, "binding to no object: \"" + b->target.path + "\"");
            else if (!has_component(*target, b->type->type))
                problem(where, "object \"" + b->target.path + "\" has no " + b->type->name);
        } else if (const auto* list = std::get_if<PendingList>(&v)) {
            for (std::size_t i = 0; i < list->size(); ++i)
                check_value((*list)[i], *type.element, ancestors, where + "/" + std::to_string(i));
        }
    }

    const TypeRegistry& types_;
    const std::set<std::string>& materials_;
    const SceneParser::PrefabSource& prefabs_;
    std::string file_;
    bool is_prefab_;
    std::vector<AssetProblem> problems_;
    std::vector<ObjectBlueprint>* roots_ = nullptr;
};

}  // namespace

SceneParser::SceneParser(const TypeRegistry& types, std::set<std::string> material_names, PrefabSource prefabs)
    : types_(types), materials_(std::move(material_names)), prefabs_(std::move(prefabs)) {}

SceneBlueprint SceneParser::parse_scene(const std::filesystem::path& file) const {
    FileReader reader(types_, materials_, prefabs_, file.string(), false);
    SceneBlueprint scene;
    scene.file = file.string();
    const json doc = reader.read();
    if (!reader.failed()) {
        if (!doc.is_object()) {
            reader.problem("", "expected {\"scene\": name, \"objects\": [...]}");
        } else {
            for (const auto& [key, _] : doc.items())
                if (key != "scene" && key != "objects")
                    reader.problem("/" + key, "unknown scene entry \"" + key + "\"");
            if (!doc.contains("scene") || !doc["scene"].is_string() || doc["scene"].get<std::string>().empty())
                reader.problem("/scene", "expected the scene's name");
            else
                scene.name = doc["scene"].get<std::string>();
            if (!doc.contains("objects") || !doc["objects"].is_array()) {
                reader.problem("/objects", "expected a list of objects");
            } else {
                const json& objects = doc["objects"];
                for (std::size_t i = 0; i < objects.size(); ++i)
                    scene.roots.push_back(reader.object(objects[i], "/objects/" + std::to_string(i), 0));
                // References are checked even in a file with other problems, so one pass reports all.
                reader.check_references(scene.roots);
            }
        }
    }
    if (reader.failed()) throw AssetError(std::move(reader.problems()));
    return scene;
}

ObjectBlueprint SceneParser::parse_prefab(const std::filesystem::path& file) const {
    FileReader reader(types_, materials_, prefabs_, file.string(), true);
    const json doc = reader.read();
    std::vector<ObjectBlueprint> root;
    if (!reader.failed()) {
        root.push_back(reader.object(doc, "", 0));
        reader.check_references(root);
    }
    if (reader.failed()) throw AssetError(std::move(reader.problems()));
    return std::move(root.front());
}

}  // namespace engine
