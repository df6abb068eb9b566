/*
 * Exercises MaterialEditor through EditingBench. Each test builds a bench holding a price table of
 * n records per material with material M selected, then calls one editor entry point: a labour
 * cell commit, a unit price commit, clear, batch unit price, the rate panel, a CopyBuffer paste or
 * undo. It checks the returned EditResult against the table, the document's working rows, the
 * dirty flag and the undo snapshot file. Expected size rows are rebuilt independently by writing
 * the inputs into M's original records and running PriceCalc::RecalcRow against M's last record,
 * the settings row. Applied changes must leave a snapshot equal to M's previous bytes, while
 * refused or failed ones must leave everything as it was.
 */
#include "editor/editing/MaterialEditor.h"
#include "editor/editing/CopyBuffer.h"

#include "EditingTestSupport.h"

#include "core/PriceCalc.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kolvat;
using namespace kolvat::test;
using Outcome = EditResult::Outcome;

namespace {

// M must differ from 7, because pasteFrom7 copies from material 7 and pastes into M.
constexpr int M = 3; // the material on screen in every bench

// Every material other than M equals the table before.
void expectOtherMaterialsUnchanged(const EditingBench &bench, const std::vector<PriceRecord> &before)
{
    // The table stores each material as n consecutive records, so i / n is the material number.
    // With n = 15, index 47 gives 47 / 15 = 3, and M's indices 45..59 are skipped.
    const int n = bench.n;
    for (int i = 0; i < int(before.size()); ++i) {
        if (i / n == M)
            continue;
        // ASSERT stops at the first differing record, so a failure reports only that index.
        ASSERT_TRUE(bench.doc.file().record(i) == before[i]) << "record index " << i;
    }
}

// The record a size row should hold after the given inputs were written into
// it: the inputs recalculated against the material's settings row.
PriceRecord recalculated(const PriceRecord &inputs, const PriceRecord &settingsRecord)
{
    // RecalcRow updates row in place from the settings row, and the resulting record is returned.
    // Callers pass the settings row as material.back().
    WorkingRow row(inputs);
    WorkingRow settings(settingsRecord);
    PriceCalc::RecalcRow(row, settings);
    return row.record;
}

// ---------------------------------------------------------------------------
// StrColGrid1 commits that store a value
// ---------------------------------------------------------------------------

struct LabourCase {
    // Used as the gtest case name by PrintTo and the name generator, so each name must be unique
    // and a valid identifier.
    const char *name;
    // Handed to EditingBench to set up M's modes; the case names say which mode each setting
    // selects.
    MaterialModes modes;
    // StrColGrid1 column, the first field of the commit request.
    int column;
    int row;
    // Passed as the fourth request field and again to labourColumnValue when the column is read
    // back.
    int kind;
    // When true, the value is written from row down to lastRow, instead of only into row.
    bool fillDown;
    const char16_t *text;
    // Fixed-point field offsets in PriceRecord that setFixedAt fills with value before
    // recalculation.
    std::vector<int> offsets; // fields that must hold the value afterwards
    // Parsed by F into the expected stored value.
    const char *value;
    int lastRow; // last row written
    // Expected cellText, the text the cell shows after the commit; for example "1,500" becomes
    // "1500".
    const char *normalized;
};

// gtest calls this overload to print a parameter in failure output, so only the name is shown.
void PrintTo(const LabourCase &c, std::ostream *os)
{
    *os << c.name;
}

class LabourCommitTest : public ::testing::TestWithParam<LabourCase> { };

TEST_P(LabourCommitTest, WritesTheColumnsFieldsRecalculatesAndKeepsEverythingElse)
{
    const LabourCase c = GetParam();
    // With 15 records per material, rows 1..14 are size rows and row 15 is the settings row.
    EditingBench bench(15, c.modes);
    ASSERT_TRUE(bench.ok);
    const std::vector<PriceRecord> before = bench.table();
    // M's n records before the edit; the last one is the settings row that recalculation reads.
    const std::vector<PriceRecord> material = bench.materialRecords(M);

    // The request fields are column, row, text, kind, the results-shown flag (false here) and
    // fill-down.
    const EditResult result =
        bench.editor.commitLabourCell({c.column, c.row, QString::fromUtf16(c.text), c.kind, false, c.fillDown});

    ASSERT_EQ(result.outcome, Outcome::Applied) << result.message.toStdString();
    // The snapshot must be taken before the rows are written, which the file comparison below
    // confirms.
    EXPECT_TRUE(result.snapshotTaken);
    EXPECT_EQ(result.firstRow, c.row);
    EXPECT_EQ(result.lastRow, c.lastRow);
    EXPECT_EQ(result.cellText, QString::fromLatin1(c.normalized));
    EXPECT_TRUE(bench.doc.isDirty());
    // The snapshot holds the material as it was before the change.
    EXPECT_EQ(fileBytes(bench.doc.undoPath()), bytesOf(material));

    // Copied from the pre-edit material, so every expected row is recalculated against the
    // unchanged settings row.
    const PriceRecord &settings = material.back();
    // r runs up to n, so the settings row is checked too; because lastRow is at most n - 1, it
    // must stay byte-equal.
    for (int r = 1; r <= bench.n; ++r) {
        PriceRecord expected = material[r - 1];
        // Only rows in [row, lastRow] take the value, each recalculated on its own. Rows outside
        // must match their old bytes, as in FillDownFromRow3LeavesRows1And2, where rows 1 and 2
        // stay untouched.
        if (r >= c.row && r <= c.lastRow) {
            for (int offset : c.offsets)
                expected.setFixedAt(offset, F(c.value));
            expected = recalculated(expected, settings);
        }
        EXPECT_TRUE(bench.tableRow(M, r) == expected)
            << "row " << r << ": " << firstDifference(bench.tableRow(M, r), expected);
    }
    // Reading the column back gives the value typed (what an untouched cell
    // commits again).
    EXPECT_EQ(MaterialEditor::labourColumnValue(bench.tableRow(M, c.row), c.column, c.kind, settings), F(c.value));
    // The document's working rows must mirror the stored table after the write.
    EXPECT_TRUE(bench.workingRowsMatchTable());
    expectOtherMaterialsUnchanged(bench, before);
}

// Builds seven offsets 8 bytes apart. sevenFrom(0xE0) gives 0xE0, 0xE8, and so on up to 0x110,
// which is also the single offset the kind-7 Extra1 fill-down case expects.
std::vector<int> sevenFrom(int offset)
{
    std::vector<int> v;
    for (int k = 0; k < 7; ++k)
        v.push_back(offset + 8 * k);
    return v;
}

// Covers comma grouping and full-width digits, which are normalized in cellText. An empty cell
// stores and shows "0". A fill-down starting on row 14 writes only row 14, because with n = 15
// that is the last size row.
INSTANTIATE_TEST_SUITE_P(
    Columns, LabourCommitTest,
    ::testing::Values(
        LabourCase{"Quantity", {}, 5, 4, 1, false, u"2", {0xD8}, "2", 4, "2"},
        LabourCase{"Extra1OnlyLevel3WhileModeIs0", {0, 0, 0}, 6, 2, 3, false, u"150", {0xF0}, "150", 2, "150"},
        LabourCase{
            "Extra1AllKindsWhileModeIs1", {1, 0, 0}, 6, 2, 3, false, u"0.05", sevenFrom(0xE0), "0.05", 2, "0.05"},
        LabourCase{"Extra2OnlyCostWhileModeIs0", {0, 0, 0}, 7, 5, 6, false, u"1,500", {0x140}, "1500", 5, "1500"},
        LabourCase{"Extra2AllKindsWhileModeIs2", {0, 2, 0}, 7, 5, 1, false, u"0.1", sevenFrom(0x118), "0.1", 5, "0.1"},
        LabourCase{"ProductivityWhileLabourModeIs0", {0, 0, 0}, 8, 6, 2, false, u"0.125", {0x150}, "0.125", 6, "0.125"},
        LabourCase{
            "Level5LabourPriceWhileLabourModeIs1", {0, 0, 1}, 8, 6, 5, false, u"3,500", {0x178}, "3500", 6, "3500"},
        LabourCase{"OtherTakesDecimals", {}, 9, 1, 1, false, u"12.5", {0x190}, "12.5", 1, "12.5"},
        LabourCase{"EmptyCellIsZero", {}, 9, 7, 1, false, u"", {0x190}, "0", 7, "0"},
        LabourCase{"FullWidthDigits", {}, 5, 1, 1, false, u"１，２００．５", {0xD8}, "1200.5", 1, "1200.5"},
        LabourCase{"FillDownFromRow3LeavesRows1And2", {}, 9, 3, 1, true, u"0.2", {0x190}, "0.2", 14, "0.2"},
        LabourCase{"FillDownPerKindExtra1", {0, 0, 0}, 6, 10, 7, true, u"40", {0x110}, "40", 14, "40"},
        LabourCase{"FillDownOnLastRowWritesOnlyIt", {}, 5, 14, 1, true, u"3", {0xD8}, "3", 14, "3"}),
    [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

// With 30 records per material, fill-down reaches row 29. Rows 1 and 2 must keep the other rate
// the bench seeded, 0.0503.
TEST(LabourCommit, FillDownCoversTheSpiralDuctRowsToo)
{
    EditingBench bench(30);
    ASSERT_TRUE(bench.ok);
    const EditResult result = bench.editor.commitLabourCell({9, 3, QStringLiteral("0.2"), 1, false, true});
    ASSERT_TRUE(result.applied());
    EXPECT_EQ(result.lastRow, 29);
    for (int r = 1; r <= 29; ++r) {
        EXPECT_EQ(bench.tableRow(M, r).otherRate(), r >= 3 ? F("0.2") : F("0.0503")) << r;
    }
}

// ---------------------------------------------------------------------------
// StrColGrid1 commits that change nothing
// ---------------------------------------------------------------------------

struct LabourRefusal {
    const char *name;
    int column;
    int row;
    // Passed as the fifth request field; when true the ResultsShown case is refused with its own
    // message.
    bool resultsMode;
    // When true the test selects material -1 before committing, so no material is selected.
    bool noMaterial;
    const char16_t *text;
    Outcome outcome;
    const char16_t *message;
    int refreshRow; // 0: none
    // When true, cellText must be present and empty; otherwise cellText must be absent.
    bool emptiesCell;
};

void PrintTo(const LabourRefusal &c, std::ostream *os)
{
    *os << c.name;
}

class LabourRefusalTest : public ::testing::TestWithParam<LabourRefusal> { };

TEST_P(LabourRefusalTest, ChangesNothingAndTakesNoSnapshot)
{
    const LabourRefusal c = GetParam();
    EditingBench bench;
    ASSERT_TRUE(bench.ok);
    // Selecting -1 leaves the document without a current material.
    if (c.noMaterial)
        bench.doc.selectMaterial(-1);
    const std::vector<PriceRecord> before = bench.table();
    // The working rows are copied as well, so the test also proves the document's in-memory rows
    // are untouched, not only the stored table.
    std::vector<PriceRecord> working;
    for (int r = 1; r <= bench.n; ++r)
        working.push_back(bench.doc.row(r).record);

    const EditResult result =
        bench.editor.commitLabourCell({c.column, c.row, QString::fromUtf16(c.text), 3, c.resultsMode, false});

    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.message, QString::fromUtf16(c.message));
    // hasRows must be true exactly when a row is to be redrawn, and then it names only that row.
    EXPECT_EQ(result.hasRows(), c.refreshRow != 0);
    if (c.refreshRow != 0) {
        EXPECT_EQ(result.firstRow, c.refreshRow);
        EXPECT_EQ(result.lastRow, c.refreshRow);
    }
    EXPECT_EQ(result.cellText.has_value(), c.emptiesCell);
    if (c.emptiesCell) {
        EXPECT_TRUE(result.cellText->isEmpty());
    }
    // None of these inputs may take a snapshot, so an earlier undo point would survive them.
    EXPECT_FALSE(result.snapshotTaken);
    EXPECT_FALSE(bench.doc.isDirty());
    EXPECT_FALSE(bench.snapshotExists());
    EXPECT_TRUE(bench.table() == before);
    for (int r = 1; r <= bench.n; ++r) {
        EXPECT_TRUE(bench.doc.row(r).record == working[r - 1]) << r;
    }
}

// Columns 4 and 10 are refused but still redraw their row, while the initial cell (0, 0) and the
// settings row redraw nothing. Parse errors, including two decimal points and overflow, give
// Failed rather than Refused and quote the typed text.
INSTANTIATE_TEST_SUITE_P(Cells, LabourRefusalTest,
                         ::testing::Values(
                             // The edit cell starts at column 0, row 0.
                             LabourRefusal{"BeforeAnyCellWasSelected", 0, 0, false, false, u"5", Outcome::Refused,
                                           u"この列のセルは編集できません。", 0, false},
                             LabourRefusal{"MaterialPriceColumn", 4, 2, false, false, u"5", Outcome::Refused,
                                           u"この列のセルは編集できません。", 2, false},
                             LabourRefusal{"BeyondTheLastColumn", 10, 2, false, false, u"5", Outcome::Refused,
                                           u"この列のセルは編集できません。", 2, false},
                             LabourRefusal{"SettingsRow", 9, 15, false, false, u"5", Outcome::Refused,
                                           u"この列のセルは編集できません。", 0, false},
                             LabourRefusal{"ResultsShown", 9, 2, true, false, u"5", Outcome::Refused,
                                           u"計算結果を表示しています。現在は編集できません。", 2, false},
                             LabourRefusal{"NoMaterial", 9, 2, false, true, u"5", Outcome::Refused,
                                           u"資材が選択されていません", 0, true},
                             LabourRefusal{"NotANumber", 9, 2, false, false, u"abc", Outcome::Failed,
                                           u"'abc' は正しい数値ではありません。", 2, false},
                             LabourRefusal{"TwoPoints", 5, 3, false, false, u"1.2.3", Outcome::Failed,
                                           u"'1.2.3' は正しい数値ではありません。", 3, false},
                             LabourRefusal{"Overflow", 5, 3, false, false, u"99999999999999999", Outcome::Failed,
                                           u"'99999999999999999' は正しい数値ではありません。", 3, false}),
                         [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

// ---------------------------------------------------------------------------
// StrColGrid2 commits
// ---------------------------------------------------------------------------

struct UnitPriceCase {
    const char *name;
    // StrColGrid2 column; commitUnitPriceCell receives it, and setPrice uses it as the price
    // index.
    int column;
    const char16_t *text;
    const char *stored; // nullptr: refused with a beep, price kept
};

void PrintTo(const UnitPriceCase &c, std::ostream *os)
{
    *os << c.name;
}

class UnitPriceCommitTest : public ::testing::TestWithParam<UnitPriceCase> { };

TEST_P(UnitPriceCommitTest, StoresWholePricesAndRefusesOthersWithABeep)
{
    const UnitPriceCase c = GetParam();
    EditingBench bench;
    ASSERT_TRUE(bench.ok);
    const std::vector<PriceRecord> before = bench.table();
    const std::vector<PriceRecord> material = bench.materialRecords(M);
    // Every case edits size row 3, so only row 3 may change.
    const int row = 3;

    const EditResult result = bench.editor.commitUnitPriceCell(c.column, row, QString::fromUtf16(c.text), false);

    // Refused input beeps, has no message, resets the cell to "0" and touches neither the table
    // nor the snapshot.
    if (!c.stored) {
        // The cell shows "0"; no row is rewritten, the price stays.
        EXPECT_EQ(result.outcome, Outcome::Refused);
        EXPECT_TRUE(result.beep);
        EXPECT_TRUE(result.message.isEmpty());
        EXPECT_EQ(result.cellText, QStringLiteral("0"));
        EXPECT_FALSE(result.hasRows());
        EXPECT_FALSE(bench.doc.isDirty());
        EXPECT_FALSE(bench.snapshotExists());
        EXPECT_TRUE(bench.table() == before);
        return;
    }
    ASSERT_EQ(result.outcome, Outcome::Applied);
    EXPECT_EQ(result.firstRow, row);
    EXPECT_EQ(result.lastRow, row);
    EXPECT_FALSE(result.beep);
    EXPECT_TRUE(result.snapshotTaken);
    EXPECT_TRUE(bench.doc.isDirty());
    EXPECT_EQ(fileBytes(bench.doc.undoPath()), bytesOf(material));
    PriceRecord expected = material[row - 1];
    // The typed price goes into price slot c.column, and the row is then recalculated against the
    // settings row.
    expected.setPrice(c.column, F(c.stored));
    expected = recalculated(expected, material.back());
    EXPECT_TRUE(bench.tableRow(M, row) == expected) << firstDifference(bench.tableRow(M, row), expected);
    // Every other row of M, the settings row included, keeps its old bytes.
    for (int r = 1; r <= bench.n; ++r)
        if (r != row) {
            EXPECT_TRUE(bench.tableRow(M, r) == material[r - 1]) << r;
        }
    EXPECT_TRUE(bench.workingRowsMatchTable());
    expectOtherMaterialsUnchanged(bench, before);
}

// Whole numbers are accepted, including zero and negative values. Any decimal point (even 12.0),
// empty text, "00", letters and a value too large are refused with a beep. "0" is accepted but
// "00" is not.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnitPriceCommitTest,
    ::testing::Values(UnitPriceCase{"CommaGrouped", 1, u"1,200", "1200"},
                      UnitPriceCase{"FullWidth", 5, u"１２００", "1200"},
                      UnitPriceCase{"ListPrice", 7, u"25,000", "25000"}, UnitPriceCase{"ZeroItself", 3, u"0", "0"},
                      UnitPriceCase{"NegativeWhole", 6, u"-300", "-300"}, UnitPriceCase{"Decimal", 1, u"12.5", nullptr},
                      UnitPriceCase{"DecimalZero", 1, u"12.0", nullptr}, UnitPriceCase{"Empty", 2, u"", nullptr},
                      UnitPriceCase{"DoubleZero", 2, u"00", nullptr}, UnitPriceCase{"Letters", 4, u"abc", nullptr},
                      UnitPriceCase{"TooLarge", 4, u"99999999999999999999", nullptr}),
    [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

// While markup rates are in use only column 7 (list price) takes input.
class MarkupLockTest : public ::testing::TestWithParam<int> { };

// Column 7 is the only one applied; every other column is refused with the rates message and asks
// for the price tables to be refreshed.
TEST_P(MarkupLockTest, OnlyTheListPriceColumnAcceptsInput)
{
    const int column = GetParam();
    MaterialModes modes;
    // Only useRates is set; the other modes keep their defaults.
    modes.useRates = true;
    EditingBench bench(15, modes);
    ASSERT_TRUE(bench.ok);
    const std::vector<PriceRecord> before = bench.table();
    const std::vector<PriceRecord> material = bench.materialRecords(M);

    // The last argument is true here, while the other unit price tests pass false.
    const EditResult result = bench.editor.commitUnitPriceCell(column, 2, QStringLiteral("5,000"), true);

    if (column != 7) {
        EXPECT_EQ(result.outcome, Outcome::Refused);
        EXPECT_EQ(result.message, QStringLiteral("単価に掛け率を使用していますので、現在は入力できません。"));
        EXPECT_TRUE(result.refreshPriceTables);
        EXPECT_FALSE(bench.doc.isDirty());
        EXPECT_FALSE(bench.snapshotExists());
        EXPECT_TRUE(bench.table() == before);
        return;
    }
    ASSERT_EQ(result.outcome, Outcome::Applied);
    // The level prices and the cost follow the new list price through the
    // rates (rate 74 %, half up, then to tens rounding up: 3,700 for LEVEL1).
    EXPECT_EQ(bench.tableRow(M, 2).listPrice(), F("5000"));
    EXPECT_EQ(bench.tableRow(M, 2).levelPrice(1), F("3700"));
    PriceRecord expected = material[1];
    expected.setListPrice(F("5000"));
    // The whole row must also match an independent recalculation that starts from the old row with
    // only the list price replaced.
    EXPECT_TRUE(bench.tableRow(M, 2) == recalculated(expected, material.back()));
}

// Range's end is exclusive, so columns 1 through 7 are tested.
INSTANTIATE_TEST_SUITE_P(Columns, MarkupLockTest, ::testing::Range(1, 8));

TEST(UnitPriceCommit, WithoutAMaterialEmptiesTheCell)
{
    EditingBench bench;
    ASSERT_TRUE(bench.ok);
    bench.doc.selectMaterial(-1);
    const std::vector<PriceRecord> before = bench.table();
    // Without a material the commit is refused, and the cell is emptied rather than reset to "0".
    const EditResult result = bench.editor.commitUnitPriceCell(1, 2, QStringLiteral("100"), false);
    EXPECT_EQ(result.outcome, Outcome::Refused);
    EXPECT_EQ(result.message, QStringLiteral("資材が選択されていません"));
    ASSERT_TRUE(result.cellText.has_value());
    EXPECT_TRUE(result.cellText->isEmpty());
    EXPECT_FALSE(bench.doc.isDirty());
    EXPECT_TRUE(bench.table() == before);
}

// Enter moves down one row; after the last size row (n - 1) it wraps to row 1, never to the
// settings row n.
TEST(EditCell, EnterMovesToTheNextRowAndFromTheLastSizeRowBackToRow1)
{
    EXPECT_EQ(MaterialEditor::nextEditRow(1, 15), 2);
    EXPECT_EQ(MaterialEditor::nextEditRow(13, 15), 14);
    EXPECT_EQ(MaterialEditor::nextEditRow(14, 15), 1);
    EXPECT_EQ(MaterialEditor::nextEditRow(29, 30), 1);
}

// ---------------------------------------------------------------------------
// Every change: undo restores it byte for byte; a failed snapshot stops it
// ---------------------------------------------------------------------------

struct Change {
    const char *name;
    // Performs one change on the bench and returns its result; used both for the undo test and for
    // the failed-snapshot test.
    std::function<EditResult(EditingBench &)> run;
};

void PrintTo(const Change &c, std::ostream *os)
{
    *os << c.name;
}

// The five lev values are markup percentages for LEVEL1..5, applied to the cost price. unit and
// offset are the U and 0.9 of the rounding traced in the batch unit price test.
PriceCalc::BatchSettings markupBatch()
{
    PriceCalc::BatchSettings s;
    s.base = PriceCalc::BatchBase::CostTimesMarkup;
    s.lev = {10, 20, 30, 40, 50};
    s.unit = 100;
    s.offset = F("0.9");
    return s;
}

// A rate panel with rates in use, six rates and six base labour costs; the overflow cases raise
// baseLabourCosts[0].
RatePanelSettings fourDigitPanel()
{
    RatePanelSettings p;
    p.useRates = true;
    p.digitModeIndex = 5;
    p.fractionIndex = 2;
    p.digitOffsetIndex = 1;
    p.rates = {100, 90, 80, 70, 60, 50};
    p.baseLabourCosts = {15000, 16000, 17000, 18000, 19000, 14000};
    return p;
}

// Copies the given pair from material 7, then reselects M so the paste lands on M. Pair 1 is used
// for the full paste and pair 3 for cost elements.
EditResult pasteFrom7(EditingBench &bench, int pair)
{
    CopyBuffer buffer(bench.n);
    bench.doc.selectMaterial(7);
    buffer.copy(pair, bench.doc);
    bench.doc.selectMaterial(M);
    return buffer.paste(pair, bench.editor);
}

// Every entry must apply on the default bench and actually change the table, which the undo test
// asserts before undoing.
const Change Changes[] = {
    {"LabourCell",
     [](EditingBench &b) {
         return b.editor.commitLabourCell({9, 2, QStringLiteral("5"), 1, false, false});
     }},
    {"FillDown",
     [](EditingBench &b) {
         return b.editor.commitLabourCell({5, 1, QStringLiteral("3"), 1, false, true});
     }},
    {"UnitPrice", [](EditingBench &b) { return b.editor.commitUnitPriceCell(2, 3, QStringLiteral("777"), false); }},
    {"Clear", [](EditingBench &b) { return b.editor.clearMaterial(); }},
    {"BatchUnitPrice", [](EditingBench &b) { return b.editor.batchUnitPrice(markupBatch()); }},
    {"RatePanel", [](EditingBench &b) { return b.editor.applyRatePanel(fourDigitPanel()); }},
    {"PasteAll", [](EditingBench &b) { return pasteFrom7(b, 1); }},
    {"PasteCostElements", [](EditingBench &b) { return pasteFrom7(b, 3); }},
};

class ChangeTest : public ::testing::TestWithParam<Change> { };

TEST_P(ChangeTest, UndoRestoresTheMaterialByteForByteSettingsRecordIncluded)
{
    EditingBench bench;
    ASSERT_TRUE(bench.ok);
    const std::vector<PriceRecord> before = bench.table();

    // Each change must be applied, take a snapshot and differ from the starting table, or the undo
    // check would prove nothing.
    const EditResult change = GetParam().run(bench);
    ASSERT_EQ(change.outcome, Outcome::Applied) << change.message.toStdString();
    ASSERT_TRUE(change.snapshotTaken);
    ASSERT_FALSE(bench.table() == before);
    // Clearing the dirty flag lets the check below prove that undo itself marks the document
    // dirty.
    bench.doc.setDirty(false);

    const EditResult undo = bench.editor.undo();

    ASSERT_EQ(undo.outcome, Outcome::Applied) << undo.message.toStdString();
    EXPECT_TRUE(undo.undone);
    EXPECT_TRUE(undo.refreshHeader);
    EXPECT_TRUE(undo.refreshMaterialNames);
    EXPECT_EQ(undo.firstRow, 1);
    // Undo redraws every size row, 1 through n - 1, and the header and material names too.
    EXPECT_EQ(undo.lastRow, bench.n - 1);
    EXPECT_TRUE(bench.doc.isDirty());
    const std::vector<PriceRecord> after = bench.table();
    // The whole table is compared, so M's settings record and all other materials must come back
    // byte for byte.
    for (int i = 0; i < int(before.size()); ++i) {
        ASSERT_TRUE(after[i] == before[i]) << "record index " << i << ": " << firstDifference(after[i], before[i]);
    }
    EXPECT_TRUE(bench.workingRowsMatchTable());
}

TEST_P(ChangeTest, AFailedSnapshotIsReportedAndNothingChanges)
{
    // The bench is built with a program folder that does not exist. Every change must then report
    // Failed with a message, before any row, working row or dirty flag is touched.
    EditingBench bench(15, {}, {}, QStringLiteral("missing-program-folder"));
    ASSERT_TRUE(bench.ok);
    const std::vector<PriceRecord> before = bench.table();
    std::vector<PriceRecord> working;
    for (int r = 1; r <= bench.n; ++r)
        working.push_back(bench.doc.row(r).record);

    const EditResult change = GetParam().run(bench);

    EXPECT_EQ(change.outcome, Outcome::Failed);
    EXPECT_FALSE(change.message.isEmpty());
    EXPECT_FALSE(change.snapshotTaken);
    EXPECT_FALSE(bench.doc.isDirty());
    EXPECT_TRUE(bench.table() == before);
    for (int r = 1; r <= bench.n; ++r) {
        EXPECT_TRUE(bench.doc.row(r).record == working[r - 1]) << r;
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangeTest, ::testing::ValuesIn(Changes),
                         [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

// Changes whose calculation leaves the fixed-point range: the issue's
// quantity of 900,000,000,000,000, a huge price, batch factors and base
// labour costs that multiply past the limit, a paste of such a quantity.
EditResult pasteHugeQuantityFrom7(EditingBench &bench)
{
    // Material 7 holds the quantity with zero prices, which fits there.
    for (PriceRecord &rec : bench.doc.file().material(7).first(bench.n - 1)) {
        for (int k = 1; k <= 7; ++k)
            rec.setPrice(k, Fixed());
        rec.setMaterialQty(F("900000000000000"));
    }
    return pasteFrom7(bench, 3);
}

// Each change pushes a calculated value past the fixed-point range. The result must be Refused,
// quote the limit and a row, and keep neither data nor a new snapshot.
const Change OverflowingChanges[] = {
    {"Quantity",
     [](EditingBench &b) {
         return b.editor.commitLabourCell({5, 2, QStringLiteral("900000000000000"), 1, false, false});
     }},
    {"QuantityFilledDown",
     [](EditingBench &b) {
         return b.editor.commitLabourCell({5, 2, QStringLiteral("900000000000000"), 1, false, true});
     }},
    {"UnitPrice",
     [](EditingBench &b) { return b.editor.commitUnitPriceCell(7, 2, QStringLiteral("922,337,203,685,477"), false); }},
    {"BatchUnitPrice",
     [](EditingBench &b) {
         PriceCalc::BatchSettings s = markupBatch();
         // A LEVEL1 markup of 1e14 percent multiplies any nonzero cost past the limit.
         s.lev = {1e14L, 20, 30, 40, 50};
         return b.editor.batchUnitPrice(s);
     }},
    {"RatePanelBaseLabourCost",
     [](EditingBench &b) {
         RatePanelSettings p = fourDigitPanel();
         // Only the first base labour cost is raised; the rest of the panel stays valid.
         p.baseLabourCosts[0] = 900000000000000.0L;
         return b.editor.applyRatePanel(p);
     }},
    {"PasteCostElements", pasteHugeQuantityFrom7},
};

class OverflowTest : public ::testing::TestWithParam<Change> { };

TEST_P(OverflowTest, IsRefusedWithANoticeAndNothingOfItIsKept)
{
    EditingBench bench;
    ASSERT_TRUE(bench.ok);
    // A change before, whose undo must survive the refused one.
    ASSERT_TRUE(bench.editor.commitLabourCell({9, 1, QStringLiteral("5"), 1, false, false}).applied());
    bench.doc.setDirty(false);
    const QByteArray snapshot = fileBytes(bench.doc.undoPath());
    ASSERT_FALSE(snapshot.isEmpty());
    // M is reselected before the working rows and table are captured, so the comparison is against
    // M's rows.
    bench.doc.selectMaterial(M);
    std::vector<PriceRecord> working;
    for (int r = 1; r <= bench.n; ++r)
        working.push_back(bench.doc.row(r).record);
    const std::vector<PriceRecord> before = bench.table();

    const EditResult change = GetParam().run(bench);

    EXPECT_EQ(change.outcome, Outcome::Refused);
    // The message must quote the upper limit of the fixed-point range and the row word, so the
    // user sees the limit and the failing row.
    EXPECT_TRUE(change.message.contains(QStringLiteral("922,337,203,685,477.5807"))) << change.message.toStdString();
    EXPECT_TRUE(change.message.contains(QStringLiteral("行目"))) << change.message.toStdString();
    EXPECT_FALSE(change.snapshotTaken);
    EXPECT_FALSE(bench.doc.isDirty());
    EXPECT_EQ(fileBytes(bench.doc.undoPath()), snapshot);
    const std::vector<PriceRecord> after = bench.table();
    for (int i = 0; i < int(before.size()); ++i) {
        if (i / bench.n == 7)
            continue; // the paste case prepared its source material
        ASSERT_TRUE(after[i] == before[i]) << "record index " << i << ": " << firstDifference(after[i], before[i]);
    }
    for (int r = 1; r <= bench.n; ++r) {
        EXPECT_TRUE(bench.doc.row(r).record == working[r - 1]) << "working row " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, OverflowTest, ::testing::ValuesIn(OverflowingChanges),
                         [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

TEST(Overflow, TheRefusalNamesTheFirstRowThatDoesNotFit)
{
    EditingBench bench;
    ASSERT_TRUE(bench.ok);
    // Filled down from row 4: rows 1..3 keep their quantity, row 4 is the first to overflow.
    const EditResult result = bench.editor.commitLabourCell({5, 4, QStringLiteral("900000000000000"), 1, false, true});
    // Overflow is reported as Refused even though the input text parsed.
    EXPECT_EQ(result.outcome, Outcome::Refused);
    EXPECT_TRUE(result.message.startsWith(QStringLiteral("4 行目"))) << result.message.toStdString();
    // The rows are rewritten, so the table shows the stored values again.
    EXPECT_EQ(result.firstRow, 4);
    EXPECT_EQ(result.lastRow, bench.n - 1);
}

TEST(Undo, IsOneLevelDeep)
{
    EditingBench bench;
    ASSERT_TRUE(bench.ok);
    // Each applied change replaces the snapshot, so after two commits undo returns to the state
    // after the first, where the other rate is 5.
    ASSERT_TRUE(bench.editor.commitLabourCell({9, 2, QStringLiteral("5"), 1, false, false}).applied());
    const std::vector<PriceRecord> afterFirst = bench.table();
    ASSERT_TRUE(bench.editor.commitLabourCell({9, 2, QStringLiteral("6"), 1, false, false}).applied());
    ASSERT_TRUE(bench.editor.undo().applied());
    EXPECT_TRUE(bench.table() == afterFirst);
    EXPECT_EQ(bench.tableRow(M, 2).otherRate(), F("5"));
}

TEST(Undo, ARefusedInputKeepsTheSnapshotOfTheLastChange)
{
    EditingBench bench;
    ASSERT_TRUE(bench.ok);
    const std::vector<PriceRecord> before = bench.table();
    // After this price, a refused decimal price and a failed parse ("x") must take no snapshot, so
    // undo still goes back to the table before 500.
    ASSERT_TRUE(bench.editor.commitUnitPriceCell(1, 2, QStringLiteral("500"), false).applied());
    // A typing slip afterwards must not replace the snapshot.
    ASSERT_FALSE(bench.editor.commitUnitPriceCell(1, 2, QStringLiteral("5.5"), false).applied());
    ASSERT_FALSE(bench.editor.commitLabourCell({9, 2, QStringLiteral("x"), 1, false, false}).applied());
    ASSERT_TRUE(bench.editor.undo().applied());
    EXPECT_TRUE(bench.table() == before);
}

TEST(Undo, WithoutASnapshotFileFailsAndChangesNothing)
{
    EditingBench bench;
    ASSERT_TRUE(bench.ok);
    const std::vector<PriceRecord> before = bench.table();
    // A fresh bench has no snapshot file, so undo fails and the message names that file,
    // UNDUDATA.TMP.
    const EditResult result = bench.editor.undo();
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_TRUE(result.message.contains(QStringLiteral("UNDUDATA.TMP"))) << result.message.toStdString();
    EXPECT_FALSE(result.undone);
    EXPECT_FALSE(bench.doc.isDirty());
    EXPECT_TRUE(bench.table() == before);
}

TEST(Undo, WithoutAMaterialIsRefused)
{
    EditingBench bench;
    ASSERT_TRUE(bench.ok);
    ASSERT_TRUE(bench.editor.commitLabourCell({9, 2, QStringLiteral("5"), 1, false, false}).applied());
    // The snapshot from the commit exists, but with no material selected undo is still refused.
    bench.doc.selectMaterial(-1);
    const std::vector<PriceRecord> before = bench.table();
    const EditResult result = bench.editor.undo();
    EXPECT_EQ(result.outcome, Outcome::Refused);
    EXPECT_EQ(result.message, QStringLiteral("資材が選択されていません"));
    EXPECT_TRUE(bench.table() == before);
}

// ---------------------------------------------------------------------------
// Clear and batch unit price
// ---------------------------------------------------------------------------

TEST(Clear, BlanksTheMaterialKeepingKeysAndReservedFields)
{
    EditingBench bench;
    ASSERT_TRUE(bench.ok);
    const std::vector<PriceRecord> before = bench.table();
    const std::vector<PriceRecord> material = bench.materialRecords(M);

    const EditResult result = bench.editor.clearMaterial();

    ASSERT_TRUE(result.applied());
    EXPECT_TRUE(result.refreshMaterialNames);
    EXPECT_TRUE(result.refreshHeader);
    EXPECT_EQ(result.firstRow, 1);
    // Clearing redraws size rows 1..14, the header and the material names.
    EXPECT_EQ(result.lastRow, 14);
    EXPECT_TRUE(bench.doc.isDirty());
    EXPECT_EQ(fileBytes(bench.doc.undoPath()), bytesOf(material));
    for (int r = 1; r <= bench.n; ++r) {
        // Each row, the settings row included since r runs to n, must equal a default PriceRecord.
        // Only the record key and the three reserved int32 fields are carried over.
        PriceRecord expected;
        expected.setRecordKey(material[r - 1].recordKey());
        expected.setInt32At(PriceRecord::ReservedAOffset, material[r - 1].reservedA());
        expected.setInt32At(PriceRecord::ReservedBOffset, material[r - 1].reservedB());
        expected.setInt32At(PriceRecord::ReservedCOffset, material[r - 1].reservedC());
        EXPECT_TRUE(bench.tableRow(M, r) == expected) << r << ": " << firstDifference(bench.tableRow(M, r), expected);
    }
    // The material's text, read from row 1, is blanked along with the figures.
    EXPECT_TRUE(bench.tableRow(M, 1).text().isEmpty());
    EXPECT_TRUE(bench.workingRowsMatchTable());
    expectOtherMaterialsUnchanged(bench, before);
}

TEST(Clear, WithoutAMaterialIsRefused)
{
    EditingBench bench;
    ASSERT_TRUE(bench.ok);
    bench.doc.selectMaterial(-1);
    const std::vector<PriceRecord> before = bench.table();
    EXPECT_EQ(bench.editor.clearMaterial().message, QStringLiteral("資材が選択されていません"));
    EXPECT_FALSE(bench.snapshotExists());
    EXPECT_TRUE(bench.table() == before);
}

TEST(BatchUnitPrice, SetsTheLevelPricesOfEverySizeRowAndRecalculates)
{
    EditingBench bench;
    ASSERT_TRUE(bench.ok);
    const std::vector<PriceRecord> before = bench.table();
    const std::vector<PriceRecord> material = bench.materialRecords(M);

    const EditResult result = bench.editor.batchUnitPrice(markupBatch());

    ASSERT_TRUE(result.applied());
    // Only the size rows are rewritten, so the last redrawn row is 14 when n = 15.
    EXPECT_EQ(result.lastRow, 14);
    EXPECT_TRUE(bench.doc.isDirty());
    EXPECT_EQ(fileBytes(bench.doc.undoPath()), bytesOf(material));
    // Row 1: cost 603 x 1.1 = 663.3 -> Trunc(6.633 + 0.9) x 100 = 700;
    // LEVEL5: 603 x 1.5 = 904.5 -> Trunc(9.045 + 0.9) x 100 = 900.
    EXPECT_EQ(bench.tableRow(M, 1).levelPrice(1), F("700"));
    EXPECT_EQ(bench.tableRow(M, 1).levelPrice(5), F("900"));
    for (int r = 1; r < bench.n; ++r) {
        PriceRecord expected = material[r - 1];
        const Fixed cost = expected.costPrice();
        const long double lev[] = {10, 20, 30, 40, 50};
        for (int k = 1; k <= 5; ++k) {
            // U x Trunc(p x (Lev / 100 + 1) / U + 0.9), on whole yen here.
            const std::int64_t scaled = cost.truncated() * (100 + std::int64_t(lev[k - 1]));
            expected.setLevelPrice(k, Fixed::fromInt((scaled / 10000 + (scaled % 10000 >= 1000 ? 1 : 0)) * 100));
        }
        expected = recalculated(expected, material.back());
        EXPECT_TRUE(bench.tableRow(M, r) == expected) << r << ": " << firstDifference(bench.tableRow(M, r), expected);
    }
    // The batch leaves the settings record byte-equal to before.
    EXPECT_TRUE(bench.tableRow(M, bench.n) == material.back());
    EXPECT_TRUE(bench.workingRowsMatchTable());
    expectOtherMaterialsUnchanged(bench, before);
}

} // namespace
