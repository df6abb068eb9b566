/*
 * Checks RemarkHistory, a list of at most twenty remarks, most recent first. use() matches
 * case-insensitively and moves a remark to the top or adds it there. read() and write() load and
 * save the list as CP932 lines in a file, and read() reports lines that do not decode.
 */
#include "fitdialog/RemarkHistory.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolvat;

namespace {
// Builds "r1" to "r<count>", so r1 is at the top once set.
QStringList numbered(int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << QStringLiteral("r%1").arg(i);
    return list;
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    // An unreadable file compares as empty content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(RemarkHistory, KnownRemarkMovesToTopAndIsShownAsStored)
{
    RemarkHistory history;
    history.setEntries({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("ABC"), QStringLiteral("z")});
    // Matching ignores case; the stored spelling, not the typed one, is both returned and kept.
    EXPECT_EQ(history.use(QStringLiteral("abc")), QStringLiteral("ABC"));
    EXPECT_EQ(history.entries(),
              (QStringList{QStringLiteral("ABC"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}));
}

TEST(RemarkHistory, NewRemarkGoesOnTopAndTheTwentyFirstDropsOut)
{
    RemarkHistory history;
    history.setEntries(numbered(20));
    // Twenty entries plus the new one make twenty-one, so the last one, r20, is dropped.
    EXPECT_EQ(history.use(QStringLiteral("new")), QStringLiteral("new"));
    ASSERT_EQ(history.entries().size(), 20);
    EXPECT_EQ(history.entries().first(), QStringLiteral("new"));
    EXPECT_EQ(history.entries().last(), QStringLiteral("r19"));
}

TEST(RemarkHistory, EmptyRemarkChangesNothing)
{
    RemarkHistory history;
    history.setEntries({QStringLiteral("a")});
    EXPECT_EQ(history.use(QString()), QString());
    EXPECT_EQ(history.entries(), QStringList{QStringLiteral("a")});
}

TEST(RemarkHistoryFile, ReadsCrLfAndLfLinesAndKeepsTwenty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("comment.DAT"));
    QByteArray bytes = "\x8f\xb0\x89\xba\r\nsecond\n\r\n"; // 床下, second, an empty line
    for (int i = 3; i <= 25; ++i)
        bytes += QByteArray("r") + QByteArray::number(i) + "\r\n";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    RemarkHistory history;
    ASSERT_TRUE(history.read(path));
    // The empty line is skipped, so 床下, second and r3 to r20 fill the twenty places, and r21 to
    // r25 are left out.
    ASSERT_EQ(history.entries().size(), 20);
    EXPECT_EQ(history.entries().at(0), QStringLiteral("床下"));
    EXPECT_EQ(history.entries().at(1), QStringLiteral("second"));
    EXPECT_EQ(history.entries().at(19), QStringLiteral("r20"));
}

TEST(RemarkHistoryFile, WritesWholeInCp932AndLeavesTheFileAloneWhenEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("comment.DAT"));
    RemarkHistory history;
    history.setEntries({QStringLiteral("床下"), QStringLiteral("b")});
    ASSERT_TRUE(history.write(path));
    EXPECT_EQ(contents(path), QByteArray("\x8f\xb0\x89\xba\r\nb\r\n"));

    RemarkHistory empty;
    // With nothing to write, the call succeeds and the earlier file stays as it was.
    EXPECT_TRUE(empty.write(path));
    EXPECT_EQ(contents(path), QByteArray("\x8f\xb0\x89\xba\r\nb\r\n"));

    // A missing file is no error and leaves the history empty.
    EXPECT_TRUE(empty.read(dir.filePath(QStringLiteral("none.DAT"))));
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(history.write(dir.filePath(QStringLiteral("no/such/comment.DAT"))));
}

TEST(RemarkHistoryFile, GarbledLinesAreReportedAndSkipped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("comment.DAT"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The middle line does not decode as CP932.
    f.write("good\r\n\x82\r\nalso\r\n");
    f.close();
    RemarkHistory history;
    // read() returns false for such a line but keeps the lines on either side of it.
    EXPECT_FALSE(history.read(path));
    EXPECT_TRUE(history.hasError());
    EXPECT_EQ(history.entries(), (QStringList{QStringLiteral("good"), QStringLiteral("also")}));
}
