#include "core/Fixed.h"

#include <cmath>
#include <limits>

namespace kolvat {

namespace {

__extension__ typedef __int128 Int128;

constexpr Int128 Int64Max = std::numeric_limits<std::int64_t>::max();
constexpr Int128 Int64Min = std::numeric_limits<std::int64_t>::min();

// Divides a non-negative numerator by a positive denominator, rounding to the
// nearest integer, ties to even.
Int128 divideHalfEven(Int128 num, Int128 den)
{
    Int128 q = num / den;
    const Int128 r = num % den;
    const Int128 twice = 2 * r;
    if (twice > den || (twice == den && (q % 2) != 0))
        ++q;
    return q;
}

} // namespace

std::optional<Fixed> Fixed::fromText(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Magnitude in units of 1/10,000; digits beyond the fourth decimal are
    // kept as a numerator over a power of ten for the final rounding.
    Int128 whole = 0;
    int wholeDigits = 0;
    for (; i < n && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        whole = whole * 10 + (text[i].unicode() - u'0');
        ++wholeDigits;
        if (whole > Int64Max)
            return std::nullopt;
    }
    Int128 frac = 0;      // all decimals as an integer
    Int128 fracScale = 1; // 10^(number of decimals), capped below
    int fracDigits = 0;
    bool tailNonZero = false; // non-zero digits beyond what we keep exactly
    if (i < n && text[i] == u'.') {
        ++i;
        for (; i < n && text[i].isDigit() && text[i].unicode() < 128; ++i) {
            const int d = text[i].unicode() - u'0';
            if (fracDigits < 30) {
                frac = frac * 10 + d;
                fracScale *= 10;
            } else if (d != 0) {
                tailNonZero = true;
            }
            ++fracDigits;
        }
    }
    if (i != n || (wholeDigits == 0 && fracDigits == 0))
        return std::nullopt;

    Int128 raw = whole * Scale;
    if (fracDigits <= 4) {
        for (int k = fracDigits; k < 4; ++k)
            frac *= 10;
        raw += frac;
    } else {
        // frac / fracScale in units of 1/10,000: frac * 10^4 / fracScale.
        // Beyond 30 decimals only a non-zero tail can break a tie upward.
        const Int128 den = fracScale / Scale;
        Int128 q = frac / den;
        const Int128 r = frac % den;
        const Int128 twice = 2 * r;
        if (twice > den || (twice == den && (tailNonZero || q % 2 != 0)))
            ++q;
        raw += q;
    }
    if (negative)
        raw = -raw;
    if (raw > Int64Max || raw < Int64Min)
        return std::nullopt;
    return fromRaw(static_cast<std::int64_t>(raw));
}

Fixed Fixed::fromLongDouble(long double value)
{
    if (std::isnan(value))
        return Fixed();
    if (std::isinf(value))
        return fromRaw(value > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min());
    // value = mantissa x 2^exp exactly, with a 64-bit integer mantissa, so
    // value x 10,000 is computed without any rounding before the final one.
    int exp = 0;
    const long double frac = std::frexp(std::fabs(value), &exp); // [0.5, 1)
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(frac, 64));
    exp -= 64;
    const bool negative = std::signbit(value);
    Int128 raw;
    if (exp >= 0) {
        // At least 2^64 x 10,000 > range: saturate.
        return fromRaw(negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max());
    }
    const Int128 scaled = Int128(mantissa) * Scale; // < 2^78
    if (exp < -120) {
        raw = 0;
    } else {
        const Int128 den = Int128(1) << (-exp);
        raw = divideHalfEven(scaled, den);
    }
    if (negative)
        raw = -raw;
    if (raw > Int64Max)
        raw = Int64Max;
    if (raw < Int64Min)
        raw = Int64Min;
    return fromRaw(static_cast<std::int64_t>(raw));
}

QString Fixed::toText() const
{
    const bool negative = raw_ < 0;
    // Magnitude as unsigned so that the most negative value has one too.
    const std::uint64_t mag = negative ? std::uint64_t(0) - std::uint64_t(raw_) : std::uint64_t(raw_);
    const std::uint64_t whole = mag / Scale;
    std::uint64_t frac = mag % Scale;
    QString s;
    if (negative)
        s += u'-';
    s += QString::number(whole);
    if (frac != 0) {
        int digits = 4;
        while (frac % 10 == 0) {
            frac /= 10;
            --digits;
        }
        s += u'.';
        s += QStringLiteral("%1").arg(frac, digits, 10, QChar(u'0'));
    }
    return s;
}

int Fixed::textLength() const
{
    const bool negative = raw_ < 0;
    const std::uint64_t mag = negative ? std::uint64_t(0) - std::uint64_t(raw_) : std::uint64_t(raw_);
    const std::uint64_t whole = mag / Scale; // below 10^15: limit cannot overflow
    std::uint64_t frac = mag % Scale;
    int length = negative ? 2 : 1;
    for (std::uint64_t limit = 10; whole >= limit; limit *= 10)
        ++length;
    if (frac != 0) {
        int digits = 4;
        while (frac % 10 == 0) {
            frac /= 10;
            --digits;
        }
        length += 1 + digits;
    }
    return length;
}

} // namespace kolvat
