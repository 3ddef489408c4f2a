/*
 * Turns scene and prefab JSON into blueprint trees and throws the problems found in a file
 * together, as one AssetError. A reader made for a single parse first builds the object tree,
 * copying in prefabs and applying overrides, and only then resolves references, because a path may
 * name an object that comes later in the file. Most reading steps report a problem and hand back a
 * placeholder instead of throwing, so that the walk can go on. A running object count, and a
 * nesting limit tested at each prefab use, are checked before a prefab is copied. Scenes and
 * prefabs share this reader; a mode flag decides where their reference paths start.
 */
#include "platform/engine/scene_parser.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/asset_error.h"
#include "platform/engine/json_file.h"
#include "platform/engine/json_numbers.h"

namespace engine {

namespace {

using nlohmann::json;

std::string json_type(const json& j) {
    // A string is quoted with its content, so that a misspelt name shows up in the message; the
    // other kinds are only named.
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a boolean";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "the string " + j.dump();
    if (j.is_array()) return "a list";
    return "an object";
}

// Far more objects than any real scene; a prefab holding two of another, nested thirty deep,
// would otherwise expand to a billion before the first one is built.
constexpr std::size_t kMaxObjects = 100000;

// The refusal of a prefab used again in the same file, whose problems are already listed.
constexpr std::string_view kSeeAbove = " is refused (see above)";

// How many objects a blueprint builds, and how deep they nest (1 for a lone object).
struct Extent {
    std::size_t objects = 1;
    std::size_t levels = 1;
};

// Objects are summed over the children, while levels follow the deepest branch. A root with two
// children, one of which has a child of its own, gives 4 objects and 3 levels.
Extent extent_of(const ObjectBlueprint& o) {
    Extent e;
    for (const auto& child : o.children) {
        const Extent c = extent_of(child);
        e.objects += c.objects;
        e.levels = std::max(e.levels, c.levels + 1);
    }
    return e;
}

// Empty parts are dropped: "/A//B/" gives A and B, and an empty path gives no parts, which
// resolve() reads as "stay at the starting object".
std::vector<std::string> split_path(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream in(path);
    std::string part;
    while (std::getline(in, part, '/'))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// Siblings may share a name; the first in file order is the one a path reaches.
const ObjectBlueprint* find_child(const std::vector<ObjectBlueprint>& level, const std::string& name) {
    for (const auto& o : level)
        if (o.name == name) return &o;
    return nullptr;
}

// An empty path walks no parts and yields nullptr, so overrides() handles that case before
// calling. The cast only takes back the const that find_child adds, as the level passed in is
// mutable. The result points into a children vector and holds only until that vector changes.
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
    // The registry, material names and prefab source are kept by reference and must outlive the
    // reader. It serves one file, since its problems, object count and refused prefabs are not
    // reset.
    FileReader(const TypeRegistry& types, const std::set<std::string>& materials,
               const SceneParser::PrefabSource& prefabs, std::string file, bool is_prefab)
        : types_(types), materials_(materials), prefabs_(prefabs), file_(std::move(file)), is_prefab_(is_prefab) {}

    // An empty location means the document's root and is shown as "/". `repeats` carries the text
    // of the prefab problem that the message passes on, and stays empty for problems of this
    // file's own.
    void problem(const std::string& location, std::string message, std::string repeats = {}) {
        problems_.push_back({file_, location.empty() ? "/" : location, std::move(message), std::move(repeats)});
    }
    bool failed() const { return !problems_.empty(); }
    std::vector<AssetProblem>& problems() { return problems_; }

    // An unreadable file leaves its problems in the list and returns a null document, so the
    // caller has to look at failed() before using the result.
    json read(const FileSource& files) {
        try {
            return read_json_file(file_, files);
        } catch (const AssetError& e) {
            problems_.insert(problems_.end(), e.problems().begin(), e.problems().end());
            return {};
        }
    }

    // `depth` is 0 for a root and grows by one with each child level. Entries are applied in a
    // fixed order: the prefab's copy, the object's own values, the overrides, then added
    // components and children.
    ObjectBlueprint object(const json& j, const std::string& loc, int depth) {
        ObjectBlueprint o;
        // Once the limit is passed, the remaining objects return at once, so it is reported once
        // and not for each object that follows.
        if (too_many_) return o;
        if (!j.is_object()) {
            problem(loc, "expected an object, found " + json_type(j));
            return o;
        }
        static const std::set<std::string> known{"name",  "tag",        "active",   "position", "rotation",
                                                 "scale", "components", "children", "prefab",   "overrides"};
        // An unknown key is a problem rather than ignored, so a misspelt entry cannot silently
        // leave a default in place.
        for (const auto& [key, _] : j.items())
            if (!known.count(key)) problem(loc + "/" + key, "unknown object entry \"" + key + "\"");

        // The prefab has to come before the other entries: instantiate() assigns the whole
        // blueprint, which would wipe out a name or position read earlier.
        const bool instance = j.contains("prefab");
        if (instance) {
            if (!j["prefab"].is_string()) {
                problem(loc + "/prefab", "expected a prefab name, found " + json_type(j["prefab"]));
            } else {
                instantiate(o, j["prefab"].get<std::string>(), loc + "/prefab", depth);
                if (too_many_) return o;
            }
        } else if (!count(1, loc)) {
            // A plain object counts as one; an instance is counted in instantiate() with its whole
            // tree, so it must not be counted here again.
            return o;
        }
        // An instance may leave out its name and keep the prefab's; a plain object has no such
        // source and must give one.
        if (j.contains("name"))
            o.name = text(j["name"], loc + "/name");
        else if (!instance)
            problem(loc, "missing \"name\"");
        // Paths are split at '/', so an object with one in its name could not be reached by a
        // reference or an override.
        if (!o.name.empty() && o.name.find('/') != std::string::npos)
            problem(loc + "/name", "an object name cannot contain '/'");
        // An entry that is left out keeps what the prefab gave or, for a plain object, the
        // blueprint's default.
        if (j.contains("tag")) o.tag = text(j["tag"], loc + "/tag");
        if (j.contains("active")) o.active = boolean(j["active"], loc + "/active");
        if (j.contains("position")) o.position = vec3(j["position"], loc + "/position");
        if (j.contains("rotation")) o.rotation = vec3(j["rotation"], loc + "/rotation");
        if (j.contains("scale")) o.scale = vec3(j["scale"], loc + "/scale");

        // A refused prefab has nothing to override: its refusal says it all.
        if (j.contains("overrides") && !o.refused) overrides(o, j["overrides"], loc + "/overrides", depth);
        // Components and children are added after those of the prefab and do not replace them.
        // They are read after the overrides, so an override key reaches only what the prefab
        // itself brought.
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

    // Checks every reference of the built tree against the objects it names. Past the object
    // limit the tree is cut short anywhere, so its references say nothing.
    void check_references(std::vector<ObjectBlueprint>& roots) {
        if (too_many_) return;
        // Paths in a scene start from this list, so it is set before the first check. The tree
        // must keep its shape during the walk, because `ancestors` holds plain pointers into its
        // vectors.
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
    // Counts the objects the file would build before any is copied.
    bool count(std::size_t objects, const std::string& loc) {
        // The limit itself is allowed: with 99990 objects counted, a prefab of 10 still fits and
        // one of 11 is refused. A refused amount is not added.
        if (objects_ + objects <= kMaxObjects) {
            objects_ += objects;
            return true;
        }
        problem(loc, std::string(is_prefab_ ? "the prefab" : "the scene") + " would hold more than " +
                         std::to_string(kMaxObjects) + " objects");
        too_many_ = true;
        return false;
    }

    // Replaces `o` with a copy of the prefab, or leaves it marked as refused with the reason
    // reported. The mark is set first so that each early return keeps it; the final assignment
    // overwrites the whole blueprint, mark included.
    void instantiate(ObjectBlueprint& o, const std::string& name, const std::string& loc, int depth) {
        const ObjectBlueprint* prefab = nullptr;
        o.refused = true;
        try {
            prefab = &prefabs_(name);
        } catch (const AssetError& e) {
            // Listed once a file: a prefab used many times would repeat them, and nested uses multiply.
            if (!refused_prefabs_.insert(name).second) {
                problem(loc, "prefab \"" + name + "\"" + std::string(kSeeAbove), e.problems().front().to_string());
                return;
            }
            // Its own repeats add nothing a level up.
            for (const auto& p : e.problems())
                if (!p.message.ends_with(kSeeAbove))
                    problem(loc, "prefab \"" + name + "\": " + p.to_string(), p.to_string());
            return;
        }
        const Extent e = extent_of(*prefab);
        // `depth` is the number of levels above this object, so an instance at depth 2 of a prefab
        // three levels deep reaches level 5, which passes if the limit is 5.
        if (static_cast<std::size_t>(depth) + e.levels > kMaxNesting) {
            problem(loc, "objects would nest deeper than " + std::to_string(kMaxNesting) + " levels");
            return;
        }
        // The count comes before the copy, so an expansion that is too large is refused without
        // being built.
        if (count(e.objects, loc)) o = *prefab;
    }

    bool boolean(const json& j, const std::string& loc) {
        if (j.is_boolean()) return j.get<bool>();
        problem(loc, "expected true or false, found " + json_type(j));
        return false;
    }
    // finite_float gives nothing both for a value that is not a number and for one too large for a
    // float; the message tells the two apart.
    float number(const json& j, const std::string& loc) {
        if (const auto f = finite_float(j)) return *f;
        problem(loc, j.is_number() ? "the number " + j.dump() + " is beyond the range of a float"
                                   : "expected a number, found " + json_type(j));
        return 0.0f;
    }
    // The shape is checked as a whole, so a wrong list gives one problem. A number out of range is
    // reported under its own index, for example "/position/1".
    glm::vec3 vec3(const json& j, const std::string& loc) {
        if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number()) {
            problem(loc, "expected three numbers [x, y, z], found " + json_type(j));
            return glm::vec3(0.0f);
        }
        return {number(j[0], loc + "/0"), number(j[1], loc + "/1"), number(j[2], loc + "/2")};
    }

    // The type is looked up before the fields, because only the type knows which fields exist and
    // what they hold. A component that returns early keeps a null type, which the later checks
    // skip.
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
            // base_for gives the number of steps to climb from the object holding the field: at
            // depth 2 in a prefab it is 2, which ends at the prefab's root. Being relative, it
            // still fits when the prefab is copied deep inside another file.
            for (const auto& [name, value] : fields.items())
                assign(c, name, value, loc + "/fields/" + name, base_for(depth));
        }
        return c;
    }

    // References written in a scene start at the scene roots; in a prefab, at its root object.
    int base_for(int depth) const { return is_prefab_ ? depth : -1; }

    // Sets one field, replacing a value it already has. An override thus takes the place of the
    // prefab's value, and a field has at most one entry in the component.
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
            // The last colon ends the path and the first dot after it ends the type:
            // "Body/Lamp:Light.color" gives "Body/Lamp", "Light" and "color". Object names may
            // therefore contain dots or colons.
            const auto colon = key.rfind(':');
            const auto dot = key.find('.', colon == std::string::npos ? 0 : colon);
            if (colon == std::string::npos || dot == std::string::npos) {
                problem(here, "expected an override key \"Child/Path:Type.field\"");
                continue;
            }
            const std::string path = key.substr(0, colon);
            const std::string type = key.substr(colon + 1, dot - colon - 1);
            const std::string field = key.substr(dot + 1);
            // An empty path, as in ":Light.color", means the instance itself; other paths start at
            // its children.
            ObjectBlueprint* target = path.empty() ? &o : find_path(o.children, path);
            if (!target) {
                problem(here, "the prefab has no object \"" + path + "\"");
                continue;
            }
            // The loop runs to the end, so with two components of the same type the override goes
            // to the last one.
            ComponentBlueprint* component = nullptr;
            for (auto& c : target->components)
                if (c.type && c.type->name == type) component = &c;
            if (!component) {
                problem(here, "object \"" + (path.empty() ? o.name : path) + "\" has no " + type);
                continue;
            }
            // A reference written in an override belongs to the file that writes it, not to the
            // prefab being changed. In a prefab the climb is the path back to the instance plus
            // the instance's own depth: at depth 1, a target "Body/Lamp" gives 1 + 2 = 3.
            const int levels = static_cast<int>(split_path(path).size());
            assign(*component, field, value, here, is_prefab_ ? depth + levels : -1);
        }
    }

    // Checks a value against its field's kind and stores it. Object paths stay as text, since the
    // object named may not have been read yet; check_value() resolves them later. A refused value
    // gives a placeholder, which cannot reach the caller because the reported problem makes the
    // parse throw.
    PendingValue convert(const json& j, const FieldType& type, const std::string& loc, int base_up) {
        switch (type.kind) {
            case FieldKind::Bool:
                return Value(boolean(j, loc));
            case FieldKind::Int:
                if (const auto i = whole_int32(j)) return Value(*i);
                problem(loc, "expected a whole number (32-bit), found " + json_type(j));
                return Value(std::int32_t{0});
            case FieldKind::Float:
                return Value(number(j, loc));
            case FieldKind::String:
                return Value(text(j, loc));
            case FieldKind::Vec3:
                return Value(vec3(j, loc));
            case FieldKind::Color:
                if (const auto c = read_color(j)) return Value(*c);
                problem(loc, std::string(kColorExpected) + ", found " + (j.is_array() ? j.dump() : json_type(j)));
                return Value(Color{});
            case FieldKind::Object:
            case FieldKind::Component:
                // null means no reference and is not checked further. An empty string is a real
                // path: in a prefab it names the root object, while in a scene it reaches nothing
                // and is reported.
                if (j.is_null()) return PathRef{"", true, base_up};
                if (j.is_string()) return PathRef{j.get<std::string>(), false, base_up};
                problem(loc, "expected a path to an object, or null, found " + json_type(j));
                // Marked as none, so the second pass does not report the same value again.
                return PathRef{"", true, base_up};
            case FieldKind::Material:
                if (j.is_null()) return std::string();
                // An unknown name falls through to the same message as a wrong type, and json_type
                // quotes it there.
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
                // A refused element still takes its place in the list, so indexes match the file
                // and check_value() can name the right one.
                for (std::size_t i = 0; i < j.size(); ++i)
                    list.push_back(convert(j[i], *type.element, loc + "/" + std::to_string(i), base_up));
                return list;
            }
        }
        // Each case above returns, so this is reached only by a kind that has no case.
        return Value();
    }

    // Resolves the component type and operation now, but leaves the target path for the second
    // pass. Where either lookup fails its pointer stays null, which tells check_value() that the
    // problem is already reported.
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
            // The operation stays set after a mismatch of arguments, so the target object is still
            // checked and both problems show in one run.
            problem(loc + "/operation", type_name + "." + op + " takes " + std::string(to_string(b.operation->arg)) +
                                            ", but this event passes " + std::string(to_string(type.binding_arg)));
        }
        return b;
    }

    // `ancestors` is the chain from a root down to this object, which is its last entry while its
    // components are checked. The push and the pop must stay paired, or the climbs of the objects
    // that follow would start from the wrong place.
    void check_object(ObjectBlueprint& o, std::vector<ObjectBlueprint*>& ancestors, const std::string& loc) {
        ancestors.push_back(&o);
        for (std::size_t ci = 0; ci < o.components.size(); ++ci) {
            for (auto& a : o.components[ci].fields)
                check_value(a.value, a.field->type, ancestors,
                            loc + "/components/" + std::to_string(ci) + "/fields/" + a.field->name);
            const TypeInfo* type = o.components[ci].type;
            if (!type) continue;
            // The type's own checks run after the general ones and add to `found`; their `where`
            // is relative to the component, so its location is put in front.
            std::vector<BlueprintProblem> found;
            if (type->check) type->check(o, o.components[ci], found);
            if (type->check_across)
                type->check_across(o.components[ci], referenced_by(o.components[ci], ancestors), found);
            for (auto& p : found)
                problem(loc + "/components/" + std::to_string(ci) + p.where, type->name + ": " + p.message);
        }
        for (std::size_t i = 0; i < o.children.size(); ++i)
            check_object(o.children[i], ancestors, loc + "/children/" + std::to_string(i));
        ancestors.pop_back();
    }

    // Gives a type's check a way to look up the object behind one of the component's fields. The
    // function refers to `c` and `ancestors` without copying them, so it is good only during the
    // check it is passed to. It returns nullptr for a field that is absent, null, not a plain
    // reference, dangling or refused; check_value() reports the dangling ones.
    ReferenceLookup referenced_by(const ComponentBlueprint& c, const std::vector<ObjectBlueprint*>& ancestors) const {
        return [this, &c, &ancestors](std::string_view field) -> const ObjectBlueprint* {
            for (const auto& a : c.fields)
                if (const auto* ref = std::get_if<PathRef>(&a.value); ref && !ref->none && a.field->name == field) {
                    const Reached reached = resolve(*ref, ancestors);
                    return reached.refused ? nullptr : reached.target;
                }
            return nullptr;
        };
    }

    // What a reference reaches: its object, or nothing; or an object whose prefab was refused,
    // on the way or at the end, whose refusal is then the whole story.
    struct Reached {
        const ObjectBlueprint* target = nullptr;
        bool refused = false;
    };
    // Follows a path from its starting point, one name per level. A negative base starts at the
    // root list; otherwise the climb picks an ancestor and the path goes on among its children.
    Reached resolve(const PathRef& ref, const std::vector<ObjectBlueprint*>& ancestors) const {
        const std::vector<ObjectBlueprint>* level = roots_;
        const ObjectBlueprint* here = nullptr;
        if (ref.base_up >= 0) {
            // A climb past the top reaches nothing. The test also keeps the unsigned subtraction
            // below from wrapping round.
            if (ref.base_up >= static_cast<int>(ancestors.size())) return {};
            // With ancestors root, arm and hand, a base of 2 gives index 3 - 1 - 2 = 0, the root,
            // and a base of 0 gives the hand itself.
            here = ancestors[ancestors.size() - 1 - static_cast<std::size_t>(ref.base_up)];
            // A refused object lacks the children its prefab would have brought, so whether the
            // path beyond it is right cannot be told.
            if (here->refused) return {here, true};
            level = &here->children;
        }
        for (const auto& part : split_path(ref.path)) {
            here = find_child(*level, part);
            if (!here) return {};
            if (here->refused) return {here, true};
            level = &here->children;
        }
        // With an empty path this is the starting object, or nothing when the start was the
        // scene's root list.
        return {here, false};
    }

    static bool has_component(const ObjectBlueprint& o, const std::optional<std::type_index>& type) {
        for (const auto& c : o.components)
            if (c.type && c.type->is_a(type)) return true;
        return false;
    }

    // Goes by what is stored, not by the field's kind. Plain values and material names match no
    // branch because convert() has already checked them.
    void check_value(const PendingValue& v, const FieldType& type, const std::vector<ObjectBlueprint*>& ancestors,
                     const std::string& where) {
        if (const auto* ref = std::get_if<PathRef>(&v)) {
            if (ref->none) return;
            const auto [target, refused] = resolve(*ref, ancestors);
            if (refused) return;
            if (!target)
                problem(where, "reference to no object: \"" + ref->path + "\"");
            else if (type.kind == FieldKind::Component && !has_component(*target, type.target_index))
                problem(where, "object \"" + ref->path + "\" has no " + type.target_type);
        } else if (const auto* b = std::get_if<PendingBinding>(&v)) {
            // binding() has already reported the missing type or operation.
            if (!b->type || !b->operation) return;
            const auto [target, refused] = resolve(b->target, ancestors);
            if (refused) return;
            if (!target)
                problem(where, "binding to no object: \"" + b->target.path + "\"");
            else if (!has_component(*target, b->type->type))
                problem(where, "object \"" + b->target.path + "\" has no " + b->type->name);
        } else if (const auto* list = std::get_if<PendingList>(&v)) {
            // Lists are checked element by element with the element's type, so references at any
            // depth of nesting are covered.
            for (std::size_t i = 0; i < list->size(); ++i)
                check_value((*list)[i], *type.element, ancestors, where + "/" + std::to_string(i));
        }
    }

    const TypeRegistry& types_;
    const std::set<std::string>& materials_;
    const SceneParser::PrefabSource& prefabs_;
    std::string file_;
    // Decides where references start, how locations begin in the second pass, and the wording of
    // the object limit.
    bool is_prefab_;
    std::vector<AssetProblem> problems_;
    // Null until check_references() sets it; resolve() must not start from the roots before then.
    std::vector<ObjectBlueprint>* roots_ = nullptr;
    // Counts the objects inside copied prefabs as well as those written out in the file.
    std::size_t objects_ = 0;
    bool too_many_ = false;
    std::set<std::string> refused_prefabs_;
};

}  // namespace

SceneParser::SceneParser(const TypeRegistry& types, std::set<std::string> material_names, PrefabSource prefabs,
                         const FileSource& files)
    : types_(types), materials_(std::move(material_names)), prefabs_(std::move(prefabs)), files_(files) {}

// Returns a complete scene or throws with the problems gathered. The reader is local, so nothing
// carries over from one file to the next.
SceneBlueprint SceneParser::parse_scene(const std::filesystem::path& file) const {
    FileReader reader(types_, materials_, prefabs_, file.string(), false);
    SceneBlueprint scene;
    scene.file = file.string();
    const json doc = reader.read(files_);
    // After a failed read the document is null; checking its shape would only add a misleading
    // second problem.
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
    // The one way out for problems, so a blueprint holding placeholders is not returned.
    if (reader.failed()) throw AssetError(std::move(reader.problems()));
    return scene;
}

// The whole document is the root object, at depth 0 and with an empty location. It sits in a list
// of one because the reference check takes a list of roots.
ObjectBlueprint SceneParser::parse_prefab(const std::filesystem::path& file) const {
    FileReader reader(types_, materials_, prefabs_, file.string(), true);
    const json doc = reader.read(files_);
    std::vector<ObjectBlueprint> root;
    if (!reader.failed()) {
        root.push_back(reader.object(doc, "", 0));
        reader.check_references(root);
    }
    if (reader.failed()) throw AssetError(std::move(reader.problems()));
    // The list is empty only when the file could not be read, and that case has already thrown.
    return std::move(root.front());
}

}  // namespace engine
