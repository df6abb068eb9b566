/*
 * Tests the rate panel. RatePanelSettings maps combo indexes to stored digit modes and offsets and
 * fills itself from a material's settings record. The editor's applyRatePanel writes a panel into
 * that settings record and reprices the material's rows. The document tests build an EditingBench,
 * select material M, apply a panel, and compare the table, the working rows and the undo snapshot.
 * Stored values are Fixed, whose raw form is the value times 10,000.
 */
#include "editor/editing/RatePanelSettings.h"

#include "EditingTestSupport.h"

#include <gtest/gtest.h>

using namespace kolvat;
using namespace kolvat::test;
using Outcome = EditResult::Outcome;

namespace {

// Material index every document test edits; records of all other materials must stay as they were.
constexpr int M = 3;

// ---------------------------------------------------------------------------
// Mapping between combo indexes and stored values
// ---------------------------------------------------------------------------

struct ModeCase {
    std::int64_t raw; // stored value x 10,000
    int index;        // -1: matches no entry
};

void PrintTo(const ModeCase &c, std::ostream *os)
{
    *os << "raw " << c.raw << " index " << c.index;
}

class DigitModeIndexTest : public ::testing::TestWithParam<ModeCase> { };

// The digit mode list holds 1, 10, 100 and 1000, then 3 and 4 at indexes 4 and 5. A stored 0 also
// reads as index 0, but index 0 maps back to 1. So the way back is checked only for nonzero raws.
TEST_P(DigitModeIndexTest, MapsTheStoredModeToTheComboEntry)
{
    const ModeCase c = GetParam();
    const auto index = RatePanelSettings::indexOfDigitMode(Fixed::fromRaw(c.raw));
    EXPECT_EQ(index.value_or(-1), c.index);
    if (c.index >= 0 && c.raw != 0) {
        EXPECT_EQ(RatePanelSettings::digitModeOfIndex(c.index), Fixed::fromRaw(c.raw));
    }
}

// Values between entries (5, 0.5, 10.0001) and negative values match no entry.
INSTANTIATE_TEST_SUITE_P(Modes, DigitModeIndexTest,
                         ::testing::Values(ModeCase{0, 0}, ModeCase{10000, 0}, ModeCase{100000, 1},
                                           ModeCase{1000000, 2}, ModeCase{10000000, 3}, ModeCase{30000, 4},
                                           ModeCase{40000, 5}, ModeCase{50000, -1}, ModeCase{5000, -1},
                                           ModeCase{100001, -1}, ModeCase{-10000, -1}));

class OffsetIndexTest : public ::testing::TestWithParam<ModeCase> { };

// Index 0 is 0.9 (round up), index 1 is 0 (down) and index 2 is 0.5 (half up); every listed index
// maps back to exactly its stored value.
TEST_P(OffsetIndexTest, MapsTheStoredOffsetToTheComboEntry)
{
    const ModeCase c = GetParam();
    EXPECT_EQ(RatePanelSettings::indexOfOffset(Fixed::fromRaw(c.raw)).value_or(-1), c.index);
    if (c.index >= 0) {
        EXPECT_EQ(RatePanelSettings::offsetOfIndex(c.index), Fixed::fromRaw(c.raw));
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, OffsetIndexTest,
                         ::testing::Values(ModeCase{9000, 0}, ModeCase{0, 1}, ModeCase{5000, 2}, ModeCase{9999, -1},
                                           ModeCase{10000, -1}));

// Only six digit-mode entries (0 to 5) and three offset entries (0 to 2) exist; any other index
// gives nullopt.
TEST(RatePanelMapping, IndexesOutsideTheListsGiveNoValue)
{
    for (int index : {-1, 6, 100}) {
        EXPECT_FALSE(RatePanelSettings::digitModeOfIndex(index).has_value()) << index;
    }
    for (int index : {-1, 3}) {
        EXPECT_FALSE(RatePanelSettings::offsetOfIndex(index).has_value()) << index;
    }
}

// filledFrom copies every rate and base labour cost. A combo index or the check box changes only
// when the record holds a value the panel can show; otherwise the current panel value stays.
TEST(RatePanelFill, TakesMatchingValuesAndLeavesTheRestAsItWas)
{
    RatePanelSettings current;
    current.useRates = false;
    current.digitModeIndex = 3;
    current.fractionIndex = 2;
    current.digitOffsetIndex = 1;
    current.rates.fill(9);

    PriceRecord settings;
    settings.setLevelDigitMode(Fixed::fromInt(4));
    settings.setFractionOffset(Fixed::fromRaw(1234)); // matches nothing
    settings.setDigitOffset(Fixed::fromRaw(9000));
    settings.setFixedAt(PriceRecord::UseRatesOffset, Fixed::fromInt(2)); // neither 0 nor 1
    for (int k = 1; k <= 6; ++k) {
        settings.setRate(k, Fixed::fromRaw(800000 + k));
        settings.setBaseLabourCost(k, Fixed::fromInt(20000 + k));
    }

    const RatePanelSettings filled = RatePanelSettings::filledFrom(settings, current);
    // Digit mode 4 is the entry at index 5, and offset 0.9 is the entry at index 0.
    EXPECT_EQ(filled.digitModeIndex, 5);
    EXPECT_EQ(filled.fractionIndex, 2); // left as it was
    EXPECT_EQ(filled.digitOffsetIndex, 0);
    EXPECT_FALSE(filled.useRates); // left as it was
    for (int i = 0; i < 6; ++i) {
        // Rates travel as long double, so they are compared after converting back to Fixed; record
        // slot k fills array index k - 1.
        EXPECT_EQ(Fixed::fromLongDouble(filled.rates[i]), Fixed::fromRaw(800000 + i + 1)) << i;
        EXPECT_EQ(Fixed::fromLongDouble(filled.baseLabourCosts[i]), Fixed::fromInt(20000 + i + 1)) << i;
    }

    // A stored 1 or 0 sets the check box whatever the current panel held.
    settings.setUseRates(true);
    EXPECT_TRUE(RatePanelSettings::filledFrom(settings, current).useRates);
    current.useRates = true;
    settings.setUseRates(false);
    EXPECT_FALSE(RatePanelSettings::filledFrom(settings, current).useRates);
}

// A default record enables the base labour fields, labour mode 1 disables them, and mode 2 gives
// no answer at all.
TEST(RatePanelFill, BaseLabourFieldsFollowTheLabourMode)
{
    PriceRecord settings;
    EXPECT_EQ(RatePanelSettings::baseLabourFieldsEnabled(settings), std::optional<bool>(true));
    settings.setLabourMode(Fixed::fromInt(1));
    EXPECT_EQ(RatePanelSettings::baseLabourFieldsEnabled(settings), std::optional<bool>(false));
    settings.setLabourMode(Fixed::fromInt(2));
    EXPECT_FALSE(RatePanelSettings::baseLabourFieldsEnabled(settings).has_value());
}

// ---------------------------------------------------------------------------
// ApplyRatePanel on the document
// ---------------------------------------------------------------------------

RatePanelSettings panelWithRates(long double rate)
{
    // Every rate is equal, while the six labour costs differ, so each stored labour slot can be
    // told apart.
    RatePanelSettings p;
    p.useRates = true;
    p.digitModeIndex = 5;   // "有効4桁"
    p.fractionIndex = 2;    // half up
    p.digitOffsetIndex = 1; // down
    p.rates.fill(rate);
    p.baseLabourCosts = {21000, 22000, 23000, 24000, 25000, 19000};
    return p;
}

struct FourDigitCase {
    int digitOffsetIndex;
    const char *expected;
};

void PrintTo(const FourDigitCase &c, std::ostream *os)
{
    *os << "offset index " << c.digitOffsetIndex;
}

class FourDigitTest : public ::testing::TestWithParam<FourDigitCase> { };

// With four significant digits, 123,456 is priced in hundreds, as 1,234.56. Down gives 1,234, so
// 123,400. With 0.9 added it is 1,235.46, truncated to 1,235, so 123,500. With 0.5 added it is
// 1,235.06, also giving 123,500.
TEST_P(FourDigitTest, ListPrice123456At100PercentRoundsToFourDigits)
{
    const FourDigitCase c = GetParam();
    MaterialModes modes;
    modes.useRates = true;
    EditingBench bench(15, modes);
    ASSERT_TRUE(bench.ok);
    bench.doc.file().material(M)[0].setListPrice(F("123456"));
    bench.doc.selectMaterial(M);

    RatePanelSettings panel = panelWithRates(100);
    panel.digitOffsetIndex = c.digitOffsetIndex;
    const EditResult result = bench.editor.applyRatePanel(panel);

    ASSERT_TRUE(result.applied()) << result.message.toStdString();
    // The reported range is the price rows 1 to 14; the settings row at bench.n is not part of it.
    EXPECT_EQ(result.firstRow, 1);
    EXPECT_EQ(result.lastRow, 14);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(bench.tableRow(M, 1).price(k), F(c.expected)) << k;
    }
    // The editor's working rows must agree with the document table after the command.
    EXPECT_TRUE(bench.workingRowsMatchTable());
}

INSTANTIATE_TEST_SUITE_P(Offsets, FourDigitTest,
                         ::testing::Values(FourDigitCase{1, "123400"},   // 切り捨て
                                           FourDigitCase{0, "123500"},   // 切り上げ
                                           FourDigitCase{2, "123500"})); // 四捨五入

TEST(ApplyRatePanel, StoresEveryValueInTheWorkingAndTheTableSettingsRowOnly)
{
    EditingBench bench;
    ASSERT_TRUE(bench.ok);
    // Copies taken before the command: the whole table, to show later that other materials are
    // untouched, and material M, which the undo snapshot must equal.
    const std::vector<PriceRecord> before = bench.table();
    const std::vector<PriceRecord> material = bench.materialRecords(M);

    const EditResult result = bench.editor.applyRatePanel(panelWithRates(82.5L));

    ASSERT_TRUE(result.applied());
    EXPECT_TRUE(result.snapshotTaken);
    EXPECT_FALSE(result.refreshHeader); // the panel is where the values come from
    EXPECT_TRUE(bench.doc.isDirty());
    // The undo file holds exactly the bytes of material M as it was before the command.
    EXPECT_EQ(fileBytes(bench.doc.undoPath()), bytesOf(material));

    // The settings record as the layout says, written independently.
    PriceRecord expected = material.back();
    // 825000 is 82.5 times 10,000; the six rate slots lie 8 bytes apart.
    for (int offset : {0xA0, 0xA8, 0xB0, 0xB8, 0xC0, 0xC8})
        expected.setFixedAt(offset, Fixed::fromRaw(825000));
    // The first five base labour costs go to 0x1A0 through 0x1C0, and the sixth goes to 0x198.
    const std::pair<int, std::int64_t> labour[] = {{0x1A0, 21000}, {0x1A8, 22000}, {0x1B0, 23000},
                                                   {0x1B8, 24000}, {0x1C0, 25000}, {0x198, 19000}};
    for (const auto &[offset, value] : labour)
        expected.setFixedAt(offset, Fixed::fromInt(value));
    // The last four slots hold 4, 0.5, 0 and 1. These are the values of digit mode index 5, the
    // half-up fraction, the down offset and use rates on.
    expected.setFixedAt(0x1D0, Fixed::fromRaw(40000));
    expected.setFixedAt(0x1D8, Fixed::fromRaw(5000));
    expected.setFixedAt(0x1E0, Fixed::fromRaw(0));
    expected.setFixedAt(0x1E8, Fixed::fromRaw(10000));
    // firstDifference names the first slot that differs, so a failure shows where the layout
    // disagrees.
    EXPECT_TRUE(bench.tableRow(M, bench.n) == expected) << firstDifference(bench.tableRow(M, bench.n), expected);
    // The document's own settings row must carry the same record as the table.
    EXPECT_TRUE(bench.doc.settingsRow().record == expected);
    // Rates are now in use: LEVEL1 of row 1 = list 1,003 x 82.5 % = 827.475,
    // half up 827, four digits: stays 827.
    EXPECT_EQ(bench.tableRow(M, 1).levelPrice(1), F("827"));
    // Records are laid out n per material, so i / n is the material of record i; every record of
    // another material must equal its copy from before.
    for (int i = 0; i < int(before.size()); ++i)
        if (i / bench.n != M) {
            ASSERT_TRUE(bench.doc.file().record(i) == before[i]) << i;
        }
}

struct StoredValueCase {
    long double value;
    std::int64_t raw;
};

void PrintTo(const StoredValueCase &c, std::ostream *os)
{
    *os << double(c.value) << " -> " << c.raw;
}

class StoredValueTest : public ::testing::TestWithParam<StoredValueCase> { };

// rates[0] lands in slot 0xA8 and baseLabourCosts[5] in slot 0x198. Each is stored as the value
// times 10,000, rounded half to even; for example, 1.23456789 gives 12345.6789, stored as 12346.
TEST_P(StoredValueTest, FieldValuesAreStoredTimes10000RoundedHalfToEven)
{
    const StoredValueCase c = GetParam();
    EditingBench bench;
    ASSERT_TRUE(bench.ok);
    RatePanelSettings panel = panelWithRates(100);
    panel.rates[0] = c.value;
    panel.baseLabourCosts[5] = c.value;
    ASSERT_TRUE(bench.editor.applyRatePanel(panel).applied());
    EXPECT_EQ(bench.tableRow(M, bench.n).fixedAt(0xA8).raw(), c.raw);  // r1
    EXPECT_EQ(bench.tableRow(M, bench.n).fixedAt(0x198).raw(), c.raw); // B6 (GPAYDAY_N)
}

INSTANTIATE_TEST_SUITE_P(Values, StoredValueTest,
                         ::testing::Values(StoredValueCase{0.03125L, 312}, // 312.5: tie to even
                                           StoredValueCase{0.09375L, 938}, // 937.5: tie to even
                                           StoredValueCase{-0.03125L, -312}, StoredValueCase{1.23456789L, 12346},
                                           StoredValueCase{80.0L, 800000}, StoredValueCase{0.0L, 0}));

// Turning rates off stores 0 in the use-rates slot. Every price of rows 1 to n - 1 stays as it
// was, even though the panel rates are 50.
TEST(ApplyRatePanel, UncheckingUseRatesKeepsTheLevelPrices)
{
    MaterialModes modes;
    modes.useRates = true;
    EditingBench bench(15, modes);
    ASSERT_TRUE(bench.ok);
    const std::vector<PriceRecord> material = bench.materialRecords(M);
    RatePanelSettings panel = panelWithRates(50);
    panel.useRates = false;
    ASSERT_TRUE(bench.editor.applyRatePanel(panel).applied());
    EXPECT_EQ(bench.tableRow(M, bench.n).useRatesValue(), Fixed());
    for (int r = 1; r < bench.n; ++r)
        for (int k = 1; k <= 6; ++k) {
            EXPECT_EQ(bench.tableRow(M, r).price(k), material[r - 1].price(k)) << r << "/" << k;
        }
}

// An index of -1 (no selection), or one past the list such as offset 3, leaves that stored slot as
// it was, and the command still applies.
TEST(ApplyRatePanel, AComboWithoutSelectionLeavesItsSlot)
{
    EditingBench bench;
    ASSERT_TRUE(bench.ok);
    const PriceRecord settings = bench.tableRow(M, bench.n);
    RatePanelSettings panel = panelWithRates(100);
    panel.digitModeIndex = -1;
    panel.fractionIndex = -1;
    panel.digitOffsetIndex = 3;
    ASSERT_TRUE(bench.editor.applyRatePanel(panel).applied());
    EXPECT_EQ(bench.tableRow(M, bench.n).levelDigitMode(), settings.levelDigitMode());
    EXPECT_EQ(bench.tableRow(M, bench.n).fractionOffset(), settings.fractionOffset());
    EXPECT_EQ(bench.tableRow(M, bench.n).digitOffset(), settings.digitOffset());
}

// Without a selected material the command is refused before any change: the document stays clean
// and the table equals its copy.
TEST(ApplyRatePanel, WithoutAMaterialIsRefused)
{
    EditingBench bench;
    ASSERT_TRUE(bench.ok);
    bench.doc.selectMaterial(-1);
    const std::vector<PriceRecord> before = bench.table();
    const EditResult result = bench.editor.applyRatePanel(panelWithRates(100));
    EXPECT_EQ(result.outcome, Outcome::Refused);
    EXPECT_EQ(result.message, QStringLiteral("資材が選択されていません"));
    EXPECT_FALSE(bench.doc.isDirty());
    EXPECT_TRUE(bench.table() == before);
}

} // namespace
