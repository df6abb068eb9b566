#include "core/PriceCalc.h"

#include <limits>

namespace kolvat {

namespace {

__extension__ typedef __int128 Int128;

constexpr Int128 Scale = Fixed::Scale;   // 10^4: one fixed-point value
constexpr Int128 Scale2 = Scale * Scale; // 10^8: a product of two

// The exact arithmetic of one calculation. Results that leave the range
// saturate (so that nothing overflows in the machine) and set overflow: a
// saturated value is a wrong result, and the caller refuses the change or the
// file that led to it.
constexpr Int128 Int128Max = ~(Int128(1) << 127);
constexpr Int128 Int128Min = Int128(1) << 127;

bool fitsInt64(Int128 v)
{
    return v >= std::numeric_limits<std::int64_t>::min() && v <= std::numeric_limits<std::int64_t>::max();
}

// Trunc(num / den) for den > 0: C++ division already truncates toward zero.
// Realistic prices stay within 64 bits, where division is much cheaper.
Int128 truncDiv(Int128 num, Int128 den)
{
    if (fitsInt64(num) && fitsInt64(den))
        return static_cast<std::int64_t>(num) / static_cast<std::int64_t>(den);
    return num / den;
}

Int128 product(Fixed a, Fixed b)
{
    return Int128(a.raw()) * Int128(b.raw());
}

Int128 pow10(int k)
{
    Int128 e = 1;
    for (int i = 0; i < k; ++i)
        e *= 10;
    return e;
}

bool isWhole(Fixed v, std::int64_t n)
{
    return v.raw() == n * Fixed::Scale;
}

struct Exact {
    bool overflow = false;

    Int128 add(Int128 a, Int128 b)
    {
        Int128 r;
        if (__builtin_add_overflow(a, b, &r)) {
            overflow = true;
            return b > 0 ? Int128Max : Int128Min;
        }
        return r;
    }

    Int128 mul(Int128 a, Int128 b)
    {
        Int128 r;
        if (__builtin_mul_overflow(a, b, &r)) {
            overflow = true;
            return (a < 0) != (b < 0) ? Int128Min : Int128Max;
        }
        return r;
    }

    Fixed toFixed(Int128 raw)
    {
        if (fitsInt64(raw))
            return Fixed::fromRaw(static_cast<std::int64_t>(raw));
        overflow = true;
        return Fixed::fromRaw(raw > 0 ? std::numeric_limits<std::int64_t>::max()
                                      : std::numeric_limits<std::int64_t>::min());
    }

    // Fixed-point whole number n as Fixed.
    Fixed wholeToFixed(Int128 n) { return toFixed(mul(n, Scale)); }

    // R(x) = Trunc(x x D + s) / D for x given at scale 10^8 (a product of two
    // fixed-point values); D divides 10^4, so the result is exact in fixed point.
    Fixed roundElement(Int128 x8, std::int64_t D, Fixed s)
    {
        // Every realistic amount takes the plain 64-bit path: |x8 x D| stays
        // below 2^52 x 10^3 and |s x 10^4| below 2^40 x 10^4, so nothing can
        // overflow; the checked 128-bit path below serves large values. Both
        // give the same result.
        constexpr std::int64_t Limit = std::int64_t(1) << 52;
        constexpr std::int64_t OffsetLimit = std::int64_t(1) << 40;
        if (x8 > -Limit && x8 < Limit && s.raw() > -OffsetLimit && s.raw() < OffsetLimit && D >= 1 && D <= 1000) {
            const std::int64_t num = static_cast<std::int64_t>(x8) * D + s.raw() * Fixed::Scale;
            const std::int64_t t = num / (Fixed::Scale * Fixed::Scale);
            return Fixed::fromRaw(t * (Fixed::Scale / D));
        }
        const Int128 t = truncDiv(add(mul(x8, D), mul(s.raw(), Scale)), Scale2);
        return toFixed(mul(t, Fixed::Scale / D));
    }

    Fixed sigRound(Fixed v, Fixed mode, Fixed off)
    {
        const std::int64_t m = mode.truncated();
        Int128 e = 0;
        if (m == 10 || m == 100 || m == 1000) {
            e = m;
        } else if (m == 3 || m == 4) {
            const int L = v.textLength();
            if (m >= L)
                return v;
            e = pow10(L - static_cast<int>(m)); // L <= 25, so e fits
        } else {
            return v;
        }
        // Trunc(v / e + off) x e, exactly: (v_raw + off_raw x e) / (10^4 x e).
        const Int128 t = truncDiv(add(v.raw(), mul(off.raw(), e)), mul(Scale, e));
        return wholeToFixed(mul(t, e));
    }
};

} // namespace

Fixed PriceCalc::SigRound(Fixed v, Fixed mode, Fixed off)
{
    Exact exact;
    return exact.sigRound(v, mode, off);
}

bool PriceCalc::RecalcRow(WorkingRow &row, WorkingRow &settings)
{
    Exact exact;
    PriceRecord &rec = row.record;
    PriceRecord &set = settings.record;

    if (set.useRates()) {
        const Fixed list = rec.listPrice();
        const Fixed fracOff = set.fractionOffset();
        const Fixed digitMode = set.levelDigitMode();
        const Fixed digitOff = set.digitOffset();
        for (int kind = 1; kind <= PriceKind::Cost; ++kind) {
            // Trunc(rate / 100 x list + offset): rate_raw x list_raw is at
            // scale 10^8, the division by 100 makes it 10^10.
            const Int128 num = exact.add(product(set.rate(kind), list), exact.mul(fracOff.raw(), Scale2 * 100 / Scale));
            const Int128 whole = truncDiv(num, Scale2 * 100);
            rec.setPrice(kind, exact.sigRound(exact.wholeToFixed(whole), digitMode, digitOff));
        }
    }

    std::int64_t D = 1;
    const Fixed d = set.elementDecimals();
    if (isWhole(d, 1))
        D = 10;
    else if (isWhole(d, 2))
        D = 100;
    else if (isWhole(d, 3))
        D = 1000;
    else
        set.setElementDecimals(Fixed());
    if (set.adoptedDigitMode().raw() == 0)
        set.setAdoptedDigitMode(Fixed::fromInt(1));

    const Fixed s = set.elementOffset();
    const Fixed extra1Mode = set.extra1Mode();
    const Fixed extra2Mode = set.extra2Mode();
    const Fixed labourMode = set.labourMode();
    const Fixed adoptedMode = set.adoptedDigitMode();
    const Fixed adoptedOff = set.adoptedOffset();
    const Fixed qty = rec.materialQty();
    const Fixed prod = rec.labourProd();
    const Fixed otherRate = rec.otherRate();
    const Fixed rate1 = rec.extra1(1);
    const Fixed rate2 = rec.extra2(1);

    for (int kind = 1; kind <= PriceKind::Count; ++kind) {
        KindAmounts a;
        a.material = exact.roundElement(product(rec.price(kind), qty), D, s);

        if (isWhole(extra1Mode, 0))
            a.extra1 = Fixed::fromInt(rec.extra1(kind).truncated());
        else if (isWhole(extra1Mode, 1))
            a.extra1 = exact.roundElement(product(rate1, a.material), D, s);

        if (isWhole(extra2Mode, 0))
            a.extra2 = Fixed::fromInt(rec.extra2(kind).truncated());
        else if (isWhole(extra2Mode, 1))
            a.extra2 = exact.roundElement(product(rate2, a.material), D, s);
        else if (isWhole(extra2Mode, 2))
            a.extra2 = exact.roundElement(exact.mul(rate2.raw(), exact.add(a.material.raw(), a.extra1.raw())), D, s);

        if (isWhole(labourMode, 0))
            a.labour = exact.roundElement(product(set.baseLabourCost(kind), prod), D, s);
        else if (isWhole(labourMode, 1))
            a.labour = Fixed::fromInt(rec.labourPrice(kind).truncated());

        a.other = exact.roundElement(product(a.labour, otherRate), D, s);

        Int128 sum = a.material.raw();
        sum = exact.add(sum, a.extra1.raw());
        sum = exact.add(sum, a.extra2.raw());
        sum = exact.add(sum, a.labour.raw());
        sum = exact.add(sum, a.other.raw());
        sum = exact.add(sum, s.raw());
        const Fixed composite = exact.wholeToFixed(truncDiv(sum, Scale));
        rec.setComposite(kind, composite);
        if (kind != PriceKind::Cost)
            rec.setAdopted(kind, exact.sigRound(composite, adoptedMode, adoptedOff));
        row.amounts(kind) = a;
    }
    return !exact.overflow;
}

int PriceCalc::RecalcMaterial(std::span<WorkingRow> rows)
{
    if (rows.size() < 2)
        return 0;
    WorkingRow &settings = rows.back();
    int firstOverflow = 0;
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        if (!RecalcRow(rows[r], settings) && firstOverflow == 0)
            firstOverflow = int(r) + 1;
    }
    return firstOverflow;
}

Fixed PriceCalc::batchFactor(long double lev, BatchBase base)
{
    long double f = lev / 100.0L;
    if (base == BatchBase::CostTimesMarkup)
        f += 1.0L;
    return Fixed::fromLongDouble(f);
}

Fixed PriceCalc::batchLevelPrice(Fixed p, Fixed factor, std::int64_t unit, Fixed offset, bool *overflow)
{
    Exact exact;
    const Int128 U = unit < 1 ? 1 : unit;
    // U x Trunc(p x F / U + h): p_raw x F_raw is at scale 10^8.
    const Int128 num = exact.add(product(p, factor), exact.mul(exact.mul(offset.raw(), Scale), U));
    const Int128 t = truncDiv(num, exact.mul(Scale2, U));
    const Fixed price = exact.wholeToFixed(exact.mul(t, U));
    if (overflow && exact.overflow)
        *overflow = true;
    return price;
}

int PriceCalc::BatchUnitPrice(std::span<WorkingRow> rows, const BatchSettings &settings)
{
    if (rows.size() < 2)
        return 0;
    int firstOverflow = 0;
    std::array<Fixed, 5> factors;
    for (std::size_t k = 0; k < factors.size(); ++k)
        factors[k] = batchFactor(settings.lev[k], settings.base);
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        PriceRecord &rec = rows[r].record;
        const Fixed p = settings.base == BatchBase::ListTimesRate ? rec.listPrice() : rec.costPrice();
        bool overflow = false;
        for (int k = 1; k <= 5; ++k)
            rec.setLevelPrice(
                k, batchLevelPrice(p, factors[std::size_t(k - 1)], settings.unit, settings.offset, &overflow));
        if (overflow && firstOverflow == 0)
            firstOverflow = int(r) + 1;
    }
    return firstOverflow;
}

} // namespace kolvat
