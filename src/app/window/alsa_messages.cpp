#include "app/window/alsa_messages.h"

#include <dlfcn.h>

namespace window {

namespace {

// ALSA's error handler type; its messages are dropped.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetHandler = int (*)(AlsaErrorHandler);

void drop(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void silence_alsa_messages() {
    // Looked up at run time, as SDL loads ALSA: a machine without it has nothing to silence.
    // The library stays loaded, so the handler stays set for SDL's use of it.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(drop);
}

}  // namespace window
