#pragma once
// What each rewarded advert pays into the cash balance.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace rewards {

inline constexpr std::string_view rwdCar1 = "rwdCar1";
inline constexpr std::string_view rwdCar2 = "rwdCar2";
inline constexpr std::string_view rwdCar3 = "rwdCar3";
inline constexpr std::string_view rwdCar4 = "rwdCar4";
inline constexpr std::string_view rwdChar1 = "rwdChar1";
inline constexpr std::string_view rwdChar2 = "rwdChar2";
inline constexpr std::string_view Unlockallcars = "Unlockallcars";

struct Reward {
    std::string_view text;
    std::int32_t cash;
};

inline constexpr std::array<Reward, 7> table{{
    {rwdCar1, 2500},
    {rwdCar2, 5000},
    {rwdCar3, 7000},
    {rwdCar4, 9000},
    {rwdChar1, 3000},
    {rwdChar2, 6000},
    {Unlockallcars, 500},
}};

// A purchase made through a rewarded advert runs this long (game time) after the
// request, so a reward paid at once is already in the balance it spends.
inline constexpr float purchase_delay = 0.05f;

// The cash a reward text earns, compared exactly (case matters); none for any other text.
std::optional<std::int32_t> cash_for(std::string_view text);

// balance + cash, held at the int32 limits instead of wrapping round.
std::int32_t add_cash(std::int32_t balance, std::int32_t cash);

}  // namespace rewards
