#pragma once
#include <functional>
#include <string>

#include "platform/engine/settings.h"

namespace engine {

// What the game asks of the device: quit, open an address, who it is.
class Application {
public:
    explicit Application(Settings settings) : settings_(std::move(settings)) {}

    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    // Remembers the address; the front-end, when there is one, hands it to the desktop.
    void open_url(const std::string& url);
    const std::string& last_opened_url() const { return last_url_; }
    void set_url_opener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }

    const std::string& identifier() const { return settings_.application_id; }
    const Settings& settings() const { return settings_; }

private:
    Settings settings_;
    bool quit_requested_ = false;
    std::string last_url_;
    std::function<void(const std::string&)> opener_;
};

}  // namespace engine
