/*
 * Tests BasicDataRegistration::apply, which puts new basic data (texts, unit, sizes and rounding
 * options) into the material on screen through the bench's MaterialEditor. A successful apply
 * takes an undo snapshot of the whole material first, stores every row into the table, and
 * recalculates the size rows. It must leave other materials untouched, and the editor's undo must
 * bring the table back. With no material on screen, or with a snapshot that cannot be written,
 * apply does nothing and the document stays clean.
 */
#include "editor/editing/BasicDataRegistration.h"

#include "EditingTestSupport.h"

#include "core/MaterialBasicData.h"

#include <gtest/gtest.h>

using namespace kolvat;
using namespace kolvat::test;

namespace {

// EditingBench selects material 3 last, so it is the one apply works on.
constexpr int M = 3; // the material on screen in every bench

// Builds data for a material of n rows: n - 1 sizes plus the settings row.
MaterialBasicData newData(int n)
{
    MaterialBasicData d;
    d.texts = {"仕切弁 JIS10K", "", "ねじ接合", "本館", "p.12", "運搬費", "雑材", "ABC工業"};
    d.unit = "ｍ";
    for (int r = 1; r < n; ++r)
        d.sizes.append(r <= 14 ? QStringLiteral("%1A").arg(r * 5) : QString());
    // The rounding unit of 1000 is what the adopted price check further down relies on.
    d.setOption(BasicOption::RoundingUnit, Fixed::fromInt(1000));
    d.setOption(BasicOption::DigitRounding, Fixed());
    d.setOption(BasicOption::DecimalRounding, Fixed::fromRaw(5000));
    d.setOption(BasicOption::ElementRounding, Fixed());
    d.setOption(BasicOption::Extra1Method, Fixed());
    d.setOption(BasicOption::Extra2Method, Fixed());
    d.setOption(BasicOption::Labour, Fixed());
    return d;
}

class BasicDataRegister : public testing::TestWithParam<int> { };

TEST_P(BasicDataRegister, StoresAllRowsIntoTableAfterSnapshot)
{
    const int n = GetParam();
    EditingBench bench(n);
    ASSERT_TRUE(bench.ok);
    const std::vector<PriceRecord> before = bench.table();
    const std::vector<PriceRecord> materialBefore = bench.materialRecords(M);
    // The document starts clean, so the dirty flag afterwards comes from apply alone.
    ASSERT_FALSE(bench.doc.isDirty());

    const EditResult result = BasicDataRegistration::apply(bench.editor, newData(n));
    ASSERT_TRUE(result.applied());
    EXPECT_TRUE(result.snapshotTaken);
    EXPECT_TRUE(result.refreshHeader);
    EXPECT_TRUE(result.refreshMaterialNames);
    // The reported range is the size rows 1 to n - 1; the settings row n is not part of it.
    EXPECT_EQ(result.firstRow, 1);
    EXPECT_EQ(result.lastRow, n - 1);
    EXPECT_TRUE(bench.doc.isDirty());

    // The snapshot holds the size rows as they were before the register
    // (the working settings row may differ from the stored one only where
    // the calculation normalises it).
    const QByteArray snapshot = fileBytes(bench.doc.undoPath());
    // The snapshot is written before any change and holds exactly the n records of the material.
    ASSERT_EQ(snapshot.size(), n * PriceRecord::Size);
    EXPECT_EQ(snapshot.left((n - 1) * PriceRecord::Size), bytesOf(materialBefore).left((n - 1) * PriceRecord::Size));

    // Every row of the material, the settings row too, is in the table.
    for (int r = 1; r <= n; ++r)
        EXPECT_TRUE(bench.doc.row(r).record == bench.tableRow(M, r)) << "row " << r;
    // Raw bytes are compared because the stored text encoding, not the decoded string, is what the
    // table holds.
    const QByteArray row1 = bench.tableRow(M, 1).toBytes();
    // "仕切弁 JIS10K": 3 double-byte characters, a blank and 6 letters.
    EXPECT_EQ(row1.mid(PriceRecord::TextOffset, 14), QByteArray("\x0d\x8e\x64\x90\xd8\x95\xd9 JIS10K"));
    EXPECT_EQ(row1.mid(PriceRecord::UnitOffset, 3), QByteArray("\x02\x82\x8d"));
    EXPECT_EQ(bench.tableRow(M, 2).text(), "");
    // Row 14 is the last with a size: 14 × 5 gives 70A.
    EXPECT_EQ(bench.tableRow(M, 14).spec(), "70A");
    // Row n is the settings row and takes no size; the unit is checked there.
    EXPECT_EQ(bench.tableRow(M, n).spec(), "");
    EXPECT_EQ(bench.tableRow(M, n).unit(), "ｍ");
    // Prices, reserved fields and the record key are carried unchanged.
    EXPECT_EQ(bench.tableRow(M, 1).listPrice(), materialBefore[0].listPrice());
    EXPECT_EQ(bench.tableRow(M, 1).reservedB(), materialBefore[0].reservedB());
    EXPECT_EQ(bench.tableRow(M, 1).recordKey(), materialBefore[0].recordKey());
    // The size rows were recalculated with the new rounding unit 1000,
    // rounded down: every adopted price is a whole multiple of 1000.
    for (int r = 1; r < n; ++r) {
        for (int k : {1, 2, 3, 4, 5, 7})
            EXPECT_EQ(bench.tableRow(M, r).adopted(k).raw() % 10000000, 0) << "row " << r << " kind " << k;
    }
    // Row 1's first adopted price differs from before, so the recalculation really changed the
    // prices.
    EXPECT_NE(bench.tableRow(M, 1).adopted(1), materialBefore[0].adopted(1));

    // Nothing of the other materials changed.
    for (int i = 0; i < int(before.size()); ++i) {
        // Each material holds n records, so i / n is the material that record i belongs to.
        if (i / n != M) {
            ASSERT_TRUE(bench.doc.file().record(i) == before[size_t(i)]) << "record " << i;
        }
    }
}

TEST_P(BasicDataRegister, UndoBringsTheMaterialBack)
{
    const int n = GetParam();
    EditingBench bench(n);
    ASSERT_TRUE(bench.ok);
    const std::vector<PriceRecord> before = bench.table();
    ASSERT_TRUE(BasicDataRegistration::apply(bench.editor, newData(n)).applied());
    const EditResult undone = bench.editor.undo();
    ASSERT_TRUE(undone.applied());
    // Undo restores every record of the table, not only the material's rows.
    EXPECT_EQ(bench.table(), before);
    // "仕切弁3" is the text fillMaterial gave row 1 of material 3, so the working rows are restored
    // as well.
    EXPECT_EQ(bench.doc.row(1).record.text(), "仕切弁3");
}

// 15 keeps all sizes filled; 30 adds rows with no size.
INSTANTIATE_TEST_SUITE_P(RowsPerMaterial, BasicDataRegister, testing::Values(15, 30));

TEST(BasicDataRegisterRefused, WithoutMaterialNothingHappens)
{
    EditingBench bench(15);
    ASSERT_TRUE(bench.ok);
    // With the working rows cleared there is no material on screen, and apply must refuse.
    bench.doc.clearWorkingRows();
    const std::vector<PriceRecord> before = bench.table();
    const EditResult result = BasicDataRegistration::apply(bench.editor, newData(15));
    EXPECT_EQ(result.outcome, EditResult::Outcome::Refused);
    EXPECT_EQ(result.message, EditNotice::NoMaterial);
    EXPECT_FALSE(bench.snapshotExists());
    EXPECT_FALSE(bench.doc.isDirty());
    EXPECT_EQ(bench.table(), before);
}

TEST(BasicDataRegisterRefused, UnwritableSnapshotChangesNothing)
{
    // The program folder is a subfolder that does not exist, so the undo snapshot cannot be
    // written.
    EditingBench bench(15, {}, {}, QStringLiteral("missing-folder"));
    ASSERT_TRUE(bench.ok);
    const std::vector<PriceRecord> before = bench.table();
    const PriceRecord row1 = bench.doc.row(1).record;
    const EditResult result = BasicDataRegistration::apply(bench.editor, newData(15));
    EXPECT_TRUE(result.failed());
    // The failure message names the snapshot file.
    EXPECT_TRUE(result.message.contains("UNDUDATA.TMP"));
    EXPECT_FALSE(bench.doc.isDirty());
    EXPECT_EQ(bench.table(), before);
    // The working row 1 is unchanged too, so nothing is written before the snapshot succeeds.
    EXPECT_TRUE(bench.doc.row(1).record == row1);
}

} // namespace
