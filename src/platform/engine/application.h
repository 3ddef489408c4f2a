#pragma once
#include <string>

#include "platform/engine/settings.h"

namespace engine {

// What the game asks of the device: quit, open an address, who it is.
class Application {
public:
    explicit Application(Settings settings) : settings_(std::move(settings)) {}

    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    // Remembers the address: a headless game has no browser to hand it to.
    void open_url(const std::string& url) { last_url_ = url; }
    const std::string& last_opened_url() const { return last_url_; }

    const std::string& identifier() const { return settings_.application_id; }
    const Settings& settings() const { return settings_; }

private:
    Settings settings_;
    bool quit_requested_ = false;
    std::string last_url_;
};

}  // namespace engine
