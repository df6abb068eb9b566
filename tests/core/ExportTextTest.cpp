#include "core/ExportText.h"
#include "core/Cp932.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using kolvat::ExportText;
using kolvat::Fixed;
using kolvat::WorkingRow;

namespace {

Fixed yen(std::int64_t v)
{
    return Fixed::fromInt(v);
}
Fixed dec(const char *text)
{
    return *Fixed::fromText(QString::fromLatin1(text));
}

// A 15-row material (14 sizes and the settings row) whose first size row has
// values that show every rule: a material name with a comma, a second name
// with ";", a maker with quotes, a money extra 1 of 1,500 and labour prices of
// 2,500. Its amounts are set by hand, not computed:
// LEVEL1: material 1,200 + extra 1,500 + 20 + labour 2,500 + other 250 = 5,470.
std::vector<WorkingRow> material(int labourMode, int extra1Mode)
{
    std::vector<WorkingRow> rows(15);
    const QStringList texts{QStringLiteral("仕切弁, 10K"),
                            QStringLiteral("第二;名称"),
                            QString(),
                            QString(),
                            QString(),
                            QStringLiteral("付帯,A"),
                            QStringLiteral("付帯B"),
                            QStringLiteral("メーカー\"A\"")};
    for (int r = 0; r < 8; ++r)
        rows[r].record.setText(texts[r]);
    kolvat::PriceRecord &settings = rows[14].record;
    settings.setLabourMode(yen(labourMode));
    settings.setExtra1Mode(yen(extra1Mode));

    kolvat::PriceRecord &r1 = rows[0].record;
    r1.setUnit(QStringLiteral("本"));
    r1.setSpec(QStringLiteral("15A"));
    r1.setLevelPrice(1, yen(1200));
    r1.setLevelPrice(3, yen(1000));
    r1.setCostPrice(yen(800));
    r1.setMaterialQty(yen(1));
    r1.setExtra1(1, extra1Mode == 1 ? dec("0.15") : yen(1500));
    r1.setExtra2(1, yen(20));
    r1.setLabourProd(dec("0.125"));
    r1.setLabourPrice(1, yen(2500));
    r1.setOtherRate(dec("0.1"));
    r1.setComposite(1, yen(5470));
    r1.setAdopted(1, yen(5400));
    r1.setComposite(3, yen(4321));
    r1.setAdopted(3, yen(4300));
    r1.setComposite(6, yen(3163));
    rows[0].amounts(1) = {yen(1200), yen(1500), yen(20), yen(2500), yen(250)};
    rows[0].amounts(3) = {yen(1000), yen(150), yen(0), yen(1800), yen(180)};
    return rows;
}

ExportText::Options options(ExportText::Target target, int kind, bool heading = false, bool results = false)
{
    ExportText::Options o;
    o.target = target;
    o.kind = kind;
    o.heading = heading;
    o.results = results;
    return o;
}

struct LineCase {
    const char *name;
    int labourMode;
    int extra1Mode;
    ExportText::Options options;
    QString firstLine; // the first size row's line with its end
    QString blankLine; // the line of an empty size row (rows 2..13)
};

class ExportLines : public ::testing::TestWithParam<LineCase> { };

TEST_P(ExportLines, FirstAndEmptySizeRows)
{
    const LineCase &c = GetParam();
    const auto rows = material(c.labourMode, c.extra1Mode);
    const QString text = ExportText::build(rows, c.options);
    const bool print = c.options.target == ExportText::Target::Print;
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // 14 size rows; every line but the last in print ends with CR LF.
    ASSERT_EQ(lines.size(), print ? 14 : 15) << text.toStdString();
    EXPECT_EQ(lines[0] + QStringLiteral("\r\n"), c.firstLine);
    EXPECT_EQ(lines[1] + QStringLiteral("\r\n"), c.blankLine);
    EXPECT_EQ(lines[13] + QStringLiteral("\r\n"), c.blankLine);
    if (!print) {
        EXPECT_EQ(lines.last(), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ExportLines,
    ::testing::Values(
        // Money with "," grouping and texts with "," or '"' are quoted; the
        // plain numbers and the ";" of the second name are not touched.
        LineCase{"CsvLabourPrices", 1, 0, options(ExportText::Target::CsvFile, 1),
                 QStringLiteral("\"仕切弁, 10K\",第二;名称,\"メーカー\"\"A\"\"\",本,15A,5400,1200,1,\"1,500\",20,"
                                "\"2,500\",0.1,5470,\r\n"),
                 QStringLiteral("\"仕切弁, 10K\",第二;名称,\"メーカー\"\"A\"\"\",,,0,0,0,0,0,0,0,0,\r\n")},
        // The clipboard text is the CSV text; extra 1 in multiplying mode is a
        // plain 0.15, productivity labour a plain 0.125.
        LineCase{"ClipboardMultiplyingExtra", 0, 1, options(ExportText::Target::Clipboard, 1),
                 QStringLiteral("\"仕切弁, 10K\",第二;名称,\"メーカー\"\"A\"\"\",本,15A,5400,1200,1,0.15,20,"
                                "0.125,0.1,5470,\r\n"),
                 QStringLiteral("\"仕切弁, 10K\",第二;名称,\"メーカー\"\"A\"\"\",,,0,0,0,0,0,0,0,0,\r\n")},
        // Results for LEVEL3 with productivity labour: the labour amount is
        // the LEVEL1 one (2,500), the others those of LEVEL3.
        LineCase{"CsvResultsProductivity", 0, 0, options(ExportText::Target::CsvFile, 3, false, true),
                 QStringLiteral("\"仕切弁, 10K\",第二;名称,\"メーカー\"\"A\"\"\",本,15A,4300,1000,\"1,000\",150,0,"
                                "\"2,500\",180,4321,\r\n"),
                 QStringLiteral("\"仕切弁, 10K\",第二;名称,\"メーカー\"\"A\"\"\",,,0,0,0,0,0,0,0,0,\r\n")},
        // The cost kind has no adopted price: its composite stands in.
        LineCase{
            "CsvCostKind", 1, 0, options(ExportText::Target::CsvFile, 6),
            QStringLiteral("\"仕切弁, 10K\",第二;名称,\"メーカー\"\"A\"\"\",本,15A,3163,800,1,0,0,0,0.1,3163,\r\n"),
            QStringLiteral("\"仕切弁, 10K\",第二;名称,\"メーカー\"\"A\"\"\",,,0,0,0,0,0,0,0,0,\r\n")},
        // Print: money everywhere it is money, both blocks, the two empty
        // fields, nothing quoted, ";" in a text as the full-width "；".
        LineCase{"Print", 1, 0, options(ExportText::Target::Print, 1, true, false),
                 QStringLiteral("仕切弁, 10K;第二；名称;メーカー\"A\";本;15A;5,400;1,200;1;1,500;20;;2,500;0.1;;"
                                "1,200;1,500;20;2,500;250;5,470;\r\n"),
                 QStringLiteral("仕切弁, 10K;第二；名称;メーカー\"A\";;;0;0;0;0;0;;0;0;;0;0;0;0;0;0;\r\n")}),
    [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

TEST(ExportText, HeadingIsQuotedLikeTheLines)
{
    const auto rows = material(1, 0);
    const QString text = ExportText::build(rows, options(ExportText::Target::CsvFile, 1, true));
    EXPECT_TRUE(text.startsWith(QStringLiteral("資材名称1,資材名称2,メーカー,単位,仕様,採用単価,資材単価,資材,"
                                               "\"付帯,A\",付帯B,労務単価,その他,複合単価\r\n\"仕切弁")))
        << text.toStdString();
    // Heading and 14 size rows, each ended by CR LF.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 15);
    EXPECT_TRUE(text.endsWith(QStringLiteral(",\r\n")));
}

TEST(ExportText, PrintHasNoHeadingAndLeavesTheLastLineOpen)
{
    const auto rows = material(1, 0);
    const QString text = ExportText::build(rows, options(ExportText::Target::Print, 1, true, true));
    EXPECT_TRUE(text.startsWith(QStringLiteral("仕切弁, 10K;"))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 13);
    EXPECT_TRUE(text.endsWith(QStringLiteral(";0;")));
}

TEST(ExportText, WritesTheFileWholeInCodePage932WithOneMoreLineEnd)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.CSV"));
    QString error;
    ASSERT_TRUE(ExportText::writeFile(path, QStringLiteral("仕切弁,\r\n"), &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\x8e\x64\x90\xd8\x95\xd9,\r\n\r\n"));

    // A folder that does not exist: the error names the file, nothing is left.
    const QString missing = dir.filePath(QStringLiteral("no/such/out.CSV"));
    EXPECT_FALSE(ExportText::writeFile(missing, QStringLiteral("x"), &error));
    EXPECT_TRUE(error.contains(missing)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(missing));
}

} // namespace
