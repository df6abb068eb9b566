/*
 * Tests FileSlots, which loads one group's slots (each a caption and a price file path) from
 * kolvat_f.conf in a given folder, and whose openPath turns a slot path into the file to open.
 * Without that file, groups 1 to 5 get built-in slots; with it, only the keys of the loaded group
 * are read, and their values are taken as they stand. Each test gets its own temporary folder, so
 * writeConfig and load always see the same path.
 */
#include "fitdialog/FileSlots.h"

#include "core/Cp932.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolvat;

// Gives each test an empty temporary folder; writeConfig puts kolvat_f.conf into it encoded as
// CP932, as the Japanese values in these tests need.
class FileSlotsTest : public ::testing::Test {
protected:
    void writeConfig(const QString &text)
    {
        QFile f(dir.filePath(QStringLiteral("kolvat_f.conf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Cp932::encode(text));
    }
    QTemporaryDir dir;
};

// Built-in paths sit under fdata<group> inside the given folder; slot 0 of group 1 ends in
// lowercase .fdb, while the other checked slots end in .FDB. Captions count from 1, so slot 9 of
// group 2 is 弁類2-10, and groups 3 to 5 are captioned 器具1 to 器具3.
TEST_F(FileSlotsTest, MissingConfigurationGivesTheBuiltInSlots)
{
    FileSlots table;
    ASSERT_TRUE(table.load(dir.path(), 1));
    EXPECT_EQ(table.slot(0).caption, QStringLiteral("弁類1-1"));
    EXPECT_EQ(table.slot(0).path, dir.path() + QStringLiteral("/fdata1/ftanka1.fdb"));
    EXPECT_EQ(table.slot(1).path, dir.path() + QStringLiteral("/fdata1/ftanka2.FDB"));
    // Without a configuration file there is no folder name.
    EXPECT_TRUE(table.folderName().isEmpty());

    ASSERT_TRUE(table.load(dir.path(), 2));
    EXPECT_EQ(table.slot(0).path, dir.path() + QStringLiteral("/fdata2/ftanka1.FDB"));
    EXPECT_EQ(table.slot(9).caption, QStringLiteral("弁類2-10"));
    EXPECT_EQ(table.slot(9).path, dir.path() + QStringLiteral("/fdata2/ftanka10.FDB"));

    for (int g = 3; g <= 5; ++g) {
        ASSERT_TRUE(table.load(dir.path(), g));
        EXPECT_EQ(table.slot(4).caption, QStringLiteral("器具%1-5").arg(g - 2));
    }
}

// Runs twice, first with no file and then with one holding keys for group 6. Neither run gives
// slots to a group outside 1 to 5, and load still reports success.
TEST_F(FileSlotsTest, GroupOutsideOneToFiveHasNoSlotsWithOrWithoutConfiguration)
{
    FileSlots table;
    for (int pass = 0; pass < 2; ++pass) {
        for (int g : {0, 6, 7, -1}) {
            ASSERT_TRUE(table.load(dir.path(), g));
            for (int k = 0; k < FileSlots::SlotCount; ++k) {
                EXPECT_TRUE(table.slot(k).caption.isEmpty());
                EXPECT_TRUE(table.slot(k).path.isEmpty());
            }
        }
        writeConfig(QStringLiteral("[GROUP_NAME61]=x\r\n[FILE_NAME61]=/x.FDB\r\n[FOLDER_NAME1]=f\r\n"));
    }
}

// For group 2 the keys numbered from 11 fill slots from 0: 11 goes to slot 0, 12 to slot 1 and 20
// to slot 9. The same text also checks four rules: values keep '=' and backslashes, a bare LF ends
// a line, a repeated key keeps its last value, and a key written in lowercase or after a space is
// not read.
TEST_F(FileSlotsTest, ReadsOnlyTheKeysOfItsGroupVerbatim)
{
    writeConfig(QStringLiteral("[FOLDER_NAME2]=付属品2\r\n[GROUP_NAME12]=継手\r\n[FILE_NAME12]=D:\\data\\a.FDB\r\n"
                               "[GROUP_NAME20]=a=b\r\n[FILE_NAME11]=/p/one.FDB\n[FILE_NAME11]=/p/two.FDB\r\n"
                               "[group_name13]=x\r\n [GROUP_NAME13]=x\r\n[FOLDER_NAME1]=other\r\n"));
    FileSlots table;
    ASSERT_TRUE(table.load(dir.path(), 2));
    EXPECT_EQ(table.folderName(), QStringLiteral("付属品2"));
    EXPECT_EQ(table.slot(1).caption, QStringLiteral("継手"));
    EXPECT_EQ(table.slot(1).path, QStringLiteral("D:\\data\\a.FDB"));
    EXPECT_EQ(table.slot(9).caption, QStringLiteral("a=b"));
    EXPECT_EQ(table.slot(0).path, QStringLiteral("/p/two.FDB"));
    EXPECT_TRUE(table.slot(0).caption.isEmpty());
    EXPECT_TRUE(table.slot(2).caption.isEmpty());
    EXPECT_TRUE(table.slot(2).path.isEmpty());

    // Reloading the same file as group 1 replaces the whole table: only FOLDER_NAME1 applies, and
    // none of the keys numbered 11 and up reach group 1's slots.
    ASSERT_TRUE(table.load(dir.path(), 1));
    EXPECT_EQ(table.folderName(), QStringLiteral("other"));
    for (int k = 0; k < FileSlots::SlotCount; ++k) {
        EXPECT_TRUE(table.slot(k).caption.isEmpty());
        EXPECT_TRUE(table.slot(k).path.isEmpty());
    }
}

// A value that does not decode from CP932 makes load return false and set hasError, and leaves
// that slot's caption empty. The next line is still read into slot 1.
TEST_F(FileSlotsTest, GarbledLinesAreReportedAndTheRestIsRead)
{
    QFile f(dir.filePath(QStringLiteral("kolvat_f.conf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[GROUP_NAME1]=\x82\r\n[GROUP_NAME2]=ok\r\n");
    f.close();
    FileSlots table;
    EXPECT_FALSE(table.load(dir.path(), 1));
    EXPECT_TRUE(table.hasError());
    EXPECT_TRUE(table.slot(0).caption.isEmpty());
    EXPECT_EQ(table.slot(1).caption, QStringLiteral("ok"));
}

// A relative slot path is joined to the program folder, an absolute one is kept, and an empty one
// gives an empty result.
TEST_F(FileSlotsTest, RelativeSlotPathsOpenBesideTheProgram)
{
    EXPECT_EQ(FileSlots::openPath(QStringLiteral("/opt/k"), QStringLiteral("fdata1/a.FDB")),
              QStringLiteral("/opt/k/fdata1/a.FDB"));
    EXPECT_EQ(FileSlots::openPath(QStringLiteral("/opt/k"), QStringLiteral("/d/a.FDB")), QStringLiteral("/d/a.FDB"));
    EXPECT_EQ(FileSlots::openPath(QStringLiteral("/opt/k"), QString()), QString());
}

// One openPath case: the files created under the temporary folder, the slot path to resolve, and
// the file expected to be chosen.
struct LetterCaseCase {
    const char *name;
    QStringList onDisk;   // files made under the program folder
    const char *slotPath; // relative to the program folder unless absolute
    bool absolute;
    const char *opened; // expected, relative to the program folder
};

class FileSlotsLetterCase : public ::testing::TestWithParam<LetterCaseCase> {
protected:
    QTemporaryDir dir;
};

// openPath matches folder and file names whatever their letter case. It prefers an exact match
// when several names differ only in case, and returns the joined path unchanged when nothing
// matches.
TEST_P(FileSlotsLetterCase, APriceFileIsFoundWhateverTheCaseOfItsName)
{
    const auto &c = GetParam();
    for (const QString &file : c.onDisk) {
        const QString path = dir.filePath(file);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Absolute cases are placed inside the temporary folder, so the lookup stays within it.
    const QString slot = c.absolute ? dir.filePath(QString::fromUtf8(c.slotPath)) : QString::fromUtf8(c.slotPath);
    EXPECT_EQ(FileSlots::openPath(dir.path(), slot), dir.filePath(QString::fromUtf8(c.opened)));
}

// Each case's name field becomes its test name through the lambda below.
INSTANTIATE_TEST_SUITE_P(
    Names, FileSlotsLetterCase,
    ::testing::Values(
        // The built-in slot 1 of group 1 and the price manager's file for it.
        LetterCaseCase{"defaultSlotOne",
                       {QStringLiteral("fdata1/ftanka1.FDB")},
                       "fdata1/ftanka1.fdb",
                       false,
                       "fdata1/ftanka1.FDB"},
        LetterCaseCase{
            "folderToo", {QStringLiteral("FData2/FTANKA3.fdb")}, "fdata2/ftanka3.FDB", true, "FData2/FTANKA3.fdb"},
        LetterCaseCase{"exactNameWins", {QStringLiteral("a.FDB"), QStringLiteral("a.fdb")}, "a.fdb", true, "a.fdb"},
        LetterCaseCase{"japaneseName", {QStringLiteral("単価/A.FDB")}, "単価/a.fdb", false, "単価/A.FDB"},
        LetterCaseCase{"noneKeepsThePath", {QStringLiteral("b.FDB")}, "a.FDB", false, "a.FDB"}),
    [](const auto &paramInfo) { return std::string(paramInfo.param.name); });
