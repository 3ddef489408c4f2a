// The file sources the loaders read through: this machine's files, and files held in
// memory as an APK holds its assets. Both must answer the loaders alike.
#include "platform/engine/file_source.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/engine/asset_error.h"
#include "platform/engine/asset_library.h"
#include "support/memory_files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::Depth;
using engine::PathKind;

// The same small tree on the disk and in memory.
struct Trees {
    // The members below are initialised before this body runs, so it can use them. An output
    // stream creates no folders, so the disk needs them made first; in memory they follow from the
    // file paths.
    Trees() {
        for (const auto& [name, text] : files) {
            fs::create_directories((dir.path() / name).parent_path());
            std::ofstream(dir.path() / name) << text;
            memory.add(root / name, text);
        }
    }
    // b.json is added before a.json, so the sorted listing expected below can't come from the
    // order of adding.
    const std::vector<std::pair<std::string, std::string>> files{
        {"settings.json", "{}"}, {"scenes/b.json", "B"}, {"scenes/a.json", "A"}, {"prefabs/ui/deep/x.json", "X"}};
    prefs_test::TempDir dir;
    const fs::path root = "apk-assets";
    engine_test::MemoryFiles memory;
};

TEST(FileSources, TheDiskAndMemoryAnswerAlike) {
    Trees t;
    const engine::FileSource& local = *engine::local_files();
    // The empty path stands for the root of the tree. A path that goes on below a file is missing,
    // and so is "scenes/a", which is only the beginning of a file's name and must not pass for a
    // folder.
    const struct {
        const char* path;
        PathKind kind;
    } kinds[] = {
        {"", PathKind::Folder},           {"settings.json", PathKind::File},    {"scenes", PathKind::Folder},
        {"prefabs/ui", PathKind::Folder}, {"scenes/c.json", PathKind::Missing}, {"settings.json/x", PathKind::Missing},
        {"scenes/a", PathKind::Missing}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.path);
        EXPECT_EQ(local.kind(t.dir.path() / k.path), k.kind);
        EXPECT_EQ(t.memory.kind(t.root / k.path), k.kind);
    }
    // Strips the tree's own root and uses forward slashes, so that one list of expected names fits
    // both sources.
    const auto relative = [](const std::vector<fs::path>& found, const fs::path& base) {
        std::vector<std::string> names;
        for (const auto& f : found) names.push_back(fs::relative(f, base).generic_string());
        return names;
    };
    using Names = std::vector<std::string>;
    // Listings come sorted, with a folder ahead of what it holds. OneLevel stops at the folder
    // "prefabs/ui", while AllBelow goes on to the file inside it. Listing a file or a missing
    // folder gives an empty list, not an error.
    const struct {
        const char* folder;
        Depth depth;
        Names entries;
    } listings[] = {
        {"scenes", Depth::OneLevel, {"scenes/a.json", "scenes/b.json"}},
        {"prefabs", Depth::OneLevel, {"prefabs/ui"}},
        {"prefabs", Depth::AllBelow, {"prefabs/ui", "prefabs/ui/deep", "prefabs/ui/deep/x.json"}},
        {"settings.json", Depth::AllBelow, {}},
        {"nowhere", Depth::OneLevel, {}},
    };
    for (const auto& l : listings) {
        SCOPED_TRACE(l.folder);
        EXPECT_EQ(relative(local.entries(t.dir.path() / l.folder, l.depth), t.dir.path()), l.entries);
        EXPECT_EQ(relative(t.memory.entries(t.root / l.folder, l.depth), t.root), l.entries);
    }

    EXPECT_EQ(local.read(t.dir.path() / "scenes/b.json"), "B");
    EXPECT_EQ(t.memory.read(t.root / "scenes/b.json"), "B");
    // One is a folder and the other doesn't exist; reading either must throw, not return an empty
    // text.
    for (const char* refused : {"scenes", "scenes/c.json"}) {
        SCOPED_TRACE(refused);
        EXPECT_THROW(local.read(t.dir.path() / refused), engine::AssetError);
        EXPECT_THROW(t.memory.read(t.root / refused), engine::AssetError);
    }
}

TEST(FileSources, TheLocalReaderRefusesWhatIsNoFileWithoutWaitingOnIt) {
    prefs_test::TempDir dir;
    const fs::path pipe = dir.path() / "scene.json";
    // A plain open of a named pipe for reading blocks until a writer opens it. There is no writer
    // here, so a reader that didn't look at the kind of file first would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(engine::local_files()->kind(pipe), PathKind::Other);
    try {
        engine::local_files()->read(pipe);
        ADD_FAILURE() << "a named pipe was read";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.problems().front().to_string(), pipe.string() + ": is a named pipe, not a file");
    }
}

// The loaders' refusals reach the player the same from packed assets: named by file and
// JSON pointer, read through the library's source alone.
TEST(FileSources, ALibraryOnPackedAssetsRefusesHostileFilesByName) {
    const struct {
        const char* what;
        std::string scene;
        // Only the beginning of the message. For the nested arrays this leaves open how deep the
        // reader goes before it gives up, as long as the pointer starts with "/objects/0/0/0".
        const char* problem;
    } cases[] = {
        {"a NUL in a string", std::string(R"({"scene": "s", "objects": [{"name": "a\u0000b"}]})"),
         R"(apk/scenes/s.json:/objects/0/name: a NUL character (\u0000) in a string)"},
        {"a duplicate key", R"({"scene": "s", "objects": [], "objects": []})",
         R"(apk/scenes/s.json:/objects: duplicate key "objects")"},
        {"nesting without end", R"({"scene": "s", "objects": )" + std::string(300, '[') + std::string(300, ']') + "}",
         "apk/scenes/s.json:/objects/0/0/0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Held by the test as well as by the library, so the reads can still be counted after the
        // library is gone.
        auto files = std::make_shared<engine_test::MemoryFiles>();
        files->add("apk/scenes/s.json", c.scene);
        try {
            // The constructor is inside the try too, so the refusal may come from building the
            // library or from asking for the scene.
            engine::AssetLibrary library("apk", files);
            library.scene("s");
            ADD_FAILURE() << "the scene loaded";
        } catch (const engine::AssetError& e) {
            // rfind from position 0 can match only at the start, which makes this a test for a
            // prefix.
            EXPECT_EQ(e.problems().front().to_string().rfind(c.problem, 0), 0u) << e.what();
        }
        // One read means that the text came through this source and that naming the place of the
        // problem took no second read.
        EXPECT_EQ(files->reads("apk/scenes/s.json"), 1);
    }
}

}  // namespace
