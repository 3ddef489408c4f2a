#include "platform/engine/settings.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/asset_error.h"

namespace engine {

namespace {

using nlohmann::json;

bool looks_like_web_address(const std::string& text) {
    return text.rfind("https://", 0) == 0 || text.rfind("http://", 0) == 0;
}

// A store identifier: dotted words of letters, digits and underscores.
bool looks_like_identifier(const std::string& text) {
    if (text.empty() || text.front() == '.' || text.back() == '.') return false;
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_')) return false;
    return true;
}

}  // namespace

Settings Settings::load(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::ifstream in(file);
    if (!in) throw AssetError({{name, "", "cannot read the settings file"}});
    json doc;
    try {
        doc = json::parse(in);
    } catch (const json::parse_error& e) {
        throw AssetError({{name, "", std::string("not valid JSON: ") + e.what()}});
    }
    if (!doc.is_object()) throw AssetError({{name, "", "expected an object of settings"}});

    std::vector<AssetProblem> problems;
    auto text = [&](const char* key, bool (*valid)(const std::string&), const char* expected) {
        const auto it = doc.find(key);
        if (it == doc.end()) {
            problems.push_back({name, std::string("/") + key, std::string("missing; expected ") + expected});
            return std::string();
        }
        if (!it->is_string() || !valid(it->get<std::string>())) {
            problems.push_back({name, std::string("/") + key, std::string("expected ") + expected});
            return std::string();
        }
        return it->get<std::string>();
    };

    Settings s;
    s.store_address = text("store_address", looks_like_web_address, "a web address starting with https://");
    s.developer_name = text("developer_name", [](const std::string& t) { return !t.empty(); }, "a non-empty name");
    s.privacy_page = text("privacy_page", looks_like_web_address, "a web address starting with https://");
    s.application_id = text("application_id", looks_like_identifier, "a store identifier such as com.example.game");

    const auto promoted = doc.find("promoted_games");
    if (promoted == doc.end() || !promoted->is_array()) {
        problems.push_back({name, "/promoted_games", "expected a list of store identifiers"});
    } else {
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
