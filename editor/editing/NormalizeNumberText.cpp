/*
 * Prepares cell text for conversion by trimming blanks at both ends, mapping full-width number
 * characters to ASCII, dropping commas and reading an empty result as zero. Conversion goes
 * through Fixed::fromText, with one shared not-a-number message.
 */
#include "editor/editing/NormalizeNumberText.h"

namespace kolvat {

namespace {

// The ASCII form of a full-width character that can be part of a number, or
// the character itself.
QChar halfWidthOf(QChar c)
{
    const char16_t u = c.unicode();
    // The full-width digits form one contiguous run, so the offset from the full-width zero gives
    // the ASCII digit.
    if (u >= u'０' && u <= u'９')
        return QChar(char16_t(u'0' + (u - u'０')));
    switch (u) {
    case u'，': return QLatin1Char(',');
    case u'．': return QLatin1Char('.');
    case u'＋': return QLatin1Char('+');
    case u'－':
    case u'\u2212': return QLatin1Char('-');
    default: return c;
    }
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\u3000';
}

} // namespace

QString NormalizeNumberText(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    QString out;
    out.reserve(last - first);
    for (qsizetype i = first; i < last; ++i) {
        const QChar c = halfWidthOf(text[i]);
        // Commas are dropped after the mapping, so full-width commas go too, wherever they stand:
        // "1,2,00" becomes "1200".
        if (c != u',')
            out.append(c);
    }
    // Blank-only text also ends here: "  " becomes "0".
    if (out.isEmpty())
        out = QStringLiteral("0");
    return out;
}

std::optional<Fixed> MoneyFromNumberText(QStringView normalized, QString *error)
{
    const std::optional<Fixed> value = Fixed::fromText(normalized);
    if (!value && error)
        *error = NotANumberMessage(normalized);
    return value;
}

bool IsWholeNumberText(QStringView normalized)
{
    qsizetype i = 0;
    if (i < normalized.size() && (normalized[i] == u'+' || normalized[i] == u'-'))
        ++i;
    // A lone sign is not a whole number: "-" returns false.
    if (i == normalized.size())
        return false;
    for (; i < normalized.size(); ++i)
        if (normalized[i] < u'0' || normalized[i] > u'9')
            return false;
    return true;
}

QString NotANumberMessage(QStringView text)
{
    return QStringLiteral("'%1' は正しい数値ではありません。").arg(text);
}

} // namespace kolvat
