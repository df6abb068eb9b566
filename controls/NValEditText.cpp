/*
 * Static helpers that handle decimal numbers as text, so no numeric type limits the digits.
 * rounded, truncated and shortest trim the decimals of a magnitude, and grouped adds thousands
 * commas for display. parseEntered takes outside text through toHalfWidth and its prefix and comma
 * checks, then into canonical. largest and halfUnit build texts from a field's digit settings, and
 * no call keeps state for the next.
 */
#include "controls/NValEditText.h"

#include <algorithm>
#include <utility>

namespace kolvat {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Adds one to the last digit of a run of digits (a point may stand among
// them), carrying to the left: "1.99" -> "2.00", "99" -> "100".
QString incremented(QString digits)
{
    // Going right to left, each 9 becomes 0 and the carry moves on past any point, and the first
    // other digit takes the carry. If every digit was 9, a 1 is put in front.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] == u'.')
            continue;
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return QLatin1Char('1') + digits;
}

} // namespace

QString NValEditText::rounded(QStringView magnitude, int decimals)
{
    const qsizetype point = magnitude.indexOf(u'.');
    QString whole = (point < 0 ? magnitude : magnitude.left(point)).toString();
    QString fraction = point < 0 ? QString() : magnitude.mid(point + 1).toString();
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    if (decimals < 0)
        decimals = 0;
    bool up = false;
    // Only the first dropped digit decides: ("1.2349", 2) keeps "23", sees the 4 and gives "1.23".
    // ("9.995", 2) sees the 5, and the carry in incremented turns "9.99" into "10.00".
    if (fraction.size() > decimals) {
        up = fraction[decimals] >= u'5';
        fraction.truncate(decimals);
    } else {
        fraction += QString(decimals - fraction.size(), u'0');
    }
    QString text = decimals > 0 ? whole + u'.' + fraction : whole;
    return up ? incremented(text) : text;
}

QString NValEditText::truncated(QStringView magnitude, int decimals)
{
    const qsizetype point = magnitude.indexOf(u'.');
    if (point < 0)
        return magnitude.toString();
    if (decimals <= 0)
        return magnitude.left(point).toString();
    // Nothing is padded: ("12.345", 2) gives "12.34", but ("12.", 2) stays "12." because the cut
    // is capped at the text's length.
    return magnitude.left(std::min<qsizetype>(magnitude.size(), point + 1 + decimals)).toString();
}

QString NValEditText::shortest(QStringView magnitude)
{
    QString text = magnitude.toString();
    if (!text.contains(u'.'))
        return text.isEmpty() ? QStringLiteral("0") : text;
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text.isEmpty() ? QStringLiteral("0") : text;
}

QString NValEditText::grouped(QStringView magnitude)
{
    qsizetype point = magnitude.indexOf(u'.');
    if (point < 0)
        point = magnitude.size();
    QString text = magnitude.toString();
    // Inserting from the right keeps the positions still to visit in place, and i > 0 keeps a
    // comma off the front: "123456" gets one at 3 and none at 0.
    for (qsizetype i = point - 3; i > 0; i -= 3)
        text.insert(i, u',');
    return text;
}

QString NValEditText::toHalfWidth(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            out += QChar(char16_t(u - 0xFEE0));
        else if (u == 0x3000)
            out += u' ';
        else if (u == 0xFFE5)
            out += QChar(0x00A5); // yen sign
        else if (u == 0x2212)
            out += u'-'; // minus sign, as some code pages map the full-width minus
        else
            out += c;
    }
    return out;
}

std::optional<QString> NValEditText::canonical(QStringView number)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < number.size() && (number[i] == u'+' || number[i] == u'-')) {
        negative = number[i] == u'-';
        ++i;
    }
    QString whole;
    for (; i < number.size() && isAsciiDigit(number[i]); ++i)
        whole += number[i];
    QString fraction;
    if (i < number.size() && number[i] == u'.') {
        for (++i; i < number.size() && isAsciiDigit(number[i]); ++i)
            fraction += number[i];
    }
    // Every character must have been used and at least one digit read, so "", "-", "." and "1.2.3"
    // all give nullopt.
    if (i != number.size() || (whole.isEmpty() && fraction.isEmpty()))
        return std::nullopt;
    qsizetype zeros = 0;
    while (zeros < whole.size() - 1 && whole[zeros] == u'0')
        ++zeros;
    whole.remove(0, zeros);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    QString text = fraction.isEmpty() ? whole : whole + u'.' + fraction;
    if (negative)
        text.prepend(u'-');
    return text;
}

QString NValEditText::parseEntered(QStringView entered, QChar leadingChar)
{
    const QString zero = QStringLiteral("0");
    // A number copied from a spreadsheet cell arrives with a line end, one
    // typed into a mail with blanks around it; neither is part of the number.
    QString text = toHalfWidth(entered).trimmed();
    // The leading character goes through the same width conversion, so a full-width one still
    // matches the converted text. With no leading character, one "$", "\" or yen sign is dropped
    // instead.
    const QChar lead = toHalfWidth(QStringView(&leadingChar, 1)).front();
    if (lead != u' ') {
        if (text.startsWith(lead))
            text.remove(0, 1);
    } else if (text.startsWith(u'$') || text.startsWith(u'\\') || text.startsWith(QChar(0x00A5))) {
        text.remove(0, 1);
    }
    for (const QChar c : std::as_const(text)) {
        if (!isAsciiDigit(c) && c != u'+' && c != u'-' && c != u'.' && c != u',')
            return zero;
    }

    // Grouping separators: only in the integer part, each with a digit before
    // it and a multiple of three digits after it, and then all of them.
    const qsizetype point = text.indexOf(u'.');
    const qsizetype integerEnd = point < 0 ? text.size() : point;
    if (point >= 0 && text.indexOf(u',', point) >= 0)
        return zero;
    int commas = 0;
    int integerDigits = 0;
    int digitsAfter = 0;
    // digitsAfter counts all integer digits to the right, not only those since the last comma.
    // "1,234,567" passes with 3 and then 6, and "12,34,567" fails at its second comma with 5.
    for (qsizetype i = integerEnd - 1; i >= 0; --i) {
        const QChar c = text[i];
        if (isAsciiDigit(c)) {
            ++integerDigits;
            ++digitsAfter;
        } else if (c == u',') {
            if (i == 0 || !isAsciiDigit(text[i - 1]) || digitsAfter == 0 || digitsAfter % 3 != 0)
                return zero;
            ++commas;
        }
    }
    if (commas > 0) {
        // Each comma can pass on its own, so the count is checked as well: "1234,567" has 7
        // digits, needs (7 - 1) / 3 = 2 commas and is rejected with 1.
        if (commas != (integerDigits - 1) / 3)
            return zero;
        text.remove(u',');
    }
    return canonical(text).value_or(zero);
}

QString NValEditText::largest(int maxDigits, int fixDecimal)
{
    // A fixDecimal of 0 or below gives no point. maxDigits counts integer and decimal digits
    // together, so (9, 2) leaves 7 nines before the point.
    if (fixDecimal <= 0)
        return QString(maxDigits, u'9');
    return QString(maxDigits - fixDecimal, u'9') + u'.' + QString(fixDecimal, u'9');
}

QString NValEditText::halfUnit(int exponent)
{
    // The 5 stands in the exponent-th decimal place: 3 gives "0." + "00" + "5" = "0.005" and 1
    // gives "0.5". An exponent of 0 or below gives "5".
    if (exponent <= 0)
        return QStringLiteral("5");
    return QStringLiteral("0.") + QString(exponent - 1, u'0') + u'5';
}

} // namespace kolvat
