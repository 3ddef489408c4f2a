// Hostile input and faults that once crashed, hung, lost data or passed in silence: each row
// gives the input and the message the game must answer with now.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "app/check.h"
#include "app/scenario/runner.h"
#include "app/session.h"
#include "app_files.h"
#include "platform/prefs/pref_store.h"

namespace {

using app_test::Folder;
using app_test::replace_in;
namespace fs = std::filesystem;

// What a row of kFaults gets back: the exit status and the text that the row's patterns are
// matched against.
struct Outcome {
    int status;
    std::string err;  // and what went to standard output, after it
};

// Returns only what the check wrote to its error stream; its standard output is dropped, so a
// row's pattern cannot match there.
Outcome check(const fs::path& assets) {
    std::ostringstream out, err;
    const int status = app::check_assets(assets, out, err);
    return {status, err.str()};
}

// Puts the error text before the standard output, so a pattern that starts with ^ is held to the
// first complaint, and a row that expects output alone also proves that no complaint came before
// it.
Outcome run(const fs::path& assets, const fs::path& script, std::optional<fs::path> prefs = std::nullopt) {
    scenario::RunOptions options;
    options.assets = assets;
    options.quiet = true;
    options.prefs_file = std::move(prefs);
    std::ostringstream out, err;
    const int status = scenario::run_scripts(options, {script.string()}, out, err);
    return {status, err.str() + out.str()};
}

// A SQLite connection of "another process" (SQLite keeps the locks of connections apart
// within one process too).
class OtherConnection {
public:
    // sqlite3_open makes the file when there is none, which the row about another program's
    // database relies on.
    explicit OtherConnection(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~OtherConnection() { sqlite3_close(db_); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    // ASSERT_EQ needs a function that returns void, and on failure it leaves only this one: the
    // caller carries on.
    void exec(const char* sql) { ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

private:
    sqlite3* db_ = nullptr;
};

// Leaves a store on disk with one committed value, which a later launch can be asked for by an
// expect line.
void store_cash(const fs::path& store, int cash) {
    const auto prefs = prefs::PrefStore::open(store);
    prefs->set_int("cash", cash);
    prefs->commit();
}

// Overwrites the page that roots the table, as a failing disk would.
void damage(const fs::path& store) {
    // Opening for both reading and writing keeps the file's contents; opening for writing alone
    // would empty it.
    std::fstream file(store, std::ios::binary | std::ios::in | std::ios::out);
    // Skips the first 4096 bytes, where SQLite keeps its file header, so the file still looks like
    // a database and the damage lies further in.
    file.seekp(4096);
    file << std::string(4096, '\x5a');
}

// Writes prefabs/chain/pN.json, each holding two instances of the next, the last a lone object.
void fan_out(const fs::path& assets, int levels) {
    // An object count doubles at each level up: the last prefab holds 1 object, the one before it
    // 1 + 2 * 1 = 3, then 7, and p0 holds 2^(levels + 1) - 1. The folder prefabs/chain must exist
    // already, as an ofstream does not make folders.
    for (int i = 0; i < levels; ++i) {
        const std::string next = "chain/p" + std::to_string(i + 1);
        std::ofstream(assets / "prefabs/chain" / ("p" + std::to_string(i) + ".json"))
            << R"({"name": "P", "children": [{"prefab": ")" << next << R"(", "name": "a"}, {"prefab": ")" << next
            << R"(", "name": "b"}]})";
    }
    std::ofstream(assets / "prefabs/chain" / ("p" + std::to_string(levels) + ".json")) << R"({"name": "End"})";
}

// LEAF inside LEVELS objects, each the only child of the one before.
std::string nested_children(int levels, std::string leaf = R"({"name": "Leaf"})") {
    // Built from the inside out: each turn wraps the text so far in one more object, so the result
    // nests levels + 1 objects deep, counting the leaf.
    std::string text = std::move(leaf);
    for (int i = 0; i < levels; ++i) text = R"({"name": "N", "children": [)" + text + "]}";
    return text;
}

// One row of the table. act receives a folder and a copy of the assets made for this row alone, so
// it may spoil both. In these rows status 2 stands for a script line refused as it is read, 1 for
// a fault in the assets, the store or the saving, and 0 for a run that goes on in spite of the
// input.
struct Fault {
    const char* what;
    std::function<Outcome(const Folder&, const fs::path& assets)> act;
    int status;
    const char* message;         // a regular expression that must match somewhere in the error output
    const char* echo = nullptr;  // one that must match nowhere: what the root cause would drag along
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Fault;
// without it a failing row would be printed as raw bytes.
void PrintTo(const Fault& f, std::ostream* out) { *out << f.what; }

const Fault kFaults[] = {
    {"a number beyond the range of JSON numbers",
     [](const Folder&, const fs::path& a) {
         // 1e400 is beyond even a double, whose largest value is about 1.8e308, so it has to be
         // caught where the number is read.
         replace_in(a / "scenes/splash.json", R"("width": 1280, "height": 720}}])",
                    R"("width": 1e400, "height": 720}}])");
         return check(a);
     },
     1, R"(scenes/splash\.json:/objects/1/components/1/fields/width: a number out of range: 1e400)"},
    {"a number beyond the range of JSON numbers, met by run",
     [](const Folder& f, const fs::path& a) {
         replace_in(a / "scenes/splash.json", R"("width": 1280, "height": 720}}])",
                    R"("width": -1e400, "height": 720}}])");
         return run(a, f.write("start.scn", "expect scene \"splash\"\n"));
     },
     1, R"(^boulevard: .*scenes/splash\.json:/objects/1/components/1/fields/width: a number out of range)"},
    {"a float field beyond the range of floats",
     [](const Folder&, const fs::path& a) {
         // 1e39 fits a double but not a float, whose largest value is about 3.4e38, so here it is
         // the conversion to the field's type that must refuse it.
         replace_in(a / "scenes/splash.json", R"("width": 1280, "height": 720}}])",
                    R"("width": 1e39, "height": 720}}])");
         return check(a);
     },
     1, R"(fields/width: the number 1e\+39 is beyond the range of a float)"},
    {"a scale beyond the range of floats",
     [](const Folder&, const fs::path& a) {
         replace_in(a / "scenes/splash.json", R"("name": "Main Camera")",
                    R"("name": "Main Camera", "scale": [1, 1e308, 1])");
         return check(a);
     },
     1, R"(scenes/splash\.json:/objects/0/scale/1: the number 1e\+308 is beyond the range of a float)"},
    {"nesting 10,000 deep",
     [](const Folder&, const fs::path& a) {
         // The file is valid JSON; only its depth, 10,000 against a limit of 256, is at fault.
         std::ofstream(a / "scenes/deep.json") << R"({"scene": "deep", "objects": [)" << nested_children(10000) << "]}";
         return check(a);
     },
     1, R"(scenes/deep\.json:/objects/0(/children/0)+: nested deeper than 256 levels)"},
    {"prefabs nested one in another past the depth limit",
     [](const Folder&, const fs::path& a) {
         fs::create_directories(a / "prefabs/deep");
         // Each file nests about 100 objects and is within the limit by itself. Put together, d0
         // reaches past 100, d1 past 200 and d2 past 256, so the depth must be counted across
         // prefabs and not file by file.
         for (int i = 0; i < 3; ++i)
             std::ofstream(a / "prefabs/deep" / ("d" + std::to_string(i) + ".json"))
                 << nested_children(100, R"({"name": "L", "prefab": "deep/d)" + std::to_string(i + 1) + R"("})");
         std::ofstream(a / "prefabs/deep/d3.json") << R"({"name": "End"})";
         std::ofstream(a / "scenes/deep.json") << R"({"scene": "deep", "objects": [{"prefab": "deep/d0"}]})";
         return check(a);
     },
     1, R"(prefabs/deep/d0\.json:(/children/0)+/prefab: objects would nest deeper than 256 levels)"},
    {"prefabs that fan out to 2^30 objects",
     [](const Folder&, const fs::path& a) {
         // With 30 levels p15 holds 65535 objects, which is allowed. In p14 the first child brings
         // the count to 65536 and the second would bring it to 131071, past 100000; hence the
         // pattern names /children/1 of p14. It also demands that this be the only problem, not
         // one more for each prefab above.
         fs::create_directories(a / "prefabs/chain");
         fan_out(a, 30);
         std::ofstream(a / "scenes/fan.json") << R"({"scene": "fan", "objects": [{"prefab": "chain/p0"}]})";
         return check(a);
     },
     1,
     R"(^[^\n]*chain/p14\.json:/children/1/prefab: the prefab would hold more than 100000 objects\nboulevard check: 1 problem in )"},
    {"a named pipe for a scene file",
     [](const Folder&, const fs::path& a) {
         ::mkfifo((a / "scenes/zz.json").c_str(), 0600);
         // Nothing writes to the pipe, so an ordinary open for reading would wait without end; the
         // kind of file has to be found out first.
         return check(a);
     },
     1, R"(scenes/zz\.json: is a named pipe, not a file)"},
    {"a named pipe for a scene file, met by run",
     [](const Folder& f, const fs::path& a) {
         ::mkfifo((a / "scenes/zz.json").c_str(), 0600);
         // The script asks only for the splash scene, yet the run must end on zz.json: a scene
         // file that the script does not use is refused as well.
         return run(a, f.write("start.scn", "expect scene \"splash\"\n"));
     },
     1, R"(^boulevard: .*scenes/zz\.json: is a named pipe, not a file)"},
    {"a folder for a scene file",
     [](const Folder&, const fs::path& a) {
         fs::create_directory(a / "scenes/zz.json");
         return check(a);
     },
     1, R"(scenes/zz\.json: is a folder, not a file)"},
    {"no splash scene",
     [](const Folder&, const fs::path& a) {
         fs::remove(a / "scenes/splash.json");
         return check(a);
     },
     1, R"(scenes: no scene is named "splash"; the game loads it by name)"},
    {"a material colour above 1",
     [](const Folder&, const fs::path& a) {
         replace_in(a / "materials.json", R"("color": [0.2, 0.2, 0.22])", R"("color": [0.2, 1.5, 0.22])");
         return check(a);
     },
     1,
     R"(materials\.json:/materials/0/color: expected a colour \[r, g, b\] or \[r, g, b, a\], each 0 to 1, found \[0\.2,1\.5,0\.22\])"},
    {"a colour field below 0",
     [](const Folder&, const fs::path& a) {
         replace_in(a / "prefabs/ui/progress_bar.json", R"("color": [0.95, 0.7, 0.1, 1])",
                    R"("color": [0.95, -0.7, 0.1, 1])");
         return check(a);
     },
     1, R"(progress_bar\.json:.*/fields/color: expected a colour .*, each 0 to 1)"},
    {"a key written twice in one object",
     [](const Folder&, const fs::path& a) {
         // Many JSON readers keep the last of two equal keys, which would rename the object to
         // "Other" without a word.
         replace_in(a / "scenes/splash.json", R"("name": "Main Camera")", R"("name": "Main Camera", "name": "Other")");
         return check(a);
     },
     1, R"(scenes/splash\.json:/objects/0/name: duplicate key "name")"},
    {"a NUL character inside a string",
     [](const Folder&, const fs::path& a) {
         // In a raw string the escape reaches the file as six plain characters; the NUL appears
         // only once the JSON string is decoded. The next row puts a real NUL byte in the file.
         replace_in(a / "scenes/splash.json", R"("name": "Main Camera")", R"("name": "Main\u0000Camera")");
         return check(a);
     },
     1, R"(scenes/splash\.json:/objects/0/name: a NUL character \(\\u0000\) in a string)"},
    {"a NUL byte after the document",
     [](const Folder&, const fs::path& a) {
         // The NUL is written as a char, because a string literal would end at it and write
         // nothing. Text after it shows whether reading stopped quietly at the NUL.
         std::ofstream(a / "settings.json", std::ios::app) << '\0' << "garbage";
         return check(a);
     },
     1, R"(settings\.json: a NUL byte at line [0-9]+, column [0-9]+)"},
    {"a store locked by another process past the end of the run",
     [](const Folder& f, const fs::path& a) {
         const fs::path store = f.path() / "prefs.sqlite3";
         // The session is built and started before the lock is taken, so that opening the store
         // succeeds and only the saving fails.
         app::Session session({a, store, 60.0, false, std::nullopt});
         session.start();
         OtherConnection other(store);
         other.exec("BEGIN EXCLUSIVE");
         session.prefs().set_int("cash", 5);
         // The lock is still held during these frames and during the last save, since the other
         // connection lives until the lambda returns.
         for (int i = 0; i < 3; ++i) session.world().run_frame();
         std::ostringstream err;
         // Values in braces are evaluated from left to right, so save_before_exit() has filled err
         // before err.str() reads it.
         return Outcome{session.save_before_exit(err) ? 0 : 1, err.str()};
     },
     1,
     R"(boulevard: saved progress '.*prefs\.sqlite3': cannot save to it: database is locked\nboulevard: progress not saved: cash\n)"},
    {"another program's SQLite file as the store",
     [](const Folder& f, const fs::path& a) {
         const fs::path store = f.path() / "other.db";
         // The connection is a temporary: it closes at the end of this statement, before the run
         // opens the file.
         OtherConnection(store).exec("CREATE TABLE scores (name TEXT, points INTEGER)");
         return run(a, f.write("start.scn", "expect scene \"splash\"\n"), store);
     },
     1,
     R"(^boulevard: saved progress '.*other\.db': is a database of another program \(tables: scores\), not saved progress; not touching it\n$)"},
    {"a wait past the maximum",
     [](const Folder& f, const fs::path& a) { return run(a, f.write("w.scn", "wait 100000000000000000000\n")); }, 2,
     R"(w\.scn:1: at most 86400 seconds in one wait, found 100000000000000000000\n)"},
    {"a wait a hundredth of a second past the maximum",
     [](const Folder& f, const fs::path& a) { return run(a, f.write("w.scn", "wait 86400.01\n")); }, 2,
     R"(w\.scn:1: at most 86400 seconds in one wait, found 86400\.01\n)"},
    {"a drive of a negative time, refused before any frame runs",
     [](const Folder& f, const fs::path& a) {
         return run(a, f.write("d.scn", "expect scene nowhere\ndrive GPmission -5\n"));
     },
     2, R"(d\.scn:2: a drive takes a time above 0, found -5\n)"},
    {"a drive of no time",
     [](const Folder& f, const fs::path& a) { return run(a, f.write("d.scn", "drive GPmission 0\n")); }, 2,
     R"(d\.scn:1: a drive takes a time above 0, found 0\n)"},
    {"a drive of the largest float",
     [](const Folder& f, const fs::path& a) {
         // 3.4e38 is just below the largest float, so the conversion lets it through and the limit
         // on seconds must stop it.
         return run(a, f.write("d.scn", "drive GPmission 340000000000000000000000000000000000000\n"));
     },
     2, R"(d\.scn:1: at most 86400 seconds in one drive, found 340000000000000000000000000000000000000\n)"},
    {"a refused vehicle prefab, met by check",
     [](const Folder&, const fs::path& a) {
         // The echo pattern checks that the refused component does not bring on further complaints
         // about missing parts or references to them.
         replace_in(a / "prefabs/vehicles/sedan.json", R"("mass": 1350)", R"("mass": 0.001)");
         return check(a);
     },
     1,
     R"(sedan\.json:/components/2: VehicleController: a vehicle's Rigidbody mass must be 100 to 50000 kg, found 0\.001\n)",
     R"(has no|reference to no|binding to no)"},
    {"a refused vehicle prefab that a scene uses, met by check: named once, where it is",
     [](const Folder&, const fs::path& a) {
         // The scene that uses the sedan must not report it a second time: the message pattern
         // demands exactly one problem, and the echo pattern forbids naming the prefab.
         replace_in(a / "prefabs/vehicles/sedan.json", R"("power": 5200)", R"("power": 1e10)");
         return check(a);
     },
     1,
     R"(^[^\n]*sedan\.json:/components/2/fields/power: VehicleController: must be 0 to 100000 N, found 1e\+10\nboulevard check: 1 problem in )",
     R"(prefab "vehicles/sedan")"},
    {"a refused vehicle prefab, met by run",
     [](const Folder& f, const fs::path& a) {
         replace_in(a / "prefabs/vehicles/sedan.json", R"("power": 5200)", R"("power": 1e10)");
         return run(a, f.write("start.scn", "load final\n"));
     },
     1, R"(sedan\.json:/components/2/fields/power: VehicleController: must be 0 to 100000 N, found 1e\+10)",
     R"(has no|reference to no|binding to no)"},
    {"a scene past the object limit, its references after the cut",
     [](const Folder&, const fs::path& a) {
         fs::create_directories(a / "prefabs/chain");
         fan_out(a, 15);  // 65535 objects: two copies are too many
         // One copy first and one just before the canvas, to which objects before it refer.
         replace_in(a / "scenes/final.json", "\"objects\": [", "\"objects\": [{\"prefab\": \"chain/p0\"}, ");
         replace_in(a / "scenes/final.json", "{\n   \"name\": \"Canvas\"",
                    "{\"prefab\": \"chain/p0\"}, {\"name\": \"Canvas\"");
         // The second copy would raise the count past 2 * 65535 = 131070, so the scene is cut just
         // before its canvas. Objects ahead of the cut refer to that canvas, and the echo pattern
         // checks that they are not reported for it.
         return check(a);
     },
     1, R"(final\.json:/objects/11/prefab: the scene would hold more than 100000 objects\n)",
     R"(has no|reference to no|binding to no)"},
    {"a frame count past the maximum",
     [](const Folder& f, const fs::path& a) { return run(a, f.write("f.scn", "frames 100000001\n")); }, 2,
     R"(f\.scn:1: at most 100000000 frames in one command, found 100000001)"},
    {"dump prefs of a NUL byte, a line break and invalid UTF-8",
     [](const Folder& f, const fs::path& a) {
         // The doubled backslashes leave \x00, \x0a and \xff as escapes for the script reader to
         // decode, while \xc3\xa9 are the bytes of é themselves. The dump must show é as it is and
         // the other three as escapes again.
         return run(a, f.write("d.scn", "set pref k string \"a\\x00b\\x0a\xc3\xa9\\xff\"\ndump prefs\n"));
     },
     0, R"(^k string "a\\x00b\\x0aé\\xff"\n$)"},
    {"a script that starts with a byte-order mark",
     [](const Folder& f, const fs::path& a) {
         // The literal is split after the mark because a hex escape takes in all hex digits that
         // follow it: the e of "expect" would become part of \xbf.
         return run(a, f.write("bom.scn",
                               "\xef\xbb\xbf"
                               "expect scene \"splash\"\n"));
     },
     0, "^$"},
    {"a damaged store with a good copy beside it",
     [](const Folder& f, const fs::path& a) {
         const fs::path store = f.path() / "prefs.sqlite3";
         store_cash(store, 250);
         prefs::PrefStore::open(store);  // a launch that finds it sound keeps the copy
         // The damage must come after the launch above, or there would be no good copy to go back
         // to; the script then finds the 250 of that copy.
         damage(store);
         return run(a, f.write("cash.scn", "expect pref cash int 250\n"), store);
     },
     0,
     R"(^boulevard: Saved progress '.*' was damaged \(.*\); moved it to '.*\.damaged-.*' and went back to the last good copy, '.*prefs\.sqlite3\.bak'\.\n$)"},
    {"a damaged store with no good copy, run --quiet",
     [](const Folder& f, const fs::path& a) {
         const fs::path store = f.path() / "prefs.sqlite3";
         store_cash(store, 250);
         // Takes away a copy that opening the store may have left; fs::remove does not complain
         // when there is none.
         fs::remove(store.string() + ".bak");
         damage(store);
         // The key must be absent, as the store starts anew. run() sets quiet, so the row also
         // shows that this notice is given in a quiet run.
         return run(a, f.write("cash.scn", "expect pref cash absent\n"), store);
     },
     0, R"(^boulevard: Saved progress '.*' was damaged \(.*\); moved it to '.*' and started fresh\.\n$)"},
};

class MendedFault : public ::testing::TestWithParam<Fault> {};

TEST_P(MendedFault, IsRefusedWithAMessage) {
    const Fault& fault = GetParam();
    Folder folder;
    // A new copy of the assets for each row keeps one row's edits from reaching the next or the
    // game's own files.
    const Outcome o = fault.act(folder, folder.copy_assets("assets"));
    EXPECT_EQ(o.status, fault.status);
    EXPECT_TRUE(std::regex_search(o.err, std::regex(fault.message))) << o.err;
    // Most rows have no echo pattern, and a std::regex cannot be built from a null pointer.
    if (fault.echo) {
        EXPECT_FALSE(std::regex_search(o.err, std::regex(fault.echo))) << o.err;
    }
}

TEST(MendedFault, SavingThatKeepsFailingIsLoggedOnceAndAgainWhenItWorks) {
    Folder folder;
    const fs::path store = folder.path() / "prefs.sqlite3";
    const fs::path log = folder.path() / "log.txt";
    app::Session session({app::default_assets(), store, 60.0, false, log});
    session.start();
    // Held by pointer so that the lock can be let go in the middle of the test: closing the
    // connection rolls its open transaction back.
    auto other = std::make_unique<OtherConnection>(store);
    other->exec("BEGIN EXCLUSIVE");
    session.prefs().set_int("cash", 5);
    for (int i = 0; i < 100; ++i) session.world().run_frame();
    other.reset();
    // One frame without the lock is enough for the save to succeed and for the log to say so, with
    // the 100 locked frames counted as 100 failed tries.
    session.world().run_frame();
    std::ostringstream err;
    EXPECT_TRUE(session.save_before_exit(err)) << err.str();

    const std::string text = app_test::read_text(log);
    std::size_t failures = 0;
    for (auto at = text.find("saving progress failed"); at != std::string::npos;
         at = text.find("saving progress failed", at + 1))
        ++failures;
    EXPECT_EQ(failures, 1u) << text;
    EXPECT_NE(text.find("info: saving progress works again, after 100 failed tries"), std::string::npos) << text;
    // Reads the value back from the file through a store of its own, not from the session's
    // memory.
    EXPECT_EQ(prefs::PrefStore::open(store)->get_int("cash"), 5);
}

// GoogleTest allows only letters, digits and underscores in these names, so "nesting 10,000 deep"
// becomes "nesting_10_000_deep". Names must be unique: two rows whose descriptions differ only in
// punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Faults, MendedFault, ::testing::ValuesIn(kFaults), [](const auto& info) {
    std::string name = info.param.what;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace
