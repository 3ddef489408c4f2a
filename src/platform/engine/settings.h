#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/file_source.h"

namespace engine {

// The promotion panel links to exactly this many other games.
inline constexpr std::size_t kPromotedGameCount = 5;

// assets/settings.json: the addresses and identifiers the game links to.
struct Settings {
    std::string store_address;                // "https://store.example.com"
    std::string developer_name;               // the developer's name on the store
    std::string privacy_page;                 // full address of the privacy page
    std::string application_id;               // this game's store identifier
    std::vector<std::string> promoted_games;  // kPromotedGameCount store identifiers

    // Throws AssetError naming the file, the entry and what was expected.
    static Settings load(const std::filesystem::path& file, const FileSource& files = *local_files());
};

}  // namespace engine
