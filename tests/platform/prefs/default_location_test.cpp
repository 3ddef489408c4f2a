/*
 * Sets XDG_DATA_HOME and HOME to chosen values and checks the path that
 * PrefStore::default_location() derives from them. Each case gives both variables, so the outcome
 * does not hang on the environment the tests were started in, and ScopedEnv puts the old values
 * back afterwards. The environment is shared by the whole process, so no other thread may use it
 * meanwhile.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/prefs/pref_store.h"

namespace {

using prefs::PrefStore;

// Sets or unsets an environment variable for one test, then puts it back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // Copied before apply() runs, since setenv may invalidate the pointer getenv returned. A
        // variable that was not set leaves saved_ without a value, and the destructor then unsets
        // it again.
        if (const char* old = std::getenv(name)) saved_ = old;
        apply(value);
    }
    // A copy would restore the variable a second time, at a moment of its own.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() { apply(saved_); }

private:
    void apply(const std::optional<std::string>& value) const {
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }

    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    std::optional<std::string> saved_;
};

struct LocationCase {
    const char* name;
    // No value means the variable is unset, which is a separate case from being set to an empty
    // string.
    std::optional<std::string> xdg_data_home;
    std::optional<std::string> home;
    std::string expected;
};

void PrintTo(const LocationCase& location, std::ostream* out) { *out << location.name; }

class DefaultLocation : public ::testing::TestWithParam<LocationCase> {};

TEST_P(DefaultLocation, FollowsTheXdgRules) {
    const ScopedEnv data_home("XDG_DATA_HOME", GetParam().xdg_data_home);
    const ScopedEnv home("HOME", GetParam().home);
    EXPECT_EQ(PrefStore::default_location(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultLocation,
                         ::testing::Values(LocationCase{"xdg_data_home_wins", "/data/player", "/home/player",
                                                        "/data/player/boulevard/prefs.sqlite3"},
                                           LocationCase{"home_without_xdg", std::nullopt, "/home/player",
                                                        "/home/player/.local/share/boulevard/prefs.sqlite3"},
                                           LocationCase{"empty_xdg_counts_as_unset", "", "/home/player",
                                                        "/home/player/.local/share/boulevard/prefs.sqlite3"},
                                           LocationCase{"relative_xdg_is_ignored", "relative/data", "/home/player",
                                                        "/home/player/.local/share/boulevard/prefs.sqlite3"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DefaultLocationWithoutHome, Throws) {
    const ScopedEnv data_home("XDG_DATA_HOME", std::nullopt);
    const ScopedEnv home("HOME", std::nullopt);
    EXPECT_THROW(PrefStore::default_location(), prefs::StoreError);
}

}  // namespace
