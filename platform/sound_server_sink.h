// The sink that plays through the desktop's sound server (PulseAudio or PipeWire-pulse),
// by Qt Multimedia's QAudioSink. Made and used on the sound thread only.
#pragma once

#include "platform/sound_sink.h"

#include <memory>

namespace sound {
std::shared_ptr<Sink> makeServerSink();
} // namespace sound
