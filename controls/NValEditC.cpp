/*
 * Fixed-point variant of the numeric edit field. FixedNumber gives NValEditEngine the value
 * operations it needs, all worked on Fixed's raw scaled 64-bit integer. TNValEditC builds its base
 * with such an engine, reads and writes Value through it, and refreshes after a set value.
 */
#include "controls/NValEditC.h"

#include "controls/NValEditEngine.h"

#include <cstdint>
#include <limits>

namespace {

using kolvat::Fixed;

// The fixed-point variant's value type: all arithmetic on the scaled
// integer, so a typed 0.1 is exactly 1,000 units.
struct FixedNumber {
    using Value = Fixed;
    static constexpr int MaxDigitsLimit = 13;
    static constexpr int FixDecimalLimit = 4;
    static constexpr int DecimalsLimit = 4;
    static constexpr int ExponentLimit = 5; // never below 0.00005
    // Beyond every field's limit (13 digits), still far inside 64 bits.
    static constexpr std::int64_t BeyondLimits = std::int64_t(1000000000000000000);

    static std::int64_t power10(int n)
    {
        std::int64_t p = 1;
        while (n-- > 0)
            p *= 10;
        return p;
    }

    static bool isNaN(Value) { return false; }
    static bool isZero(Value v) { return v.raw() == 0; }
    static bool isNegative(Value v) { return v.raw() < 0; }
    static Value negated(Value v)
    {
        // Negating the lowest raw value would overflow, so it becomes the highest.
        if (v.raw() == std::numeric_limits<std::int64_t>::min())
            return Fixed::fromRaw(std::numeric_limits<std::int64_t>::max());
        return Fixed::fromRaw(-v.raw());
    }
    static Value magnitude(Value v) { return isNegative(v) ? negated(v) : v; }

    static QString magnitudeText(Value magnitude) { return magnitude.toText(); }

    static Value fromText(QStringView text)
    {
        const bool negative = text.startsWith(u'-');
        QStringView whole = text.mid(negative ? 1 : 0);
        const auto point = whole.indexOf(u'.');
        if (point >= 0)
            whole = whole.left(point);
        // Only integer digits are counted, without sign, decimals or leading zeros: "-000123.45"
        // counts 3.
        while (whole.size() > 1 && whole.front() == u'0')
            whole = whole.mid(1);
        // More than 14 integer digits skip parsing and give ±10^18 raw, beyond any field's limit.
        // Text Fixed cannot parse gives zero.
        if (whole.size() > 14)
            return Fixed::fromRaw(negative ? -BeyondLimits : BeyondLimits);
        return Fixed::fromText(text).value_or(Fixed());
    }

    static Value roundedWhole(Value v)
    {
        // Adds half a unit to the magnitude before truncating: 2.5 (raw 25000) becomes 3, and -2.5
        // becomes -3.
        const std::int64_t whole = (magnitude(v).raw() + Fixed::Scale / 2) / Fixed::Scale * Fixed::Scale;
        return Fixed::fromRaw(isNegative(v) ? -whole : whole);
    }
    static Value shiftedIn(Value whole, int digit, bool negative)
    {
        const std::int64_t step = digit * Fixed::Scale;
        // Whole 12 (raw 120000) with digit 3 gives 1200000 + 30000 = 123.
        return Fixed::fromRaw(whole.raw() * 10 + (negative ? -step : step));
    }
    static Value withDecimal(Value v, int digit, int place, bool negative)
    {
        if (place > DecimalsLimit)
            return v; // not representable; the engine refuses such a digit
        // Place 1 adds digit x 1,000 raw units: digit 5 at place 2 adds 500, which is 0.05.
        const std::int64_t step = digit * power10(DecimalsLimit - place);
        return Fixed::fromRaw(v.raw() + (negative ? -step : step));
    }
    // magnitude < 5 x 10^-exponent, in units of 1/10,000.
    static bool belowHalfUnit(Value magnitude, int exponent)
    {
        // At exponent 5 or more no nonzero raw value is below the half unit.
        if (exponent >= ExponentLimit)
            return magnitude.raw() == 0;
        return magnitude.raw() < 5 * power10(DecimalsLimit - exponent);
    }
};

using Engine = kolvat::NValEditEngine<FixedNumber>;

} // namespace

TNValEditC::TNValEditC(QWidget *parent)
    : NValEditBase(std::make_unique<Engine>(), parent)
{ }

kolvat::Fixed TNValEditC::Value() const
{
    // The cast holds because the constructor always gives the base an Engine.
    return static_cast<const Engine &>(model()).value();
}

void TNValEditC::setValue(kolvat::Fixed value)
{
    static_cast<Engine &>(model()).setValue(value);
    refresh(false);
}
