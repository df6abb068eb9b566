/*
 * Tests for a display settings file: bytes are parsed into key lines, then applied onto a base
 * DisplaySettings for a given screen size, with each key whose value was replaced by a design
 * value collected in a mended list. It also covers format, which writes settings as CRLF lines in
 * a fixed order, and write and read on disk, including the errors for paths that cannot be used.
 * The rest covers chooseFile, which picks a file by edition family and screen size, and checks
 * that every shipped screen default fits its screen. Parsing or reading always comes before
 * applyTo, which takes its values from what was parsed.
 */
#include "editor/display/DisplaySettingsFile.h"
#include "tests/fixtures/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using kolvat::DisplaySettings;
using kolvat::DisplaySettingsFile;
using kolvat::EditionFamily;
using kolvattest::readAll;
using kolvattest::writeAll;

namespace {

// The screen every apply case is checked against. Widths up to 1920 and heights up to 1080 are
// accepted, so a column of 1921 is mended.
const QSize FullHd(1920, 1080);

// A state that differs from the design in every value, to see which values a
// file changes.
DisplaySettings nonDesign()
{
    DisplaySettings s;
    s.titleBar = s.topBar = s.treeList = s.statusBar = false;
    s.treeWidth = 333;
    s.labourTableHeight = 444;
    // Ten labour columns and eight each for the unit price and composite tables. Index 9, or 7 for
    // the other two tables, is the last index a file line may set; the next index up is ignored.
    s.labourColumnWidths = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    s.unitPriceColumnWidths = {21, 22, 23, 24, 25, 26, 27, 28};
    s.compositeColumnWidths = {31, 32, 33, 34, 35, 36, 37, 38};
    return s;
}

struct ApplyCase {
    const char *name;
    QByteArray content;
    DisplaySettings base;
    std::function<void(DisplaySettings &)> change; // from base to the expected settings
    // Keys expected in the mended list, in the order their lines appear in content.
    QStringList mended;
};

class DisplaySettingsApplyTest : public ::testing::TestWithParam<ApplyCase> { };

TEST_P(DisplaySettingsApplyTest, AppliesWhatTheFileSays)
{
    const ApplyCase &c = GetParam();
    DisplaySettingsFile file;
    // parse only splits the bytes into key lines; nothing is checked against a screen until
    // applyTo is called.
    file.parse(c.content);
    DisplaySettings expected = c.base;
    // A case without change expects the file to leave base exactly as it was.
    if (c.change)
        c.change(expected);
    QStringList mended;
    // The mended list is passed in so the test can check which keys applyTo replaced with design
    // values.
    EXPECT_EQ(file.applyTo(c.base, FullHd, &mended), expected) << c.name;
    EXPECT_EQ(mended, c.mended) << c.name;
}

// 5000 digits are far beyond any int, so a value made of them must not wrap to some other width;
// the same digits inside a key make that key unknown.
const QByteArray LongDigits(5000, '7');

// Bytes of a literal, NUL bytes included.
template <size_t N> QByteArray withNul(const char (&text)[N])
{
    // N - 1 drops only the literal's closing NUL and keeps the embedded ones; QByteArray built
    // from a bare char pointer would stop at the first NUL.
    return QByteArray(text, qsizetype(N - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DisplaySettingsApplyTest,
    ::testing::Values(
        ApplyCase{"only the tree line hides the tree, all else stays designed",
                  "[TREE_USE]=FALSE\r\n",
                  DisplaySettings::design(),
                  [](DisplaySettings &s) { s.treeList = false; },
                  {}},
        ApplyCase{"a blank after = is no tree line", "[TREE_USE]= FALSE\r\n", DisplaySettings::design(), {}, {}},
        ApplyCase{"bar lines compare exactly: case and trailing blank",
                  "[TREE_USE]=false\r\n[TITLE_USE]=FALSE \r\n[top_use]=FALSE\r\n",
                  DisplaySettings::design(),
                  {},
                  {}},
        ApplyCase{"all four bar lines, bare LF",
                  "[TITLE_USE]=TRUE\n[TOP_USE]=TRUE\n[TREE_USE]=TRUE\n[STATUS_USE]=TRUE\n",
                  nonDesign(),
                  [](DisplaySettings &s) { s.titleBar = s.topBar = s.treeList = s.statusBar = true; },
                  {}},
        ApplyCase{"letters give 100 for a column",
                  "[StrColGrid2_Colwidths[3]]=abc\r\n",
                  DisplaySettings::design(),
                  [](DisplaySettings &s) { s.unitPriceColumnWidths[3] = 100; },
                  {}},
        ApplyCase{"letters give 100 for the tree and 296 for the table",
                  "[TREEVIEW_WIDTH]=x1\r\n[StrColGrid1]=12px\r\n",
                  nonDesign(),
                  [](DisplaySettings &s) {
                      // "x1" is not an integer, so the tree takes 100. The table height takes 296,
                      // its design value. Neither key is reported as mended.
                      s.treeWidth = 100;
                      s.labourTableHeight = 296;
                  },
                  {}},
        ApplyCase{"an empty value is not an integer",
                  "[StrColGrid3_Colwidths[0]]=\r\n",
                  nonDesign(),
                  [](DisplaySettings &s) { s.compositeColumnWidths[0] = 100; },
                  {}},
        ApplyCase{"numbers with blanks around, and the last of a repeated key",
                  "[TREEVIEW_WIDTH]= 150 \r\n[StrColGrid1]=250\r\n[StrColGrid1]=260\r\n",
                  nonDesign(),
                  [](DisplaySettings &s) {
                      // " 150 " is trimmed to 150. Of the two StrColGrid1 lines the later one,
                      // 260, wins.
                      s.treeWidth = 150;
                      s.labourTableHeight = 260;
                  },
                  {}},
        ApplyCase{"every column key of the three tables",
                  "[StrColGrid1_Colwidths[0]]=40\r\n[StrColGrid1_Colwidths[9]]=49\r\n"
                  "[StrColGrid2_Colwidths[0]]=50\r\n[StrColGrid2_Colwidths[7]]=57\r\n"
                  "[StrColGrid3_Colwidths[1]]=61\r\n[StrColGrid3_Colwidths[7]]=67\r\n",
                  nonDesign(),
                  [](DisplaySettings &s) {
                      // Covers the first and last index of each table; index 0 of the composite
                      // table is the case for an empty value above.
                      s.labourColumnWidths[0] = 40;
                      s.labourColumnWidths[9] = 49;
                      s.unitPriceColumnWidths[0] = 50;
                      s.unitPriceColumnWidths[7] = 57;
                      s.compositeColumnWidths[1] = 61;
                      s.compositeColumnWidths[7] = 67;
                  },
                  {}},
        ApplyCase{"columns beyond the tables, the version and unknown keys change nothing",
                  "[Version]=9.99\r\n[StrColGrid1_Colwidths[10]]=5\r\n[StrColGrid2_Colwidths[8]]=5\r\n"
                  "[StrColGrid1_Colwidths[-1]]=5\r\n[strcolgrid1]=5\r\n[TREEVIEW_WIDTH]\r\n=5\r\n",
                  nonDesign(),
                  {},
                  {}},
        ApplyCase{"widths that hide a part or exceed the screen take the design value",
                  "[TREEVIEW_WIDTH]=-5\r\n[StrColGrid1]=99999\r\n[StrColGrid1_Colwidths[1]]=0\r\n"
                  "[StrColGrid2_Colwidths[2]]=1921\r\n[StrColGrid3_Colwidths[7]]=-2147483648\r\n",
                  nonDesign(),
                  [](DisplaySettings &s) {
                      // Each value is out of range: -5, 0 and INT_MIN hide a part, 99999 is taller
                      // than 1080, and 1921 is wider than 1920. Each takes its design value (177,
                      // 296, 200, 80 and 80) and its key is listed as mended.
                      s.treeWidth = 177;
                      s.labourTableHeight = 296;
                      s.labourColumnWidths[1] = 200;
                      s.unitPriceColumnWidths[2] = 80;
                      s.compositeColumnWidths[7] = 80;
                  },
                  {"[TREEVIEW_WIDTH]", "[StrColGrid1]", "[StrColGrid1_Colwidths[1]]", "[StrColGrid2_Colwidths[2]]",
                   "[StrColGrid3_Colwidths[7]]"}},
        ApplyCase{"the screen's own size and one pixel fit",
                  "[TREEVIEW_WIDTH]=1920\r\n[StrColGrid1]=1080\r\n[StrColGrid1_Colwidths[4]]=1\r\n",
                  nonDesign(),
                  [](DisplaySettings &s) {
                      // The bounds are inclusive: exactly 1920 wide, exactly 1080 high and a
                      // 1-pixel column are all kept and none is mended.
                      s.treeWidth = 1920;
                      s.labourTableHeight = 1080;
                      s.labourColumnWidths[4] = 1;
                  },
                  {}},
        ApplyCase{"an overlong number does not fit an integer: 100",
                  "[TREEVIEW_WIDTH]=" + LongDigits + "\r\n[StrColGrid1_Colwidths[2]]" + LongDigits + "=9\r\n",
                  nonDesign(),
                  [](DisplaySettings &s) { s.treeWidth = 100; },
                  {}},
        ApplyCase{"bytes that are no text: lines ignored, values not integers",
                  withNul("\x81\xff\xfe\x00\x80[TREE_USE]=FALSE\r\n[TREEVIEW_WIDTH]=\x82\xa0\r\n"
                          "[StrColGrid1]=\x82\x50\x82\x4f\x82\x4f\r\n\xff\xff=\xff\r\n"),
                  nonDesign(),
                  [](DisplaySettings &s) {
                      // The junk bytes before [TREE_USE] stop that line from matching, so treeList
                      // stays false as in nonDesign(). The non-text values are not integers and
                      // take 100 and 296, as in the letters case.
                      s.treeWidth = 100;
                      s.labourTableHeight = 296;
                  },
                  {}},
        ApplyCase{"an empty file changes nothing", "", nonDesign(), {}, {}}),
    [](const auto &paramInfo) { return std::to_string(paramInfo.index); });

TEST(DisplaySettingsFile, FormatWritesEveryLineInOrder)
{
    // The exact bytes: a version line, the four bar flags as TRUE or FALSE, tree width, table
    // height, then the columns of grids 1, 2 and 3. Every line ends in CRLF. The eleventh labour
    // column line carries 64, which is not among nonDesign()'s values and which applyTo ignores.
    EXPECT_EQ(DisplaySettingsFile::format(nonDesign()),
              QByteArray("[Version]=2.00\r\n"
                         "[TITLE_USE]=FALSE\r\n[TOP_USE]=FALSE\r\n[TREE_USE]=FALSE\r\n[STATUS_USE]=FALSE\r\n"
                         "[TREEVIEW_WIDTH]=333\r\n[StrColGrid1]=444\r\n"
                         "[StrColGrid1_Colwidths[0]]=11\r\n[StrColGrid1_Colwidths[1]]=12\r\n"
                         "[StrColGrid1_Colwidths[2]]=13\r\n[StrColGrid1_Colwidths[3]]=14\r\n"
                         "[StrColGrid1_Colwidths[4]]=15\r\n[StrColGrid1_Colwidths[5]]=16\r\n"
                         "[StrColGrid1_Colwidths[6]]=17\r\n[StrColGrid1_Colwidths[7]]=18\r\n"
                         "[StrColGrid1_Colwidths[8]]=19\r\n[StrColGrid1_Colwidths[9]]=20\r\n"
                         "[StrColGrid1_Colwidths[10]]=64\r\n"
                         "[StrColGrid2_Colwidths[0]]=21\r\n[StrColGrid2_Colwidths[1]]=22\r\n"
                         "[StrColGrid2_Colwidths[2]]=23\r\n[StrColGrid2_Colwidths[3]]=24\r\n"
                         "[StrColGrid2_Colwidths[4]]=25\r\n[StrColGrid2_Colwidths[5]]=26\r\n"
                         "[StrColGrid2_Colwidths[6]]=27\r\n[StrColGrid2_Colwidths[7]]=28\r\n"
                         "[StrColGrid3_Colwidths[0]]=31\r\n[StrColGrid3_Colwidths[1]]=32\r\n"
                         "[StrColGrid3_Colwidths[2]]=33\r\n[StrColGrid3_Colwidths[3]]=34\r\n"
                         "[StrColGrid3_Colwidths[4]]=35\r\n[StrColGrid3_Colwidths[5]]=36\r\n"
                         "[StrColGrid3_Colwidths[6]]=37\r\n[StrColGrid3_Colwidths[7]]=38\r\n"));
    // For design() only the start is compared, which pins the design values 177, 296, 35 and 200.
    EXPECT_TRUE(
        DisplaySettingsFile::format(DisplaySettings::design())
            .startsWith(
                "[Version]=2.00\r\n[TITLE_USE]=TRUE\r\n[TOP_USE]=TRUE\r\n[TREE_USE]=TRUE\r\n[STATUS_USE]=TRUE\r\n"
                "[TREEVIEW_WIDTH]=177\r\n[StrColGrid1]=296\r\n[StrColGrid1_Colwidths[0]]=35\r\n"
                "[StrColGrid1_Colwidths[1]]=200\r\n"));
}

TEST(DisplaySettingsFile, WrittenFileReadsBackTheSame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kolvat_kigu.disp");
    DisplaySettings s = nonDesign();
    // With topBar set, the flags are no longer all equal, so a mixed set has to survive the round
    // trip.
    s.topBar = true;
    ASSERT_TRUE(DisplaySettingsFile::write(path, s));
    DisplaySettingsFile file;
    ASSERT_TRUE(file.read(path));
    EXPECT_TRUE(file.exists());
    EXPECT_FALSE(file.hasError());
    // The result equals s only because every value of s lies inside FullHd; an out-of-range value
    // would come back mended to its design value.
    EXPECT_EQ(file.applyTo(DisplaySettings::design(), FullHd), s);
}

TEST(DisplaySettingsFile, MissingFileIsNoErrorAndChangesNothing)
{
    QTemporaryDir dir;
    DisplaySettingsFile file;
    // A missing file makes read return false while hasError stays false, which is how absence is
    // told apart from a failure.
    EXPECT_FALSE(file.read(dir.filePath("kolvat_f.disp")));
    EXPECT_FALSE(file.exists());
    EXPECT_FALSE(file.hasError());
    // With nothing parsed, applyTo hands back its base unchanged.
    EXPECT_EQ(file.applyTo(nonDesign(), FullHd), nonDesign());
}

TEST(DisplaySettingsFile, UnusableFilesAreReportedAndNothingOfThemApplies)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.disp");
    // A FIFO has no fixed size and no writer here; read must reject it by returning false rather
    // than waiting on it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath("folder.disp");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString huge = dir.filePath("huge.disp");
    // The file is larger than MaximumFileSize by the length of its valid first line. The check at
    // the end of the loop shows that this line is not applied either.
    ASSERT_TRUE(writeAll(huge, "[TREE_USE]=FALSE\r\n" + QByteArray(DisplaySettingsFile::MaximumFileSize, ' ')));

    for (const QString &path : {fifo, folder, huge}) {
        DisplaySettingsFile file;
        EXPECT_FALSE(file.read(path)) << path.toStdString();
        EXPECT_TRUE(file.hasError()) << path.toStdString();
        // Every error message must name the file that caused it.
        EXPECT_TRUE(file.errorString().contains(path)) << file.errorString().toStdString();
        EXPECT_EQ(file.applyTo(DisplaySettings::design(), FullHd), DisplaySettings::design());
    }
}

TEST(DisplaySettingsFile, FailedWriteNamesTheFile)
{
    QTemporaryDir dir;
    // blocker is a regular file, so no file can be created below it, and write must fail.
    ASSERT_TRUE(writeAll(dir.filePath("blocker"), "x"));
    QString error;
    EXPECT_FALSE(DisplaySettingsFile::write(dir.filePath("blocker/kolvat_f.disp"), nonDesign(), &error));
    // The error out-parameter must name the path that could not be written.
    EXPECT_TRUE(error.contains("blocker/kolvat_f.disp")) << error.toStdString();
}

TEST(DisplaySettingsFile, UnwritableFolderKeepsTheOldFile)
{
    QTemporaryDir dir;
    QString error;
    const QString locked = dir.filePath("locked");
    ASSERT_TRUE(QDir().mkdir(locked));
    ASSERT_TRUE(writeAll(locked + "/kolvat_f.disp", "[TREE_USE]=FALSE\r\n"));
    // The folder keeps read and search rights but loses write, so the old file stays readable and
    // the test can compare its bytes.
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    // A user whose rights ignore folder permissions, such as root, still sees the folder as
    // writable, and the test would prove nothing.
    if (::access(QFile::encodeName(locked).constData(), W_OK) == 0)
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_FALSE(DisplaySettingsFile::write(locked + "/kolvat_f.disp", nonDesign(), &error));
    // The old bytes are still there, so a failed write must not truncate or replace the existing
    // file.
    EXPECT_EQ(readAll(locked + "/kolvat_f.disp"), QByteArray("[TREE_USE]=FALSE\r\n"));
    // Gives write back so that QTemporaryDir can remove the folder when the test ends.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

struct ChoiceCase {
    EditionFamily family;
    QSize screen;
    const char *expected; // file name, "" for none
};

class DisplayFileChoiceTest : public ::testing::TestWithParam<ChoiceCase> { };

TEST_P(DisplayFileChoiceTest, ScreenSizeChoosesTheDefaultFile)
{
    const ChoiceCase &c = GetParam();
    QTemporaryDir dir;
    const QString chosen = DisplaySettingsFile::chooseFile(dir.path(), c.family, c.screen);
    // A case with no expected name wants an empty QString; otherwise the name is joined to the
    // folder. The folder stays empty, so a chosen .dat path is returned without that file
    // existing.
    EXPECT_EQ(chosen, *c.expected ? dir.filePath(c.expected) : QString());
}

// Only three exact sizes get a file: 1280x1024, 1024x768 and 1280x768. A larger screen, the
// swapped size, one pixel short and zero get none. The family sets the name prefix.
INSTANTIATE_TEST_SUITE_P(Sizes, DisplayFileChoiceTest,
                         ::testing::Values(ChoiceCase{EditionFamily::Piping, {1280, 1024}, "kolvat_f_sxga.dat"},
                                           ChoiceCase{EditionFamily::Piping, {1024, 768}, "kolvat_f_xga.dat"},
                                           ChoiceCase{EditionFamily::Piping, {1280, 768}, "kolvat_f_uvga.dat"},
                                           ChoiceCase{EditionFamily::DuctFixture, {1280, 1024}, "kolvat_kigu_sxga.dat"},
                                           ChoiceCase{EditionFamily::SpiralDuct, {1024, 768}, "kolvat_spilal_xga.dat"},
                                           ChoiceCase{EditionFamily::Piping, {1600, 1200}, ""},
                                           ChoiceCase{EditionFamily::Piping, {1024, 1280}, ""},
                                           ChoiceCase{EditionFamily::Piping, {1280, 1023}, ""},
                                           ChoiceCase{EditionFamily::Piping, {0, 0}, ""}),
                         [](const auto &paramInfo) { return std::to_string(paramInfo.index); });

TEST(DisplayFileChoice, SettingsFileWinsOnceItExists)
{
    QTemporaryDir dir;
    // The file is empty; only its existence counts.
    ASSERT_TRUE(writeAll(dir.filePath("kolvat_spilal.disp"), ""));
    // Even 1600x1200, which gets no default file, returns the settings file once it exists.
    for (const QSize screen : {QSize(1280, 1024), QSize(1024, 768), QSize(1600, 1200)})
        EXPECT_EQ(DisplaySettingsFile::chooseFile(dir.path(), EditionFamily::SpiralDuct, screen),
                  dir.filePath("kolvat_spilal.disp"));
    // Another family's settings file does not count.
    EXPECT_EQ(DisplaySettingsFile::chooseFile(dir.path(), EditionFamily::Piping, QSize(1280, 1024)),
              dir.filePath("kolvat_f_sxga.dat"));
}

// The shipped layouts must fit the screen they are for: the tree and every
// column of the labour table side by side, and the labour table with room
// below it for the price tables.
TEST(DisplayScreenDefaults, EachLayoutFitsItsScreen)
{
    // Each shipped default pairs a layout with the screen it is for, plus a suffix that names it
    // in failure messages.
    for (const auto &d : DisplaySettingsFile::screenDefaults()) {
        int width = d.layout.treeWidth;
        for (int w : d.layout.labourColumnWidths)
            width += w;
        // The 40 pixels left over keep the tree and every labour column strictly inside the screen
        // width.
        EXPECT_LT(width, d.screen.width() - 40) << d.suffix;
        // The labour table takes less than half the screen height, leaving the rest for the price
        // tables.
        EXPECT_LT(d.layout.labourTableHeight, d.screen.height() / 2) << d.suffix;
        QStringList mended;
        DisplaySettingsFile file;
        file.parse(DisplaySettingsFile::format(d.layout));
        // Formatting, parsing and applying onto design() must give back the layout exactly. With
        // mended empty, this shows that every value is written and lies within its screen.
        EXPECT_EQ(file.applyTo(DisplaySettings::design(), d.screen, &mended), d.layout) << d.suffix;
        EXPECT_TRUE(mended.isEmpty()) << d.suffix;
    }
}

} // namespace
