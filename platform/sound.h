// sndPlaySoundA: the sound call the program was written against, over our own player.
//
// The call only hands the name to our sound thread and returns: opening, checking and
// decoding the file and talking to the sound server (PulseAudio, or PipeWire's PulseAudio
// service, through libpulse) all happen there, so the caller never waits on a disk or
// a server. A new sound cuts off the one still playing and starts from its beginning. A
// file we cannot play (missing, unreadable, empty, truncated, not RIFF/WAVE, a format we
// do not play, a directory, a name too long) plays our built-in default sound instead.
// With no sound server or no output device every sound is silent: one line on stderr the
// first time, and nothing else.
//
// Flags: the program always passes SND_FILENAME | SND_ASYNC, and that is what we implement.
// - Without SND_ASYNC the call still returns before the sound ends: we never block the UI
//   thread for the length of a sound.
// - Without SND_FILENAME the name is still taken as a file name. There are no system sound
//   aliases here; a name that is no playable file plays the default sound, as an unknown
//   alias would.
// - Any other flag bit (memory images, looping, no-default, no-stop...) is not supported:
//   the call returns 0, plays nothing and does not read the name.
// - A null name stops the sound that is playing.
// Needs a QCoreApplication; without one the request is logged and nothing plays.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr std::uint32_t SND_ASYNC = 0x0001;
constexpr std::uint32_t SND_FILENAME = 0x00020000;

// Returns 1 when the request was taken, 0 for unsupported flags. The program ignores it.
std::int32_t sndPlaySoundA(const char *pszSound, std::uint32_t fuSound);

namespace sound {

// The requests in the order they were made, so tests can see what the program asked for
// and when, without listening. A null name and a name left unread are logged as "".
// Kept only while recording is on, which a test turns on: the program never does, so a
// long run keeps nothing of its clicks.
struct Request {
    std::string name;
    std::uint32_t flags;
};
void recordRequests(bool on);
const std::vector<Request> &requests();
void clearRequests(); // and frees what the log held
// Called on the caller's thread with every request, as it is made: tests use it to see
// what the program had done by the moment it asked for a sound. Empty to stop.
void setRequestObserver(std::function<void(const Request &)> observer);

// Stops the sound and ends the sound thread; the next request starts it again. Runs by
// itself when the application object is destroyed. A wait for the server is cut short;
// should the thread still not end within a second (a disk that hangs), it is left behind
// rather than hanging the program's exit.
void shutdown();

} // namespace sound
