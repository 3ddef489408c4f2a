#pragma once
// ALSA's library prints its own error lines to stderr when there is no sound card,
// before SDL can tell the game that no device opened. The game says it once itself.

namespace window {

// Sends ALSA's messages nowhere, when ALSA is installed; call before audio starts.
void silence_alsa_messages();

}  // namespace window
