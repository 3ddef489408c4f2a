/*
 * Returns the version string that the build supplies through BOULEVARD_VERSION.
 */
#include "app/version.h"

namespace app {

std::string_view program_version() { return BOULEVARD_VERSION; }

}  // namespace app
