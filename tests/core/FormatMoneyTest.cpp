/*
 * Checks that FormatMoney turns a fixed-point amount, given by its raw value in ten-thousandths,
 * into a whole number. The number is rounded half away from zero and grouped in threes with
 * commas, with no currency sign, and a minus sign appears only when the rounded value is not zero.
 */
#include "core/FormatMoney.h"

#include <gtest/gtest.h>

#include <limits>

using kolvat::Fixed;
using kolvat::FormatMoney;

namespace {

// One table row: the raw fixed-point value (999'0000 is 999.0000) and the exact text FormatMoney
// must return for it.
struct MoneyCase {
    std::int64_t raw;
    const char *expected;
};

class FormatMoneyTest : public ::testing::TestWithParam<MoneyCase> { };

TEST_P(FormatMoneyTest, GroupsWholeYenWithoutCurrencySign)
{
    const MoneyCase c = GetParam();
    EXPECT_EQ(FormatMoney(Fixed::fromRaw(c.raw)).toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatMoneyTest,
    ::testing::Values(MoneyCase{0, "0"}, MoneyCase{999'0000, "999"}, MoneyCase{1000'0000, "1,000"},
                      MoneyCase{1'200'000'0000, "1,200,000"}, MoneyCase{12'345'678'0000, "12,345,678"},
                      MoneyCase{4999, "0"},         // 0.4999 rounds down
                      MoneyCase{5000, "1"},         // 0.5 rounds away from zero
                      MoneyCase{999'5000, "1,000"}, // rounding carries into a new group
                      MoneyCase{1234'4999, "1,234"}, MoneyCase{-1'200'000'0000, "-1,200,000"},
                      MoneyCase{-4000, "0"}, // no "-0"
                      MoneyCase{-5000, "-1"},
                      MoneyCase{std::numeric_limits<std::int64_t>::max(), "922,337,203,685,478"},
                      MoneyCase{std::numeric_limits<std::int64_t>::min(), "-922,337,203,685,478"}));

} // namespace
