/*
 * Exercises PriceDocument, which keeps a price table loaded from a file of 20 materials, a working
 * copy of one material's rows for editing, and fixed scratch and undo files in a program folder.
 * Most tests run for both the 15-row and the 30-row editions. The fixture saves a file with
 * material 2 filled in and loads it. Each test then selects a material, edits working rows,
 * recalculates them or stores them back, and checks the table, the saved bytes or the dirty flag.
 * Separate tests cover when saving the scratch file asks for a name and how the undo snapshot
 * round-trips one material.
 */
#include "core/PriceDocument.h"

#include "CoreTestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kolvat::Fixed;
using kolvat::PriceDocument;
using kolvat::PriceFile;
using kolvat::PriceRecord;
using namespace kolvat::test;

namespace {

// Every test literal is a well-formed decimal, so the value from fromText is taken directly.
Fixed F(const char *text)
{
    return *Fixed::fromText(QString::fromLatin1(text));
}

// A document on a temporary program folder whose price file holds material 2
// with a settings row (rates in use, digit mode 100) and two priced sizes.
class PriceDocumentTest : public ::testing::TestWithParam<int> {
protected:
    QTemporaryDir dir;
    int n = GetParam();
    // Members initialise in declaration order, so dir and n are ready before doc is built from
    // them; moving doc above either would hand it an unset path or edition.
    PriceDocument doc{n, dir.path()};
    QString filePath = dir.filePath("slot.FDB");

    void SetUp() override
    {
        PriceFile file(n);
        auto m = file.material(2);
        // The last row of a material, index n - 1, holds its settings; indices 0 and 1 are the two
        // size rows.
        PriceRecord &settings = m[n - 1];
        settings.setUseRates(true);
        settings.setRate(1, F("80"));
        settings.setLevelDigitMode(F("100"));
        settings.setFractionOffset(F("0.9"));
        settings.setAdoptedDigitMode(F("1"));
        settings.setBaseLabourCost(1, F("20000"));
        m[0].setText(u"仕切弁");
        m[0].setSpec(u"20A");
        m[0].setListPrice(F("12345"));
        m[0].setMaterialQty(F("1"));
        m[0].setLabourProd(F("0.125"));
        m[1].setSpec(u"25A");
        m[1].setListPrice(F("1001"));
        m[1].setMaterialQty(F("1"));
        ASSERT_TRUE(file.save(filePath));
        // By now the file exists, so this is a plain read rather than the blank-file creation that
        // a missing path triggers.
        ASSERT_TRUE(doc.loadPriceFile(filePath)) << doc.errorString().toStdString();
    }

    // Rows are numbered from 1 here, as in the document's row(), so r maps to index r - 1 of the
    // material.
    const PriceRecord &tableRow(int material, int r) const { return doc.file().material(material)[r - 1]; }
};

TEST_P(PriceDocumentTest, SelectMaterialCopiesRowsAndRecalculatesSizeRowsIntoTheTable)
{
    const PriceRecord settingsBefore = tableRow(2, n);
    doc.selectMaterial(2);
    EXPECT_EQ(doc.currentMaterial(), 2);
    EXPECT_EQ(doc.row(1).record.text(), QStringLiteral("仕切弁"));
    // 12345 x 80 % = 9876; adding the 0.9 offset truncates back to 9876, and digit mode 100 cuts
    // that to 9800.
    EXPECT_EQ(doc.row(1).record.levelPrice(1), F("9800"));      // 12345 x 80 %, up, to hundreds
    EXPECT_EQ(doc.row(1).record.compositeLevel(1), F("12300")); // 9800 + 20000 x 0.125
    // The labour amount is the base labour cost times labour productivity: 20000 x 0.125 = 2500.
    EXPECT_EQ(doc.row(1).amounts(1).labour, F("2500"));
    EXPECT_EQ(doc.row(2).record.levelPrice(1), F("800")); // Trunc(800.8 + 0.9) = 801 -> 800
    // Selecting writes the recalculated size rows back into the table, while the settings row
    // reaches the working copy unchanged.
    EXPECT_EQ(tableRow(2, 1), doc.row(1).record);
    EXPECT_EQ(tableRow(2, 2), doc.row(2).record);
    EXPECT_EQ(tableRow(2, n), settingsBefore);
    EXPECT_EQ(doc.settingsRow().record, settingsBefore);
    // Neither the copy nor the write-back marks the document dirty.
    EXPECT_FALSE(doc.isDirty());
}

TEST_P(PriceDocumentTest, SelectingNoMaterialClearsTheWorkingRows)
{
    doc.selectMaterial(2);
    // Both -1 and 20 lie outside materials 0 to 19, and both leave no material selected.
    for (int m : {-1, 20}) {
        doc.selectMaterial(m);
        EXPECT_EQ(doc.currentMaterial(), -1);
        EXPECT_EQ(doc.row(1).record, PriceRecord());
        // A recalculation without a material writes nothing into the table.
        const std::vector<PriceRecord> before = doc.file().records();
        doc.row(1).record.setListPrice(F("5"));
        doc.recalcMaterial();
        // The table is unchanged even though a working row was edited before the recalculation.
        EXPECT_EQ(doc.file().records(), before);
    }
}

TEST_P(PriceDocumentTest, RecalcRowTouchesOnlySizeRows)
{
    doc.selectMaterial(2);
    doc.row(2).record.setListPrice(F("2000"));
    doc.settingsRow().record.setRate(1, F("50"));
    doc.recalcRow(n); // the settings row is never recalculated nor stored by it
    EXPECT_EQ(tableRow(2, n).rate(1), F("80"));
    // Row 0 lies below the 1-based rows; the check on row 1 further down shows that this call did
    // not touch it.
    doc.recalcRow(0);
    doc.recalcRow(2);
    // Row 2 is priced with the working settings rate of 50, not the table's 80: 2000 x 50 % =
    // 1000, and adding 0.9 truncates back to 1000.
    EXPECT_EQ(tableRow(2, 2).levelPrice(1), F("1000"));
    EXPECT_EQ(tableRow(2, 1).levelPrice(1), F("9800")); // row 1 not recalculated
    // storeRow copies a working row into the table, the settings row included, which recalcRow
    // never does for that row.
    doc.storeRow(n);
    EXPECT_EQ(tableRow(2, n).rate(1), F("50"));
}

TEST_P(PriceDocumentTest, SavedFileHoldsTheDerivedValuesOfTheCalculation)
{
    doc.selectMaterial(2);
    doc.row(1).record.setListPrice(F("10000"));
    doc.recalcMaterial();
    doc.setDirty(true);
    ASSERT_EQ(doc.savePriceFile(filePath), PriceDocument::SaveResult::Saved);
    EXPECT_FALSE(doc.isDirty());
    const QByteArray bytes = readAll(filePath);
    // Material 2 begins after 2 x n records of 512 bytes; the fields read below are 64-bit
    // integers scaled by 10000.
    const qsizetype rec = qsizetype(2 * n) * 512;
    // 10000 x 80 % = 8000, and the composite adds the 2500 of labour to reach 10500.
    EXPECT_EQ(raw64At(bytes, rec + 0x0A8), 8000 * 10000LL);  // level 1
    EXPECT_EQ(raw64At(bytes, rec + 0x1A0), 10500 * 10000LL); // composite level 1
    EXPECT_EQ(raw64At(bytes, rec + 0x1D0), 10500 * 10000LL); // adopted level 1
    // The record key at byte 128 is the record's 1-based position in the file, 2n + 1 for the
    // first row of material 2, since marker 0 gives key base 0.
    EXPECT_EQ(raw64At(bytes, rec + 128), (2 * n + 1) * 10000LL);
}

TEST_P(PriceDocumentTest, LoadReplacesTheTableAndDropsTheMaterial)
{
    doc.selectMaterial(2);
    doc.setDirty(true);
    // other.FDB does not exist yet, so loading it creates a blank file of n x 20 records and loads
    // that.
    ASSERT_TRUE(doc.loadPriceFile(dir.filePath("other.FDB")));
    EXPECT_EQ(QFileInfo(dir.filePath("other.FDB")).size(), qint64(n) * 20 * 512);
    EXPECT_EQ(doc.currentPath(), dir.filePath("other.FDB"));
    EXPECT_EQ(doc.currentMaterial(), -1);
    EXPECT_EQ(doc.row(1).record, PriceRecord());
    EXPECT_EQ(tableRow(2, 1).text(), QString());
    EXPECT_FALSE(doc.isDirty()); // creating the missing file was a save
    // The old working rows cannot leak into the new file.
    doc.recalcMaterial();
    // Material 0 still has its blank key 1 and a zero list price, so recalcMaterial wrote no old
    // working row.
    EXPECT_EQ(tableRow(0, 1).recordKey(), Fixed::fromInt(1));
    EXPECT_EQ(tableRow(0, 1).listPrice(), Fixed());

    // Reloading a file that exists leaves the dirty flag to the caller.
    doc.setDirty(true);
    ASSERT_TRUE(doc.loadPriceFile(filePath));
    EXPECT_TRUE(doc.isDirty());
    EXPECT_EQ(tableRow(2, 1).text(), QStringLiteral("仕切弁"));
}

TEST_P(PriceDocumentTest, FailedLoadChangesNothing)
{
    doc.selectMaterial(2);
    doc.setDirty(true);
    const std::vector<PriceRecord> table = doc.file().records();
    const PriceRecord row1 = doc.row(1).record;
    // Three records are far fewer than the n x 20 that a load needs; the second path fails because
    // its folder is missing.
    writeAll(dir.filePath("short.FDB"), QByteArray(512 * 3, '\0'));
    for (const QString &bad : {dir.filePath("short.FDB"), dir.filePath("nofolder/x.FDB")}) {
        EXPECT_FALSE(doc.loadPriceFile(bad));
        EXPECT_TRUE(doc.errorString().contains(bad));
        EXPECT_EQ(doc.file().records(), table);
        EXPECT_EQ(doc.row(1).record, row1);
        // The selection, the path and the dirty flag all survive the failed load.
        EXPECT_EQ(doc.currentMaterial(), 2);
        EXPECT_EQ(doc.currentPath(), filePath);
        EXPECT_TRUE(doc.isDirty());
    }
}

// The scratch-file rule: which saves ask for a name.
struct ScratchCase {
    const char *name;
    // Marker 11 lets a save of the scratch file go through without asking; marker 0 asks.
    int marker;
    // True saves to doc.scratchPath(), false saves to named.FDB in the same folder.
    bool scratchPath;
    const char *answer; // nullptr: no callback given
    // Whether the callback must have been called.
    bool asked;
    PriceDocument::SaveResult result;
    const char *writtenName; // file expected afterwards, nullptr: none
};

void PrintTo(const ScratchCase &c, std::ostream *os)
{
    *os << c.name;
}

class ScratchRule : public ::testing::TestWithParam<ScratchCase> { };

TEST_P(ScratchRule, AsksOnlyForTheScratchFileWhileTheMarkerIsNot11)
{
    const ScratchCase &c = GetParam();
    QTemporaryDir dir;
    // This is the 15-row edition, so a written file holds 15 x 20 x 512 = 153600 bytes.
    PriceDocument doc(15, dir.path());
    doc.setMarker(c.marker);
    doc.setDirty(true);
    const QString target = c.scratchPath ? doc.scratchPath() : dir.filePath("named.FDB");
    bool asked = false;
    PriceDocument::AskSaveName ask;
    if (c.answer) {
        ask = [&](const QString &proposed) {
            asked = true;
            EXPECT_EQ(proposed, target);
            // An empty answer returns a null string, which the document takes as a cancel.
            return QString(c.answer).isEmpty() ? QString() : dir.filePath(c.answer);
        };
    }
    EXPECT_EQ(doc.savePriceFile(target, ask), c.result);
    EXPECT_EQ(asked, c.asked);
    // Only a completed save clears the dirty flag; a cancel leaves it set.
    EXPECT_EQ(doc.isDirty(), c.result != PriceDocument::SaveResult::Saved);
    if (c.writtenName) {
        EXPECT_EQ(QFileInfo(dir.filePath(c.writtenName)).size(), 153600);
        EXPECT_EQ(doc.currentPath(), dir.filePath(c.writtenName));
        // Exactly one file results, named by the answer when the user was asked and by the target
        // otherwise.
        EXPECT_EQ(entriesOf(dir.path()), QStringList{c.writtenName});
    } else {
        EXPECT_TRUE(entriesOf(dir.path()).isEmpty());
        // When nothing is saved, the document keeps having no path.
        EXPECT_EQ(doc.currentPath(), QString());
    }
}

using SR = PriceDocument::SaveResult;
// With marker 0, a scratch save asks and then saves, cancels on an empty answer, and cancels when
// there is no callback. With marker 11 it saves to NEWDATA.FDA without asking, and a target other
// than the scratch file never asks.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScratchRule,
    ::testing::Values(ScratchCase{"ScratchMarker0Chosen", 0, true, "chosen.FDA", true, SR::Saved, "chosen.FDA"},
                      ScratchCase{"ScratchMarker0Cancelled", 0, true, "", true, SR::Cancelled, nullptr},
                      ScratchCase{"ScratchMarker0NoDialog", 0, true, nullptr, false, SR::Cancelled, nullptr},
                      ScratchCase{"ScratchMarker11", 11, true, "chosen.FDA", false, SR::Saved, "NEWDATA.FDA"},
                      ScratchCase{"OtherPathMarker0", 0, false, "chosen.FDA", false, SR::Saved, "named.FDB"}));

TEST_P(PriceDocumentTest, FailedSaveKeepsDirtyFlagAndPath)
{
    doc.setDirty(true);
    // A folder at the target path cannot be replaced by a file.
    QDir(dir.path()).mkdir("blocked.FDB");
    EXPECT_EQ(doc.savePriceFile(dir.filePath("blocked.FDB")), PriceDocument::SaveResult::Failed);
    EXPECT_TRUE(doc.isDirty());
    // The path stays that of the fixture's file.
    EXPECT_EQ(doc.currentPath(), filePath);
    EXPECT_TRUE(doc.errorString().contains(dir.filePath("blocked.FDB")));
}

TEST_P(PriceDocumentTest, UndoSnapshotRestoresEveryRowSettingsIncluded)
{
    doc.selectMaterial(2);
    const PriceRecord row1 = doc.row(1).record;
    const PriceRecord settings = doc.settingsRow().record;
    // The snapshot holds n raw records, the first of them being working row 1.
    ASSERT_TRUE(doc.writeUndoSnapshot());
    const QByteArray snapshot = readAll(doc.undoPath());
    ASSERT_EQ(snapshot.size(), n * 512);
    EXPECT_EQ(snapshot.left(512), row1.toBytes());

    // A rate change and an edit, as the window makes them.
    doc.settingsRow().record.setRate(1, F("50"));
    doc.storeRow(n);
    doc.row(1).record.setListPrice(F("1"));
    doc.recalcMaterial();
    // At rate 50, 1 x 50 % = 0.5; adding 0.9 truncates to 1, and digit mode 100 cuts that to 0.
    ASSERT_EQ(tableRow(2, 1).levelPrice(1), F("0"));

    // Restoring puts the snapshot rows back into both the working rows and the table, then
    // recalculates them.
    ASSERT_TRUE(doc.restoreUndoSnapshot()) << doc.errorString().toStdString();
    EXPECT_EQ(doc.row(1).record, row1);
    EXPECT_EQ(doc.settingsRow().record, settings);
    EXPECT_EQ(tableRow(2, n), settings); // the undone rate does not survive in the table
    EXPECT_EQ(tableRow(2, 1), row1);
    EXPECT_EQ(doc.row(1).amounts(1).labour, F("2500")); // recalculated
}

TEST_P(PriceDocumentTest, RestoreNeedsExactlyNRecords)
{
    doc.selectMaterial(2);
    const std::vector<PriceRecord> table = doc.file().records();
    const PriceRecord row1 = doc.row(1).record;
    // Missing file.
    EXPECT_FALSE(doc.restoreUndoSnapshot());
    EXPECT_TRUE(doc.errorString().contains(doc.undoPath()));
    // One record too few, one too many and none at all are each refused, and the table and the
    // working rows keep their values.
    for (int count : {n - 1, n + 1, 0}) {
        // Every 512-byte block of filler is a whole record, so only the count decides the outcome.
        writeAll(doc.undoPath(), QByteArray(count * 512, '\x07'));
        EXPECT_FALSE(doc.restoreUndoSnapshot()) << count << " records";
        EXPECT_EQ(doc.file().records(), table);
        EXPECT_EQ(doc.row(1).record, row1);
    }
}

TEST_P(PriceDocumentTest, UndoSnapshotWriteFailureIsReported)
{
    // The program folder does not exist, so the undo file cannot be created.
    PriceDocument orphan(n, dir.filePath("no/such/folder"));
    EXPECT_FALSE(orphan.writeUndoSnapshot());
    EXPECT_TRUE(orphan.errorString().contains("UNDUDATA.TMP"));
}

// Every fixture test runs once for 15 and once for 30 rows per material.
INSTANTIATE_TEST_SUITE_P(Editions, PriceDocumentTest, ::testing::Values(15, 30));

TEST(PriceDocument, FixedFilesOfTheProgramFolder)
{
    PriceDocument doc(15, "/opt/kolvat");
    // The scratch file and the undo file sit directly in the program folder given to the
    // constructor.
    EXPECT_EQ(doc.scratchPath(), QStringLiteral("/opt/kolvat/NEWDATA.FDA"));
    EXPECT_EQ(doc.undoPath(), QStringLiteral("/opt/kolvat/UNDUDATA.TMP"));
    EXPECT_EQ(doc.currentMaterial(), -1);
    // rows() holds one working row for each row of a material.
    EXPECT_EQ(doc.rows().size(), 15u);
    EXPECT_EQ(PriceDocument(30, "/x").rows().size(), 30u);
}

} // namespace
