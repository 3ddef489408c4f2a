#pragma once
// A game for a benchmark: the shipped assets, a fresh in-memory store, and no log on the terminal.
#include "app/session.h"

namespace bench {

inline app::SessionOptions quiet_game() {
    app::SessionOptions options;
    options.assets = app::default_assets();
    options.echo_log = false;
    return options;
}

}  // namespace bench
