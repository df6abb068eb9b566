/*
 * Tests CopyBuffer. copy(pair, doc) takes the n records of the material on screen into the buffer
 * and enables only that pair's paste. paste(pair, editor) takes an undo snapshot, writes the
 * pair's byte ranges of the buffered records onto the material on screen, and then recalculates
 * it. The calls run in order: select the source, copy, select the target, paste. The expected rows
 * are built byte by byte from the Pairs table. Other tests check which pastes are enabled, the
 * refusals that leave the document clean, and that the buffer outlives loading another price file.
 */
#include "editor/editing/CopyBuffer.h"

#include "EditingTestSupport.h"

#include "core/PriceCalc.h"

#include <gtest/gtest.h>

using namespace kolvat;
using namespace kolvat::test;
using Outcome = EditResult::Outcome;

namespace {

constexpr int Target = 3; // material pasted into (on screen at start)
// Material 7 is the other material the bench fills, with seed 7.
constexpr int Source = 7; // material copied from

// Bytes of a record that each pair carries, written out from the record
// layout: [begin, end) ranges, and whether the settings row takes part.
struct PairFields {
    int pair;
    std::vector<std::pair<int, int>> ranges;
    // Whether the settings row (row n) receives the ranges too; for pair 4 it keeps the target's
    // bytes.
    bool settingsRow;
    // The refreshHeader that paste is expected to report for this pair.
    bool refreshHeader;
};

// Lets gtest name a failing case by its pair number instead of dumping the struct.
void PrintTo(const PairFields &p, std::ostream *os)
{
    *os << "pair " << p.pair;
}

const PairFields Pairs[] = {
    // Every field but the record key (0x80..0x87), which belongs to the
    // record's place in the file.
    {1, {{0x000, 0x080}, {0x088, 0x200}}, true, true},
    // cost, LEVEL1..5, list price (on the settings row: the rates).
    {2, {{0x0A0, 0x0D8}}, true, true},
    // quantity, extra 1 x7, extra 2 x7, productivity, labour price x7, other.
    {3, {{0x0D8, 0x198}}, true, true},
    // productivity of the size rows only.
    {4, {{0x150, 0x158}}, false, false},
};

// Builds the expected record without CopyBuffer: base's bytes, with each [begin, end) range taken
// from the source record.
PriceRecord withRanges(const PriceRecord &base, const PriceRecord &from, const std::vector<std::pair<int, int>> &ranges)
{
    QByteArray bytes = base.toBytes();
    const QByteArray source = from.toBytes();
    for (const auto &[begin, end] : ranges)
        for (int i = begin; i < end; ++i)
            bytes[i] = source[i];
    return PriceRecord::fromBytes(bytes);
}

// Materials 3 and 7 use different modes, so a pasted settings row shows in
// the recalculated prices.
MaterialModes targetModes()
{
    // Fields in order: extra1, extra2, labour, useRates. Every field differs from sourceModes(),
    // so a pasted settings row changes the recalculated prices.
    return {0, 1, 0, false};
}
MaterialModes sourceModes()
{
    return {1, 2, 1, true};
}

class PastePairTest : public ::testing::TestWithParam<PairFields> { };

TEST_P(PastePairTest, WritesExactlyThePairsFieldsThenRecalculates)
{
    const PairFields p = GetParam();
    EditingBench bench(15, targetModes(), sourceModes());
    ASSERT_TRUE(bench.ok);
    CopyBuffer buffer(bench.n);

    // copy reads the material on screen, so the source has to be selected first.
    bench.doc.selectMaterial(Source);
    const std::vector<PriceRecord> source = bench.materialRecords(Source);
    ASSERT_TRUE(buffer.copy(p.pair, bench.doc).applied());
    bench.doc.selectMaterial(Target);
    const std::vector<PriceRecord> before = bench.table();
    const std::vector<PriceRecord> target = bench.materialRecords(Target);

    const EditResult result = buffer.paste(p.pair, bench.editor);

    ASSERT_EQ(result.outcome, Outcome::Applied) << result.message.toStdString();
    EXPECT_TRUE(result.snapshotTaken);
    EXPECT_EQ(result.firstRow, 1);
    // 14 is n - 1 for n = 15: only the size rows are reported.
    EXPECT_EQ(result.lastRow, 14);
    EXPECT_EQ(result.refreshHeader, p.refreshHeader);
    // Only pair 1, which carries the texts, asks for the material names to be refreshed.
    EXPECT_EQ(result.refreshMaterialNames, p.pair == 1);
    EXPECT_TRUE(bench.doc.isDirty());
    // The snapshot holds the target's records as they were before the paste.
    EXPECT_EQ(fileBytes(bench.doc.undoPath()), bytesOf(target));

    // Expected: the target's records with the pair's bytes of the source,
    // size rows recalculated against the (possibly pasted) settings row.
    std::vector<WorkingRow> expected;
    for (int r = 1; r <= bench.n; ++r) {
        const bool settings = r == bench.n;
        // Row n takes the source's ranges only if the pair includes the settings row.
        expected.emplace_back(settings && !p.settingsRow ? target[r - 1]
                                                         : withRanges(target[r - 1], source[r - 1], p.ranges));
    }
    // The settings row is kept before the recalculation, because the table's settings row is
    // compared unnormalised, while the calculation may normalise the working copy.
    const PriceRecord expectedSettings = expected.back().record;
    // Recalculates the expected size rows against the expected settings row, the same way paste is
    // expected to.
    PriceCalc::RecalcMaterial(expected);
    for (int r = 1; r < bench.n; ++r) {
        EXPECT_TRUE(bench.tableRow(Target, r) == expected[r - 1].record)
            << "row " << r << ": " << firstDifference(bench.tableRow(Target, r), expected[r - 1].record);
    }
    // The table's settings row must equal the expected row copied before the recalculation.
    EXPECT_TRUE(bench.tableRow(Target, bench.n) == expectedSettings)
        << firstDifference(bench.tableRow(Target, bench.n), expectedSettings);
    EXPECT_TRUE(bench.workingRowsMatchTable());
    for (int i = 0; i < int(before.size()); ++i)
        if (i / bench.n != Target) {
            // Every record outside the target material must be byte-for-byte as before.
            ASSERT_TRUE(bench.doc.file().record(i) == before[i]) << "record index " << i;
        }
}

INSTANTIATE_TEST_SUITE_P(Pairs, PastePairTest, ::testing::ValuesIn(Pairs),
                         [](const auto &paramInfo) { return "Pair" + std::to_string(paramInfo.param.pair); });

// Both materials use the same modes, so only the copied unit prices can make the rows differ.
TEST(PastePair, UnitPricesLeaveEveryOtherInputAlone)
{
    // The plain statement of pair 2: only the seven unit price fields (and
    // the derived prices computed from them) change in any row.
    EditingBench bench(15, targetModes(), targetModes());
    ASSERT_TRUE(bench.ok);
    CopyBuffer buffer(bench.n);
    bench.doc.selectMaterial(Source);
    ASSERT_TRUE(buffer.copy(2, bench.doc).applied());
    bench.doc.selectMaterial(Target);
    const std::vector<PriceRecord> target = bench.materialRecords(Target);
    ASSERT_TRUE(buffer.paste(2, bench.editor).applied());
    for (int r = 1; r <= bench.n; ++r) {
        const QByteArray now = bench.tableRow(Target, r).toBytes();
        const QByteArray was = target[r - 1].toBytes();
        // Bytes before 0xA0 and from 0xD8 to 0x198, the fields of other pairs, stay as they were.
        EXPECT_EQ(now.left(0xA0), was.left(0xA0)) << r;
        EXPECT_EQ(now.mid(0xD8, 0x198 - 0xD8), was.mid(0xD8, 0x198 - 0xD8)) << r;
        for (int k = 1; k <= 7; ++k) {
            // The source material is not changed by the paste, so its table prices are the ones
            // that were copied.
            EXPECT_EQ(bench.tableRow(Target, r).price(k), bench.tableRow(Source, r).price(k)) << r << "/" << k;
        }
    }
}

TEST(PasteEnabling, EachCopyEnablesItsOwnPasteOnlyAndPastingKeepsIt)
{
    EditingBench bench;
    ASSERT_TRUE(bench.ok);
    CopyBuffer buffer(bench.n);
    for (int pair = 1; pair <= 4; ++pair) {
        // A new buffer reports every paste as enabled, even before any copy.
        EXPECT_TRUE(buffer.isPasteEnabled(pair)) << "at start " << pair;
    }

    for (int copied = 1; copied <= 4; ++copied) {
        ASSERT_TRUE(buffer.copy(copied, bench.doc).applied());
        for (int pair = 1; pair <= 4; ++pair) {
            // A copy enables only its own pair and disables the one copied before.
            EXPECT_EQ(buffer.isPasteEnabled(pair), pair == copied) << copied << "/" << pair;
        }
        ASSERT_TRUE(buffer.paste(copied, bench.editor).applied());
        ASSERT_TRUE(buffer.paste(copied, bench.editor).applied()); // one copy, several pastes
        for (int pair = 1; pair <= 4; ++pair) {
            EXPECT_EQ(buffer.isPasteEnabled(pair), pair == copied) << "after paste " << copied << "/" << pair;
        }
    }
}

TEST(PasteEnabling, ADisabledPasteChangesNothing)
{
    EditingBench bench;
    ASSERT_TRUE(bench.ok);
    CopyBuffer buffer(bench.n);
    ASSERT_TRUE(buffer.copy(2, bench.doc).applied());
    const std::vector<PriceRecord> before = bench.table();
    // 0 and 5 are outside pairs 1 to 4; pairs 1, 3 and 4 were not copied. Each is refused before
    // any snapshot.
    for (int pair : {0, 1, 3, 4, 5}) {
        const EditResult result = buffer.paste(pair, bench.editor);
        EXPECT_EQ(result.outcome, Outcome::Refused) << pair;
        EXPECT_FALSE(result.snapshotTaken);
    }
    buffer.disableAllPastes(); // another price group
    for (int pair = 1; pair <= 4; ++pair) {
        EXPECT_FALSE(buffer.isPasteEnabled(pair));
        EXPECT_EQ(buffer.paste(pair, bench.editor).outcome, Outcome::Refused);
    }
    EXPECT_FALSE(bench.doc.isDirty());
    EXPECT_FALSE(bench.snapshotExists());
    EXPECT_TRUE(bench.table() == before);
}

TEST(PasteEnabling, AtStartAllPastesAreEnabledButNothingIsPasted)
{
    EditingBench bench;
    ASSERT_TRUE(bench.ok);
    CopyBuffer buffer(bench.n);
    EXPECT_FALSE(buffer.isFilled());
    // An empty buffer holds default records, so a paste from it is refused rather than writing
    // blanks.
    for (const PriceRecord &r : buffer.rows()) {
        EXPECT_TRUE(r == PriceRecord());
    }
    const std::vector<PriceRecord> before = bench.table();
    // Enabled is not the same as filled: every paste is refused with the "nothing copied yet"
    // message.
    for (int pair = 1; pair <= CopyBuffer::PairCount; ++pair) {
        EXPECT_TRUE(buffer.isPasteEnabled(pair)) << pair;
        const EditResult result = buffer.paste(pair, bench.editor);
        EXPECT_EQ(result.outcome, Outcome::Refused) << pair;
        EXPECT_EQ(result.message, QStringLiteral("コピーされた内容がありません。先にコピーしてください。"));
        EXPECT_FALSE(result.snapshotTaken);
    }
    EXPECT_FALSE(bench.doc.isDirty());
    EXPECT_FALSE(bench.snapshotExists());
    EXPECT_TRUE(bench.table() == before);
}

TEST(Copy, TakesNoSnapshotAndChangesNothing)
{
    EditingBench bench;
    ASSERT_TRUE(bench.ok);
    CopyBuffer buffer(bench.n);
    const std::vector<PriceRecord> before = bench.table();
    for (int pair = 1; pair <= 4; ++pair) {
        // copy only reads the document: it reports applied, but no rows to refresh and no
        // snapshot.
        const EditResult result = buffer.copy(pair, bench.doc);
        EXPECT_TRUE(result.applied());
        EXPECT_FALSE(result.snapshotTaken);
        EXPECT_FALSE(result.hasRows());
    }
    EXPECT_FALSE(bench.snapshotExists());
    EXPECT_FALSE(bench.doc.isDirty());
    EXPECT_TRUE(bench.table() == before);
}

TEST(Copy, WithoutAMaterialIsRefusedAndKeepsTheBuffer)
{
    EditingBench bench;
    ASSERT_TRUE(bench.ok);
    CopyBuffer buffer(bench.n);
    ASSERT_TRUE(buffer.copy(3, bench.doc).applied());
    const std::vector<PriceRecord> kept(buffer.rows().begin(), buffer.rows().end());
    // -1 leaves no material on screen.
    bench.doc.selectMaterial(-1);
    const EditResult result = buffer.copy(1, bench.doc);
    EXPECT_EQ(result.outcome, Outcome::Refused);
    EXPECT_EQ(result.message, QStringLiteral("資材が選択されていません"));
    // A refused copy leaves both the buffer's rows and the enabled pair 3 as they were.
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), buffer.rows().begin()));
    EXPECT_TRUE(buffer.isPasteEnabled(3));
    // Pair 1's paste stays disabled, because its copy was refused.
    EXPECT_FALSE(buffer.isPasteEnabled(1));
}

TEST(Copy, TheBufferOutlivesAFileChange)
{
    EditingBench bench;
    ASSERT_TRUE(bench.ok);
    CopyBuffer buffer(bench.n);
    bench.doc.selectMaterial(Source);
    // The source's prices are taken before the file change, since the bench's materials will not
    // be on screen after it.
    const std::vector<PriceRecord> source = bench.materialRecords(Source);
    ASSERT_TRUE(buffer.copy(2, bench.doc).applied());

    // Loading another price file does not clear the buffer.
    ASSERT_TRUE(bench.doc.loadPriceFile(bench.dir.filePath(QStringLiteral("other.FDB"))));
    bench.doc.selectMaterial(0);
    ASSERT_TRUE(buffer.paste(2, bench.editor).applied());
    for (int r = 1; r <= bench.n; ++r)
        for (int k = 1; k <= 7; ++k) {
            // Material 0 of the new file gets the seven prices of each copied row from the old
            // file's material 7.
            EXPECT_EQ(bench.tableRow(0, r).price(k), source[r - 1].price(k)) << r << "/" << k;
        }
}

} // namespace
