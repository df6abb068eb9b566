/*
 * Tests PriceCalc's arithmetic on fixed-point values with four decimals. SigRound rounds to a
 * number of significant digits or to a power-of-ten unit. RecalcRow computes, from one size row
 * and its material's settings row, the per-kind amounts, their composite and the adopted price,
 * first rebuilding prices from rates when that flag is on. RecalcMaterial runs RecalcRow over
 * every size row and reports the first that overflows. BatchUnitPrice sets level prices 1 to 5
 * from a percentage, a base price and a rounding unit.
 */
#include "core/PriceCalc.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using kolvat::Fixed;
using kolvat::KindAmounts;
using kolvat::PriceCalc;
using kolvat::PriceRecord;
using kolvat::WorkingRow;

namespace {

Fixed F(const char *text)
{
    // Every text in these tables is a valid number, so the optional from fromText is used
    // directly.
    return *Fixed::fromText(QString::fromLatin1(text));
}

// ---- SigRound ----

struct SigCase {
    // Value, digit mode, offset and the expected result, all as decimal text.
    const char *v, *mode, *off, *expected;
};

// Names a failing case by its inputs.
void PrintTo(const SigCase &c, std::ostream *os)
{
    *os << c.v << " mode " << c.mode << " off " << c.off;
}

class SigRoundCases : public ::testing::TestWithParam<SigCase> { };

TEST_P(SigRoundCases, Rounds)
{
    const SigCase &c = GetParam();
    // Results are compared as text so that the table can state them in plain decimals.
    EXPECT_EQ(PriceCalc::SigRound(F(c.v), F(c.mode), F(c.off)).toText().toStdString(), c.expected);
}

// From the cases: modes 10, 100 and 1000 give Trunc(v / mode + off) × mode. Modes 3 and 4 keep
// that many leading characters of the value's text, counting "-" and "." too, by dividing by 10^k
// where k = length - mode. For example, 9876 with mode 3 and offset 0.5 gives 987.6 + 0.5 = 988.1,
// which becomes 9880. Mode 1 leaves the value as is, as do 0, 2, 10000 and negative modes. A
// result beyond the range saturates at the maximum.
INSTANTIATE_TEST_SUITE_P(
    Cases, SigRoundCases,
    ::testing::Values(SigCase{"9876", "100", "0", "9800"}, SigCase{"9876", "100", "0.5", "9900"},
                      SigCase{"9876", "100", "0.9", "9900"},
                      SigCase{"9801", "100", "0.9", "9800"}, // fraction 0.01 below 0.1: dropped by "round up"
                      SigCase{"9810", "100", "0.9", "9900"}, SigCase{"9876", "10", "0", "9870"},
                      SigCase{"9876", "1000", "0.5", "10000"},
                      SigCase{"9876", "3", "0.5", "9880"}, // 4 characters, k = 1
                      SigCase{"9876", "4", "0.5", "9876"}, // mode >= L
                      SigCase{"987", "4", "0.9", "987"}, SigCase{"987", "3", "0.9", "987"},
                      SigCase{"123456", "3", "0", "123000"}, SigCase{"123456", "3", "0.9", "124000"},
                      SigCase{"-987", "3", "0.5", "-980"}, // "-" counts: L = 4; Trunc(-98.7 + 0.5) = -98
                      SigCase{"123.5", "3", "0", "100"},   // not whole: "123.5" has 5 characters
                      SigCase{"9876", "1", "0.9", "9876"}, SigCase{"9876", "0", "0.9", "9876"},
                      SigCase{"9876", "2", "0.9", "9876"},     // outside the set: unchanged
                      SigCase{"9876", "10000", "0.9", "9876"}, // not a digit mode of SigRound
                      SigCase{"9876", "-100", "0.5", "9876"},
                      SigCase{"9876", "100.7", "0", "9800"}, // mode used by its whole part
                      SigCase{"0", "100", "0.9", "0"},
                      SigCase{"922337203685477", "3", "0.9", "922337203685477.5807"} // result beyond range saturates
                      ));

// Adding a positive offset to a negative value moves it toward zero before truncation, so the
// magnitude shrinks from 9876 to 9700.
TEST(SigRound, NegativeWithRoundUpOffsetTruncatesTowardZero)
{
    // -98.76 + 0.9 = -97.86, truncated toward zero: -97, times 100.
    EXPECT_EQ(PriceCalc::SigRound(F("-9876"), F("100"), F("0.9")), F("-9700"));
}

// ---- RecalcRow ----

// One size row and the settings row of its material.
struct Material {
    // The size row whose amounts are computed.
    WorkingRow row;
    // The settings row whose modes and base costs RecalcRow reads.
    WorkingRow settings;
    Material()
    {
        // Adopted mode 1 leaves the composite unrounded, and quantity 1 passes the price through,
        // so a case that sets only a price sees it unchanged.
        settings.record.setAdoptedDigitMode(Fixed::fromInt(1));
        row.record.setMaterialQty(Fixed::fromInt(1));
    }
    PriceRecord &r() { return row.record; }
    PriceRecord &s() { return settings.record; }
};

// setup fills both records. kind picks the price column checked: 1 to 5 are levels, 6 is cost and
// 7 is list. The rest are the expected amounts, composite and adopted price.
struct RowCase {
    const char *name;
    std::function<void(Material &)> setup;
    int kind;
    KindAmounts amounts;
    const char *composite;
    const char *adopted; // nullptr: not checked (kind 6)
};

void PrintTo(const RowCase &c, std::ostream *os)
{
    *os << c.name;
}

// Builds KindAmounts in the order material, extra1, extra2, labour, other, the same order the
// failure message prints.
KindAmounts A(const char *w, const char *e1, const char *e2, const char *lb, const char *ot)
{
    return {F(w), F(e1), F(e2), F(lb), F(ot)};
}

class RecalcRowCases : public ::testing::TestWithParam<RowCase> { };

TEST_P(RecalcRowCases, ComputesAmountsCompositeAndAdopted)
{
    const RowCase &c = GetParam();
    Material m;
    c.setup(m);
    // Writes the amounts into the WorkingRow and the composite and adopted price into its record;
    // the settings record is read and normalised.
    PriceCalc::RecalcRow(m.row, m.settings);
    EXPECT_EQ(m.row.amounts(c.kind), c.amounts) << "material " << m.row.amounts(c.kind).material.toText().toStdString()
                                                << " extra1 " << m.row.amounts(c.kind).extra1.toText().toStdString()
                                                << " extra2 " << m.row.amounts(c.kind).extra2.toText().toStdString()
                                                << " labour " << m.row.amounts(c.kind).labour.toText().toStdString()
                                                << " other " << m.row.amounts(c.kind).other.toText().toStdString();
    EXPECT_EQ(m.r().composite(c.kind).toText().toStdString(), c.composite);
    if (c.adopted) {
        EXPECT_EQ(m.r().adopted(c.kind).toText().toStdString(), c.adopted);
    }
}

// Element amounts are rounded to the element decimals as Trunc(x × 10^d + offset) / 10^d, and
// decimals of 7 act as 0. The composite is Trunc(sum + element offset) and the adopted price is
// SigRound of it. Labour is the kind's base labour cost × productivity, or the row's labour price
// truncated under labour mode 1. Other is labour × other rate truncated: 1234 × 0.1 gives 123.
INSTANTIATE_TEST_SUITE_P(Cases, RecalcRowCases, ::testing::Values(
    RowCase{"ElementDecimals2HalfUp",
            [](Material &m) { m.s().setElementDecimals(F("2")); m.s().setElementOffset(F("0.5")); m.r().setListPrice(F("123.456")); },
            7, A("123.46", "0", "0", "0", "0"), "123", "123"},
    RowCase{"ElementDecimals7ActAsZero",
            [](Material &m) { m.s().setElementDecimals(F("7")); m.s().setElementOffset(F("0.5")); m.r().setListPrice(F("123.456")); },
            7, A("123", "0", "0", "0", "0"), "123", "123"},
    RowCase{"ElementDecimals3Truncate",
            [](Material &m) { m.s().setElementDecimals(F("3")); m.r().setListPrice(F("1.2345")); m.r().setMaterialQty(F("3")); },
            7, A("3.703", "0", "0", "0", "0"), "3", "3"},
    RowCase{"QuantityMultipliesPrice",
            [](Material &m) { m.r().setLevelPrice(2, F("1500")); m.r().setMaterialQty(F("1.5")); },
            2, A("2250", "0", "0", "0", "0"), "2250", "2250"},
    RowCase{"LabourFromProductivityAndOther",
            [](Material &m) { m.s().setBaseLabourCost(1, F("20000")); m.r().setLabourProd(F("0.125")); m.r().setOtherRate(F("0.1")); },
            1, A("0", "0", "0", "2500", "250"), "2750", "2750"},
    RowCase{"CostKindUsesBaseLabourCostN",
            [](Material &m) { m.s().setBaseLabourCost(6, F("16000")); m.r().setLabourProd(F("0.5")); m.r().setCostPrice(F("700")); },
            6, A("700", "0", "0", "8000", "0"), "8700", nullptr},
    RowCase{"ListKindWithoutB7HasNoLabour",
            [](Material &m) { m.s().setBaseLabourCost(1, F("20000")); m.r().setLabourProd(F("0.125")); m.r().setListPrice(F("1000")); },
            7, A("1000", "0", "0", "0", "0"), "1000", "1000"},
    RowCase{"ListKindWithB7FromTheFile",
            [](Material &m) { m.s().setBaseLabourCost(7, F("3000")); m.r().setLabourProd(F("0.125")); },
            7, A("0", "0", "0", "375", "0"), "375", "375"},
    RowCase{"LabourUnitPriceTruncated",
            [](Material &m) { m.s().setLabourMode(F("1")); m.r().setLabourPrice(3, F("1234.9")); m.r().setOtherRate(F("0.1")); },
            3, A("0", "0", "0", "1234", "123"), "1357", "1357"},
    RowCase{"ExtrasAddedPerKindTruncated",
            [](Material &m) { m.r().setLevelPrice(4, F("100")); m.r().setExtra1(4, F("12.7")); m.r().setExtra2(4, F("3.9")); },
            4, A("100", "12", "3", "0", "0"), "115", "115"},
    RowCase{"ExtrasMultiplyMaterialAndMaterialPlusExtra1",
            [](Material &m) {
                // Extra1 mode 1 is material × rate, so 1000 × 0.05 = 50. Extra2 mode 2 is
                // (material + extra1) × rate, so 1050 × 0.1 = 105. The composite is 1000 + 50 +
                // 105 = 1155.
                m.s().setExtra1Mode(F("1")); m.s().setExtra2Mode(F("2"));
                m.r().setLevelPrice(1, F("1000")); m.r().setExtra1(1, F("0.05")); m.r().setExtra2(1, F("0.1"));
            },
            1, A("1000", "50", "105", "0", "0"), "1155", "1155"},
    RowCase{"ExtraRatesOfSlot1ServeEveryKind",
            [](Material &m) {
                // In rate mode the slot-1 rates apply to every kind, so the 999s in slot 7 are
                // ignored. List 2000 gives extra1 2000 × 0.05 = 100, and extra2 under mode 1 gives
                // 2000 × 0.02 = 40.
                m.s().setExtra1Mode(F("1")); m.s().setExtra2Mode(F("1"));
                m.r().setListPrice(F("2000")); m.r().setExtra1(1, F("0.05")); m.r().setExtra2(1, F("0.02"));
                m.r().setExtra1(7, F("999")); m.r().setExtra2(7, F("999"));
            },
            7, A("2000", "100", "40", "0", "0"), "2140", "2140"},
    RowCase{"WholeSumIsNotLostToBinaryRounding",
            [](Material &m) {
                // Material 100.1 and labour 9 × 0.1 = 0.9 sum to exactly 101, so the composite
                // must stay 101 and not drop to 100.
                m.s().setElementDecimals(F("1"));
                m.r().setListPrice(F("100.1")); m.s().setBaseLabourCost(7, F("9")); m.r().setLabourProd(F("0.1"));
            },
            7, A("100.1", "0", "0", "0.9", "0"), "101", "101"},
    RowCase{"ElementRoundUpOfAnExactWhole", // 9 x 0.9 + 0.9 = 9 exactly (binary: 8.99...)
            [](Material &m) { m.s().setElementOffset(F("0.9")); m.r().setListPrice(F("9")); m.r().setMaterialQty(F("0.9")); },
            7, A("9", "0", "0", "0", "0"), "9", "9"},
    RowCase{"CompositeOffsetRoundsUp",
            [](Material &m) { m.s().setElementDecimals(F("1")); m.s().setElementOffset(F("0.9")); m.r().setListPrice(F("100.05")); },
            7, A("100.1", "0", "0", "0", "0"), "101", "101"},
    RowCase{"AdoptedSignificantDigits",
            [](Material &m) { m.s().setAdoptedDigitMode(F("3")); m.s().setAdoptedOffset(F("0.5")); m.r().setLevelPrice(5, F("9876")); },
            5, A("9876", "0", "0", "0", "0"), "9876", "9880"},
    RowCase{"AdoptedModeZeroActsAsOne",
            [](Material &m) { m.s().setAdoptedDigitMode(F("0")); m.s().setAdoptedOffset(F("0.9")); m.r().setLevelPrice(5, F("9876")); },
            5, A("9876", "0", "0", "0", "0"), "9876", "9876"},
    RowCase{"UnknownModesContributeNothing",
            [](Material &m) {
                // Extra modes 5 and 3 and labour mode 2 are none of the handled modes, so each
                // contributes zero. Other, which follows labour in these cases, is zero too
                // despite a rate of 1.
                m.s().setExtra1Mode(F("5")); m.s().setExtra2Mode(F("3")); m.s().setLabourMode(F("2"));
                m.r().setLevelPrice(1, F("100")); m.r().setExtra1(1, F("7")); m.r().setExtra2(1, F("8"));
                m.r().setLabourPrice(1, F("9")); m.s().setBaseLabourCost(1, F("10")); m.r().setLabourProd(F("1"));
                m.r().setOtherRate(F("1"));
            },
            1, A("100", "0", "0", "0", "0"), "100", "100"},
    RowCase{"FractionalModeIsOutsideTheSet",
            [](Material &m) { m.s().setExtra1Mode(F("0.5")); m.r().setLevelPrice(1, F("100")); m.r().setExtra1(1, F("7")); },
            1, A("100", "0", "0", "0", "0"), "100", "100"},
    RowCase{"NegativePriceTruncatesTowardZero",
            [](Material &m) { m.s().setElementDecimals(F("1")); m.s().setElementOffset(F("0.5")); m.r().setListPrice(F("-10.26")); },
            7, A("-10.2", "0", "0", "0", "0"), "-9", "-9"}, // Trunc(-102.6 + 0.5) / 10; Trunc(-10.2 + 0.5)
    RowCase{"ZeroInputsGiveZero",
            [](Material &) {},
            1, A("0", "0", "0", "0", "0"), "0", "0"}
));

// RecalcRow rewrites only the out-of-range modes of the settings record: element decimals 7
// becomes 0 and adopted mode 0 becomes 1. The text and labour costs stay.
TEST(RecalcRow, SettingsRowIsNormalisedButOtherwiseUntouched)
{
    Material m;
    m.s().setElementDecimals(F("7"));
    m.s().setAdoptedDigitMode(F("0"));
    m.s().setText(u"keep");
    m.s().setBaseLabourCost(1, F("20000"));
    PriceRecord expected = m.s();
    expected.setElementDecimals(F("0"));
    expected.setAdoptedDigitMode(F("1"));
    PriceCalc::RecalcRow(m.row, m.settings);
    EXPECT_EQ(m.s(), expected);
}

// Level prices from the list price and the rates.
struct RateCase {
    // List price, rate percent for all six kinds, fraction offset, level digit mode and offset,
    // and the expected price.
    const char *list, *rate, *fracOff, *digitMode, *digitOff, *expected;
};

// Names a failing case by its list price and rate.
void PrintTo(const RateCase &c, std::ostream *os)
{
    *os << c.list << " x " << c.rate << "%";
}

class LevelFromRates : public ::testing::TestWithParam<RateCase> { };

TEST_P(LevelFromRates, AllSixKindsFollowTheirRates)
{
    const RateCase &c = GetParam();
    Material m;
    // With rates on, each of kinds 1 to 6 becomes Trunc(list × rate / 100 + fraction offset), then
    // SigRound with the level digit mode and offset. For example, 12345 × 80% = 9876, plus 0.9
    // truncates to 9876, and mode 100 gives 9800.
    m.s().setUseRates(true);
    m.s().setFractionOffset(F(c.fracOff));
    m.s().setLevelDigitMode(F(c.digitMode));
    m.s().setDigitOffset(F(c.digitOff));
    for (int kind = 1; kind <= 6; ++kind)
        m.s().setRate(kind, F(c.rate));
    m.r().setListPrice(F(c.list));
    PriceCalc::RecalcRow(m.row, m.settings);
    for (int kind = 1; kind <= 6; ++kind)
        EXPECT_EQ(m.r().price(kind).toText().toStdString(), c.expected) << "kind " << kind;
    // The list price is the source of the rates and is never rewritten.
    EXPECT_EQ(m.r().listPrice(), F(c.list));
}

// Unlike the element path, this path loses some exact wholes with offset 0.9: 1001 × 10% gives
// 101, but 9 × 90% gives 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFromRates,
    ::testing::Values(RateCase{"12345", "80", "0.9", "100", "0", "9800"},
                      RateCase{"12345", "80", "0.9", "3", "0.5", "9880"},
                      RateCase{"10005", "1", "0.9", "1", "0", "100"}, // 100.05 + 0.9: fraction below 0.1 dropped
                      RateCase{"1001", "10", "0.9", "1", "0", "101"}, // 100.1 + 0.9 = 101 exactly
                      RateCase{"9", "90", "0.9", "1", "0", "9"},      // 8.1 + 0.9: binary floating point gives 8
                      RateCase{"13", "70", "0.9", "1", "0", "10"},    // 9.1 + 0.9: binary floating point gives 9
                      RateCase{"12345", "80", "0", "1", "0", "9876"}, RateCase{"12345", "80", "0.5", "0", "0", "9876"},
                      RateCase{"0", "80", "0.9", "100", "0.9", "0"}, // zero list price: zero prices
                      RateCase{"-12345", "80", "0.9", "100", "0",
                               "-9800"}, // Trunc(-9875.1) = -9875; Trunc(-98.75) x 100
                      RateCase{"12345", "0", "0.9", "100", "0", "0"}));

// Rates rewrite level and cost prices only while the settings flag is on. The first pass keeps
// 1234 and 555. After the flag is set, 10000 × 80% = 8000 and 10000 × 60% = 6000.
TEST(RecalcRow, RatesAreIgnoredWhileTheFlagIsOff)
{
    Material m;
    m.s().setRate(1, F("80"));
    m.s().setRate(6, F("60"));
    m.r().setListPrice(F("10000"));
    m.r().setLevelPrice(1, F("1234"));
    m.r().setCostPrice(F("555"));
    PriceCalc::RecalcRow(m.row, m.settings);
    EXPECT_EQ(m.r().levelPrice(1), F("1234"));
    EXPECT_EQ(m.r().costPrice(), F("555"));
    m.s().setUseRates(true);
    PriceCalc::RecalcRow(m.row, m.settings);
    EXPECT_EQ(m.r().levelPrice(1), F("8000"));
    EXPECT_EQ(m.r().costPrice(), F("6000"));
    EXPECT_EQ(m.r().composite(6), F("6000")); // composite uses the new price
}

// With inputs at the int64 extremes, RecalcRow returns false. Material saturates at the maximum,
// and other, a saturated labour times the minimum rate, saturates at the minimum instead of
// wrapping.
TEST(RecalcRow, ExtremeValuesSaturateWithoutOverflow)
{
    Material m;
    const Fixed big = Fixed::fromRaw(std::numeric_limits<std::int64_t>::max());
    m.s().setElementDecimals(F("3"));
    m.s().setExtra1Mode(F("1"));
    m.s().setBaseLabourCost(7, big);
    m.r().setListPrice(big);
    m.r().setMaterialQty(big);
    m.r().setExtra1(1, big);
    m.r().setLabourProd(big);
    m.r().setOtherRate(Fixed::fromRaw(std::numeric_limits<std::int64_t>::min()));
    EXPECT_FALSE(PriceCalc::RecalcRow(m.row, m.settings));
    EXPECT_EQ(m.row.amounts(7).material, big);
    EXPECT_EQ(m.row.amounts(7).other.raw(), std::numeric_limits<std::int64_t>::min());
}

// A result that leaves the fixed-point range is reported, not passed off as a
// price; results just inside the range are not.
TEST(RecalcRow, ReportsAResultBeyondTheFixedPointRange)
{
    // fits is the expected return of RecalcRow. When it fits, the composite is the product of the
    // whole price and quantity, since neither has a fraction here.
    struct Case {
        const char *name;
        const char *price;
        const char *qty;
        bool fits;
    };
    const Case cases[] = {
        // 1,000 x 900,000,000,000,000 = 9 x 10^17: beyond 922,337,203,685,477.5807.
        {"quantity", "1000", "900000000000000", false},
        {"price", "922337203685477", "2", false},
        // 922,337,203,685,477 x 1 and its composite fit exactly.
        {"at the limit", "922337203685477", "1", true},
        {"realistic", "35199999970", "1", true},
    };
    for (const Case &c : cases) {
        Material m;
        m.s().setAdoptedDigitMode(F("1"));
        m.r().setLevelPrice(1, F(c.price));
        m.r().setMaterialQty(F(c.qty));
        EXPECT_EQ(PriceCalc::RecalcRow(m.row, m.settings), c.fits) << c.name;
        if (c.fits) {
            EXPECT_EQ(m.r().composite(1), Fixed::fromInt(F(c.price).truncated() * F(c.qty).truncated())) << c.name;
        }
    }
}

// RecalcMaterial returns the 1-based number of the first size row whose result does not fit, or 0
// when all fit. Rows 6 and 10 overflow here, and 6 is reported.
TEST(RecalcMaterial, NamesTheFirstSizeRowWhoseResultDoesNotFit)
{
    std::vector<WorkingRow> rows(15);
    rows.back().record.setAdoptedDigitMode(F("1"));
    for (int r = 0; r < 14; ++r) {
        rows[r].record.setListPrice(F("1000"));
        rows[r].record.setMaterialQty(F("1"));
    }
    EXPECT_EQ(PriceCalc::RecalcMaterial(rows), 0);
    rows[5].record.setMaterialQty(F("900000000000000"));
    rows[9].record.setMaterialQty(F("900000000000000"));
    EXPECT_EQ(PriceCalc::RecalcMaterial(rows), 6);
}

// The settings row is last. With rate 50% and adopted mode 10, row r's list price 100r + 7 gives
// level Trunc((100r + 7) / 2), and the adopted price drops to tens. Row 1, for example, goes 107 →
// 53 → 50. The settings record stays byte-equal and its amounts stay empty.
TEST(RecalcMaterial, RecalculatesSizeRowsAndNeverTheSettingsRow)
{
    for (int n : {15, 30}) {
        std::vector<WorkingRow> rows(n);
        PriceRecord &settings = rows.back().record;
        settings.setUseRates(true);
        settings.setRate(1, F("50"));
        settings.setAdoptedDigitMode(F("10"));
        settings.setListPrice(F("777")); // unused slot of the settings row: must stay
        for (int r = 0; r + 1 < n; ++r) {
            rows[r].record.setListPrice(Fixed::fromInt(100 * (r + 1) + 7));
            rows[r].record.setMaterialQty(F("1"));
        }
        const PriceRecord settingsBefore = settings;
        PriceCalc::RecalcMaterial(rows);
        EXPECT_EQ(settings, settingsBefore);
        EXPECT_EQ(rows.back().amounts(1), KindAmounts{});
        for (int r = 0; r + 1 < n; ++r) {
            const Fixed level = Fixed::fromInt((100 * (r + 1) + 7) / 2); // Trunc(x / 2)
            EXPECT_EQ(rows[r].record.levelPrice(1), level) << "row " << r + 1;
            EXPECT_EQ(rows[r].record.compositeLevel(1), level);
            EXPECT_EQ(rows[r].record.adoptedLevel(1), Fixed::fromInt(level.truncated() / 10 * 10));
        }
    }
}

// ---- BatchUnitPrice ----

struct BatchCase {
    // lev is the percentage, base chooses list × rate or cost × markup, unit is the rounding step,
    // and offset is added before truncation. list and cost are the row's prices, and expected is
    // each level's price.
    long double lev;
    PriceCalc::BatchBase base;
    std::int64_t unit;
    const char *offset;
    const char *list, *cost;
    const char *expected;
};

// Names a failing case by percentage, base, unit and offset.
void PrintTo(const BatchCase &c, std::ostream *os)
{
    *os << double(c.lev) << (c.base == PriceCalc::BatchBase::ListTimesRate ? " list" : " cost") << " U" << c.unit
        << " h" << c.offset;
}

class BatchCases : public ::testing::TestWithParam<BatchCase> { };

TEST_P(BatchCases, SetsLevelPrice)
{
    const BatchCase &c = GetParam();
    std::vector<WorkingRow> rows(3);
    rows[0].record.setListPrice(F(c.list));
    rows[0].record.setCostPrice(F(c.cost));
    PriceCalc::BatchSettings s;
    // The same percentage is given to all five levels, so each must come out equal to expected.
    s.lev = {c.lev, c.lev, c.lev, c.lev, c.lev};
    s.base = c.base;
    s.unit = c.unit;
    s.offset = F(c.offset);
    // Only the first of the three rows has prices; the last row is the settings row and is
    // skipped.
    PriceCalc::BatchUnitPrice(rows, s);
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(rows[0].record.levelPrice(k).toText().toStdString(), c.expected) << "level " << k;
}

using B = PriceCalc::BatchBase;
// Price = Trunc(base × factor / unit + offset) × unit, with the factor from batchFactor. For
// example, cost 1000 at a 10% markup with unit 100 and offset 0.9 gives 1100 / 100 + 0.9 = 11.9,
// which truncates to 11 and gives 1100. Unlike the rate path in RecalcRow, 9 × 90% + 0.9 comes out
// 9 here.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchCases,
    ::testing::Values(BatchCase{10, B::CostTimesMarkup, 100, "0.9", "0", "1000", "1100"},
                      BatchCase{0, B::CostTimesMarkup, 100, "0.5", "0", "1049", "1000"},
                      BatchCase{80, B::ListTimesRate, 1, "0.5", "12345", "0", "9876"},
                      BatchCase{80, B::ListTimesRate, 10000, "0.9", "12345", "0", "10000"},
                      BatchCase{80, B::ListTimesRate, 1000, "0", "12345", "999", "9000"},
                      BatchCase{100, B::ListTimesRate, 1, "0.9", "100.1", "0", "101"}, // exactly whole: not lost
                      BatchCase{90, B::ListTimesRate, 1, "0.9", "9", "0", "9"},        // 8.1 + 0.9 (binary: 8.99...)
                      BatchCase{33.33333L, B::ListTimesRate, 1, "0", "30000", "0", "9999"}, // F rounded to 0.3333
                      BatchCase{0, B::CostTimesMarkup, 100, "0.5", "0", "-1049", "-900"},   // Trunc(-10.49 + 0.5) = -9
                      BatchCase{80, B::ListTimesRate, 0, "0", "12345", "0", "9876"}         // unit below 1 counts as 1
                      ));

// BatchUnitPrice skips the last row even though it has a list price and a rate. On a size row it
// changes only the levels: 100 × 50% = 50 and 100 × 90% = 90, while cost 42 stays.
TEST(BatchUnitPrice, LeavesTheSettingsRowAndOtherFieldsAlone)
{
    std::vector<WorkingRow> rows(15);
    rows.back().record.setRate(1, F("80"));
    rows.back().record.setListPrice(F("5000"));
    rows[13].record.setListPrice(F("100"));
    rows[13].record.setCostPrice(F("42"));
    const PriceRecord settingsBefore = rows.back().record;
    PriceCalc::BatchSettings s;
    s.lev = {50, 60, 70, 80, 90};
    s.unit = 1;
    s.offset = F("0");
    PriceCalc::BatchUnitPrice(rows, s);
    EXPECT_EQ(rows.back().record, settingsBefore);
    EXPECT_EQ(rows[13].record.levelPrice(1), F("50"));
    EXPECT_EQ(rows[13].record.levelPrice(5), F("90"));
    EXPECT_EQ(rows[13].record.costPrice(), F("42"));
}

// The factor is lev / 100 for the list base and 1 + lev / 100 for the cost base, rounded rather
// than truncated to four decimals. For example, 1.123456789 becomes 1.1235, and -5 gives -0.05.
TEST(BatchFactor, RoundsToFourDecimals)
{
    EXPECT_EQ(PriceCalc::batchFactor(80, B::ListTimesRate), F("0.8"));
    EXPECT_EQ(PriceCalc::batchFactor(10, B::CostTimesMarkup), F("1.1"));
    EXPECT_EQ(PriceCalc::batchFactor(33.33333L, B::ListTimesRate), F("0.3333"));
    EXPECT_EQ(PriceCalc::batchFactor(12.3456789L, B::CostTimesMarkup), F("1.1235"));
    EXPECT_EQ(PriceCalc::batchFactor(-5, B::ListTimesRate), F("-0.05"));
}

} // namespace
