#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

namespace kolvat {

// Decimal text as the numeric edit fields use it between their value types and
// the screen. A magnitude text is digits with an optional point ("1234.5",
// "0.05", "12."); a number text may carry a sign in front. The separators are
// always "," and "." (those of the Japanese locale the suite is written for),
// whatever the desktop's locale, so that a field shows and reads the same
// number on every machine.
class NValEditText {
public:
    // The magnitude rounded to `decimals` places, halves away from zero, and
    // padded with zeros to exactly that many: ("1.235", 2) -> "1.24",
    // ("12", 2) -> "12.00", ("12.5", 0) -> "13".
    static QString rounded(QStringView magnitude, int decimals);

    // The magnitude cut (not rounded) to at most `decimals` places.
    static QString truncated(QStringView magnitude, int decimals);

    // Trailing decimal zeros and a bare point dropped: "12.50" -> "12.5",
    // "12." -> "12", "0.0" -> "0".
    static QString shortest(QStringView magnitude);

    // The integer digits grouped in threes: "1234567.5" -> "1,234,567.5".
    static QString grouped(QStringView magnitude);

    // Full-width forms of the ASCII characters, the ideographic space, the
    // full-width yen sign and the minus sign turned into their half-width
    // forms; everything else is left as it is.
    static QString toHalfWidth(QStringView text);

    // A well-formed number text ("+1,2" is not, "-.5", "5." and "007" are) in
    // canonical form: "-0.5", "5", "7". Grouping separators are not accepted
    // here. nullopt when the text is not a number.
    static std::optional<QString> canonical(QStringView number);

    // The number in a text pasted, undone or set from outside, as canonical
    // text; "0" when the text is rejected. `leadingChar` is the field's
    // leading character (a blank when it has none).
    static QString parseEntered(QStringView text, QChar leadingChar);

    // The largest magnitude a field of `maxDigits` digits shows, `fixDecimal`
    // of them decimals (-1: floating): (9, -1) -> "999999999",
    // (9, 2) -> "9999999.99".
    static QString largest(int maxDigits, int fixDecimal);

    // Half a unit of the `exponent`-th decimal place: 3 -> "0.0005".
    static QString halfUnit(int exponent);
};

} // namespace kolvat
