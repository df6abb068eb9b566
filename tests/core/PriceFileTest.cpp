/*
 * Checks PriceFile, a table of 20 materials of N records each (15 or 30), every record 512 bytes,
 * read from and written to a fixed-size file. Loading a missing path writes and loads a blank
 * file. Loading an existing file needs at least the full size and reads only that much, and a
 * failed load leaves the table as it was and names the path in the error. Saving writes each
 * record's key at byte 128 as key base plus position, whatever the table holds, and replaces the
 * target whole. Static readers fetch a range of records or the first record of each material, and
 * LongPathOf normalises paths.
 */
#include "core/PriceFile.h"

#include "CoreTestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using kolvat::Fixed;
using kolvat::LongPathOf;
using kolvat::PriceFile;
using kolvat::PriceRecord;
using namespace kolvat::test;

namespace {

class PriceFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }

    // A file of count pattern records with keys base + n.
    QByteArray patternFile(int count, std::int64_t keyBase = 0) const
    {
        // Records are numbered from 1, so record n carries key keyBase + n, as a save with that
        // key base would write it.
        QByteArray bytes;
        for (int n = 1; n <= count; ++n)
            bytes += patternRecord(n, keyBase + n).toBytes();
        return bytes;
    }
};

struct BlankCase {
    int n;
    int marker;
    // The expected file size, N x 20 x 512 bytes.
    qint64 size;
    // Keys of the first and the last record; marker 11 shifts them by 3300 for N = 15 and by 6600
    // for N = 30, that is, 11 times the record count.
    std::int64_t firstKey, lastKey;
};

void PrintTo(const BlankCase &c, std::ostream *os)
{
    *os << "N " << c.n << " marker " << c.marker;
}

class PriceFileBlank : public ::testing::TestWithParam<BlankCase> { };

TEST_P(PriceFileBlank, LoadingAMissingPathCreatesABlankFile)
{
    const BlankCase &c = GetParam();
    QTemporaryDir dir;
    const QString p = dir.filePath("new.FDB");
    PriceFile file(c.n);
    file.setMarker(c.marker);
    ASSERT_TRUE(file.load(p)) << file.errorString().toStdString();
    const QByteArray bytes = readAll(p);
    ASSERT_EQ(bytes.size(), c.size);
    // Keys are 64-bit integers at byte 128 of each record, scaled by 10000, so key 1 reads as
    // 10000.
    EXPECT_EQ(raw64At(bytes, 128), c.firstKey * 10000);
    EXPECT_EQ(raw64At(bytes, c.size - 512 + 128), c.lastKey * 10000);
    // Every other byte is zero.
    QByteArray zeroed = bytes;
    // Once each record's key field is cleared, nothing but zero bytes may remain.
    for (qsizetype off = 0; off < zeroed.size(); off += 512)
        zeroed.replace(off + 128, 8, QByteArray(8, '\0'));
    EXPECT_EQ(zeroed, QByteArray(c.size, '\0'));
    EXPECT_EQ(file.record(0).recordKey(), Fixed::fromInt(c.firstKey));
    // The loaded table carries the same keys as the bytes on disk.
    EXPECT_EQ(file.record(file.recordsPerFile() - 1).recordKey(), Fixed::fromInt(c.lastKey));
}

INSTANTIATE_TEST_SUITE_P(Editions, PriceFileBlank,
                         ::testing::Values(BlankCase{15, 0, 153600, 1, 300}, BlankCase{30, 0, 307200, 1, 600},
                                           BlankCase{15, 11, 153600, 3301, 3600},
                                           BlankCase{30, 11, 307200, 6601, 7200}));

TEST_F(PriceFileTest, SaveWritesKeyBasePlusNWhateverTheTableHolds)
{
    PriceFile file(15);
    // Save ignores these keys of -5 in the table.
    for (int i = 0; i < file.recordsPerFile(); ++i)
        file.record(i).setRecordKey(Fixed::fromInt(-5));
    ASSERT_TRUE(file.save(path("a.FDB")));
    QByteArray bytes = readAll(path("a.FDB"));
    ASSERT_EQ(bytes.size(), 153600);
    EXPECT_EQ(raw64At(bytes, 128), 10000);
    // Record 299 is the 300th, so its key is 300.
    EXPECT_EQ(raw64At(bytes, 299 * 512 + 128), 300 * 10000);

    // Marker 11 moves the key base to 3300, so the first record is written as 3301.
    file.setMarker(11);
    ASSERT_TRUE(file.save(path("a.FDB")));
    bytes = readAll(path("a.FDB"));
    EXPECT_EQ(raw64At(bytes, 128), 3301 * 10000);
    // The table keeps its own keys.
    EXPECT_EQ(file.record(0).recordKey(), Fixed::fromInt(-5));
}

TEST_F(PriceFileTest, MaterialsSitAtTheirByteOffsets)
{
    PriceFile file(15);
    // Material 19 is the last; in the 15-row edition, row 14 of material 0 is its settings row.
    file.material(19)[0].setText(u"last material");
    file.material(0)[14].setText(u"settings of the first");
    ASSERT_TRUE(file.save(path("m.FDB")));
    const QByteArray bytes = readAll(path("m.FDB"));
    // 19 x 15 x 512 = 145920.
    EXPECT_EQ(file.byteOffsetOfMaterial(19), 145920);
    // Text sits at byte 4 of a record as a length byte, 13 here, followed by the characters.
    EXPECT_EQ(bytes.mid(145920 + 4, 14), QByteArray("\x0dlast material", 14));
    // The 21 characters of the first material's settings text give a length byte of 21 at 14 x 512
    // + 4.
    EXPECT_EQ(bytes.mid(14 * 512 + 4, 1), QByteArray(1, char(21)));

    PriceFile spiral(30);
    EXPECT_EQ(spiral.byteOffsetOfMaterial(19), 19 * 30 * 512);
    EXPECT_EQ(spiral.material(19).size(), 30u);
    // Indices past 19 or below 0 give an empty material instead of failing.
    EXPECT_TRUE(spiral.material(20).empty());
    EXPECT_TRUE(spiral.material(-1).empty());
}

TEST_F(PriceFileTest, UntouchedFileRoundTripsByteForByte)
{
    for (int n : {15, 30}) {
        PriceFile file(n);
        // Keys 1 to N x 20 match what save writes at key base 0, so the output can equal the input
        // byte for byte.
        const QByteArray original = patternFile(file.recordsPerFile());
        ASSERT_TRUE(writeAll(path("in.FDB"), original));
        ASSERT_TRUE(file.load(path("in.FDB"))) << file.errorString().toStdString();
        ASSERT_TRUE(file.save(path("out.FDB")));
        EXPECT_EQ(readAll(path("out.FDB")), original) << "N = " << n;
    }
}

TEST_F(PriceFileTest, LongerFileIsReadToItsRecordCountAndSavedTruncated)
{
    PriceFile file(15);
    // 301 records, one more than the 300 of the 15-row edition.
    const QByteArray original = patternFile(301);
    ASSERT_TRUE(writeAll(path("long.FDB"), original));
    ASSERT_TRUE(file.load(path("long.FDB")));
    // Index 299 is the 300th record, the last one that is read.
    EXPECT_EQ(file.record(299), patternRecord(300, 300));
    ASSERT_TRUE(file.save(path("long.FDB")));
    // Saving writes only 300 records, which drops the extra one from the file.
    EXPECT_EQ(readAll(path("long.FDB")), original.left(153600));
}

// Failed loads: the table stays as it was and the error names the file.
struct FailedLoad {
    const char *name;
    // Builds the failing path inside the given temporary folder, creating whatever makes it fail.
    std::function<QString(const QString &dir)> makePath;
};

void PrintTo(const FailedLoad &c, std::ostream *os)
{
    *os << c.name;
}

class PriceFileFailedLoad : public ::testing::TestWithParam<FailedLoad> { };

TEST_P(PriceFileFailedLoad, LeavesTheTableAsItWas)
{
    QTemporaryDir dir;
    const QString p = GetParam().makePath(dir.path());
    PriceFile file(15);
    file.record(7).setText(u"still here");
    const std::vector<PriceRecord> before = file.records();
    // None of these paths leads to a full file, so each load fails.
    EXPECT_FALSE(file.load(p));
    EXPECT_TRUE(file.hasError());
    EXPECT_TRUE(file.errorString().contains(p)) << file.errorString().toStdString();
    EXPECT_EQ(file.records(), before);
    // A failed load of a short file leaves the file untouched too.
    if (QFileInfo(p).isFile()) {
        EXPECT_LT(QFileInfo(p).size(), 153600);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PriceFileFailedLoad,
                         ::testing::Values(FailedLoad{"ShortFile",
                                                      [](const QString &d) {
                                                          const QString p = d + "/short.FDB";
                                                          QByteArray b;
                                                          // 299 whole records, one short of the 300 that a
                                                          // 15-row file needs.
                                                          for (int n = 1; n < 300; ++n)
                                                              b += patternRecord(n, n).toBytes();
                                                          writeAll(p, b);
                                                          return p;
                                                      }},
                                           FailedLoad{"HalfARecordShort",
                                                      [](const QString &d) {
                                                          const QString p = d + "/half.FDB";
                                                          // Half a record short of 153600 bytes, so the last
                                                          // record is incomplete.
                                                          writeAll(p, QByteArray(153600 - 256, '\1'));
                                                          return p;
                                                      }},
                                           FailedLoad{"EmptyFile",
                                                      [](const QString &d) {
                                                          const QString p = d + "/empty.FDB";
                                                          writeAll(p, QByteArray());
                                                          return p;
                                                      }},
                                           FailedLoad{"MissingFolder",
                                                      [](const QString &d) { return d + "/no/such/folder/a.FDB"; }},
                                           FailedLoad{"FolderIsAFile",
                                                      [](const QString &d) {
                                                          writeAll(d + "/plain", "x");
                                                          // A path below a plain file can be neither created
                                                          // nor opened.
                                                          return d + "/plain/a.FDB";
                                                      }},
                                           FailedLoad{"PathIsAFolder",
                                                      [](const QString &d) {
                                                          QDir(d).mkdir("folder.FDB");
                                                          return d + "/folder.FDB";
                                                      }},
                                           // Opening a named pipe for reading would wait for a writer forever.
                                           FailedLoad{"PathIsANamedPipe", [](const QString &d) {
                                                          const QString p = d + "/pipe.FDB";
                                                          // 0600 gives the owner read and write access to the
                                                          // pipe.
                                                          EXPECT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600),
                                                                    0);
                                                          return p;
                                                      }}));

TEST_F(PriceFileTest, FailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    PriceFile file(15);
    file.record(0).setText(u"new");
    // The target is a folder: nothing can replace it.
    QDir(dir.path()).mkdir("target.FDB");
    // A folder at the target cannot be replaced, so the save fails and the folder stays.
    EXPECT_FALSE(file.save(path("target.FDB")));
    EXPECT_TRUE(file.errorString().contains(path("target.FDB")));
    EXPECT_TRUE(QFileInfo(path("target.FDB")).isDir());
    // A target inside a missing folder fails as well.
    EXPECT_FALSE(file.save(path("missing/a.FDB")));
    // After both failures entriesOf must come back empty, so no temporary file was left.
    EXPECT_TRUE(entriesOf(dir.path()).isEmpty()) << entriesOf(dir.path()).join(",").toStdString();

    // A successful save replaces the old file whole and leaves nothing else.
    ASSERT_TRUE(writeAll(path("a.FDB"), "old contents"));
    ASSERT_TRUE(file.save(path("a.FDB")));
    EXPECT_EQ(readAll(path("a.FDB")).size(), 153600);
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"a.FDB"});
}

TEST_F(PriceFileTest, ReadRecordsReadsARangeOrFails)
{
    ASSERT_TRUE(writeAll(path("r.FDB"), patternFile(20)));
    QString error;
    // Start index 15 is 0-based, so the five records from it are the 16th to the 20th, with keys
    // 16 to 20.
    auto recs = PriceFile::readRecords(path("r.FDB"), 15, 5, &error);
    ASSERT_TRUE(recs.has_value()) << error.toStdString();
    ASSERT_EQ(recs->size(), 5u);
    EXPECT_EQ(recs->front(), patternRecord(16, 16));
    EXPECT_EQ(recs->back(), patternRecord(20, 20));

    // Six records from index 15 would need a 21st record, which the file lacks.
    EXPECT_FALSE(PriceFile::readRecords(path("r.FDB"), 15, 6, &error).has_value());
    EXPECT_TRUE(error.contains(path("r.FDB")));
    EXPECT_FALSE(PriceFile::readRecords(path("none.FDB"), 0, 1, &error).has_value());
    // A negative start is refused as well.
    EXPECT_FALSE(PriceFile::readRecords(path("r.FDB"), -1, 1, &error).has_value());
}

TEST_F(PriceFileTest, ReadDoesNotCreateAMissingFile)
{
    PriceFile file(15);
    // Unlike load, read fails on a missing path and creates nothing.
    EXPECT_FALSE(file.read(path("none.FDB")));
    EXPECT_FALSE(QFileInfo::exists(path("none.FDB")));
}

TEST_F(PriceFileTest, FillBlankGivesKeysAndEmptyRecords)
{
    PriceFile file(30);
    file.setMarker(11);
    file.record(3).setText(u"x");
    // fillBlank clears the contents of every record and sets each key to key base plus position,
    // as a save would write it.
    file.fillBlank();
    EXPECT_EQ(file.record(3).text(), QString());
    EXPECT_EQ(file.record(0).recordKey(), Fixed::fromInt(6601));
    EXPECT_EQ(file.record(599).recordKey(), Fixed::fromInt(7200));
    // With marker 11 and 600 records, keyBase() is 11 x 600 = 6600.
    EXPECT_EQ(file.keyBase(), 6600);
}

TEST_F(PriceFileTest, LongPathOf)
{
    // The '..' is resolved, leaving b.FDB directly in the temporary folder.
    EXPECT_EQ(LongPathOf(path("a/../b.FDB")), QDir::cleanPath(dir.path() + "/b.FDB"));
    // Missing folders are kept as written, letter case included.
    EXPECT_EQ(LongPathOf(path("missing/Part/x.FDB")), dir.path() + "/missing/Part/x.FDB");
    const QString rel = LongPathOf("rel.FDB");
    EXPECT_TRUE(QDir::isAbsolutePath(rel));
    // A relative name is made absolute against the current folder.
    EXPECT_EQ(rel, QDir::current().absoluteFilePath("rel.FDB"));
    // An empty path stays empty.
    EXPECT_EQ(LongPathOf(QString()), QString());
}

// A file of count blank records whose material first records (every
// rowsPerMaterial-th, from 0) carry the names "M0", "M1", …
QByteArray namedFile(int count, int rowsPerMaterial)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        PriceRecord r;
        // Only the first record of each material carries a name; the rest stay blank.
        if (i % rowsPerMaterial == 0)
            r.setText(QStringLiteral("M%1").arg(i / rowsPerMaterial));
        bytes += r.toBytes();
    }
    return bytes;
}

struct NamesCase {
    const char *label;
    int records; // records in the file, -1: no file
    int rowsPerMaterial;
    int names; // names read
    // Whether readMaterialNames must report an error.
    bool error;
};

void PrintTo(const NamesCase &c, std::ostream *os)
{
    *os << c.label;
}

class PriceFileMaterialNames : public ::testing::TestWithParam<NamesCase> { };

TEST_P(PriceFileMaterialNames, ReadsTheFirstRecordOfEveryMaterialTheFileReaches)
{
    const NamesCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("n.FDB"));
    if (c.records >= 0) {
        ASSERT_TRUE(writeAll(path, namedFile(c.records, c.rowsPerMaterial)));
    }
    // The names read come back even when an error is reported, as the cases with short files
    // check.
    const auto read = PriceFile::readMaterialNames(path, c.rowsPerMaterial);
    ASSERT_EQ(read.names.size(), c.names);
    for (int m = 0; m < c.names; ++m)
        EXPECT_EQ(read.names[m], QStringLiteral("M%1").arg(m));
    EXPECT_EQ(!read.error.isEmpty(), c.error) << read.error.toStdString();
    if (c.error) {
        // Any error must name the file.
        EXPECT_TRUE(read.error.contains(path)) << read.error.toStdString();
    }
}

// With 15 rows, materials begin at records 0, 15, 30 and so on, and 286 records reach index 285 =
// 19 x 15, the first record of the last material. 31 records reach index 30 and give three names,
// while 30 records stop before it and give two; both short files report an error.
INSTANTIATE_TEST_SUITE_P(Cases, PriceFileMaterialNames,
                         ::testing::Values(NamesCase{"whole file of 15 rows", 300, 15, 20, false},
                                           NamesCase{"whole file of 30 rows", 600, 30, 20, false},
                                           // The last material's first record is all a name needs.
                                           NamesCase{"file ending in the last material", 286, 15, 20, false},
                                           NamesCase{"file ending after material 2 begins", 31, 15, 3, true},
                                           NamesCase{"file ending just before material 2", 30, 15, 2, true},
                                           NamesCase{"empty file", 0, 15, 0, true},
                                           NamesCase{"missing file", -1, 15, 0, true}));

TEST(PriceFileMaterialNamesOfAFolder, IsAnErrorWithoutNames)
{
    QTemporaryDir dir;
    // A folder path cannot be read as a file, so no names come back.
    const auto read = PriceFile::readMaterialNames(dir.path(), 15);
    EXPECT_TRUE(read.names.isEmpty());
    EXPECT_TRUE(read.error.contains(dir.path())) << read.error.toStdString();
}

} // namespace
