/*
 * Looks a reward text up by a linear pass over the table, and adds cash in a wider type so that a
 * sum cannot wrap.
 */
#include "ads/rewards.h"

#include <algorithm>
#include <limits>

namespace rewards {

std::optional<std::int32_t> cash_for(std::string_view text) {
    for (const Reward& reward : table)
        if (reward.text == text) return reward.cash;
    return std::nullopt;
}

std::int32_t add_cash(std::int32_t balance, std::int32_t cash) {
    // Two int32 values cannot overflow in 64 bits: 2147483000 + 9000 gives 2147492000, then
    // clamped to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(balance) + cash;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace rewards
