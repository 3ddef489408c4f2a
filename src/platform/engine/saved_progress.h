#pragma once
// The player's saved progress as the game reads and writes it through world().prefs():
// typed values by key. The store behind it (prefs::PrefStore) keeps the values and
// commits each frame's writes as a frame-end listener.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class SavedProgress {
public:
    virtual ~SavedProgress() = default;

    virtual bool has_key(std::string_view key) const = 0;
    // An absent key, or one written with another type, reads as the fallback.
    virtual std::int32_t get_int(std::string_view key, std::int32_t fallback = 0) const = 0;
    virtual float get_float(std::string_view key, float fallback = 0.0f) const = 0;
    virtual std::string get_string(std::string_view key, std::string_view fallback = {}) const = 0;

    virtual void set_int(std::string_view key, std::int32_t value) = 0;
    virtual void set_float(std::string_view key, float value) = 0;
    virtual void set_string(std::string_view key, std::string_view value) = 0;
};

}  // namespace engine
