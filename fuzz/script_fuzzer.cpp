// Any bytes as a scenario script: parsed or refused with a message, never a crash. And any
// bytes as a saved string: what dump prefs prints reads back as the same string.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "app/game_types.h"
#include "app/scenario/format.h"
#include "app/scenario/lexer.h"
#include "app/scenario/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (app::register_game_types(), true);
    (void)registered;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        scenario::parse_script("fuzz.scn", text);
    } catch (const std::runtime_error&) {
    }
    const auto words = scenario::split_words("set pref key string " + scenario::quote(text));
    if (words.size() != 5 || words[4].text != text) std::abort();
    return 0;
}
