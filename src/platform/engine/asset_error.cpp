/*
 * Formats asset problems as text, one line each, for the exception's message.
 */
#include "platform/engine/asset_error.h"

namespace engine {

// Without a location its colon goes too, giving "a.json: message".
std::string AssetProblem::to_string() const { return file + (location.empty() ? "" : ":" + location) + ": " + message; }

namespace {
std::string summary(const std::vector<AssetProblem>& problems) {
    std::string text;
    for (const auto& p : problems) {
        if (!text.empty()) text += '\n';
        text += p.to_string();
    }
    return text;
}
}  // namespace

// summary reads the list before the member takes it: bases are initialised first.
AssetError::AssetError(std::vector<AssetProblem> problems)
    : std::runtime_error(summary(problems)), problems_(std::move(problems)) {}

}  // namespace engine
