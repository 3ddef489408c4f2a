#include "platform/admediation/journal.h"

#include <algorithm>
#include <stdexcept>

#include "platform/admediation/ad_error.h"
#include "platform/admediation/operations.h"

namespace admediation {

void Journal::call(std::string_view operation) {
    entries_.emplace_back(operation);
    if (faulted_.contains(operation))
        throw SdkError("AdMediation: " + std::string(operation) + " failed (injected fault)");
}

void Journal::fault(std::string_view operation) {
    if (!op::is_known(operation))
        throw std::invalid_argument("AdMediation: no SDK operation is called \"" + std::string(operation) + "\"");
    faulted_.emplace(operation);
}

int Journal::count(std::string_view operation) const {
    return static_cast<int>(std::ranges::count(entries_, operation));
}

}  // namespace admediation
