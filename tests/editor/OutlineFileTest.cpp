/*
 * Tests OutlineFile: parse turns text into a list of (level, text) nodes, with levels taken from
 * leading tabs or blanks, and read loads a code-page-932 file and reports when it cannot. Every
 * parse case fits level = min(indentation count, previous level + 1), with the previous level
 * starting at -1. In "too deep becomes child", b and c both carry three tabs and get levels 1 and
 * 2. In "first line indented", A carries two tabs and still gets level 0. The read test covers a
 * missing file, a well-encoded file and a file that ends inside a two-byte character.
 */
#include "editor/OutlineFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

using kolvat::OutlineFile;
using Node = OutlineFile::Node;

namespace {

struct OutlineCase {
    const char *name;
    const char *text;
    // Nodes in file order. Blank and blank-only lines give no node, so this list can be shorter
    // than the line count.
    QList<Node> expected;
};

class OutlineParseTest : public ::testing::TestWithParam<OutlineCase> { };

TEST_P(OutlineParseTest, LevelsFromIndentation)
{
    const OutlineCase &c = GetParam();
    // The case name is streamed into the failure message, because the generated test names are
    // only indexes.
    EXPECT_EQ(OutlineFile::parse(QString::fromUtf8(c.text)), c.expected) << c.name;
}

// Names are built from the row index, because gtest parameter names may hold only letters, digits
// and underscores, and the case names contain blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutlineParseTest,
    ::testing::Values(
        OutlineCase{"tabs", "A\r\n\tb\r\n\tc\r\nD\r\n\te\r\n", {{0, "A"}, {1, "b"}, {1, "c"}, {0, "D"}, {1, "e"}}},
        OutlineCase{"blanks and bare LF", "A\n b\n  c\nD\n", {{0, "A"}, {1, "b"}, {2, "c"}, {0, "D"}}},
        OutlineCase{"blank lines skipped", "A\r\n\r\n\t\r\n\tb\r\n", {{0, "A"}, {1, "b"}}},
        OutlineCase{"too deep becomes child", "A\n\t\t\tb\n\t\t\tc\n", {{0, "A"}, {1, "b"}, {2, "c"}}},
        OutlineCase{"first line indented", "\t\tA\n\tb\n", {{0, "A"}, {1, "b"}}},
        OutlineCase{"trailing blanks trimmed",
                    "ｽﾊﾟｲﾗﾙﾀﾞｸﾄ  \r\n\t----\r\n",
                    {{0, QString::fromUtf8("ｽﾊﾟｲﾗﾙﾀﾞｸﾄ")}, {1, "----"}}}),
    [](const auto &paramInfo) { return std::to_string(paramInfo.index); });

TEST(OutlineFileRead, ReadsCodePage932AndReportsFailures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("new.item");

    OutlineFile missing;
    // Reading a path that does not exist yet fails and leaves an error set, rather than giving an
    // empty outline.
    EXPECT_FALSE(missing.read(path));
    EXPECT_TRUE(missing.hasError());

    QStringEncoder encoder("windows-31j");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is written in the same encoding read expects, with CRLF endings and a tab before
    // the second line, so the expected levels are 0 and 1.
    f.write(QByteArray(encoder.encode(QString::fromUtf8("スパイラルダクト\r\n\t継ぎ手類\r\n"))));
    f.close();
    OutlineFile file;
    ASSERT_TRUE(file.read(path)) << file.errorString().toStdString();
    const QList<Node> expected{{0, QString::fromUtf8("スパイラルダクト")}, {1, QString::fromUtf8("継ぎ手類")}};
    EXPECT_EQ(file.nodes(), expected);

    // A lone lead byte is not code page 932.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Opening WriteOnly again truncates the file, so only these bytes remain: one good line and a
    // lead byte with nothing after it.
    f.write("A\r\n\x82");
    f.close();
    OutlineFile broken;
    // The whole read fails, rather than returning the good first line.
    EXPECT_FALSE(broken.read(path));
    EXPECT_TRUE(broken.hasError());
}

} // namespace
