// `boulevard check` on the shipped assets and on broken copies of them.
#include "app/check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "app/session.h"
#include "app_files.h"

namespace {

using app_test::replace_in;

struct Outcome {
    int status;
    std::string out, err;
};

// Runs the check without a controls file and keeps its two streams apart, because a sound result
// is reported on out and problems on err.
Outcome check(const std::filesystem::path& assets) {
    std::ostringstream out, err;
    const int status = app::check_assets(assets, out, err);
    return {status, out.str(), err.str()};
}

TEST(Check, PassesTheShippedAssets) {
    const Outcome o = check(app::default_assets());
    EXPECT_EQ(o.status, 0) << o.err;
    // regex_match must cover the whole output, so the counts may change with the assets but an
    // extra line of output fails the test.
    EXPECT_TRUE(std::regex_match(
        o.out, std::regex("boulevard check: [0-9]+ scenes, [0-9]+ prefabs and the settings are sound\n")))
        << o.out;
    EXPECT_EQ(o.err, "");
}

// The player's controls file is checked with the assets when there is one.
TEST(Check, ChecksThePlayersControlsFile) {
    const app_test::Folder folder;
    const auto controls = folder.path() / "controls.json";
    std::ostringstream out, err;
    EXPECT_EQ(app::check_assets(app::default_assets(), out, err, controls), 0) << "no file: nothing to check";
    EXPECT_EQ(out.str().find("controls"), std::string::npos) << out.str();

    // A file that binds a single control is accepted; the player need not list the others.
    folder.write("controls.json", R"({"keyboard": {"brake": ["S"]}})");
    // Empties the text of the run before, so that the next search can only find what the new run
    // printed.
    out.str("");
    EXPECT_EQ(app::check_assets(app::default_assets(), out, err, controls), 0) << err.str();
    EXPECT_NE(out.str().find(", the settings and " + controls.string() + " are sound\n"), std::string::npos)
        << out.str();

    // The two keys differ only in letter case and still clash. The report points at brake and
    // names accelerate as the earlier holder, although brake comes first in the file.
    folder.write("controls.json", R"({"keyboard": {"brake": ["S"], "accelerate": ["s"]}})");
    out.str("");
    EXPECT_EQ(app::check_assets(app::default_assets(), out, err, controls), 1);
    EXPECT_NE(err.str().find(controls.string() + R"(:/keyboard/brake/0: "S" is bound twice: already to accelerate)"),
              std::string::npos)
        << err.str();
}

// Returns void because ASSERT_EQ leaves the function with a plain return. If the key is absent,
// the settings file is not rewritten, and the calling case then fails as well because its copy is
// still whole.
void remove_setting(const std::filesystem::path& assets, const std::string& key) {
    nlohmann::json settings = nlohmann::json::parse(app_test::read_text(assets / "settings.json"));
    ASSERT_EQ(settings.erase(key), 1u) << key;
    std::ofstream(assets / "settings.json") << settings.dump(2);
}

// Each case breaks a fresh copy and names the lines the report must hold, as
// regular expressions after the copy's path; the report ends with the count.
TEST(Check, ReportsEveryProblemWithItsFileAndLocation) {
    // Each do_break receives the root of a copy. The patterns in lines are joined in the order
    // given, so they must stand in the order of the report: final.json before splash.json, and the
    // type error before the bad reference.
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> do_break;
        std::vector<std::string> lines;
    } cases[] = {
        {"invalid JSON",
         [](const auto& a) { replace_in(a / "scenes/garage.json", R"("objects": [)", R"("objects": [[)"); },
         {"/scenes/garage.json: not valid JSON: .*line [0-9]+, column [0-9]+.*"}},
        {"an unknown component type",
         [](const auto& a) {
             // The quoted field name is part of the search text, which keeps the match unique;
             // replace_in throws on a second occurrence.
             replace_in(a / "scenes/splash.json", R"("type": "SplashManager")", R"("type": "SplashManagr")");
         },
         {R"(/scenes/splash.json:/objects/[0-9]+/components/[0-9]+/type: unknown component type "SplashManagr")"}},
        {"a reference to no object",
         [](const auto& a) {
             replace_in(a / "scenes/splash.json", R"("Canvas/Loading/ProgressBar")", R"("Canvas/Loading/Bar")");
         },
         {R"(/scenes/splash.json:/objects/[0-9]+/components/[0-9]+/fields/slider: reference to no object: "Canvas/Loading/Bar")"}},
        {"two broken files",
         [](const auto& a) {
             replace_in(a / "scenes/splash.json", R"("type": "SplashManager")", R"("type": "SplashManagr")");
             // The optional children group in the pattern lets the object with this material sit
             // at any depth of the scene's tree.
             replace_in(a / "scenes/final.json", R"("material": "grass")", R"("material": "tarmac")");
         },
         {R"(/scenes/final.json:/objects/[0-9]+(/children/[0-9]+)*/components/[0-9]+/fields/material: .*"tarmac".*)",
          R"(/scenes/splash.json:/objects/[0-9]+/components/[0-9]+/type: unknown component type "SplashManagr")"}},
        {"a type error and a reference to no object in one file",
         [](const auto& a) {
             // Breaks a type and a reference in the same file, to show that the first kind of
             // problem does not hide the second.
             replace_in(a / "scenes/splash.json", R"({"type": "Camera"})", R"({"type": "Camra"})");
             replace_in(a / "scenes/splash.json", R"("Canvas/Loading/ProgressBar")", R"("Canvas/Loading/Bar")");
         },
         {R"(/scenes/splash.json:/objects/0/components/0/type: unknown component type "Camra")",
          R"(/scenes/splash.json:/objects/[0-9]+/components/[0-9]+/fields/slider: reference to no object: "Canvas/Loading/Bar")"}},
        {"a missing setting",
         [](const auto& a) { remove_setting(a, "privacy_page"); },
         {"/settings.json:/privacy_page: missing.*"}},
    };
    // The folder is made inside the loop, so the breakage of one case is gone before the next
    // begins and every count starts from whole assets.
    for (const auto& c : cases) {
        app_test::Folder folder;
        const auto assets = folder.copy_assets("assets");
        c.do_break(assets);
        const Outcome o = check(assets);
        EXPECT_EQ(o.status, 1) << c.what;
        EXPECT_EQ(o.out, "") << c.what;
        std::string expected;
        // The path of the copy goes into a regular expression, so its special characters are
        // escaped first: a folder named a.b becomes a\.b and its dot matches only a dot.
        for (const std::string& line : c.lines)
            expected +=
                std::regex_replace(assets.string(), std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") + line + "\n";
        // The count is the number of expected lines, and the optional s lets one pattern serve for
        // 1 problem and for 2 problems. As a dot does not match a line break, a problem that the
        // case does not list makes the whole match fail.
        expected += "boulevard check: " + std::to_string(c.lines.size()) + " problems? in .*\n";
        EXPECT_TRUE(std::regex_match(o.err, std::regex(expected))) << c.what << ":\n" << o.err;
    }
}

}  // namespace
