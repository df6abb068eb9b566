#pragma once

#include <QString>

namespace kolvat {

// A name shown as a menu or button caption. Qt takes a single "&" as the
// mark of a keyboard mnemonic; names from files and configurations are shown
// as written, so every "&" is doubled.
inline QString literalCaption(const QString &text)
{
    QString caption = text;
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace kolvat
