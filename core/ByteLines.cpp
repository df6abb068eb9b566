/*
 * Walks the bytes from one LF to the next, making a view per line without copying and chopping one
 * trailing CR from each.
 */
#include "core/ByteLines.h"

namespace kolvat {

QList<QByteArrayView> ByteLines::split(const QByteArray &bytes)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        // Without a further LF, the last line runs to the end of the bytes and the loop stops.
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        QByteArrayView line(bytes.constData() + start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(line);
        start = next;
    }
    return lines;
}

} // namespace kolvat
