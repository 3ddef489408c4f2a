#pragma once
#include <glm/vec3.hpp>
#include <string>

#include "app/scenario/ref.h"

namespace prefs {
class PrefStore;
struct Entry;
}  // namespace prefs

namespace scenario {

std::string format_number(double value);
std::string format_vector(const glm::vec3& v);
// "text" with \" and \\ escaped, as a script would write it.
std::string quote(const std::string& text);
// A resolved REF as a player-readable phrase, for failure messages.
std::string describe(const Resolved& r);
std::string format_value(const engine::Value& value);
// "int 5", "float 0.5", "string \"x\"", or "absent".
std::string describe_pref(const prefs::PrefStore& store, const std::string& key);
// "KEY int 5", as `set pref` and `expect pref` take it: floats exactly, keys quoted where needed.
std::string pref_words(const prefs::Entry& entry);

}  // namespace scenario
