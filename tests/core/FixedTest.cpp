/*
 * Tests Fixed, a signed 64-bit fixed-point number with four decimals, where raw() is the value
 * times 10,000. Parsing accepts only plain ASCII decimal text, rounds past four decimals to
 * nearest with ties to even, and rejects values out of range. Conversion from long double rounds
 * the same way, turns NaN into 0 and saturates on overflow. toText writes the shortest decimal,
 * and textLength matches its length.
 */
#include "core/Fixed.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using kolvat::Fixed;

namespace {

// A raw of nullopt means the text must be rejected.
struct TextCase {
    const char16_t *text;
    std::optional<std::int64_t> raw;
};

void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << QString::fromUtf16(c.text).toStdString();
}

class FixedFromText : public ::testing::TestWithParam<TextCase> { };

// has_value is compared with ASSERT first, so f and c.raw are dereferenced only when both hold a
// value.
TEST_P(FixedFromText, ParsesOrRejects)
{
    const TextCase &c = GetParam();
    const auto f = Fixed::fromText(QStringView(c.text));
    ASSERT_EQ(f.has_value(), c.raw.has_value()) << QString::fromUtf16(c.text).toStdString();
    if (c.raw) {
        EXPECT_EQ(f->raw(), *c.raw);
    }
}

// For example, "0.125" gives 0.125 × 10,000 = 1250, and "0.00015" gives raw 1.5, a tie that goes
// to 2, the even value. Text one raw unit past the int64 range is rejected rather than saturated.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedFromText,
    ::testing::Values(TextCase{u"1250", 12500000}, TextCase{u"-3.5", -35000}, TextCase{u"0.125", 1250},
                      TextCase{u"+2", 20000}, TextCase{u".5", 5000}, TextCase{u"7.", 70000}, TextCase{u"0", 0},
                      TextCase{u"-0", 0},
                      // More than four decimals: nearest, ties to even.
                      TextCase{u"0.00005", 0}, TextCase{u"0.00015", 2},
                      TextCase{u"0.000050000000000000000000000000001", 1}, // beyond 30 decimals, tie broken upward
                      TextCase{u"0.00004999", 0}, TextCase{u"-1.23456", -12346},
                      TextCase{u"922337203685477.5807", std::numeric_limits<std::int64_t>::max()},
                      TextCase{u"-922337203685477.5808", std::numeric_limits<std::int64_t>::min()},
                      TextCase{u"922337203685477.5808", std::nullopt},
                      TextCase{u"99999999999999999999999", std::nullopt}, TextCase{u"", std::nullopt},
                      TextCase{u"-", std::nullopt}, TextCase{u".", std::nullopt}, TextCase{u" 1", std::nullopt},
                      TextCase{u"1 ", std::nullopt}, TextCase{u"1,000", std::nullopt}, TextCase{u"1e3", std::nullopt},
                      TextCase{u"1.2.3", std::nullopt},
                      TextCase{u"１２", std::nullopt} // full-width digits are not decimal text here
                      ));

struct LongDoubleCase {
    long double value;
    std::int64_t raw;
};

void PrintTo(const LongDoubleCase &c, std::ostream *os)
{
    *os << double(c.value);
}

class FixedFromLongDouble : public ::testing::TestWithParam<LongDoubleCase> { };

// For example, 0.00006 gives raw 0.6, which rounds to 1; 1e30 saturates to the int64 maximum, and
// 1e-40 gives 0.
TEST_P(FixedFromLongDouble, RoundsToNearestTiesToEven)
{
    EXPECT_EQ(Fixed::fromLongDouble(GetParam().value).raw(), GetParam().raw);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedFromLongDouble,
    ::testing::Values(LongDoubleCase{0.0L, 0}, LongDoubleCase{1.0L, 10000}, LongDoubleCase{-2.5L, -25000},
                      LongDoubleCase{0.1L, 1000}, LongDoubleCase{1.0L / 1024, 10}, // 0.0009765625: 9.765625 -> 10
                      LongDoubleCase{123456.78916L, 1234567892}, LongDoubleCase{0.00004L, 0},
                      LongDoubleCase{0.00006L, 1}, LongDoubleCase{1e30L, std::numeric_limits<std::int64_t>::max()},
                      LongDoubleCase{-1e30L, std::numeric_limits<std::int64_t>::min()}, LongDoubleCase{1e-40L, 0}));

// Multiples of 2^-5 = 0.03125 are exact in binary and x 10,000 lands exactly
// on a half (312.5), so these are true ties.
TEST(FixedFromLongDouble, ExactHalvesGoToEven)
{
    EXPECT_EQ(Fixed::fromLongDouble(0.03125L / 1).raw(), 312); // 312.5 -> 312 (even)
    EXPECT_EQ(Fixed::fromLongDouble(0.03125L * 3).raw(), 938); // 937.5 -> 938 (even)
    // The negative tie -312.5 goes to -312, the even value, so rounding is symmetric about zero.
    EXPECT_EQ(Fixed::fromLongDouble(-0.03125L).raw(), -312);
}

// NaN gives 0 rather than saturating as the infinities do.
TEST(FixedFromLongDouble, NotANumberGivesZeroAndInfinitySaturates)
{
    EXPECT_EQ(Fixed::fromLongDouble(std::numeric_limits<long double>::quiet_NaN()).raw(), 0);
    EXPECT_EQ(Fixed::fromLongDouble(std::numeric_limits<long double>::infinity()).raw(),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Fixed::fromLongDouble(-std::numeric_limits<long double>::infinity()).raw(),
              std::numeric_limits<std::int64_t>::min());
}

struct ToTextCase {
    std::int64_t raw;
    const char *text;
};

void PrintTo(const ToTextCase &c, std::ostream *os)
{
    *os << c.raw;
}

class FixedToText : public ::testing::TestWithParam<ToTextCase> { };

// textLength must equal the character count of toText, taken here as the strlen of the expected
// ASCII text.
TEST_P(FixedToText, ShortestDecimal)
{
    const Fixed f = Fixed::fromRaw(GetParam().raw);
    EXPECT_EQ(f.toText().toStdString(), GetParam().text);
    EXPECT_EQ(f.textLength(), int(std::strlen(GetParam().text)));
}

// Trailing zeros and a bare point are dropped, so raw 12500000, which is 1250.0000, prints as
// "1250", and 10010 prints as "1.001".
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedToText,
    ::testing::Values(ToTextCase{12500000, "1250"}, ToTextCase{1250, "0.125"}, ToTextCase{-35000, "-3.5"},
                      ToTextCase{0, "0"}, ToTextCase{1, "0.0001"}, ToTextCase{-1, "-0.0001"},
                      ToTextCase{10010, "1.001"}, ToTextCase{-98760000, "-9876"}, ToTextCase{1000000000, "100000"},
                      ToTextCase{std::numeric_limits<std::int64_t>::max(), "922337203685477.5807"},
                      ToTextCase{std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808"}));

TEST(Fixed, TextRoundTripsEveryFourDecimalValue)
{
    // The minimum is included because its magnitude has no positive int64 counterpart.
    for (std::int64_t raw : {std::int64_t(0), std::int64_t(7), std::int64_t(-90001), std::int64_t(123456789),
                             std::numeric_limits<std::int64_t>::min()}) {
        const Fixed f = Fixed::fromRaw(raw);
        EXPECT_EQ(Fixed::fromText(f.toText()), f) << raw;
    }
}

} // namespace
