#pragma once

#include <QString>
#include <QStringList>

namespace kolvat {

// Whether a command may write its output to a path: never over one of the
// files the command line reads (the same file under any name, links
// included), and never over a price file unless the user forces it.
class OutputGuard {
public:
    // Why output must not be written, or an empty text when it may.
    static QString refusal(const QString &output, const QStringList &inputs, bool force);

    // An existing regular file that looks like a price file: the length of
    // one (153,600 or 307,200 bytes) or a price file's extension (.FDB,
    // .FDA, .dxa, any letter case).
    static bool isPriceFile(const QString &path);
};

} // namespace kolvat
