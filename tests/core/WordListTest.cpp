/*
 * Tests the word list that keeps recent texts first, and the set of four such lists kept for each
 * edition family. Parameterized cases drive registerText, which moves or inserts a text at the
 * front and keeps at most 40 entries. They also drive load, which reads lines ending in CR LF or
 * bare LF, drops blank and undecodable lines, and reports problems with the file path. Saving is
 * checked byte for byte in a temporary folder. BasicDataWordLists is checked for file names per
 * family, built-in entries and a load, register and save round trip.
 */
#include "core/WordList.h"
#include "core/BasicDataWordLists.h"

#include "CoreTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kolvat::BasicDataWordLists;
using kolvat::EditionFamily;
using kolvat::WordList;
using kolvat::test::readAll;
using kolvat::test::writeAll;

namespace {

// Builds prefix1 up to prefixN; numbered("w", 3) gives w1, w2, w3, and a count of 0 gives an empty
// list.
QStringList numbered(const QString &prefix, int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out.append(prefix + QString::number(i));
    return out;
}

// ---- register: move to front, at most 40 ----

struct RegisterCase {
    // Also serves as the gtest case name through the lambda at instantiation, so it must be a
    // unique identifier.
    const char *name;
    QStringList before;
    QString text;
    QStringList after;
};

class WordListRegister : public testing::TestWithParam<RegisterCase> { };

TEST_P(WordListRegister, MovesOrInsertsAtFront)
{
    WordList list(GetParam().before);
    list.registerText(GetParam().text);
    EXPECT_EQ(list.entries(), GetParam().after);
}

// Registering "new" into w1..w40 puts it in front and drops the oldest entry, w40, giving new,
// w1..w39.
QStringList fortyThenNew()
{
    QStringList l = numbered("w", 39);
    l.prepend("new");
    return l;
}

// Registering w40, already the last of 40, only moves it to the front: w40, w1..w39, with nothing
// lost.
QStringList fortyWithLastFirst()
{
    QStringList l = numbered("w", 39);
    l.prepend("w40");
    return l;
}

// ComparedExactly shows that matching is case-sensitive, so "abc" is inserted beside "Abc" instead
// of moving it; an empty text leaves the list as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordListRegister,
    testing::Values(RegisterCase{"EmptyTextChangesNothing", {"a", "b"}, "", {"a", "b"}},
                    RegisterCase{"NewTextGoesFirst", {"a", "b"}, "c", {"c", "a", "b"}},
                    RegisterCase{"FifthEntryMovesToTop",
                                 {"a", "b", "c", "d", "仕切弁", "f"},
                                 "仕切弁",
                                 {"仕切弁", "a", "b", "c", "d", "f"}},
                    RegisterCase{"FirstEntryStays", {"a", "b"}, "a", {"a", "b"}},
                    RegisterCase{"ComparedExactly", {"Abc"}, "abc", {"abc", "Abc"}},
                    RegisterCase{"IntoEmptyList", {}, "本", {"本"}},
                    RegisterCase{"FortyPlusNewDropsOldest", numbered("w", 40), "new", fortyThenNew()},
                    RegisterCase{"FortyWithKnownKeepsAll", numbered("w", 40), "w40", fortyWithLastFirst()}),
    [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

// The constructor itself truncates: of 45 entries it keeps x1..x40, so x40 ends the list.
TEST(WordList, SetEntriesKeepsFirstForty)
{
    WordList list(numbered("x", 45));
    ASSERT_EQ(list.entries().size(), 40);
    EXPECT_EQ(list.entries().last(), "x40");
}

// ---- loading ----

struct LoadCase {
    const char *name;
    QByteArray bytes;
    QStringList entries;
    bool ok;
    const char *errorPart; // text the error must hold, when not ok
};

class WordListLoad : public testing::TestWithParam<LoadCase> { };

TEST_P(WordListLoad, ReadsLinesOfFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("list.DAT");
    ASSERT_TRUE(writeAll(path, GetParam().bytes));
    // Starts from a one-entry built-in list, so every case shows that any file that exists
    // replaces it, even an empty file.
    WordList list({"built-in"});
    EXPECT_EQ(list.load(path), GetParam().ok);
    EXPECT_EQ(list.entries(), GetParam().entries);
    if (!GetParam().ok) {
        EXPECT_TRUE(list.errorString().contains(QString::fromUtf8(GetParam().errorPart)))
            << list.errorString().toStdString();
        EXPECT_TRUE(list.errorString().contains(path));
    }
    // Bad or surplus lines still leave the list writable; only an unreadable path clears this, as
    // the folder case below shows.
    EXPECT_TRUE(list.isWritable());
}

QByteArray linesBytes(int count)
{
    QByteArray b;
    for (int i = 1; i <= count; ++i)
        b += "w" + QByteArray::number(i) + "\r\n";
    return b;
}

// In NulByteSkipped the explicit length 8 keeps the NUL and the bytes after it, which a plain C
// string would cut off, so the whole second line is dropped. OverlongKeepsFirstForty reads 43
// lines, keeps 40 and names the remaining 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordListLoad,
    testing::Values(LoadCase{"CrLf", "\x96\x7b\r\n\x82\x8d\r\nkg\r\n", {"本", "ｍ", "kg"}, true, ""},
                    LoadCase{"BareLfAndLastLineWithoutEnd", "a\nb\r\nc", {"a", "b", "c"}, true, ""},
                    LoadCase{"EmptyFileGivesEmptyList", "", {}, true, ""},
                    LoadCase{"BlankLinesAreNoEntries", "a\r\n\r\n\nb\r\n\r\n", {"a", "b"}, true, ""},
                    LoadCase{"SpacesAreKept", " a \r\n", {" a "}, true, ""},
                    LoadCase{"LoneLeadByteSkipped", "a\r\nb\x82\r\nc\r\n", {"a", "c"}, false, "行 2"},
                    LoadCase{"NulByteSkipped", QByteArray("a\r\nb\0c\r\n", 8), {"a"}, false, "行 2"},
                    LoadCase{"FortyLinesAllTaken", linesBytes(40), numbered("w", 40), true, ""},
                    LoadCase{"OverlongKeepsFirstForty", linesBytes(43), numbered("w", 40), false, "残りの 3 件"}),
    [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

TEST(WordList, MissingFileKeepsBuiltInWithoutError)
{
    QTemporaryDir dir;
    WordList list({"ｍ", "本"});
    // A missing file counts as success and leaves the built-in entries in place.
    EXPECT_TRUE(list.load(dir.filePath("none.DAT")));
    EXPECT_FALSE(list.hasError());
    EXPECT_EQ(list.entries(), QStringList({"ｍ", "本"}));
}

TEST(WordList, UnreadableFileKeepsBuiltInAndIsNotWrittenOver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("list.DAT");
    // A folder at the file path makes the read fail. The list is then marked not writable, and the
    // later save reports success while leaving the folder as it is.
    ASSERT_TRUE(QDir().mkdir(path)); // a folder where the file should be
    WordList list({"ｍ"});
    EXPECT_FALSE(list.load(path));
    EXPECT_TRUE(list.errorString().contains(path));
    EXPECT_EQ(list.entries(), QStringList({"ｍ"}));
    EXPECT_FALSE(list.isWritable());
    list.registerText("本");
    EXPECT_TRUE(list.save(path));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

// ---- saving ----

TEST(WordList, SaveWritesCodePage932WithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("list.DAT");
    WordList list({"本", "ｍ", "kg", "仕切弁"});
    ASSERT_TRUE(list.save(path));
    // Each entry is encoded to code page 932 and ended with CR LF, in list order.
    EXPECT_EQ(readAll(path), QByteArray("\x96\x7b\r\n\x82\x8d\r\nkg\r\n\x8e\x64\x90\xd8\x95\xd9\r\n"));
    EXPECT_EQ(kolvat::test::entriesOf(dir.path()), QStringList({"list.DAT"}));
}

TEST(WordList, SaveReplacesWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("list.DAT");
    ASSERT_TRUE(writeAll(path, "old1\r\nold2\r\nold3\r\n"));
    WordList list;
    ASSERT_TRUE(list.load(path));
    // Registering old3 moves it to the front; the save then rewrites the whole file in the new
    // order.
    list.registerText("old3");
    ASSERT_TRUE(list.save(path));
    EXPECT_EQ(readAll(path), QByteArray("old3\r\nold1\r\nold2\r\n"));
}

TEST(WordList, BadLinesAreNotWrittenBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("list.DAT");
    ASSERT_TRUE(writeAll(path, "a\r\n\x82\r\n\r\nb\r\n"));
    WordList list;
    // The undecodable line makes load fail, yet save writes only the good lines, with the blank
    // line gone as well.
    EXPECT_FALSE(list.load(path));
    ASSERT_TRUE(list.save(path));
    EXPECT_EQ(readAll(path), QByteArray("a\r\nb\r\n"));
}

TEST(WordList, EmptyListLeavesFileUntouched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("list.DAT");
    ASSERT_TRUE(writeAll(path, ""));
    WordList list;
    ASSERT_TRUE(list.load(path));
    // An empty list writes nothing, so the save succeeds without creating the target file.
    ASSERT_TRUE(list.save(dir.filePath("other.DAT")));
    EXPECT_FALSE(QFile::exists(dir.filePath("other.DAT")));
}

TEST(WordList, SaveIntoMissingFolderFailsWithPath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("missing/list.DAT");
    WordList list({"a"});
    EXPECT_FALSE(list.save(path));
    EXPECT_TRUE(list.errorString().contains(path));
}

// ---- the four lists of an edition family ----

struct FileNameCase {
    EditionFamily family;
    BasicDataWordLists::List list;
    const char *fileName;
};

class WordListFileNames : public testing::TestWithParam<FileNameCase> { };

TEST_P(WordListFileNames, PerFamily)
{
    EXPECT_EQ(BasicDataWordLists::fileName(GetParam().family, GetParam().list),
              QString::fromLatin1(GetParam().fileName));
}

// Names follow the family prefix and the list kind; DuctFixture and SpiralDuct share the dx_
// prefix.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordListFileNames,
    testing::Values(FileNameCase{EditionFamily::Piping, BasicDataWordLists::Names, "ex_kigu_namelist.DAT"},
                    FileNameCase{EditionFamily::Piping, BasicDataWordLists::SecondNames, "ex_kigu_sublist.DAT"},
                    FileNameCase{EditionFamily::Piping, BasicDataWordLists::Units, "ex_kigu_cilist.DAT"},
                    FileNameCase{EditionFamily::Piping, BasicDataWordLists::Makers, "ex_kigu_makerlist.DAT"},
                    FileNameCase{EditionFamily::DuctFixture, BasicDataWordLists::Names, "dx_kigu_namelist.DAT"},
                    FileNameCase{EditionFamily::DuctFixture, BasicDataWordLists::Makers, "dx_kigu_makerlist.DAT"},
                    FileNameCase{EditionFamily::SpiralDuct, BasicDataWordLists::SecondNames, "dx_spilal_sublist.DAT"},
                    FileNameCase{EditionFamily::SpiralDuct, BasicDataWordLists::Units, "dx_spilal_cilist.DAT"}));

TEST(BasicDataWordLists, BuiltInLists)
{
    QTemporaryDir dir;
    // No loadAll is called, so the lists hold only their built-in entries.
    BasicDataWordLists lists(EditionFamily::Piping, dir.path());
    const QStringList names = lists.list(BasicDataWordLists::Names).entries();
    ASSERT_EQ(names.size(), 27);
    EXPECT_EQ(names.first(), "Y型ストレーナ");
    EXPECT_EQ(names[7], "ﾌﾚｷｼﾌﾞﾙｼﾞｮｲﾝﾄ(ﾍﾞﾛ-ｽﾞ形)");
    EXPECT_EQ(names.last(), "和風大便器");
    EXPECT_EQ(lists.list(BasicDataWordLists::Units).entries(), QStringList({"ｍ", "本", "kg", "枚"}));
    EXPECT_TRUE(lists.list(BasicDataWordLists::SecondNames).isEmpty());
    EXPECT_TRUE(lists.list(BasicDataWordLists::Makers).isEmpty());
}

TEST(BasicDataWordLists, LoadRegisterSaveRoundTrip)
{
    QTemporaryDir dir;
    // Only the spiral-duct unit file exists; a piping file beside it belongs
    // to another family and is not read.
    ASSERT_TRUE(writeAll(dir.filePath("dx_spilal_cilist.DAT"), "\x82\x8d\r\n"));
    ASSERT_TRUE(writeAll(dir.filePath("ex_kigu_makerlist.DAT"), "other\r\n"));
    BasicDataWordLists lists(EditionFamily::SpiralDuct, dir.path());
    // Only the family's own files are read; the unit file replaces the built-in units with its
    // single entry.
    EXPECT_TRUE(lists.loadAll().isEmpty());
    EXPECT_EQ(lists.list(BasicDataWordLists::Units).entries(), QStringList({"ｍ"}));
    EXPECT_TRUE(lists.list(BasicDataWordLists::Makers).isEmpty());

    // Texts are taken one per list in the order Names, SecondNames, Units, Makers; the empty
    // second name is skipped, so no sublist file is written.
    lists.registerTexts({"スパイラルダクト", "", "本", "ABC工業"});
    EXPECT_TRUE(lists.saveAll().isEmpty());
    EXPECT_EQ(lists.list(BasicDataWordLists::Names).entries().first(), "スパイラルダクト");
    EXPECT_EQ(lists.list(BasicDataWordLists::Names).entries().size(), 28);
    EXPECT_EQ(readAll(dir.filePath("dx_spilal_cilist.DAT")), QByteArray("\x96\x7b\r\n\x82\x8d\r\n"));
    EXPECT_EQ(readAll(dir.filePath("dx_spilal_makerlist.DAT")), QByteArray("ABC\x8d\x48\x8b\xc6\r\n"));
    // The second-name list stayed empty: no file.
    EXPECT_FALSE(QFile::exists(dir.filePath("dx_spilal_sublist.DAT")));
    EXPECT_EQ(readAll(dir.filePath("ex_kigu_makerlist.DAT")), QByteArray("other\r\n"));
}

TEST(BasicDataWordLists, ProblemsAreReportedPerList)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeAll(dir.filePath("ex_kigu_namelist.DAT"), "a\r\n\x82\r\n"));
    ASSERT_TRUE(writeAll(dir.filePath("ex_kigu_makerlist.DAT"), linesBytes(41)));
    BasicDataWordLists lists(EditionFamily::Piping, dir.path());
    // Problems come in list order, Names before Makers, and each names its file. The names list
    // keeps the good line "a", and the 41-line maker file is reported as too long.
    const QStringList problems = lists.loadAll();
    ASSERT_EQ(problems.size(), 2);
    EXPECT_TRUE(problems[0].contains("ex_kigu_namelist.DAT"));
    EXPECT_TRUE(problems[1].contains("ex_kigu_makerlist.DAT"));
    EXPECT_EQ(lists.list(BasicDataWordLists::Names).entries(), QStringList({"a"}));
}

} // namespace
