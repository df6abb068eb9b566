/*
 * Checks how a typed number is read. NormalizeNumberText turns input-method text into plain ASCII
 * number text. MoneyFromNumberText and IsWholeNumberText then judge that normalized text. Each
 * table row is one parameterized case, so a failing row is reported on its own, printed by its
 * PrintTo.
 */
#include "editor/editing/NormalizeNumberText.h"

#include <gtest/gtest.h>

using kolvat::Fixed;
using kolvat::IsWholeNumberText;
using kolvat::MoneyFromNumberText;
using kolvat::NormalizeNumberText;

namespace {

// One typed text and the text that normalization must produce from it.
struct NormalizeCase {
    const char16_t *typed;
    const char16_t *normalized;
};

// Googletest finds this overload by argument lookup and uses it to print a failing case; the
// UTF-16 strings go through QString so full-width text shows as UTF-8.
void PrintTo(const NormalizeCase &c, std::ostream *os)
{
    *os << QString::fromUtf16(c.typed).toStdString() << " -> " << QString::fromUtf16(c.normalized).toStdString();
}

class NormalizeNumberTextTest : public ::testing::TestWithParam<NormalizeCase> { };

TEST_P(NormalizeNumberTextTest, RemovesCommasAndTurnsEmptyIntoZero)
{
    const NormalizeCase c = GetParam();
    EXPECT_EQ(NormalizeNumberText(QStringView(c.typed)), QString::fromUtf16(c.normalized));
}

// The rows show the rules: commas vanish anywhere, and leading and trailing spaces are trimmed,
// the ideographic space included. Text with nothing left becomes "0". A space between digits or
// any letter is kept, so the conversion can reject it.
INSTANTIATE_TEST_SUITE_P(Texts, NormalizeNumberTextTest,
                         ::testing::Values(NormalizeCase{u"1,200", u"1200"},
                                           NormalizeCase{u"1,234,567.5", u"1234567.5"}, NormalizeCase{u",,,", u"0"},
                                           NormalizeCase{u"", u"0"}, NormalizeCase{u"   ", u"0"},
                                           NormalizeCase{u" 12 ", u"12"}, NormalizeCase{u"-3.5", u"-3.5"},
                                           // Full-width input method text reads as ASCII.
                                           NormalizeCase{u"１，２００", u"1200"}, NormalizeCase{u"－０．５", u"-0.5"},
                                           NormalizeCase{u"\u2212７", u"-7"}, NormalizeCase{u"＋９", u"+9"},
                                           NormalizeCase{u"\u3000４５\u3000", u"45"},
                                           // Other text is left for the conversion to report.
                                           NormalizeCase{u"12a", u"12a"}, NormalizeCase{u"1 2", u"1 2"},
                                           NormalizeCase{u"円", u"円"}));

// One conversion case. Validity and wholeness are checked separately because an overflowing run of
// digits is whole text but not a valid value.
struct MoneyCase {
    const char *normalized;
    std::int64_t raw; // expected value x 10,000
    bool valid;
    bool whole;
};

void PrintTo(const MoneyCase &c, std::ostream *os)
{
    *os << c.normalized;
}

class MoneyFromNumberTextTest : public ::testing::TestWithParam<MoneyCase> { };

TEST_P(MoneyFromNumberTextTest, ConvertsWithFourDecimalsOrReportsTheText)
{
    const MoneyCase c = GetParam();
    // Latin-1 is enough because every normalized text in the table is ASCII.
    const QString text = QString::fromLatin1(c.normalized);
    QString error;
    const auto value = MoneyFromNumberText(text, &error);
    // ASSERT rather than EXPECT, so value is never dereferenced when it is empty.
    ASSERT_EQ(value.has_value(), c.valid);
    if (c.valid) {
        EXPECT_EQ(value->raw(), c.raw);
        EXPECT_TRUE(error.isEmpty());
    } else {
        // On failure the message quotes the text unchanged.
        EXPECT_EQ(error, QStringLiteral("'%1' は正しい数値ではありません。").arg(text));
    }
    // Wholeness is judged on the text for every case: "12.0" is not whole though its value is, and
    // the 20-digit row is whole though its conversion fails.
    EXPECT_EQ(IsWholeNumberText(text), c.whole);
}

// Raw values are the number times 10,000 with the fifth decimal rounded half to even. For example,
// "0.125" gives 1250, and "0.00015" gives 1.5, which becomes 2. Exponent notation and a lone sign
// are rejected.
INSTANTIATE_TEST_SUITE_P(Texts, MoneyFromNumberTextTest,
                         ::testing::Values(MoneyCase{"1200", 12000000, true, true},
                                           MoneyCase{"12.5", 125000, true, false},
                                           MoneyCase{"12.0", 120000, true, false},
                                           MoneyCase{"0.125", 1250, true, false},
                                           MoneyCase{"0.00005", 0, true, false}, // tie to even
                                           MoneyCase{"0.00015", 2, true, false}, // tie to even
                                           MoneyCase{"-300", -3000000, true, true}, MoneyCase{"+7", 70000, true, true},
                                           MoneyCase{"0", 0, true, true}, MoneyCase{"abc", 0, false, false},
                                           MoneyCase{"1.2.3", 0, false, false}, MoneyCase{"12a", 0, false, false},
                                           MoneyCase{"-", 0, false, false}, MoneyCase{"1e3", 0, false, false},
                                           MoneyCase{"99999999999999999999", 0, false, true}));

} // namespace
