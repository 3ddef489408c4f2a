// assets/settings.json: every link is built from it, so an entry that would
// give a broken link is refused with its location.
#include "platform/engine/settings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/asset_error.h"
#include "support/test_world.h"

namespace {

using nlohmann::json;

// The starting point of the tests: every entry is accepted, so a test that changes one entry knows
// where a refusal comes from.
json sound_settings() {
    return {
        {"store_address", "https://store.example.com"},
        {"developer_name", "Boulevard Games"},
        {"privacy_page", "https://example.com/boulevard/privacy.html"},
        {"application_id", "com.example.boulevard"},
        {"promoted_games", {"com.example.p1", "com.example.p2", "com.example.p3", "com.example.p4", "com.example.p5"}}};
}

// Loads the settings from a file; the locations of the problems, or "sound".
std::string problems_of(const json& settings) {
    prefs_test::TempDir dir;
    engine_test::write_file(dir / "settings.json", settings.dump());
    try {
        engine::Settings::load(dir / "settings.json");
        // Reached only when load did not throw.
        return "sound";
    } catch (const engine::AssetError& e) {
        std::string locations;
        // Locations are joined by single spaces in the order reported, so a test can compare
        // count, order and places as one string.
        for (const auto& p : e.problems()) locations += (locations.empty() ? "" : " ") + p.location;
        return locations;
    }
}

TEST(Settings, LoadsEveryEntry) {
    prefs_test::TempDir dir;
    engine_test::write_file(dir / "settings.json", sound_settings().dump());
    const engine::Settings s = engine::Settings::load(dir / "settings.json");
    EXPECT_EQ(s.store_address, "https://store.example.com");
    EXPECT_EQ(s.developer_name, "Boulevard Games");
    EXPECT_EQ(s.privacy_page, "https://example.com/boulevard/privacy.html");
    EXPECT_EQ(s.application_id, "com.example.boulevard");
    EXPECT_EQ(s.promoted_games.size(), engine::kPromotedGameCount);
    // Index 4 is the last of the five, so the whole list was read in order.
    EXPECT_EQ(s.promoted_games[4], "com.example.p5");
}

TEST(Settings, RefusesAnEntryThatWouldBreakALinkAndSaysWhere) {
    // The store address is a scheme and host with an optional port; even a lone slash after it is
    // refused. The privacy page may have a path, query and fragment, but a query straight after
    // the host is refused. For the promoted games, a wrong number of entries or a value that is no
    // list is reported at the list itself, a bad name at its index: "a b" stands third, hence
    // /promoted_games/2.
    const struct {
        const char* key;
        json value;
        const char* locations;
    } cases[] = {
        {"store_address", "https://store.example.com:8443", "sound"},
        {"store_address", "http://store.example.com", "sound"},
        {"store_address", "https://store.example.com/", "/store_address"},
        {"store_address", "https://store.example.com/apps", "/store_address"},
        {"store_address", "https://store.example.com?x=1", "/store_address"},
        {"store_address", "https://", "/store_address"},
        {"store_address", "https://.example.com", "/store_address"},
        {"store_address", "https://store example.com", "/store_address"},
        {"store_address", "https://user@store.example.com", "/store_address"},
        {"store_address", "ftp://store.example.com", "/store_address"},
        {"store_address", "https://store.example.com:", "/store_address"},
        {"privacy_page", "https://example.com", "sound"},
        {"privacy_page", "https://example.com/privacy?lang=en#top", "sound"},
        {"privacy_page", "https://example.com/our privacy.html", "/privacy_page"},
        {"privacy_page", "https://example.com/privacy\n", "/privacy_page"},
        {"privacy_page", "example.com/privacy.html", "/privacy_page"},
        {"privacy_page", "https://example.com?privacy", "/privacy_page"},
        {"developer_name", "", "/developer_name"},
        {"application_id", "com.example boulevard", "/application_id"},
        {"promoted_games", {"com.example.p1", "com.example.p2", "com.example.p3", "com.example.p4"}, "/promoted_games"},
        {"promoted_games", {"a.b", "a.c", "a.d", "a.e", "a.f", "a.g"}, "/promoted_games"},
        {"promoted_games", {"a.b", "a.c", "a b", "a.e", "a.f"}, "/promoted_games/2"},
        {"promoted_games", "com.example.p1", "/promoted_games"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so one case's bad value does not carry over into the next.
        json settings = sound_settings();
        settings[c.key] = c.value;
        EXPECT_EQ(problems_of(settings), c.locations) << c.key << " = " << c.value.dump();
    }
}

TEST(Settings, ReportsEveryMissingEntry) {
    // An empty object lacks all five entries, and loading must not stop at the first one missing.
    EXPECT_EQ(problems_of(json::object()),
              "/store_address /developer_name /privacy_page /application_id /promoted_games");
}

}  // namespace
