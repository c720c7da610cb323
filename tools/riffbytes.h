// The bytes of a RIFF file, for the programs that build WAV files around a click: the sound
// tests' good and broken files and the sound benchmark's costly ones.
#pragma once

#include <QByteArray>

namespace riff {

inline QByteArray le16(quint16 v)
{
    const char b[2] = {char(v & 0xff), char(v >> 8)};
    return QByteArray(b, 2);
}

inline QByteArray le32(quint32 v)
{
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
    return QByteArray(b, 4);
}

// A chunk with its id, its size (the body's own, or `declared` to lie about it) and its
// body, padded to an even length as RIFF wants.
inline QByteArray chunk(const char *id, const QByteArray &body, qint64 declared = -1)
{
    QByteArray c = QByteArray(id, 4) + le32(quint32(declared < 0 ? body.size() : declared)) + body;
    if (body.size() & 1)
        c += '\0';
    return c;
}

} // namespace riff
