// The sink that plays through the desktop's sound server (PulseAudio or PipeWire-pulse)
// with libpulse. Made and used on the sound thread only.
#pragma once

#include "platform/sound_sink.h"

#include <memory>

namespace sound {
std::shared_ptr<Sink> makeServerSink();
// Cuts short any wait of the server sink for the server, from any thread: for shutdown.
void interruptServerWaits();
} // namespace sound
