/*
 * HandOffReader reads the three hand-off files of the print program from one folder (the control
 * file, the header file and the data file, written in code page 932) into a PrintJob. SetUp writes
 * a good set of all three. Each bad case then replaces or removes exactly one of them through put.
 * A failed read must name that file's path, carry the expected message fragment and leave the job
 * empty. A final test puts a named pipe where the data file should be and expects it to be
 * refused.
 */
#include "tools/quillet/HandOffReader.h"
#include "tests/tools/quillet/HandOffFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

using kolvat::Cp932;
using kolvat::HandOffReader;
using kolvat::PrintJob;

namespace {

// A file without a [Version] line fails with a message naming [Version], as ConfNotAConf expects.
const QString GoodConf =
    QStringLiteral("[Version]=2.00\r\n[Application_Title]=Teskora（配管付属品・器具編）\r\n"
                   "[DATA_Title]=複合単価印刷\r\n[STYLE_FILE]=\r\n[Icon_File]=/x/Application.ico\r\n"
                   "[File_Mask]=kvf\r\n");
// [ta] to [te] form gregorianDate, and [tb] with [tc] and [td] form japaneseDate. [ti] becomes
// labourCost. [tl] appears twice and the read still succeeds, with extra2Name 運搬費.
const QString GoodHeader =
    QStringLiteral("[ta]=2026\r\n[tb]=令和08\r\n[tc]=12\r\n[td]=05\r\n[te]=土\r\n[tf]=\r\n[tg]=\r\n"
                   "[th]=公共建築工事P-12\r\n[ti]=20000(Level1)\r\n[tj]=18500\r\n[tk]=支持金物\r\n"
                   "[tl]=運搬費\r\n[tl]=運搬費\r\n");
// A size, an empty size row, and a size of a material without labour fields
// (a labour mode the editor does not know).
const QString GoodData =
    QStringLiteral("仕切弁;青銅;標準品;個;20A;3,800;1,000;1;50;0;;0.125;0.1;;1,000;50;0;2,500;250;3,800;\r\n"
                   "仕切弁;青銅;標準品;;;0;0;0;0;0;;0;0;;0;0;0;0;0;0;\r\n"
                   "仕切弁;青銅;標準品;個;25A;4,000;1,100;1;50;0;;0.1;;1,100;50;0;250;4,000;\r\n");

class HandOffReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        put(u"Print.conf", Cp932::encode(GoodConf));
        put(u"print_header.dat", Cp932::encode(GoodHeader));
        put(u"print_data.dat", Cp932::encode(GoodData));
    }
    // nullopt leaves the file removed, so a case can test a missing file. Otherwise the new bytes
    // take the file's place.
    void put(QStringView name, const std::optional<QByteArray> &bytes)
    {
        const QString path = dir.filePath(name.toString());
        QFile::remove(path);
        if (bytes)
            quillettest::writeBytes(path, *bytes);
    }
    QTemporaryDir dir;
};

TEST_F(HandOffReaderTest, ReadsTheThreeFiles)
{
    HandOffReader reader;
    ASSERT_TRUE(reader.read(dir.path())) << reader.errorString().toStdString();
    const PrintJob &job = reader.job();
    EXPECT_EQ(job.dataTitle, QStringLiteral("複合単価印刷"));
    EXPECT_EQ(job.applicationTitle, QStringLiteral("Teskora（配管付属品・器具編）"));
    EXPECT_EQ(job.gregorianDate(), QStringLiteral("2026年12月05日（土）"));
    EXPECT_EQ(job.japaneseDate(), QStringLiteral("令和08年12月05日"));
    // The first two data fields are joined with a full-width space.
    EXPECT_EQ(job.materialName(), QStringLiteral("仕切弁　青銅"));
    EXPECT_EQ(job.maker, QStringLiteral("標準品"));
    EXPECT_EQ(job.labourCost, QStringLiteral("20000(Level1)"));
    EXPECT_EQ(job.extra2Name, QStringLiteral("運搬費"));
    // The empty size row is left out.
    ASSERT_EQ(job.rows.size(), 2);
    EXPECT_EQ(job.rows[0][PrintJob::Labour], QStringLiteral("0.125"));
    EXPECT_EQ(job.rows[0][PrintJob::Composite], QStringLiteral("3,800"));
    // The line without labour fields keeps every other field in its column.
    EXPECT_EQ(job.rows[1][PrintJob::Spec], QStringLiteral("25A"));
    EXPECT_EQ(job.rows[1][PrintJob::Labour], QString());
    // The third line has two fields fewer than the first, lacking the labour factor and labour
    // amount. 0.1 and 250 still land under Other and OtherAmount.
    EXPECT_EQ(job.rows[1][PrintJob::Other], QStringLiteral("0.1"));
    EXPECT_EQ(job.rows[1][PrintJob::LabourAmount], QString());
    EXPECT_EQ(job.rows[1][PrintJob::OtherAmount], QStringLiteral("250"));
    EXPECT_EQ(job.rows[1][PrintJob::Composite], QStringLiteral("4,000"));
}

struct BadCase {
    const char *name;
    const char16_t *file;
    std::optional<QByteArray> bytes; // nullopt: the file is missing
    const char *expected;            // part of the message (UTF-8)
};

class BadFile : public HandOffReaderTest, public ::testing::WithParamInterface<BadCase> { };

TEST_P(BadFile, MessageNamesTheFileAndNothingIsKept)
{
    const BadCase &c = GetParam();
    put(c.file, c.bytes);
    HandOffReader reader;
    EXPECT_FALSE(reader.read(dir.path()));
    const QString error = reader.errorString();
    EXPECT_TRUE(error.contains(dir.filePath(QString::fromUtf16(c.file)))) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected))) << error.toStdString();
    // Nothing from the files read before the failing one is kept, even when only the data file is
    // bad.
    EXPECT_TRUE(reader.job().rows.isEmpty());
    EXPECT_TRUE(reader.job().dataTitle.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFile,
    ::testing::Values(
        BadCase{"ConfMissing", u"Print.conf", std::nullopt, "がありません"},
        BadCase{"ConfNotAConf", u"Print.conf", QByteArray("hello\r\n"), "[Version]"},
        BadCase{"HeaderEmpty", u"print_header.dat", QByteArray(), "が空です"},
        BadCase{"HeaderWithoutMonth", u"print_header.dat",
                Cp932::encode(QString(GoodHeader).remove(QStringLiteral("[tc]=12\r\n"))), "「[tc]」の行がありません"},
        BadCase{"HeaderBadMonth", u"print_header.dat",
                Cp932::encode(QString(GoodHeader).replace(QStringLiteral("[tc]=12"), QStringLiteral("[tc]=13"))),
                "日付"},
        BadCase{"HeaderGarbled", u"print_header.dat", QByteArray("[ta]=2026\r\n[tb]=\x82\r\n"), "文字が化けています"},
        BadCase{"DataMissing", u"print_data.dat", std::nullopt, "がありません"},
        BadCase{"DataOnlyLineEnds", u"print_data.dat", QByteArray("\r\n\r\n"), "が空です"},
        BadCase{"DataGarbled", u"print_data.dat", QByteArray("\x8e\x64\x90\xd8;\xa0\x82"), "文字が化けています"},
        BadCase{"DataShortLine", u"print_data.dat", Cp932::encode(GoodData + QStringLiteral("a;b;c;\r\n")),
                "4 行目は項目の数が正しくありません"},
        BadCase{"DataNotEnded", u"print_data.dat", QByteArray("hello world\r\n"), "1 行目は項目の数"}),
    [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

// A named pipe in place of a hand-off file is refused at once instead of
// holding the print program until something writes to it.
TEST_F(HandOffReaderTest, NamedPipeInPlaceOfAFileIsRefused)
{
    // The good data file is removed first, so the pipe can be made at its path. mkfifo returns 0
    // on success.
    put(u"print_data.dat", std::nullopt);
    const QString pipe = dir.filePath(QStringLiteral("print_data.dat"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    HandOffReader reader;
    EXPECT_FALSE(reader.read(dir.path()));
    EXPECT_TRUE(reader.errorString().contains(pipe)) << reader.errorString().toStdString();
    EXPECT_TRUE(reader.errorString().contains(QStringLiteral("通常のファイルではありません")))
        << reader.errorString().toStdString();
}

} // namespace
