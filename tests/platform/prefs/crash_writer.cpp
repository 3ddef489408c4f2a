// Writes frame after frame into the store named on the command line until it is killed.
// Carries on from the frame already stored, and writes one byte to stdout after its first
// commit so the test knows the writing has begun.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

#include "platform/prefs/crash_frame.h"
#include "platform/prefs/pref_store.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s STORE_FILE\n", argv[0]);
        return 2;
    }
    try {
        const auto store = prefs::PrefStore::open(argv[1]);
        int32_t frame = store->get_int(prefs_test::crash_frame::number_keys[0]);
        bool announced = false;
        for (;;) {
            ++frame;
            for (const auto key : prefs_test::crash_frame::number_keys) store->set_int(key, frame);
            store->set_string(prefs_test::crash_frame::label_key, std::to_string(frame));
            store->commit();
            if (!announced) announced = ::write(STDOUT_FILENO, "w", 1) == 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "crash_writer: %s\n", error.what());
        return 1;
    }
}
