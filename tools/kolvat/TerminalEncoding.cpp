/*
 * Chooses the byte encoding for terminal output from a locale codeset name, falling back to UTF-8,
 * and encodes text with it.
 */
#include "tools/kolvat/TerminalEncoding.h"

#include <QStringEncoder>
#include <langinfo.h>

namespace kolvat {

TerminalEncoding::TerminalEncoding(const QByteArray &codeset)
{
    const QByteArray upper = codeset.toUpper();
    const bool ascii = upper.isEmpty() || upper == "ANSI_X3.4-1968" || upper == "ASCII" || upper == "US-ASCII"
        || upper == "646" || upper == "POSIX";
    // Names compare case-insensitively, but the codeset is kept as given: "euc-jp" stays "euc-jp",
    // with utf8_ false.
    if (!ascii && upper != "UTF-8" && upper != "UTF8" && QStringEncoder(codeset.constData()).isValid()) {
        name_ = codeset;
        utf8_ = false;
    } else {
        name_ = QByteArrayLiteral("UTF-8");
    }
}

QByteArray TerminalEncoding::localeCodeset()
{
    return QByteArray(nl_langinfo(CODESET));
}

QByteArray TerminalEncoding::encode(const QString &text) const
{
    if (utf8_)
        return text.toUtf8();
    QStringEncoder encoder(name_.constData());
    return encoder.encode(text);
}

} // namespace kolvat
