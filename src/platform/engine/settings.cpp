/*
 * Loads the game's link settings from a JSON file and hands them out only when every entry has
 * passed its check. Small predicates judge one string each; the two address checks share a scanner
 * that measures scheme, host and port. Loading collects the bad and missing entries in one list
 * and throws them together, so a caller never receives a half-filled Settings.
 */
#include "platform/engine/settings.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/engine/asset_error.h"
#include "platform/engine/json_file.h"

namespace engine {

namespace {

using nlohmann::json;

// The cast matters: isalnum is undefined for a negative value, which a non-ASCII byte is where
// char is signed.
bool host_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.'; }

// The length of "https://host" or "https://host:port" at the start of text; 0 when there is none.
// Links are built by appending to these addresses, so whatever could change where a link
// goes (a space, a query, a user part) must not get through.
std::size_t origin_length(const std::string& text) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test; 8 and 7 are the lengths of the two prefixes.
    std::size_t i = text.rfind("https://", 0) == 0 ? 8 : text.rfind("http://", 0) == 0 ? 7 : 0;
    if (i == 0) return 0;
    const std::size_t host = i;
    while (i < text.size() && host_char(text[i])) ++i;
    if (i == host || !std::isalnum(static_cast<unsigned char>(text[host])) ||
        !std::isalnum(static_cast<unsigned char>(text[i - 1])))
        return 0;
    if (i < text.size() && text[i] == ':') {
        const std::size_t port = ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        if (i == port || i - port > 5) return 0;
    }
    return i;
}

// "https://store.example.com": a host and nothing after it, as the paths are appended.
bool looks_like_store_address(const std::string& text) {
    const std::size_t origin = origin_length(text);
    return origin != 0 && origin == text.size();
}

// A whole page address: a host, then a path of visible characters, no spaces.
bool looks_like_web_page(const std::string& text) {
    const std::size_t origin = origin_length(text);
    if (origin == 0) return false;
    if (origin == text.size()) return true;
    // Only a slash may follow the origin, so a query straight after the host is refused. The range
    // also shuts out control characters and non-ASCII bytes.
    return text[origin] == '/' && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(origin), text.end(),
                                              [](char c) { return c > ' ' && c <= '~'; });
}

// A store identifier: dotted words of letters, digits and underscores.
bool looks_like_identifier(const std::string& text) {
    if (text.empty() || text.front() == '.' || text.back() == '.') return false;
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_')) return false;
    return true;
}

}  // namespace

Settings Settings::load(const std::filesystem::path& file, const FileSource& files) {
    const std::string name = file.string();
    const json doc = read_json_file(file, files);
    if (!doc.is_object()) throw AssetError({{name, "", "expected an object of settings"}});

    std::vector<AssetProblem> problems;
    // Looks up one required entry. A failure is recorded and an empty string returned, so the
    // remaining entries are still checked; that placeholder never leaves load, because a non-empty
    // problem list ends in a throw.
    auto text = [&](const char* key, bool (*valid)(const std::string&), const char* expected) {
        const auto it = doc.find(key);
        if (it == doc.end()) {
            problems.push_back({name, std::string("/") + key, std::string("missing; expected ") + expected});
            return std::string();
        }
        // The type is tested first because get<std::string>() throws nlohmann's own exception on a
        // value that is not a string.
        if (!it->is_string() || !valid(it->get<std::string>())) {
            problems.push_back({name, std::string("/") + key, std::string("expected ") + expected});
            return std::string();
        }
        return it->get<std::string>();
    };

    Settings s;
    s.store_address = text("store_address", looks_like_store_address,
                           "the store's address, such as https://store.example.com, with no path");
    s.developer_name = text(
        "developer_name", [](const std::string& t) { return !t.empty(); }, "a non-empty name");
    s.privacy_page = text("privacy_page", looks_like_web_page, "a web address starting with https://, without spaces");
    s.application_id = text("application_id", looks_like_identifier, "a store identifier such as com.example.game");

    const auto promoted = doc.find("promoted_games");
    const std::string promoted_list = "a list of " + std::to_string(kPromotedGameCount) + " store identifiers";
    if (promoted == doc.end() || !promoted->is_array()) {
        problems.push_back(
            {name, "/promoted_games", (promoted == doc.end() ? "missing; expected " : "expected ") + promoted_list});
    } else {
        // A wrong count does not stop the check of the entries: a list of 3 whose second is bad
        // reports both "found 3" and "/promoted_games/1".
        if (promoted->size() != kPromotedGameCount)
            problems.push_back(
                {name, "/promoted_games", "expected " + promoted_list + ", found " + std::to_string(promoted->size())});
        for (std::size_t i = 0; i < promoted->size(); ++i) {
            const json& id = (*promoted)[i];
            if (id.is_string() && looks_like_identifier(id.get<std::string>()))
                s.promoted_games.push_back(id.get<std::string>());
            else
                problems.push_back({name, "/promoted_games/" + std::to_string(i), "expected a store identifier"});
        }
    }
    if (!problems.empty()) throw AssetError(std::move(problems));
    return s;
}

}  // namespace engine
