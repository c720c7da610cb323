// What we hand libpulse before it connects, so that connecting writes nothing.
//
// Left to itself, libpulse (16.1) creates two things while it connects when they are
// missing: the per-user runtime folder ($XDG_RUNTIME_DIR/pulse/, or ~/.config/pulse/
// <machine-id>-runtime pointing into /tmp), where it looks for the server's socket, and
// an authentication cookie (~/.config/pulse/cookie and its folders) holding fresh random
// bytes. Neither is of use to us when it is missing: a missing runtime folder holds no
// server's socket, and a cookie that nobody had before cannot match any server's.
// - Server: when nothing names one (PULSE_SERVER, client.conf) and the runtime folder is
//   missing, we name the only other place libpulse would try, the system-wide socket.
//   Otherwise libpulse chooses as it always does and finds what exists.
// - Cookie: when no whole cookie (256 bytes) exists and none is named (PULSE_COOKIE,
//   client.conf), we let libpulse read 256 zero bytes from /dev/zero instead: a cookie
//   that authenticates nobody, as the new one would have, read without writing anything
//   (libpulse would also write a short one anew). A server of the same user on a local
//   socket knows us by our user id; a whole existing cookie is only read.
// What libpulse still does: it makes an existing runtime folder private (mode 0700), as
// the server that made it has made it already.
// Does not read X11's PULSE_SERVER property: with the runtime folder missing and nothing
// else naming a server, a server published only there (a remote display) is not found.
#pragma once

#include <QByteArray>

namespace sound {

struct ClientSetup {
    QByteArray server;     // for pa_context_connect; empty: libpulse's own choice
    QByteArray cookieFile; // for pa_context_load_cookie_from_file; empty: libpulse's own
};

// Looks at the environment and the files as they are now; call it before each connection.
ClientSetup clientSetup();

} // namespace sound
