/*
 * Remembers the requested address, then hands it to any opener set.
 */
#include "platform/engine/application.h"

namespace engine {

void Application::open_url(const std::string& url) {
    last_url_ = url;
    if (opener_) opener_(url);
}

}  // namespace engine
