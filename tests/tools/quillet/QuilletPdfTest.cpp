// The print program as scripts use it: quillet --pdf on hand-off files made
// from the sample price files, read back with pdftotext and pdfinfo.

#include "tests/tools/quillet/HandOffFiles.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the print program as a child process on hand-off files written from sample price files into
// a fresh temporary folder, then checks its exit status, its error text and the PDF it writes. run
// starts any program and waits up to two minutes; quillet, pageCount and pdfText are thin wrappers
// over it for the print program, pdfinfo and pdftotext, and hasRow looks for one table row in the
// extracted text. Each test writes the hand-off files first, then calls the program with --dir
// pointing at that folder and --pdf naming the sheet, and reads the result back.
struct ProgramRun {
    // Stays -1 when the program times out or does not end normally, so a status check fails
    // instead of reading an unrelated code.
    int status = -1;
    QString out;
    QString err;
};

ProgramRun run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    ProgramRun r;
    // A run that outlasts 120000 ms returns status -1 with empty output and error text.
    if (!p.waitForFinished(120000))
        return r;
    // A crashed program yields -1 rather than whatever exitCode reports for it.
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

ProgramRun quillet(const QStringList &args)
{
    return run(QStringLiteral(QUILLET_PATH), args);
}

int pageCount(const QString &pdf)
{
    const ProgramRun info = run(QStringLiteral("pdfinfo"), {pdf});
    // pdfinfo prints a line such as "Pages:          2"; the captured digit run is the count.
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info.out);
    // -1 when pdfinfo fails or prints no page line, which never equals an expected page count.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of pages first..last, laid out as on the page.
QString pdfText(const QString &pdf, int first, int last)
{
    // -layout keeps each table row on one text line so hasRow can split it into cells; "-" sends
    // the text to standard output, which run collects.
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(first), QStringLiteral("-l"),
                QString::number(last), pdf, QStringLiteral("-")})
        .out;
}

// The text line of a table row: row number, spec, ..., composite price.
bool hasRow(const QString &text, int number, const QString &spec, const QString &composite)
{
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // Splitting on whitespace runs turns a laid-out row into its cells: words[0] is the row
        // number, words[1] the spec and the last word the composite price.
        const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // Requiring more than three words keeps short lines, such as page numbers or captions,
        // from matching on their first word alone.
        if (words.size() > 3 && words[0] == QString::number(number) && words[1] == spec && words.last() == composite)
            return true;
    }
    return false;
}

class QuilletPdfTest : public ::testing::Test {
protected:
    // Every test writes into this folder, so an invalid one stops the test before anything is
    // written.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(QuilletPdfTest, SpiralDuctMaterialOfTwentyNineSizesOnTwoPages)
{
    const QString error =
        quillettest::writeHandOff(dir.path(), QStringLiteral(KOLVAT_SAMPLES_DIR "/spiral/dx_data/spilal1.dxa"), 30, 0);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const auto lines = quillettest::dataLines(dir.path());
    // A failed count stops the test here, because the row loop below indexes lines[0] to
    // lines[28].
    ASSERT_EQ(lines.size(), 29);
    kolvat::KeyValueFile header;
    header.read(dir.filePath(QStringLiteral("print_header.dat")));
    const QString labourCost = header.value(QStringLiteral("[ti]")).value_or(QString());
    // The suffix check also proves the caption is not empty; an empty string would pass every
    // later contains check.
    ASSERT_TRUE(labourCost.endsWith(QStringLiteral("(Level1)"))) << labourCost.toStdString();

    const ProgramRun r = quillet({QStringLiteral("--dir"), dir.path(), QStringLiteral("--pdf"), path("sheet.pdf")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // 20 rows fit on an A4 landscape page under the heading: 20 + 9.
    EXPECT_EQ(pageCount(path("sheet.pdf")), 2);

    const QString first = pdfText(path("sheet.pdf"), 1, 1);
    const QString second = pdfText(path("sheet.pdf"), 2, 2);
    for (const QString &page : {first, second}) {
        EXPECT_TRUE(page.contains(QStringLiteral("複合単価印刷")));
        EXPECT_TRUE(page.contains(QStringLiteral("Teskora（スパイラルダクト）")));
        EXPECT_TRUE(page.contains(QStringLiteral("2026年12月12日（土）")));
        EXPECT_TRUE(page.contains(QStringLiteral("令和08年12月12日")));
        EXPECT_TRUE(page.contains(QStringLiteral("スパイラルダクト")));
        EXPECT_TRUE(page.contains(QStringLiteral("支持金物")) && page.contains(QStringLiteral("運搬費")));
        EXPECT_TRUE(page.contains(labourCost)) << labourCost.toStdString();
    }
    EXPECT_TRUE(first.contains(QStringLiteral("1 / 2")));
    EXPECT_TRUE(second.contains(QStringLiteral("2 / 2")));
    for (int i = 0; i < 29; ++i) {
        const QString &page = i < 20 ? first : second;
        // Field 4 of a data line is the spec and field 19 the composite price the printed row must
        // end with.
        EXPECT_TRUE(hasRow(page, i + 1, lines[i][4], lines[i][19]))
            << "row " << i + 1 << " " << lines[i].join(u';').toStdString();
    }
    EXPECT_FALSE(second.contains(lines[0][4] + QLatin1Char(' '))); // the first size is not repeated
}

TEST_F(QuilletPdfTest, PipingMaterialOnOnePage)
{
    const QString error =
        quillettest::writeHandOff(dir.path(), QStringLiteral(KOLVAT_SAMPLES_DIR "/piping/fdata1/ftanka1.FDB"), 15, 0);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const ProgramRun r = quillet({QStringLiteral("--dir"), dir.path(), QStringLiteral("--pdf"), path("sheet.pdf")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(pageCount(path("sheet.pdf")), 1);
    const QString text = pdfText(path("sheet.pdf"), 1, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("1 / 1")));
    // The test expects only data lines with a spec to be printed, numbered in order; shown follows
    // that numbering.
    int shown = 0;
    for (const QStringList &line : quillettest::dataLines(dir.path())) {
        if (line[4].isEmpty())
            continue;
        ++shown;
        EXPECT_TRUE(hasRow(text, shown, line[4], line[19])) << line.join(u';').toStdString();
    }
    // Guards against a sample in which no line has a spec, which would let the loop pass without
    // checking anything.
    EXPECT_GT(shown, 0);
}

TEST_F(QuilletPdfTest, BadFilesStopWithTheirMessageAndNoSheet)
{
    // An old sheet of the same name stays as it was.
    quillettest::writeBytes(path("sheet.pdf"), "old sheet");
    const QStringList args{QStringLiteral("--dir"), dir.path(), QStringLiteral("--pdf"), path("sheet.pdf")};

    // The folder holds no hand-off files yet, so the program must stop on the missing Print.conf
    // with status 1.
    ProgramRun r = quillet(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(path("Print.conf")) && r.err.contains(QStringLiteral("がありません")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("印刷を中止しました。")));

    ASSERT_TRUE(
        quillettest::writeHandOff(dir.path(), QStringLiteral(KOLVAT_SAMPLES_DIR "/spiral/dx_data/spilal1.dxa"), 30, 0)
            .isEmpty());
    // The data file cut inside a double-byte character.
    QFile data(path("print_data.dat"));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const QByteArray bytes = data.readAll();
    data.close();
    // Keeps the bytes up to and including the first byte of the CP932 form of ダクト, so the file
    // ends in half of a two-byte character.
    quillettest::writeBytes(path("print_data.dat"), bytes.left(bytes.indexOf(kolvat::Cp932::encode(u"ダクト")) + 1));
    r = quillet(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(path("print_data.dat")) && r.err.contains(QStringLiteral("文字が化けています")))
        << r.err.toStdString();
    // 9 is the length of "old sheet": the failed run left the earlier file as it was.
    EXPECT_EQ(QFile(path("sheet.pdf")).size(), 9);

    // Status 2 is expected for a bad command line: an unknown option, or --pdf without the file
    // name it needs.
    EXPECT_EQ(quillet({QStringLiteral("--bogus")}).status, 2);
    EXPECT_EQ(quillet({QStringLiteral("--pdf")}).status, 2);
}

TEST_F(QuilletPdfTest, UnwritablePdfTargetIsReported)
{
    ASSERT_TRUE(
        quillettest::writeHandOff(dir.path(), QStringLiteral(KOLVAT_SAMPLES_DIR "/spiral/dx_data/spilal1.dxa"), 30, 0)
            .isEmpty());
    const QString target = path("no/such/folder/sheet.pdf");
    const ProgramRun r = quillet({QStringLiteral("--dir"), dir.path(), QStringLiteral("--pdf"), target});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(target)) << r.err.toStdString();
    // The program must neither write the sheet nor create the missing folders.
    EXPECT_FALSE(QFile::exists(target));
}

} // namespace
