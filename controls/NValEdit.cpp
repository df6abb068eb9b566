/*
 * Supplies the floating variant of the numeric edit. LongDoubleNumber is the traits type through
 * which NValEditEngine does every value operation: sign, magnitude, text form, parsing and
 * digit-by-digit editing. TNValEdit hands an engine built on it to NValEditBase and reaches it
 * again through model().
 */
#include "controls/NValEdit.h"

#include "controls/NValEditEngine.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

// The floating variant's value type. Its decimal text carries 15 significant
// digits and at most 14 decimals: all the digits a field can show, and none
// of the binary noise below them (0.1 + 0.02 reads 0.12).
struct LongDoubleNumber {
    using Value = long double;
    static constexpr int MaxDigitsLimit = 15;
    static constexpr int FixDecimalLimit = 14;
    static constexpr int DecimalsLimit = 14;
    static constexpr int ExponentLimit = 99;

    static bool isNaN(Value v) { return std::isnan(v); }
    static bool isZero(Value v) { return v == 0; }
    static bool isNegative(Value v) { return v < 0; }
    static Value negated(Value v) { return -v; }
    static Value magnitude(Value v) { return std::fabs(v); }

    // Turns a non-negative value into decimal text without an exponent. Scientific to_chars with
    // precision 14 gives 15 significant digits. Its digits are joined without the point, then
    // placed by the exponent. Example: 1234.5 prints as 1.23450000000000e+03, giving mantissa
    // 123450000000000 and exponent 3. whole is then 4, and fixed is 1234.50000000000 before
    // NValEditText::shortest.
    static QString magnitudeText(Value magnitude)
    {
        // Zero, infinities and NaN all give "0".
        if (magnitude == 0 || !std::isfinite(magnitude))
            return QStringLiteral("0");
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
        const std::string_view text(buffer, std::size_t(result.ptr - buffer)); // d.ddddddddddddddde+XX
        const auto e = text.find('e');
        QString mantissa = QString::fromLatin1(text.substr(0, 1)) + QString::fromLatin1(text.substr(2, e - 2));
        int exponent = 0;
        // Skips a '+' sign, because from_chars for int accepts a leading '-' but not a '+'.
        std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
        QString fixed;
        if (exponent >= 0) {
            const int whole = exponent + 1;
            // Large values get zeros appended: 1.5e20 has 15 mantissa digits and 21 whole digits,
            // so 6 zeros are added.
            if (whole >= mantissa.size())
                fixed = mantissa + QString(whole - mantissa.size(), u'0');
            else
                fixed = mantissa.left(whole) + u'.' + mantissa.mid(whole);
        } else {
            // Example: 0.00125 has exponent -3, which gives "0." plus two zeros plus the mantissa,
            // so 0.00125000000000000.
            fixed = QStringLiteral("0.") + QString(-exponent - 1, u'0') + mantissa;
        }
        const auto point = fixed.indexOf(u'.');
        // Small values can exceed 14 decimals (0.00125 above has 17), so the text is rounded to 14
        // through NValEditText::rounded.
        if (point >= 0 && fixed.size() - point - 1 > DecimalsLimit)
            fixed = kolvat::NValEditText::rounded(fixed, DecimalsLimit);
        return kolvat::NValEditText::shortest(fixed);
    }

    static Value fromText(QStringView text)
    {
        const QByteArray latin = text.toLatin1();
        Value v = 0;
        const auto result = std::from_chars(latin.constBegin(), latin.constEnd(), v);
        if (result.ec == std::errc::result_out_of_range) {
            // Beyond every field's limit (clamped by the setter), or below
            // anything a field shows. The whole part of a canonical text has
            // no leading zeros, so only a tiny number starts with "0".
            const bool negative = latin.startsWith('-');
            const bool huge = !latin.mid(negative ? 1 : 0).startsWith('0');
            const Value m = huge ? std::numeric_limits<Value>::max() : 0;
            return negative ? -m : m;
        }
        // Any other parse failure, such as text that is not a number, reads as 0.
        return result.ec == std::errc() ? v : 0;
    }

    static Value roundedWhole(Value v) { return std::round(v); }
    static Value shiftedIn(Value whole, int digit, bool negative)
    {
        // Appends a typed digit to the whole part, subtracting for a negative value: -12 followed
        // by 3 gives -123.
        return negative ? 10 * whole - digit : 10 * whole + digit;
    }
    static Value withDecimal(Value v, int digit, int place, bool negative)
    {
        // Adds digit times 10^-place, so 1.2 with digit 5 at place 2 gives 1.25. The step carries
        // the sign of the value.
        const Value step = digit * std::pow(10.0L, -place);
        return negative ? v - step : v + step;
    }
    static bool belowHalfUnit(Value magnitude, int exponent)
    {
        // The half unit is parsed from NValEditText::halfUnit through fromText, so both sides of
        // the comparison use the same conversion.
        return magnitude < fromText(kolvat::NValEditText::halfUnit(exponent));
    }
};

using Engine = kolvat::NValEditEngine<LongDoubleNumber>;

} // namespace

TNValEdit::TNValEdit(QWidget *parent)
    : NValEditBase(std::make_unique<Engine>(), parent)
{ }

long double TNValEdit::Value() const
{
    // model() holds the Engine passed to the base in the constructor, and the static_cast relies
    // on that.
    return static_cast<const Engine &>(model()).value();
}

void TNValEdit::setValue(long double value)
{
    static_cast<Engine &>(model()).setValue(value);
    refresh(false);
}
