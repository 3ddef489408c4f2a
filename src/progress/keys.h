#pragma once

#include <string>
#include <string_view>

// The one list of saved-progress keys. Every reader and writer uses these names; a key text
// is never typed anywhere else.
namespace progress {

namespace keys {

inline constexpr std::string_view scoretext = "scoretext";                    // int: cash balance
inline constexpr std::string_view AllCarsUnlock = "AllCarsUnlock";            // int: main-menu first-run marker
inline constexpr std::string_view UnlockAllCarsCount = "UnlockAllCarsCount";  // int: main-menu label
inline constexpr std::string_view SelectedRCCVehicle = "SelectedRCCVehicle";  // int: vehicle for the next drive
inline constexpr std::string_view traffic = "traffic";                        // int: 0 traffic on, 1 off
inline constexpr std::string_view Color = "Color";                            // int: paint code chosen last
inline constexpr std::string_view soundvolume = "soundvolume";                // float: sound slider
inline constexpr std::string_view musicvolume = "musicvolume";                // float: music slider

// Paint unlock flags (int, 1 = unlocked). Red, green, blue and yellow have one key per vehicle
// 0 to 4; black has one key for every vehicle.
inline constexpr std::string_view red11 = "red11";
inline constexpr std::string_view red12 = "red12";
inline constexpr std::string_view red13 = "red13";
inline constexpr std::string_view red14 = "red14";
inline constexpr std::string_view red15 = "red15";
inline constexpr std::string_view green11 = "green11";
inline constexpr std::string_view green12 = "green12";
inline constexpr std::string_view green13 = "green13";
inline constexpr std::string_view green14 = "green14";
inline constexpr std::string_view green15 = "green15";
inline constexpr std::string_view blue11 = "blue11";
inline constexpr std::string_view blue12 = "blue12";
inline constexpr std::string_view blue13 = "blue13";
inline constexpr std::string_view blue14 = "blue14";
inline constexpr std::string_view blue15 = "blue15";
inline constexpr std::string_view Yellow11 = "Yellow11";
inline constexpr std::string_view Yellow12 = "Yellow12";
inline constexpr std::string_view Yellow13 = "Yellow13";
inline constexpr std::string_view Yellow14 = "Yellow14";
inline constexpr std::string_view Yellow15 = "Yellow15";
inline constexpr std::string_view Black11 = "Black11";

}  // namespace keys

// Vehicles 0 to 13 get a "Car" key from the main menu's first run, 0 to 4 from the garage's.
inline constexpr int main_menu_seeded_vehicle_count = 14;
inline constexpr int garage_seeded_vehicle_count = 5;
// Characters 0 to 4 get a "Character" key from the character carousel's first run.
inline constexpr int seeded_character_count = 5;
// Only vehicles 0 to 4 have paint keys.
inline constexpr int painted_vehicle_count = 5;

enum class Paint { Red, Green, Blue, Yellow, Black };

// "Car7": unlock flag (int) of a vehicle. Throws std::out_of_range for a negative index.
std::string car_key(int vehicleIndex);
// "Character2": unlock flag (int) of a driver character. Throws std::out_of_range when negative.
std::string character_key(int characterIndex);
// "red11" for red on vehicle 0, "Yellow15" for yellow on vehicle 4, "Black11" for black on any
// vehicle. Throws std::out_of_range for a vehicle without paint keys (outside 0 to 4).
std::string paint_key(Paint paint, int vehicleIndex);

}  // namespace progress
