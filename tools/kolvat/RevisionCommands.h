#pragma once

#include "tools/kolvat/TerminalEncoding.h"

#include <QByteArray>
#include <QStringList>

namespace kolvat {

// The price revision commands of the tool, `kolvat diff` and `kolvat
// import`: their arguments, files and output. The comparing and importing
// themselves are PriceDiff and PriceListImport.
class RevisionCommands {
public:
    RevisionCommands(const TerminalEncoding &terminal, QByteArray &out, QByteArray &err)
        : terminal_(terminal),
          out_(out),
          err_(err)
    { }

    // Exit status as diff(1): 0 equal, 1 different, 2 trouble.
    int diff(const QStringList &args);
    // 0 imported (or dry run without problems), 1 the list has problems or
    // the file could not be written, 2 wrong usage or unreadable files.
    int import(const QStringList &args);

    static const QString UsageDiff;
    static const QString UsageImport;

private:
    void error(const QString &text);
    void printTerminal(const QString &text, bool utf8, bool cp932);

    const TerminalEncoding &terminal_;
    QByteArray &out_;
    QByteArray &err_;
};

} // namespace kolvat
