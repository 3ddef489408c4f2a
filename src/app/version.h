#pragma once
#include <string_view>

namespace app {

// The program's version, "MAJOR.MINOR.PATCH".
std::string_view program_version();

}  // namespace app
