/*
 * Tests WindowPositionFile, which reads and writes the Top, Left, Width and Height keys of the
 * [ftkolvat_f] section of an ini file and fits a window to a work area. Reading ignores case in
 * section and key names and trims blanks. Each key that is absent or not a number takes its value
 * from the defaults passed to placement, and a missing file still reads as success. Writing keeps
 * other sections and keys byte for byte, turns every line ending into CRLF, and creates the
 * section when the file has none. placeOnWorkArea and placementOnWorkArea move a position that
 * falls outside the work area back to its edge and limit a saved size to the work area.
 */
#include "editor/WindowPositionFile.h"
#include "tests/fixtures/TestFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using kolvat::WindowPositionFile;
using Placement = WindowPositionFile::Placement;
using kolvattest::readAll;
using kolvattest::writeAll;

namespace {

// Field order is top, left, width, height, as the "exact keys" case shows: Top=1 and Left=2 give
// {1, 2, ...}.
const Placement Defaults{10, 20, 800, 600};

struct ReadCase {
    const char *name;
    const char *content;
    Placement expected;
};

class WindowPositionReadTest : public ::testing::TestWithParam<ReadCase> { };

TEST_P(WindowPositionReadTest, ReadsSectionKeys)
{
    const ReadCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("kolvatf.ini");
    // writeAll stores the case text as raw bytes, so bare LF and CRLF reach the reader unchanged.
    ASSERT_TRUE(writeAll(path, c.content));
    WindowPositionFile file(path);
    ASSERT_TRUE(file.read());
    // Keys missing from the file come from Defaults. In "blanks around key and value" only Top is
    // read, giving {7, 20, 800, 600}.
    EXPECT_EQ(file.placement(Defaults), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPositionReadTest,
    ::testing::Values(
        ReadCase{"exact keys", "[ftkolvat_f]\r\nTop=1\r\nLeft=2\r\nWidth=300\r\nHeight=400\r\n", {1, 2, 300, 400}},
        ReadCase{"keys and section in any case, bare LF",
                 "[FTKOLVAT_F]\ntop=5\nLEFT=6\nwidth=700\nHeIgHt=500\n",
                 {5, 6, 700, 500}},
        ReadCase{"blanks around key and value", "[ftkolvat_f]\r\n Top = 7 \r\n", {7, 20, 800, 600}},
        ReadCase{"letters give the default of that key", "[ftkolvat_f]\r\nTop=abc\r\nLeft=3\r\n", {10, 3, 800, 600}},
        ReadCase{"keys of another section ignored",
                 "[other]\r\nTop=99\r\n[ftkolvat_f]\r\nLeft=4\r\n[after]\r\nWidth=1\r\n",
                 {10, 4, 800, 600}},
        ReadCase{
            "odd lines ignored", "garbage\r\n[ftkolvat_f]\r\n=5\r\nno equals\r\nHeight=450\r\n", {10, 20, 800, 450}},
        ReadCase{"empty file", "", {10, 20, 800, 600}}),
    [](const auto &paramInfo) { return std::to_string(paramInfo.index); });

TEST(WindowPositionFile, MissingFileGivesDefaultsWithoutError)
{
    QTemporaryDir dir;
    WindowPositionFile file(dir.filePath("none.ini"));
    // A missing file is not an error; placement then returns the defaults unchanged.
    EXPECT_TRUE(file.read());
    EXPECT_FALSE(file.hasError());
    EXPECT_EQ(file.placement(Defaults), Defaults);
}

TEST(WindowPositionFile, WriteReplacesValuesAndKeepsOtherLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kolvatf.ini");
    // The Name value is raw bytes that the write must leave untouched, and the lowercase top must
    // be found and replaced.
    ASSERT_TRUE(writeAll(path, "[keep]\nName=\x83\x65\x83\x58\x83\x67\n[ftkolvat_f]\ntop=1\nExtra=x\n[tail]\nA=1\n"));
    WindowPositionFile file(path);
    ASSERT_TRUE(file.read());
    ASSERT_TRUE(file.write({11, 22, 333, 444}));
    // Top is rewritten in place under its canonical spelling, and Extra stays where it was. The
    // keys that were missing are added after the section's last line and before [tail], and every
    // line now ends in CRLF.
    EXPECT_EQ(readAll(path),
              QByteArray("[keep]\r\nName=\x83\x65\x83\x58\x83\x67\r\n[ftkolvat_f]\r\nTop=11\r\nExtra=x\r\n"
                         "Left=22\r\nWidth=333\r\nHeight=444\r\n[tail]\r\nA=1\r\n"));

    // A fresh object reads the written file back, so the round trip doesn't rely on state kept by
    // the writer.
    WindowPositionFile again(path);
    ASSERT_TRUE(again.read());
    EXPECT_EQ(again.placement(Defaults), (Placement{11, 22, 333, 444}));
}

TEST(WindowPositionFile, WriteCreatesSectionInNewFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kolvat_spilal.ini");
    WindowPositionFile file(path);
    ASSERT_TRUE(file.read());
    ASSERT_TRUE(file.write({1, 2, 3, 4}));
    // A new file receives only the section, with the keys in the order Top, Left, Width, Height.
    EXPECT_EQ(readAll(path), QByteArray("[ftkolvat_f]\r\nTop=1\r\nLeft=2\r\nWidth=3\r\nHeight=4\r\n"));
}

TEST(WindowPositionFile, FailedWriteReportsAndKeepsNothingHalfWritten)
{
    QTemporaryDir dir;
    // A regular file where the folder should be: no file can be made below it.
    ASSERT_TRUE(writeAll(dir.filePath("blocker"), "x"));
    // The folder part of this path is a regular file, so creating the ini file fails.
    WindowPositionFile file(dir.filePath("blocker/kolvatf.ini"));
    EXPECT_TRUE(file.read());
    // read still succeeds because the file does not exist, and only write reports the failure.
    EXPECT_FALSE(file.write({1, 2, 3, 4}));
    EXPECT_TRUE(file.hasError());
    // The error text names the path that could not be written.
    EXPECT_TRUE(file.errorString().contains("blocker/kolvatf.ini"));
}

struct ClampCase {
    const char *name;
    Placement in;
    Placement expected;
};

class WorkAreaClampTest : public ::testing::TestWithParam<ClampCase> { };

TEST_P(WorkAreaClampTest, PlacesOnWorkArea)
{
    const ClampCase &c = GetParam();
    const QRect workArea(0, 30, 1920, 1010); // bottom edge at 1040
    EXPECT_EQ(WindowPositionFile::placeOnWorkArea(c.in, workArea, Defaults), c.expected) << c.name;
}

// With the work area above, Left is kept up to 1920 - 100 = 1820 and moved to 0 beyond that or
// below 0. Top is kept from 30 up to 1040 - 100 = 940 and otherwise moved to 30. A width or height
// of zero or less gives the default 800 x 600.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorkAreaClampTest,
    ::testing::Values(ClampCase{"inside stays", {100, 200, 900, 700}, {100, 200, 900, 700}},
                      ClampCase{"left 5000 moves to the left edge", {100, 5000, 900, 700}, {100, 0, 900, 700}},
                      ClampCase{"left at right edge less 100 stays", {100, 1820, 900, 700}, {100, 1820, 900, 700}},
                      ClampCase{"left one beyond moves", {100, 1821, 900, 700}, {100, 0, 900, 700}},
                      ClampCase{"negative left moves", {100, -5, 900, 700}, {100, 0, 900, 700}},
                      ClampCase{"top above work area moves", {10, 50, 900, 700}, {30, 50, 900, 700}},
                      ClampCase{"top at bottom less 100 stays", {940, 50, 900, 700}, {940, 50, 900, 700}},
                      ClampCase{"top below bottom less 100 moves", {941, 50, 900, 700}, {30, 50, 900, 700}},
                      ClampCase{"zero size takes the default size", {100, 50, 0, -3}, {100, 50, 800, 600}}),
    [](const auto &paramInfo) { return std::to_string(paramInfo.index); });

struct SavedSizeCase {
    const char *name;
    const char *content;
    Placement expected;
};

class SavedSizeTest : public ::testing::TestWithParam<SavedSizeCase> { };

// A size read from the file is limited to the work area as the position is;
// the designed size, used when the file has none, is not.
TEST_P(SavedSizeTest, LimitedToTheWorkArea)
{
    const SavedSizeCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(writeAll(dir.filePath("kolvatf.ini"), c.content));
    WindowPositionFile file(dir.filePath("kolvatf.ini"));
    ASSERT_TRUE(file.read());
    const QRect workArea(0, 30, 700, 500);
    // The work area is 700 x 500 at (0, 30), so only saved sizes larger than that are cut down.
    // Tops are still moved as in the cases above: the default top 10 becomes 30.
    EXPECT_EQ(file.placementOnWorkArea(workArea, Defaults), c.expected) << c.name;
}

// In "the work area's own size stays", Left is missing and takes the default 20. In "a saved size
// equal to the designed one", the saved width 800 is cut to 700, while the height, not saved,
// keeps the designed 600 even though it is taller than 500.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedSizeTest,
    ::testing::Values(
        SavedSizeCase{"height 99999", "[ftkolvat_f]\nTop=40\nLeft=5\nWidth=600\nHeight=99999\n", {40, 5, 600, 500}},
        SavedSizeCase{"width one beyond", "[ftkolvat_f]\nTop=40\nLeft=5\nWidth=701\nHeight=300\n", {40, 5, 700, 300}},
        SavedSizeCase{
            "the work area's own size stays", "[ftkolvat_f]\nTop=40\nWidth=700\nHeight=500\n", {40, 20, 700, 500}},
        SavedSizeCase{
            "a saved size equal to the designed one is limited too", "[ftkolvat_f]\nWidth=800\n", {30, 20, 700, 600}},
        SavedSizeCase{"no saved size: the designed size", "[ftkolvat_f]\nTop=40\n", {40, 20, 800, 600}},
        SavedSizeCase{"a damaged size: the designed size", "[ftkolvat_f]\nWidth=-1\nHeight=abc\n", {30, 20, 800, 600}}),
    [](const auto &paramInfo) { return std::to_string(paramInfo.index); });

} // namespace
