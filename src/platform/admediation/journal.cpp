/*
 * Logs each SDK call by name, counts it, and throws if that name was set to fail.
 */
#include "platform/admediation/journal.h"

#include <algorithm>
#include <stdexcept>

#include "platform/admediation/ad_error.h"
#include "platform/admediation/operations.h"

namespace admediation {

void Journal::call(std::string_view operation) {
    // Trims in bulk: at 20,000 entries the oldest 10,000 go at once, rather than shifting the
    // vector on each call. The counts are kept apart and lose nothing.
    if (entries_.size() >= 2 * kKept)
        entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(kKept));
    entries_.emplace_back(operation);
    const auto counted = counts_.find(operation);
    if (counted != counts_.end())
        ++counted->second;
    else
        counts_.emplace(operation, 1);
    // Tested last, so a failing call is still recorded and counted.
    if (faulted_.contains(operation))
        throw SdkError("AdMediation: " + std::string(operation) + " failed (injected fault)");
}

void Journal::fault(std::string_view operation) {
    if (!op::is_known(operation))
        throw std::invalid_argument("AdMediation: no SDK operation is called \"" + std::string(operation) + "\"");
    faulted_.emplace(operation);
}

int Journal::count(std::string_view operation) const {
    const auto counted = counts_.find(operation);
    return counted != counts_.end() ? counted->second : 0;
}

}  // namespace admediation
