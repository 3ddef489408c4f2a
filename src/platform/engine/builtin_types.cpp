/*
 * Tells the type registry which fields, properties and operations the engine's own components
 * offer by name, and holds the behaviour of those that act: buttons, sliders and sound sources.
 * Each describe lists one type's members, and register_engine_types enters the types under their
 * names. The checks attached to some types read a parsed blueprint and append problems with the
 * path of the field at fault, before any component is built. At run time, a button press or a
 * slider change goes through the world to call the operations bound to it.
 */
#include "platform/engine/builtin_types.h"

#include <algorithm>
#include <sstream>

#include "platform/engine/audio.h"
#include "platform/engine/blueprint.h"
#include "platform/engine/mesh_kinds.h"
#include "platform/engine/physics.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"
#include "platform/engine/world.h"

namespace engine {

namespace {

// A stream drops trailing zeros, so a limit of 0.5 reads "0.5" in a message where std::to_string
// would give "0.500000".
std::string format_number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string mesh_names() {
    std::string names;
    for (const MeshKindInfo& k : mesh_kinds()) names += (names.empty() ? "" : ", ") + std::string(k.name);
    return names;
}

// A mesh the window can make, with at most its parameters, each within its range.
void check_mesh(const ComponentBlueprint& c, std::vector<BlueprintProblem>& problems) {
    // A file that names no mesh has its shape checked against the box's parameters.
    const MeshKindInfo* kind = &mesh_kind_info(MeshKind::Box);
    if (const Value* v = c.value_of("mesh")) {
        // std::get throws on any other kind of value, so the file's values must have been matched
        // to their field types before this check runs.
        const std::string& name = std::get<std::string>(*v);
        kind = find_mesh_kind(name);
        if (!kind) {
            problems.push_back({"/fields/mesh", "no mesh is called \"" + name + "\"; the meshes are " + mesh_names()});
            // Without a kind there are no ranges to hold the shape against, so the unknown name is
            // the one problem reported.
            return;
        }
    }
    const PendingList* shape = c.list_of("shape");
    if (!shape) return;
    // Fewer numbers than the mesh has parameters are accepted, but more would index past the
    // parameters in the loop below. With two parameters, a list of one passes and a list of three
    // is reported once.
    if (shape->size() > kind->parameters.size()) {
        problems.push_back({"/fields/shape", "the mesh \"" + std::string(kind->name) + "\" takes " +
                                                 std::to_string(kind->parameters.size()) + " numbers, not " +
                                                 std::to_string(shape->size())});
        return;
    }
    for (std::size_t i = 0; i < shape->size(); ++i) {
        const auto* value = std::get_if<Value>(&(*shape)[i]);
        const float* number = value ? std::get_if<float>(value) : nullptr;
        const MeshParameter& p = kind->parameters[i];
        // Both limits are allowed. An element that is not a plain float leaves number null and
        // gets the same message as one out of range, as does a NaN, which fails both comparisons.
        if (number && *number >= p.low && *number <= p.high) continue;
        problems.push_back({"/fields/shape/" + std::to_string(i),
                            "a " + std::string(kind->name) + "'s " + std::string(p.name) + " must be from " +
                                format_number(p.low) + " to " + format_number(p.high)});
    }
}

}  // namespace

void Canvas::describe(TypeBuilder<Canvas>&) {}

void UiRect::describe(TypeBuilder<UiRect>& type) {
    type.field("x", &UiRect::x).field("y", &UiRect::y).field("width", &UiRect::width).field("height", &UiRect::height);
}

void Text::describe(TypeBuilder<Text>& type) {
    type.field("text", &Text::text).field("fontSize", &Text::fontSize).field("color", &Text::color);
}

void Image::describe(TypeBuilder<Image>& type) {
    type.property("fillAmount", &Image::fill_amount, &Image::set_fill_amount).field("color", &Image::color);
}

// An amount outside the range moves to the nearer end: 1.5 is stored as 1 and -0.2 as 0.
void Image::set_fill_amount(float amount) { fill_amount_ = std::clamp(amount, 0.0f, 1.0f); }

void Button::describe(TypeBuilder<Button>& type) {
    type.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
}

// True means that the button took the press, even when nothing is bound to it or no bound target
// is left.
bool Button::press() {
    if (!interactable || !is_active_and_enabled()) return false;
    const BindingList<ArgKind::None> bindings = onClick;  // a handler may rebind the button
    for (const Binding& b : bindings)
        if (Component* target = b.target.get()) world().call(*target, *b.operation);
    return true;
}

void Slider::describe(TypeBuilder<Slider>& type) {
    // The registry gets the silent setter, so writing the value through it does not call the
    // slider's own onValueChanged bindings.
    type.property("value", &Slider::value, &Slider::set_value_without_notify)
        .field("onValueChanged", &Slider::onValueChanged);
}

void Arrow::describe(TypeBuilder<Arrow>& type) { type.field("angle", &Arrow::angle).field("color", &Arrow::color); }

void Spinner::describe(TypeBuilder<Spinner>& type) { type.field("color", &Spinner::color); }

void Slider::set_value_without_notify(float value) { value_ = std::clamp(value, 0.0f, 1.0f); }

void Slider::set_value(float value) {
    const float before = value_;
    set_value_without_notify(value);
    // Compared after clamping, so a slider at 1 that is set to 1.4 stays at 1 and calls nothing.
    if (value_ == before) return;
    // Copied so that a handler may change the bindings during the loop. value_ is read anew for
    // each call: if a handler moves the slider from 0.5 to 0.7, the nested call notifies every
    // binding with 0.7, and the handlers still to come here get 0.7 too.
    const BindingList<ArgKind::Float> bindings = onValueChanged;
    for (const Binding& b : bindings)
        if (Component* target = b.target.get()) world().call(*target, *b.operation, Value(value_));
}

void AudioSource::describe(TypeBuilder<AudioSource>& type) {
    type.field("clip", &AudioSource::clip)
        .property("volume", &AudioSource::volume, &AudioSource::set_volume)
        .field("length", &AudioSource::length)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .operation("Play", &AudioSource::Play)
        .operation("Stop", &AudioSource::Stop);
}

void AudioSource::set_volume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

// Runs each time the source is enabled, not just the first, so a playOnAwake source switched off
// and on again starts from the beginning.
void AudioSource::on_enable() {
    if (playOnAwake) Play();
}

void AudioSource::on_update() {
    // A looping source, or one without a length, plays until Stop. Its time is not counted
    // meanwhile, so a clip whose loop is turned off midway still has its uncounted length to run.
    if (!playing_ || loop || length <= 0.0f) return;
    played_ += world().time().delta;
    if (played_ >= length) playing_ = false;
}

// Starting a source that is already playing restarts its time and counts as another start.
void AudioSource::Play() {
    playing_ = true;
    played_ = 0.0f;
    ++play_count_;
}

void AudioSource::Stop() { playing_ = false; }

void AudioListener::describe(TypeBuilder<AudioListener>&) {}

void Renderer::describe(TypeBuilder<Renderer>& type) {
    type.field("material", &Renderer::material)
        .field("mesh", &Renderer::mesh)
        .field("shape", &Renderer::shape)
        .field("isStatic", &Renderer::isStatic)
        .check([](const ObjectBlueprint&, const ComponentBlueprint& c, std::vector<BlueprintProblem>& problems) {
            check_mesh(c, problems);
        });
}

void Camera::describe(TypeBuilder<Camera>& type) { type.field("fieldOfView", &Camera::fieldOfView); }

void BoxCollider::describe(TypeBuilder<BoxCollider>& type) {
    type.field("isTrigger", &BoxCollider::isTrigger)
        .field("center", &BoxCollider::center)
        .field("size", &BoxCollider::size)
        .check([](const ObjectBlueprint&, const ComponentBlueprint& c, std::vector<BlueprintProblem>& problems) {
            // A flat box has no volume to collide or to weigh; past a city's width, floats lose the car.
            constexpr float kWidest = 100'000.0f;
            const Value* v = c.value_of("size");
            // A file that gives no size leaves this null and passes the check.
            const glm::vec3* size = v ? std::get_if<glm::vec3>(v) : nullptr;
            // Written as the negation of a valid size, so that a NaN side, which fails every
            // comparison, is reported too. A side of exactly 100000 passes and one of 0 does not.
            if (size && !(size->x > 0.0f && size->y > 0.0f && size->z > 0.0f && size->x <= kWidest &&
                          size->y <= kWidest && size->z <= kWidest))
                problems.push_back({"/fields/size", "each side of a box must be above 0 m and at most " +
                                                        std::to_string(static_cast<int>(kWidest)) + " m"});
        });
}

void Rigidbody::describe(TypeBuilder<Rigidbody>& type) {
    type.field("velocity", &Rigidbody::velocity)
        .field("angularVelocity", &Rigidbody::angularVelocity)
        .field("mass", &Rigidbody::mass)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("useGravity", &Rigidbody::useGravity)
        .operation("ResetInertiaTensor", &Rigidbody::ResetInertiaTensor)
        .check([](const ObjectBlueprint&, const ComponentBlueprint& c, std::vector<BlueprintProblem>& problems) {
            // A missing mass passes and a NaN is reported, as with a box's size. isKinematic is
            // not looked at, so a kinematic body needs a mass above 0 as well.
            if (const Value* v = c.value_of("mass"))
                if (const float* mass = std::get_if<float>(v); mass && !(*mass > 0.0f))
                    problems.push_back({"/fields/mass", "a body's mass must be above 0 kg"});
        });
}

// A new engine component needs a line here as well as its describe.
void register_engine_types(TypeRegistry& types) {
    types.add<Canvas>("Canvas");
    types.add<UiRect>("UiRect");
    types.add<Text>("Text");
    types.add<Image>("Image");
    types.add<Button>("Button");
    types.add<Slider>("Slider");
    types.add<Arrow>("Arrow");
    types.add<Spinner>("Spinner");
    types.add<AudioSource>("AudioSource");
    types.add<AudioListener>("AudioListener");
    types.add<Renderer>("Renderer");
    types.add<Camera>("Camera");
    types.add<BoxCollider>("BoxCollider");
    types.add<Rigidbody>("Rigidbody");
}

}  // namespace engine
