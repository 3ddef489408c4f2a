/*
 * Builds a throwaway game world for a test and records what its probes do. Each probe hook goes
 * through Probe::note, which appends "name.what" to a process-wide journal and then runs the
 * action keyed by that same text. Both tables are shared by all worlds and emptied when a
 * TestWorld is built, so actions must be registered after that. The journal outlives its world and
 * can still be read until the next one is built.
 */
#include "support/test_world.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/engine/list.h"

namespace engine_test {

std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

std::vector<std::string> journal_of(const std::string& hook) {
    std::vector<std::string> picked;
    // The dot makes the hook match whole: "start" picks "Car.start" but not "Car.restart". Trigger
    // entries end in the other object's name, so ask for "enter Wall", not "enter".
    const std::string suffix = "." + hook;
    for (const auto& entry : journal())
        if (entry.size() > suffix.size() && entry.ends_with(suffix)) picked.push_back(entry);
    return picked;
}

std::map<std::string, Action>& actions() {
    static std::map<std::string, Action> by_entry;
    return by_entry;
}

void Probe::describe(engine::TypeBuilder<Probe>& type) {
    type.field("label", &Probe::label)
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("other", &Probe::other)
        .field("peer", &Probe::peer)
        .field("onPing", &Probe::onPing)
        .field("onValue", &Probe::onValue)
        .operation("Ping", &Probe::Ping)
        .operation("Take", &Probe::Take);
}

void Probe::Take(float value) {
    std::ostringstream text;
    // Default stream formatting drops trailing zeros, so 2.0f is keyed as "Car.Take 2".
    text << "Take " << value;
    note(text.str());
}

std::string Probe::name() const { return label.empty() ? game_object().name() : label; }

void Probe::note(const std::string& what) {
    const std::string entry = name() + "." + what;
    // Written before the lookup, so an action already sees its own entry in the journal.
    journal().push_back(entry);
    // Copied: the action may change the table.
    if (const auto it = actions().find(entry); it != actions().end()) Action(it->second)(*this);
}

void write_file(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anyone reads it; an existing file is replaced.
    std::ofstream(file) << text;
}

TestWorld::TestWorld(const Files& files, Store store, double fps) {
    journal().clear();
    actions().clear();
    engine::TypeRegistry::global().add<Probe>("Probe");
    write_file(dir_ / "scenes/empty.json", R"({"scene": "empty", "objects": []})");
    // Written after the default scene, so a test can supply its own scenes/empty.json.
    for (const auto& [relative, text] : files) write_file(dir_ / relative, text);

    prefs_ = store == Store::OnDisk ? prefs::PrefStore::open(store_file()) : prefs::PrefStore::in_memory();
    log_.add_sink(sink_);
    assets_ = std::make_unique<engine::AssetLibrary>(dir_.path());
    world_ = std::make_unique<engine::World>(engine::WorldSetup{*assets_, *prefs_, log_, {}, fps});
    commits_ = std::make_unique<prefs::FrameCommit>(*prefs_, log_);
    world_->add_frame_end_listener(*commits_);
}

TestWorld::~TestWorld() {
    // The actions may capture the test's locals, which are gone by now.
    actions().clear();
    // The world holds references to the assets, store and log, so it goes first.
    world_.reset();
}

std::vector<std::string> TestWorld::errors() const {
    std::vector<std::string> lines;
    for (const auto& line : sink_->lines())
        if (line.level == engine::LogLevel::Error) lines.push_back(line.text);
    return lines;
}

void TestWorld::run_frames(int count) {
    for (int i = 0; i < count; ++i) world_->run_frame();
}

bool TestWorld::reuse_handle_slot(std::uint32_t index) {
    // Heirs are kept, so each try moves on to other slots.
    for (int i = 0; i < 100; ++i) {
        engine::GameObject& heir = world_->create_object("Heir");
        if (heir.handle().index == index || heir.add_component<Probe>().handle().index == index) return true;
    }
    return false;
}

engine::GameObject& TestWorld::object(const std::string& path) {
    // The kept scene wins when both have the path.
    engine::GameObject* found = world_->kept_scene().find(path);
    if (!found) found = world_->active_scene().find(path);
    if (!found) throw std::runtime_error("no object \"" + path + "\"");
    return *found;
}

Probe& TestWorld::probe(const std::string& path) {
    Probe* found = object(path).get_component<Probe>();
    if (!found) throw std::runtime_error("no probe on \"" + path + "\"");
    return *found;
}

void use_empty_reference() {
    const engine::Ref<Probe> nobody;
    nobody->Ping();
}

void index_past_the_end() {
    const engine::List<int> laps(3);
    (void)laps[3];
}

}  // namespace engine_test
