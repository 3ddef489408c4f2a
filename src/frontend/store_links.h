#pragma once
// The outside links of the front end, built from assets/settings.json.
#include <string>
#include <string_view>

#include "platform/engine/settings.h"

namespace frontend {

// Percent-encodes a URL query value: every byte but the unreserved letters,
// digits and "-._~" becomes %XX, so a setting never changes what a link does.
std::string percent_encode(std::string_view value);

// The store's app-details page of a game: STORE/store/apps/details?id=ID.
std::string app_details_link(const engine::Settings& settings, std::string_view application_id);

// The store's page of the developer: STORE/store/apps/developer?id=NAME.
std::string developer_page_link(const engine::Settings& settings);

}  // namespace frontend
