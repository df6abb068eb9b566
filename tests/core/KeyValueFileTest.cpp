/*
 * Tests KeyValueFile, which parses bytes into an ordered list of key/value entries split at each
 * line's first '='. It looks keys up exactly, reads files and reports errors, and formats and
 * writes entries back in code page 932 with CRLF endings. Parsing is driven by a table. Reading,
 * formatting and atomic writing each get a test that chains several files through one KeyValueFile
 * or one temporary folder.
 */
#include "core/KeyValueFile.h"

#include "CoreTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using kolvat::KeyValueFile;
using namespace kolvat::test;

namespace {

using Entries = QList<KeyValueFile::Entry>;

// A parse case holds a label, the raw file bytes, the entries expected in file order, and whether
// a decode error must be flagged.
struct ParseCase {
    const char *name;
    QByteArray bytes;
    Entries entries;
    bool error;
};

// Lets gtest name a failing case by its label instead of dumping its bytes.
void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << c.name;
}

class KeyValueParse : public ::testing::TestWithParam<ParseCase> { };

TEST_P(KeyValueParse, SplitsLinesAtTheFirstEquals)
{
    const ParseCase &c = GetParam();
    KeyValueFile f;
    // parse works on bytes alone, so no file is involved. The error flag is separate from the
    // entries, so a flagged parse can still yield good lines.
    f.parse(c.bytes);
    EXPECT_EQ(f.entries(), c.entries);
    EXPECT_EQ(f.hasError(), c.error) << f.errorString().toStdString();
}

// Together the cases show these rules. A CR is stripped only before the line end, and a bare LF
// also ends a line. Blanks around key and value stay. Lines with no '=' are dropped without error.
// An undecodable line is dropped and flagged while later lines still parse.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyValueParse,
    ::testing::Values(
        ParseCase{"CrLf", "[A]=1\r\n[B]=2\r\n", {{"[A]", "1"}, {"[B]", "2"}}, false},
        ParseCase{"BareLf", "[A]=1\n[B]=2\n", {{"[A]", "1"}, {"[B]", "2"}}, false},
        ParseCase{"LastLineWithoutEnd", "[A]=1\r\n[B]=2", {{"[A]", "1"}, {"[B]", "2"}}, false},
        ParseCase{"ValueWithEquals", "[GROUP_NAME3]=a=b\r\n", {{"[GROUP_NAME3]", "a=b"}}, false},
        ParseCase{"EmptyValueAndEmptyKey", "[A]=\r\n=x\r\n", {{"[A]", ""}, {"", "x"}}, false},
        ParseCase{"LinesWithoutEqualsSkipped", "\r\nnothing\r\n\r\n[A]=1\r\n", {{"[A]", "1"}}, false},
        ParseCase{"BlanksKept", " [A] = 1 \r\n", {{" [A] ", " 1 "}}, false},
        ParseCase{"InnerCrKept", "[A]=x\ry\r\n", {{"[A]", "x\ry"}}, false},
        ParseCase{"CodePage932", QByteArray::fromHex("5b415d3d95d997de0d0a"), {{"[A]", "弁類"}}, false},
        ParseCase{"TrailByteLikeBackslash", QByteArray::fromHex("5b415d3d955c0d0a"), {{"[A]", "表"}}, false},
        ParseCase{"UndecodableLineSkipped", QByteArray::fromHex("5b415d3d820d0a5b425d3d320d0a"), {{"[B]", "2"}}, true},
        ParseCase{"Empty", "", {}, false}));

TEST(KeyValueFile, LastLineOfARepeatedKeyWins)
{
    KeyValueFile f;
    f.parse("[A]=1\r\n[B]=2\r\n[A]=3\r\n");
    // value() returns the last entry with that key, and matching is exact: "[a]" and "A" find
    // nothing.
    EXPECT_EQ(f.value("[A]"), QString("3"));
    EXPECT_EQ(f.value("[B]"), QString("2"));
    EXPECT_EQ(f.value("[a]"), std::nullopt);
    EXPECT_EQ(f.value("A"), std::nullopt);
}

TEST(KeyValueFile, ReadReportsMissingUnreadableAndGarbledFiles)
{
    QTemporaryDir dir;
    KeyValueFile f;
    // A missing file reads as false but is not an error; exists() tells it apart from a file that
    // failed to read.
    EXPECT_FALSE(f.read(dir.filePath("none.conf")));
    EXPECT_FALSE(f.exists());
    EXPECT_FALSE(f.hasError());

    // A folder where the file should be cannot be read.
    QDir(dir.path()).mkdir("folder.conf");
    EXPECT_FALSE(f.read(dir.filePath("folder.conf")));
    EXPECT_TRUE(f.exists());
    EXPECT_TRUE(f.hasError());
    EXPECT_TRUE(f.errorString().contains(dir.filePath("folder.conf")));

    writeAll(dir.filePath("bad.conf"), QByteArray::fromHex("5b415d3d310d0a5b425d3dfd0d0a5b435d3d330d0a"));
    EXPECT_FALSE(f.read(dir.filePath("bad.conf")));
    EXPECT_TRUE(f.errorString().contains("2")) << f.errorString().toStdString(); // the line number
    EXPECT_EQ(f.entries(), (Entries{{"[A]", "1"}, {"[C]", "3"}}));

    // A later good read clears the earlier error and replaces the entries.
    writeAll(dir.filePath("good.conf"), "[A]=1\r\n");
    EXPECT_TRUE(f.read(dir.filePath("good.conf")));
    EXPECT_FALSE(f.hasError());
    EXPECT_EQ(f.entries(), (Entries{{"[A]", "1"}}));
}

TEST(KeyValueFile, WritesCodePage932WithCrLf)
{
    // Every line ends in CRLF, including one whose value is empty.
    EXPECT_EQ(KeyValueFile::format({{"[A]", "弁類"}, {"[B]", ""}}),
              QByteArray::fromHex("5b415d3d95d997de0d0a5b425d3d0d0a"));
    // A line break inside a value would start a line of its own.
    EXPECT_EQ(KeyValueFile::format({{"[A]", "x\r\n[FILE_NAME1]=/etc"}}), QByteArray("[A]=x  [FILE_NAME1]=/etc\r\n"));
    // format puts '?' for a character outside the code page, whereas write refuses such text, as
    // the last test shows.
    EXPECT_EQ(KeyValueFile::format({{"[A]", "a\U0001F600"}}), QByteArray("[A]=a?\r\n"));
}

TEST(KeyValueFile, WriteIsAtomicAndReportsFailure)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("x.conf");
    ASSERT_TRUE(writeAll(p, "[A]=old\r\n"));
    QString error;
    // After the replacing write only x.conf remains in the folder, so no side file is left behind.
    ASSERT_TRUE(KeyValueFile::write(p, {{"[A]", "new"}}, &error)) << error.toStdString();
    EXPECT_EQ(readAll(p), QByteArray("[A]=new\r\n"));
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"x.conf"});

    // A path below a regular file cannot be created. The error names that path, and the old
    // contents stay.
    EXPECT_FALSE(KeyValueFile::write(dir.filePath("x.conf/sub"), {{"[A]", "1"}}, &error));
    EXPECT_TRUE(error.contains(dir.filePath("x.conf/sub")));
    EXPECT_EQ(readAll(p), QByteArray("[A]=new\r\n"));

    // A text the code page cannot hold is never stored as "?".
    EXPECT_FALSE(KeyValueFile::write(p, {{"[A]", "1"}, {"[B]", "価格€"}}, &error));
    // The message names the file and quotes the character that cannot be stored, and the file
    // keeps its earlier contents.
    EXPECT_EQ(error, QStringLiteral("ファイルに書き込めません: %1\n「€」はこのファイルに保存できません").arg(p));
    EXPECT_EQ(readAll(p), QByteArray("[A]=new\r\n"));
}

} // namespace
