/*
 * Returns the n-th ';'-terminated field by scanning separators left to right, keeping the last
 * complete field when fewer exist.
 */
#include "core/NthField.h"

namespace kolvat {

QString NthField(QStringView text, int n)
{
    QStringView last;
    qsizetype start = 0;
    int found = 0;
    while (found < n) {
        const qsizetype end = text.indexOf(u';', start);
        if (end < 0)
            break;
        last = text.mid(start, end - start);
        start = end + 1;
        ++found;
    }
    return last.toString();
}

} // namespace kolvat
