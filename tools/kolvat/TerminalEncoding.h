#pragma once

#include <QByteArray>
#include <QString>

namespace kolvat {

// The encoding of text meant for the user's terminal: the character set of
// the locale (nl_langinfo(CODESET) once the program has set its locale), so
// that a UTF-8 terminal gets UTF-8 and an EUC-JP or Shift_JIS terminal its
// own bytes. Files meant for Windows programs are code page 932 regardless;
// they do not go through here.
class TerminalEncoding {
public:
    // codeset as the C library names it ("UTF-8", "EUC-JP", "SHIFT_JIS",
    // "ANSI_X3.4-1968"). Empty, ASCII (the bare C locale, which cannot show
    // a single Japanese name; terminals in that locale are UTF-8 in practice)
    // and character sets the converter does not know give UTF-8.
    explicit TerminalEncoding(const QByteArray &codeset = {});

    // The character set of the current locale.
    static QByteArray localeCodeset();

    QByteArray encode(const QString &text) const;
    bool isUtf8() const { return utf8_; }
    QByteArray name() const { return name_; }

private:
    QByteArray name_;
    bool utf8_ = true;
};

} // namespace kolvat
