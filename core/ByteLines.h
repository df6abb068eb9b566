#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace kolvat {

// The lines of a text file's raw bytes, before any decoding. Lines end at LF;
// a CR just before the LF (or at the very end) is dropped. A final LF does not
// start another line, so "a\n" is one line and empty bytes are no lines.
// Splitting on the bytes is safe for code page 932: LF and CR are never
// trail bytes of a double-byte character.
class ByteLines {
public:
    // The views point into bytes, which must outlive them. Line k (counting
    // from 1, as a message to the user does) is element k - 1.
    static QList<QByteArrayView> split(const QByteArray &bytes);
};

} // namespace kolvat
