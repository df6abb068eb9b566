/*
 * Tests DataConfig, the per-family set of five group names and up to fifty file slots, each slot
 * with a name and a path. The set is stored as "[KEY<n>]=value" lines in code page 932, each ended
 * by CR LF. Each test gets an empty temporary folder: writeConfig plants a config file there, and
 * fileLines reads back what save wrote. The cases cover the defaults that load gives when no file
 * exists, how each family reads keys and drops those beyond its range, and the 105 lines that save
 * writes. They also check how read, decode and write failures are reported while the values in
 * memory stay as they were.
 */
#include "core/DataConfig.h"

#include "CoreTestSupport.h"
#include "core/Cp932.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using kolvat::Cp932;
using kolvat::DataConfig;
using kolvat::EditionFamily;
using namespace kolvat::test;

namespace {

// QTemporaryDir removes its folder when the fixture is destroyed, so each test starts with no
// config file.
class DataConfigTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // This initializer reads dir, so dir must stay declared above folder; members are built in
    // declaration order.
    QString folder = dir.path();

    // The DataConfig built here is used only to learn the family's file name. ASSERT_TRUE inside a
    // void helper returns from the helper alone, not from the calling test.
    void writeConfig(EditionFamily family, const QString &text)
    {
        DataConfig c(family, folder);
        ASSERT_TRUE(writeAll(c.filePath(), Cp932::encode(text)));
    }
    // The final CR LF is checked and chopped before splitting, so "a\r\nb\r\n" gives {"a", "b"}
    // and no trailing empty entry.
    QStringList fileLines(const DataConfig &c) const
    {
        QString text = Cp932::decode(readAll(c.filePath()));
        EXPECT_TRUE(text.endsWith("\r\n"));
        text.chop(2);
        return text.split("\r\n");
    }
};

// With no file, load succeeds and fills the Piping defaults. Slots are numbered (group - 1) * 10 +
// slot, so slot 11 is group 2 slot 1, as its fdata2/ftanka1 path shows.
TEST_F(DataConfigTest, PipingDefaultsWithoutFileAndTheWrittenFile)
{
    DataConfig c(EditionFamily::Piping, folder);
    ASSERT_TRUE(c.load());
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(c.groupName(k), QStringLiteral("付属品%1").arg(k));
        EXPECT_TRUE(c.isGroupShown(k));
    }
    EXPECT_EQ(c.slotName(11), QStringLiteral("弁類2-1"));
    EXPECT_EQ(c.slotPath(11), folder + "/fdata2/ftanka1.FDB");
    // Group 3 slot 10 is slot 30 by the same numbering.
    EXPECT_EQ(c.slotName(3, 10), QStringLiteral("器具1-10"));
    EXPECT_EQ(c.slotPath(50), folder + "/fdata5/ftanka10.FDB");

    ASSERT_TRUE(c.save()) << c.errorString().toStdString();
    const QStringList lines = fileLines(c);
    // 5 FOLDER_NAME lines, then 50 GROUP_NAME lines, then 50 FILE_NAME lines: 5 + 50 + 50 = 105,
    // so FILE_NAME1 sits at index 55.
    ASSERT_EQ(lines.size(), 105);
    EXPECT_EQ(lines[0], QStringLiteral("[FOLDER_NAME1]=付属品1"));
    EXPECT_EQ(lines[4], QStringLiteral("[FOLDER_NAME5]=付属品5"));
    EXPECT_EQ(lines[5], QStringLiteral("[GROUP_NAME1]=弁類1-1"));
    EXPECT_EQ(lines[54], QStringLiteral("[GROUP_NAME50]=器具3-10"));
    EXPECT_EQ(lines[55], "[FILE_NAME1]=" + folder + "/fdata1/ftanka1.FDB");
    EXPECT_EQ(lines[104], "[FILE_NAME50]=" + folder + "/fdata5/ftanka10.FDB");
    // Only the config file is in the folder after save, so save leaves no other files behind.
    EXPECT_EQ(entriesOf(folder), QStringList{"kolvat_f.conf"});

    DataConfig again(EditionFamily::Piping, folder);
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.lines(), c.lines());
}

// DuctFixture holds 20 slots, all under dx_data, and shows only groups 1 and 2. Slot 21 is beyond
// its range, so both its name and its path read back empty.
TEST_F(DataConfigTest, DuctFixtureDefaults)
{
    DataConfig c(EditionFamily::DuctFixture, folder);
    ASSERT_TRUE(c.load());
    EXPECT_EQ(c.groupName(1), QStringLiteral("器具1"));
    EXPECT_EQ(c.groupName(2), QStringLiteral("器具2"));
    EXPECT_EQ(c.groupName(3), QStringLiteral("器具類1"));
    EXPECT_EQ(c.groupName(5), QStringLiteral("器具類3"));
    EXPECT_EQ(c.slotName(20), QStringLiteral("器具2-10"));
    EXPECT_EQ(c.slotPath(1), folder + "/dx_data/kigu1.dxa");
    EXPECT_EQ(c.slotPath(20), folder + "/dx_data/kigu20.dxa");
    EXPECT_EQ(c.slotName(21), QString());
    EXPECT_EQ(c.slotPath(21), QString());
    EXPECT_TRUE(c.isGroupShown(2));
    EXPECT_FALSE(c.isGroupShown(3));
    EXPECT_EQ(c.filePath(), folder + "/kolvat_dk.conf");
}

// SpiralDuct holds 10 slots and shows only group 1. Slots 6 to 10 have empty names but still get
// default paths. Save still writes all 105 lines and leaves the unused slots empty.
TEST_F(DataConfigTest, SpiralDuctDefaultsAndSave)
{
    DataConfig c(EditionFamily::SpiralDuct, folder);
    ASSERT_TRUE(c.load());
    EXPECT_EQ(c.groupName(1), QStringLiteral("スパイラルダクト"));
    EXPECT_EQ(c.groupName(2), QStringLiteral("器具2"));
    EXPECT_EQ(c.groupName(3), QStringLiteral("器具類1"));
    const QStringList names = {"ｽﾊﾟｲﾗﾙﾀﾞｸﾄ", "継ぎ手類", "SUSｽﾊﾟｲﾗﾙ", "SUS継ぎ手", "丸ダンパー", "", "", "", "", ""};
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(c.slotName(n), names[n - 1]) << n;
        EXPECT_EQ(c.slotPath(n), folder + QStringLiteral("/dx_data/spilal%1.dxa").arg(n));
    }
    EXPECT_TRUE(c.isGroupShown(1));
    EXPECT_FALSE(c.isGroupShown(2));
    ASSERT_TRUE(c.save());
    const QStringList lines = fileLines(c);
    ASSERT_EQ(lines.size(), 105);
    EXPECT_EQ(lines[2], QStringLiteral("[FOLDER_NAME3]=器具類1"));
    EXPECT_EQ(lines[15], QStringLiteral("[GROUP_NAME11]="));
}

// Reading rules: a file, then checks on the loaded configuration.
struct ReadCase {
    const char *name;
    EditionFamily family;
    const char16_t *file;
    // The check also receives the temporary folder, so a case can compare paths resolved against
    // it.
    std::function<void(const DataConfig &, const QString &folder)> check;
};

// Lets gtest print the case name in failure messages instead of the raw bytes of the struct.
void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

class DataConfigRead : public DataConfigTest, public ::testing::WithParamInterface<ReadCase> { };

// Every file here decodes cleanly, so load is expected to succeed. EXPECT rather than ASSERT still
// runs the check when load fails.
TEST_P(DataConfigRead, FollowsTheReadingRules)
{
    const ReadCase &c = GetParam();
    writeConfig(c.family, QString::fromUtf16(c.file));
    DataConfig config(c.family, folder);
    EXPECT_TRUE(config.load()) << config.errorString().toStdString();
    c.check(config, folder);
}

using EF = EditionFamily;
// Reading rules: a value splits only at the first '='. Keys must match exactly from the start of
// the line: same case, no spaces, no leading zeros. A later duplicate overrides an earlier one,
// and a bare LF also ends a line. Keys missing from an existing file keep the built-in values, not
// the no-file defaults.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataConfigRead,
    ::testing::Values(
        ReadCase{"ValueWithEquals", EF::Piping, u"[GROUP_NAME3]=a=b\r\n",
                 [](const DataConfig &c, const QString &) { EXPECT_EQ(c.slotName(3), QStringLiteral("a=b")); }},
        ReadCase{"KeysMustMatchExactly", EF::Piping,
                 u"[group_name3]=lower\r\n [GROUP_NAME3]=space\r\nGROUP_NAME3=bare\r\n[GROUP_NAME3] "
                 u"=after\r\n[GROUP_NAME03]=zero\r\n",
                 [](const DataConfig &c, const QString &) { EXPECT_EQ(c.slotName(3), QString()); }},
        ReadCase{"LastLineWins", EF::Piping, u"[FILE_NAME7]=/a\r\n[FILE_NAME7]=/b\n",
                 [](const DataConfig &c, const QString &) { EXPECT_EQ(c.slotPath(7), QStringLiteral("/b")); }},
        ReadCase{"MissingKeyKeepsBuiltInNotDefault", EF::Piping, u"[FOLDER_NAME1]=配管\r\n",
                 [](const DataConfig &c, const QString &) {
                     EXPECT_EQ(c.groupName(1), QStringLiteral("配管"));
                     // Group 3 is absent from the file and keeps its built-in name, which differs
                     // from the "付属品3" that load gives when there is no file.
                     EXPECT_EQ(c.groupName(3), QStringLiteral("器具類1"));
                     // A file exists, so slot 1 keeps its built-in empty name and path rather than
                     // the no-file defaults.
                     EXPECT_EQ(c.slotName(1), QString());
                     EXPECT_EQ(c.slotPath(1), QString());
                 }},
        ReadCase{"SpiralMissingKeysKeepAlwaysSetValues", EF::SpiralDuct,
                 u"[GROUP_NAME1]=丸\r\n[FILE_NAME1]=/d/1.dxa\r\n",
                 [](const DataConfig &c, const QString &) {
                     EXPECT_EQ(c.slotName(1), QStringLiteral("丸"));
                     EXPECT_EQ(c.slotName(2), QStringLiteral("継ぎ手類"));
                     EXPECT_EQ(c.slotPath(1), QStringLiteral("/d/1.dxa"));
                     // SpiralDuct keeps its fixed slot names even when a key is missing, but its
                     // paths are empty.
                     EXPECT_EQ(c.slotPath(2), QString()); // default paths only for a missing file
                 }},
        ReadCase{"SpiralIgnoresGroupNamesAndSlotsBeyond10", EF::SpiralDuct,
                 u"[FOLDER_NAME1]=x\r\n[FOLDER_NAME3]=y\r\n[GROUP_NAME11]=z\r\n",
                 [](const DataConfig &c, const QString &) {
                     // SpiralDuct ignores every FOLDER_NAME key, and GROUP_NAME11 lies beyond its
                     // ten slots.
                     EXPECT_EQ(c.groupName(1), QStringLiteral("スパイラルダクト"));
                     EXPECT_EQ(c.groupName(3), QStringLiteral("器具類1"));
                     EXPECT_EQ(c.slotName(11), QString());
                 }},
        ReadCase{"DuctReadsFiveGroupNamesAndTwentySlots", EF::DuctFixture,
                 u"[FOLDER_NAME4]=g4\r\n[GROUP_NAME20]=s20\r\n[GROUP_NAME25]=s25\r\n[FILE_NAME21]=/p21\r\n",
                 [](const DataConfig &c, const QString &) {
                     EXPECT_EQ(c.groupName(4), QStringLiteral("g4"));
                     EXPECT_EQ(c.slotName(20), QStringLiteral("s20"));
                     // Slot 25 is past the DuctFixture range of 20, so it is dropped on read.
                     EXPECT_EQ(c.slotName(25), QString());
                     EXPECT_EQ(c.slotPath(21), QString());
                 }},
        ReadCase{"PipingReadsAllFiftySlots", EF::Piping,
                 u"[GROUP_NAME50]=last\r\n[FILE_NAME50]=rel/x.FDB\r\n[GROUP_NAME51]=no\r\n",
                 [](const DataConfig &c, const QString &folder) {
                     EXPECT_EQ(c.slotName(50), QStringLiteral("last"));
                     EXPECT_EQ(c.slotPath(50), QStringLiteral("rel/x.FDB"));
                     // slotPath returns the relative path as stored; resolvedSlotPath prefixes it
                     // with the folder and "/".
                     EXPECT_EQ(c.resolvedSlotPath(50), folder + "/rel/x.FDB");
                 }},
        ReadCase{"EmptyFileKeepsBuiltIns", EF::Piping, u"", [](const DataConfig &c, const QString &) {
                     EXPECT_EQ(c.groupName(1), QStringLiteral("付属品1"));
                     // An empty file still counts as present, so group 5 keeps its built-in name
                     // rather than the "付属品5" default.
                     EXPECT_EQ(c.groupName(5), QStringLiteral("器具類3"));
                 }}));

// Save writes only what the family holds. DuctFixture drops GROUP_NAME25 and keeps FOLDER_NAME4
// and the "a=b" value. SpiralDuct ignores FOLDER_NAME1 on read, so it writes back its fixed group
// name.
TEST_F(DataConfigTest, SaveWritesBackWhatTheFamilyHolds)
{
    writeConfig(EditionFamily::DuctFixture,
                QStringLiteral("[GROUP_NAME25]=lost\r\n[FOLDER_NAME4]=kept\r\n[GROUP_NAME3]=a=b\r\n"));
    DataConfig c(EditionFamily::DuctFixture, folder);
    ASSERT_TRUE(c.load());
    ASSERT_TRUE(c.save());
    const QStringList lines = fileLines(c);
    ASSERT_EQ(lines.size(), 105);
    EXPECT_EQ(lines[3], QStringLiteral("[FOLDER_NAME4]=kept"));
    EXPECT_EQ(lines[7], QStringLiteral("[GROUP_NAME3]=a=b"));
    // Index 29 is 5 FOLDER_NAME lines plus 24, which makes it GROUP_NAME25, written empty.
    EXPECT_EQ(lines[29], QStringLiteral("[GROUP_NAME25]="));

    writeConfig(EditionFamily::SpiralDuct, QStringLiteral("[FOLDER_NAME1]=ignored\r\n"));
    DataConfig s(EditionFamily::SpiralDuct, folder);
    ASSERT_TRUE(s.load());
    ASSERT_TRUE(s.save());
    EXPECT_EQ(fileLines(s)[0], QStringLiteral("[FOLDER_NAME1]=スパイラルダクト"));
}

// A folder stands where the file should be, so reading fails. load returns false and gives an
// error naming the file, and the built-in values stay in place.
TEST_F(DataConfigTest, UnreadableFileReportsAndKeepsValues)
{
    QDir(folder).mkdir("kolvat_f.conf");
    DataConfig c(EditionFamily::Piping, folder);
    EXPECT_FALSE(c.load());
    EXPECT_TRUE(c.hasError());
    EXPECT_TRUE(c.errorString().contains("kolvat_f.conf"));
    EXPECT_EQ(c.groupName(3), QStringLiteral("器具類1")); // built-in, not the missing-file defaults
    EXPECT_EQ(c.slotPath(1), QString());
}

// The raw bytes are written without encoding, so the second value cannot be decoded. load reports
// an error but still reads the lines before and after it.
TEST_F(DataConfigTest, UndecodableLineIsReportedAndSkipped)
{
    DataConfig probe(EditionFamily::Piping, folder);
    ASSERT_TRUE(
        writeAll(probe.filePath(), QByteArray("[GROUP_NAME1]=ok\r\n[GROUP_NAME2]=\x82\r\n[GROUP_NAME3]=fine\r\n")));
    DataConfig c(EditionFamily::Piping, folder);
    EXPECT_FALSE(c.load());
    EXPECT_TRUE(c.hasError());
    EXPECT_EQ(c.slotName(1), QStringLiteral("ok"));
    EXPECT_EQ(c.slotName(2), QString());
    EXPECT_EQ(c.slotName(3), QStringLiteral("fine"));
}

// The folder does not exist, so save fails. Comparing lines() before and after shows that a failed
// save leaves memory unchanged.
TEST_F(DataConfigTest, FailedSaveReportsAndKeepsMemory)
{
    DataConfig c(EditionFamily::Piping, folder + "/missing");
    c.applyDefaults();
    c.setSlotName(4, "changed");
    const auto before = c.lines();
    EXPECT_FALSE(c.save());
    EXPECT_TRUE(c.errorString().contains("kolvat_f.conf"));
    EXPECT_EQ(c.lines(), before);
}

TEST_F(DataConfigTest, AccessorsByGroupAndSlotAndOutOfRange)
{
    DataConfig c(EditionFamily::Piping, folder);
    c.setSlotName(2, 3, "g2s3");
    c.setSlotPath(2, 3, "/p");
    EXPECT_EQ(c.slotName(13), QStringLiteral("g2s3"));
    EXPECT_EQ(c.slotPath(13), QStringLiteral("/p"));
    EXPECT_EQ(c.group(2).fileSlots[2].name, QStringLiteral("g2s3"));
    // slotNumber gives (5 - 1) * 10 + 10 = 50 and returns 0 for a group above 5 or a slot above
    // 10.
    EXPECT_EQ(DataConfig::slotNumber(5, 10), 50);
    EXPECT_EQ(DataConfig::slotNumber(6, 1), 0);
    EXPECT_EQ(DataConfig::slotNumber(1, 11), 0);
    c.setSlotName(51, "x");
    c.setGroupName(0, "x");
    EXPECT_EQ(c.slotName(51), QString());
    EXPECT_EQ(c.groupName(6), QString());
    EXPECT_FALSE(c.isGroupShown(0));
    EXPECT_EQ(c.resolvedSlotPath(13), QStringLiteral("/p"));
    // Slot 14 has no path, so the resolved path is empty rather than the bare folder.
    EXPECT_EQ(c.resolvedSlotPath(14), QString());
}

} // namespace
