// kolvat diff and kolvat import on small price files built here: matching
// with width folding, duplicates, unmatched lines, rate-driven level prices,
// all or nothing, the diff report, exit codes and CSV quoting.

#include "tools/kolvat/KolvatTool.h"
#include "tools/kolvat/PriceListImport.h"

#include "core/Cp932.h"
#include "core/PriceFile.h"
#include "tests/fixtures/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolvat;
using kolvattest::readAll;
using kolvattest::writeAll;

namespace {

// Wraps a whole yen amount as a Fixed so that expected values compare directly with the record
// getters. Every price in these tests is whole.
Fixed yen(std::int64_t v)
{
    return Fixed::fromInt(v);
}

// Holds the result of one tool run: the exit status, standard output and standard error decoded
// from UTF-8, and the raw output bytes, which the CSV report test checks for their encoding.
struct ToolRun {
    int status;
    QString out;
    QString err;
    QByteArray outBytes;
};

// Builds a new KolvatTool for each call, so one run's output never mixes with the next. The UTF-8
// terminal codeset makes both streams UTF-8, which fromUtf8 then decodes.
ToolRun run(const QStringList &args)
{
    KolvatTool tool;
    tool.setTerminalCodeset("UTF-8");
    const int status = tool.run(args);
    return {status, QString::fromUtf8(tool.standardOutput()), QString::fromUtf8(tool.standardError()),
            tool.standardOutput()};
}

// Material m with a name and sizes; list prices 1000, 2000, ... by row,
// quantity 1, adopted digit mode 1, so composite = the price of each kind.
void fillMaterial(PriceFile &file, int m, const QString &name, const QStringList &sizes)
{
    // The name goes only on the first row and the adopted digit mode only on the last, the same
    // record where standardFile puts material 1's rate settings.
    auto rows = file.material(m);
    rows[0].setText(name);
    for (int r = 0; r < sizes.size(); ++r) {
        rows[r].setSpec(sizes[r]);
        // Row r gets 1000 × (r + 1). For 15A, 20A and 25A that is 1000, 2000 and 3000, the old
        // prices in the diff expectations.
        rows[r].setListPrice(yen(1000 * (r + 1)));
        rows[r].setMaterialQty(yen(1));
    }
    rows.back().setAdoptedDigitMode(yen(1));
}

// A standard file: material 0 "フレキ継手 JIS" (15A, 20A, 25A), material 1
// "仕切弁" (20A, 25A) using rates (80 % LEVEL1, fraction round up, digit
// mode 100), material 2 "玉形弁" (20A) and material 5 again "玉形弁" (20A).
PriceFile standardFile()
{
    // There are 15 rows per material. readFile defaults to the same count, and diff refuses to
    // compare this file with the 30-row file.
    PriceFile file(15);
    file.fillBlank();
    fillMaterial(file, 0, u"フレキ継手 JIS"_qs, {"15A", "20A", "25A"});
    fillMaterial(file, 1, u"仕切弁"_qs, {"20A", "25A"});
    // The rate settings sit on the last record of material 1 (row 2). The recalculation test still
    // expects row 1 to follow them, so they act for the whole material.
    PriceRecord &s = file.material(1).back();
    s.setUseRates(true);
    // Rate 1 drives LEVEL1 and rate 6 drives the cost, as traced in the recalculation test (12345
    // × 0.8 and 12345 × 0.6).
    s.setRate(1, yen(80));
    s.setRate(6, yen(60));
    // The offset 0.9 is added before truncation, so any fraction of 0.1 or more rounds up. For
    // example, 100.2 + 0.9 = 101.1 truncates to 101, while 100.0 + 0.9 stays 100.
    s.setFractionOffset(*Fixed::fromText(u"0.9"));
    // Digit mode 100 drops the last two digits of the level and cost prices. For example, 7407
    // becomes 7400.
    s.setLevelDigitMode(yen(100));
    fillMaterial(file, 2, u"玉形弁"_qs, {"20A"});
    // Material 5 repeats material 2's name and size, so a single list line matches two rows. This
    // is the duplicate case of the report test.
    fillMaterial(file, 5, u"玉形弁"_qs, {"20A"});
    return file;
}

// Gives each test its own temporary folder. path, writeFile and readFile all resolve inside it, so
// the folder listings in the dry-run and bad-list tests see only what the test wrote.
class RevisionTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    QString writeFile(const QString &name, const PriceFile &file)
    {
        PriceFile copy = file;
        // ASSERT_* cannot be used in a function that returns a value. A failed save is therefore
        // recorded with EXPECT, and the path is still returned.
        EXPECT_TRUE(copy.save(path(name)));
        return path(name);
    }
    // rows must be the rows per material the file was written with: 15 for standardFile, 30 in the
    // spiral-duct test.
    PriceFile readFile(const QString &name, int rows = 15)
    {
        PriceFile f(rows);
        EXPECT_TRUE(f.read(path(name)));
        return f;
    }
    QTemporaryDir dir;
};

// ---------------------------------------------------------------------------
// Import: what a list sets
// ---------------------------------------------------------------------------

struct ImportCase {
    const char *name;
    QByteArray list;
    // These are appended after the three import arguments, for example --columns and its value.
    QStringList options;
    // (material, row, list price, cost or -1 for unchanged) expected afterwards
    std::vector<std::tuple<int, int, int, int>> rows;
};

// Makes gtest print the case name, rather than the struct's bytes, when a parameter is shown.
void PrintTo(const ImportCase &c, std::ostream *os)
{
    *os << c.name;
}

// Each parameter gets a new fixture, so every case starts from a freshly written standardFile in
// an empty folder.
class ImportSets : public RevisionTest, public ::testing::WithParamInterface<ImportCase> { };

TEST_P(ImportSets, TheMatchedRowsListPricesAndCosts)
{
    const ImportCase &c = GetParam();
    const QString file = writeFile("f.FDB", standardFile());
    ASSERT_TRUE(writeAll(path("list.csv"), c.list));
    QStringList args{"import", file, path("list.csv")};
    args << c.options;

    const ToolRun r = run(args);

    // The tool's output and error are streamed only when the status is not 0, to show what it
    // reported.
    ASSERT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
    const PriceFile after = readFile("f.FDB");
    // row is 1-based, as in the tool's report, hence row - 1. A cost of -1 expects a default
    // Fixed(): fillMaterial sets no cost, so that is what an untouched cost holds.
    for (const auto &[m, row, list, cost] : c.rows) {
        EXPECT_EQ(after.material(m)[row - 1].listPrice(), yen(list)) << "material " << m << " row " << row;
        EXPECT_EQ(after.material(m)[row - 1].costPrice(), cost < 0 ? Fixed() : yen(cost))
            << "material " << m << " row " << row;
    }
}

// Cases are named after their name field, for example
// Lists/ImportSets.TheMatchedRowsListPricesAndCosts/width_folding. In width_folding row 1 keeps
// 1000 because the list names only 20A and 25A; in code_page_932_with_cost row 2 keeps 2000.
// "--columns 4,2,3" gives the name, size and price columns in that order: column 4 holds the name,
// 2 the size and 3 the price. Heading texts pick the same columns by name.
INSTANTIATE_TEST_SUITE_P(
    Lists, ImportSets,
    ::testing::Values(
        // Full-width letters and digits, half-width katakana, spaces around.
        ImportCase{"width_folding",
                   "ﾌﾚｷ継手 ＪＩＳ,２０Ａ,1200\r\n  フレキ継手 JIS　, 25A ,1300\r\n",
                   {},
                   {{0, 1, 1000, -1}, {0, 2, 1200, -1}, {0, 3, 1300, -1}}},
        ImportCase{"code_page_932_with_cost",
                   Cp932::encode(u"フレキ継手 JIS,15A,1100,700\r\n"),
                   {},
                   {{0, 1, 1100, 700}, {0, 2, 2000, -1}}},
        ImportCase{
            "utf8_bom_tabs", QByteArray("\xEF\xBB\xBF") + "フレキ継手 JIS\t15A\t1,100\n", {}, {{0, 1, 1100, -1}}},
        // RFC 4180: a quoted price with grouping, an empty cost keeps the cost.
        ImportCase{"quoted_fields", "\"フレキ継手 JIS\",\"15A\",\"1,100\",\"\"\r\n", {}, {{0, 1, 1100, -1}}},
        ImportCase{"heading_in_another_order",
                   "定価,原価,サイズ,品名\r\n\"¥1,500\",900円,15A,フレキ継手 JIS\r\n",
                   {},
                   {{0, 1, 1500, 900}}},
        // A title above the heading is not read.
        ImportCase{"title_above_heading",
                   "2026年4月改定 価格表,,\r\n\r\nNo,品名,サイズ,定価\r\n1,フレキ継手 JIS,15A,1900\r\n",
                   {},
                   {{0, 1, 1900, -1}}},
        ImportCase{"columns_by_number", "x,15A,1700,フレキ継手 JIS\r\n", {"--columns", "4,2,3"}, {{0, 1, 1700, -1}}},
        ImportCase{"columns_by_heading",
                   "メーカー,型番,呼び,価格\r\nA社,フレキ継手 JIS,15A,1800\r\n",
                   {"--columns", "型番,呼び,価格"},
                   {{0, 1, 1800, -1}}}),
    [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(RevisionTest, ImportRecalculatesTheRateDrivenLevelPrices)
{
    const QString file = writeFile("f.FDB", standardFile());
    ASSERT_TRUE(writeAll(path("list.csv"), "仕切弁,20A,12345\r\n"));
    // Only material 1 uses rates, so this single line exercises the recalculation of level and
    // cost prices.
    ASSERT_EQ(run({"import", file, path("list.csv")}).status, 0);
    const PriceRecord row = readFile("f.FDB").material(1)[0];
    // LEVEL1: Trunc(12345 x 0.8 + 0.9) = 9876, digit mode 100 -> 9,800;
    // cost: Trunc(12345 x 0.6 + 0.9) = 7407 -> 7,400.
    EXPECT_EQ(row.listPrice(), yen(12345));
    EXPECT_EQ(row.levelPrice(1), yen(9800));
    EXPECT_EQ(row.costPrice(), yen(7400));
    // Composite of kind 1 equals the LEVEL1 price because the quantity is 1. Kind 7 follows the
    // list price, 12345.
    EXPECT_EQ(row.composite(1), yen(9800));
    EXPECT_EQ(row.composite(7), yen(12345));
}

TEST_F(RevisionTest, ImportReportsUnmatchedDuplicatesAndSizesNotInTheList)
{
    const QString file = writeFile("f.FDB", standardFile());
    ASSERT_TRUE(writeAll(path("list.csv"),
                         "品名,サイズ,定価\r\n"
                         "玉形弁,20A,4000\r\n"
                         "フレキ継手 JIS,15A,1100\r\n"
                         "逆止弁,20A,5000\r\n"
                         "※価格は税抜です,,\r\n"));
    const ToolRun r = run({"import", file, path("list.csv")});
    ASSERT_EQ(r.status, 0) << r.out.toStdString();
    // Both rows of the duplicated name and size get the price, and the line is named.
    const PriceFile after = readFile("f.FDB");
    EXPECT_EQ(after.material(2)[0].listPrice(), yen(4000));
    EXPECT_EQ(after.material(5)[0].listPrice(), yen(4000));
    // A duplicate match is not an error: the status stays 0, and one message lists every matched
    // row.
    EXPECT_TRUE(r.out.contains("matches more than one row: line 2: 玉形弁 20A: material 2 玉形弁 row 1 [20A], "
                               "material 5 玉形弁 row 1 [20A]"))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("not matched: line 4: 逆止弁 20A\n")) << r.out.toStdString();
    // The note line has an empty price column. It is reported as unmatched with "(no price)"
    // rather than rejecting the list.
    EXPECT_TRUE(r.out.contains("not matched: line 5: ※価格は税抜です  (no price)")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("not in the list: material 0 フレキ継手 JIS row 2 [20A]")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("not in the list: material 0 フレキ継手 JIS row 3 [25A]")) << r.out.toStdString();
    // Material 1 appears nowhere in the list and gets no such lines. Material 0, matched on 15A,
    // gets one for each of its other sizes.
    EXPECT_FALSE(r.out.contains("not in the list: material 1")) << r.out.toStdString();
    // The rise is 100 on 1000, which is shown to one decimal as +10.0%.
    EXPECT_TRUE(r.out.contains("row 1 [15A] 定価: 1000 -> 1100 (+100, +10.0%)")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QString("%1 written").arg(file))) << r.out.toStdString();
}

TEST_F(RevisionTest, DryRunShowsTheSameReportAndWritesNothing)
{
    const QString file = writeFile("f.FDB", standardFile());
    ASSERT_TRUE(writeAll(path("list.csv"), "フレキ継手 JIS,15A,1100\r\n逆止弁,20A,5000\r\n"));
    const QByteArray before = readAll(file);
    const ToolRun dry = run({"import", file, path("list.csv"), "--dry-run"});
    ASSERT_EQ(dry.status, 0);
    EXPECT_EQ(readAll(file), before);
    // Only the two files the test wrote are present, hidden ones included, so the dry run leaves
    // nothing beside the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"f.FDB", "list.csv"}));
    const ToolRun real = run({"import", file, path("list.csv")});
    ASSERT_EQ(real.status, 0);
    EXPECT_NE(readAll(file), before);
    // Everything but the last line is the same.
    EXPECT_EQ(dry.out.section('\n', 0, -3), real.out.section('\n', 0, -3));
    EXPECT_TRUE(dry.out.endsWith(QString("dry run: %1 was not changed\n").arg(file))) << dry.out.toStdString();
}

TEST_F(RevisionTest, ImportIntoAThirtyRowFileReachesRow29)
{
    PriceFile file(30);
    file.fillBlank();
    QStringList sizes;
    // The sizes run φ125, φ150, … up to r = 29: 100 + 25 × 29 = 825. The list's φ825 therefore
    // targets row 29, index 28.
    for (int r = 1; r <= 29; ++r)
        sizes << QString("φ%1").arg(100 + 25 * r);
    fillMaterial(file, 19, u"スパイラルダクト"_qs, sizes);
    const QString path30 = writeFile("s.dxa", file);
    // The half-width katakana name must fold to the full-width material name.
    ASSERT_TRUE(writeAll(path("list.csv"), "ｽﾊﾟｲﾗﾙﾀﾞｸﾄ,φ825,99000\r\n"));
    const ToolRun r = run({"import", path30, path("list.csv")});
    ASSERT_EQ(r.status, 0) << r.out.toStdString();
    // The file is read back with the 30 rows per material it was written with.
    const PriceFile after = readFile("s.dxa", 30);
    EXPECT_EQ(after.material(19)[28].listPrice(), yen(99000));
    EXPECT_EQ(after.material(19)[28].composite(7), yen(99000));
    EXPECT_EQ(readAll(path30).size(), 307200);
}

// ---------------------------------------------------------------------------
// Import: all or nothing
// ---------------------------------------------------------------------------

struct BadListCase {
    const char *name;
    QByteArray list;
    QStringList options;
    const char *reason; // expected in the report
};

void PrintTo(const BadListCase &c, std::ostream *os)
{
    *os << c.name;
}

class BadList : public RevisionTest, public ::testing::WithParamInterface<BadListCase> { };

TEST_P(BadList, ChangesNothingAndNamesTheLine)
{
    const BadListCase &c = GetParam();
    PriceFile f = standardFile();
    // Only this material gets quantity 2, so the overflow case hits 玉形弁 and no other row.
    f.material(2)[0].setMaterialQty(yen(2)); // 玉形弁 20A: a price near the limit overflows here
    const QString file = writeFile("f.FDB", f);
    ASSERT_TRUE(writeAll(path("list.csv"), c.list));
    // These bytes are compared after the run, so even the valid first line of a case must not
    // reach the file.
    const QByteArray before = readAll(file);
    QStringList args{"import", file, path("list.csv")};
    args << c.options;

    const ToolRun r = run(args);

    // Every case here exits with 1, including an unknown --columns heading. The usage errors in
    // the diff exit-status test give 2.
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.contains(QString::fromUtf8(c.reason))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QString("%1 was not changed").arg(file))) << r.out.toStdString();
    EXPECT_EQ(readAll(file), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"f.FDB", "list.csv"}));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, BadList,
    ::testing::Values(
        // A good line before the bad one is not written either.
        BadListCase{"not_a_number",
                    "フレキ継手 JIS,15A,1100\r\nフレキ継手 JIS,20A,abc\r\n",
                    {},
                    "error: line 2: the price \"abc\" is not a number"},
        BadListCase{"negative",
                    "フレキ継手 JIS,15A,1100\r\nフレキ継手 JIS,20A,-5\r\n",
                    {},
                    "error: line 2: the price -5 is negative"},
        BadListCase{
            "decimal", "フレキ継手 JIS,15A,1100.5\r\n", {}, "error: line 1: the price 1100.5 is not a whole number"},
        BadListCase{"beyond_the_range",
                    "フレキ継手 JIS,15A,99999999999999999999\r\n",
                    {},
                    "error: line 1: the price 99999999999999999999 exceeds the fixed-point range"},
        BadListCase{"recalculation_overflows",
                    "フレキ継手 JIS,15A,1100\r\n玉形弁,20A,922337203685477\r\n",
                    {},
                    "error: line 2: the prices of material 2 row 1 would exceed the fixed-point range"},
        BadListCase{
            "bad_cost", "フレキ継手 JIS,15A,1100,x\r\n", {}, "error: line 1: cost: the price \"x\" is not a number"},
        BadListCase{"two_prices_for_one_row",
                    "フレキ継手 JIS,15A,1100\r\nﾌﾚｷ継手 JIS,15A,1200\r\n",
                    {},
                    "error: line 2: gives material 0 row 1 [15A] other prices than line 1"},
        BadListCase{"binary", QByteArray("\x00\x01\x02garbage", 10), {}, "it is not CSV"},
        BadListCase{"two_columns", "フレキ継手 JIS,15A\r\n", {}, "no line has the three columns"},
        BadListCase{"heading_without_price",
                    "品名,サイズ,備考\r\nフレキ継手 JIS,15A,1100\r\n",
                    {},
                    "error: line 1: the heading names no list price column"},
        BadListCase{
            "unclosed_quote", "フレキ継手 JIS,15A,\"1100\r\n", {}, "error: line 1: not CSV: a quote is never closed"},
        BadListCase{"columns_unknown",
                    "品名,サイズ,定価\r\n",
                    {"--columns", "品名,サイズ,値段"},
                    "--columns: LIST column \"値段\""}),
    [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

TEST(PriceListPrice, ParsesWhatPriceListsHold)
{
    struct Case {
        const char16_t *text;
        std::optional<std::int64_t> yen;
    };
    // Accepted forms are full-width digits and comma, either width of the yen sign, a trailing 円
    // and surrounding spaces, all reducing to the integer. Every rejected text must also fill
    // reason.
    const Case cases[] = {
        {u"1200", 1200},
        {u"1,200", 1200},
        {u"１，２００", 1200},
        {u"¥1,200", 1200},
        {u"￥1200", 1200},
        {u"1200円", 1200},
        {u" 1200 ", 1200},
        {u"0", 0},
        {u"", std::nullopt},
        {u"-1", std::nullopt},
        {u"12.5", std::nullopt},
        {u"1.2.3", std::nullopt},
        {u"オープン", std::nullopt},
    };
    for (const Case &c : cases) {
        QString reason;
        const auto price = PriceListImport::parsePrice(QString::fromUtf16(c.text), &reason);
        if (c.yen) {
            EXPECT_EQ(price, yen(*c.yen)) << QString::fromUtf16(c.text).toStdString();
        } else {
            EXPECT_FALSE(price.has_value()) << QString::fromUtf16(c.text).toStdString();
            EXPECT_FALSE(reason.isEmpty());
        }
    }
}

// ---------------------------------------------------------------------------
// Diff
// ---------------------------------------------------------------------------

// The new file of the diff tests: three known changes against standardFile().
PriceFile revisedFile()
{
    PriceFile f = standardFile();
    f.material(0)[1].setListPrice(yen(2200)); // 20A: 2000 -> 2200, +10.0 %
    f.material(0)[2].setListPrice(yen(2700)); // 25A: 3000 -> 2700, -10.0 %
    // This change is not a price, so the diff shows it with a plain difference and no rate, and
    // the --kind filter keeps it.
    f.material(0)[2].setLabourProd(*Fixed::fromText(u"0.125"));
    // Both name and spec change. The name difference is reported once for the material and the
    // spec once for the row. With no price change, material 2 has no rise and no fall.
    f.material(2)[0].setText(u"玉形弁 新型"_qs); // the name at position 2 changes
    f.material(2)[0].setSpec(u"20A-S"_qs);
    return f;
}

TEST_F(RevisionTest, DiffReportsEveryChangeWithSummaries)
{
    const QString oldFile = writeFile("old.FDB", standardFile());
    const QString newFile = writeFile("new.FDB", revisedFile());

    const ToolRun r = run({"diff", oldFile, newFile});

    // Status 1 means the files differ.
    EXPECT_EQ(r.status, 1);
    // Rows are labelled with the new spec, [20A-S]. The total counts 3 rows over 2 materials and
    // takes the largest rise and the largest fall across all materials.
    const QString expected = QString::fromUtf8(
        "material 0: フレキ継手 JIS\n"
        "  row 2 [20A] 定価: 2000 -> 2200 (+200, +10.0%)\n"
        "  row 3 [25A] 定価: 3000 -> 2700 (-300, -10.0%)\n"
        "  row 3 [25A] 歩掛: 0 -> 0.125 (+0.125)\n"
        "  material 0: 2 rows changed; largest rise: row 2 [20A] 定価 +200 (+10.0%); "
        "largest fall: row 3 [25A] 定価 -300 (-10.0%)\n"
        "material 2: name differs: \"玉形弁\" -> \"玉形弁 新型\"\n"
        "  row 1 [20A-S] 仕様: \"20A\" -> \"20A-S\"\n"
        "  material 2: 1 row changed; largest rise: none; largest fall: none\n"
        "total: 2 materials differ; 3 rows changed; largest rise: material 0 row 2 [20A] 定価 +200 (+10.0%); "
        "largest fall: material 0 row 3 [25A] 定価 -300 (-10.0%)\n");
    EXPECT_EQ(r.out.toStdString(), expected.toStdString());

    // --kind 7 keeps the list price columns; other kinds leave only factors and texts.
    EXPECT_TRUE(run({"diff", oldFile, newFile, "--kind", "7"}).out.contains("定価: 2000 -> 2200"));
    // Kinds 1 and 2 are level prices, so the list price lines go while the labour factor stays.
    const ToolRun level = run({"diff", oldFile, newFile, "--kind", "1,2"});
    EXPECT_FALSE(level.out.contains("定価:")) << level.out.toStdString();
    EXPECT_TRUE(level.out.contains("歩掛")) << level.out.toStdString();
}

TEST_F(RevisionTest, DiffExitStatusIsZeroOneOrTwo)
{
    const QString a = writeFile("a.FDB", standardFile());
    const QString b = writeFile("b.FDB", standardFile());
    const QString c = writeFile("c.FDB", revisedFile());
    PriceFile spiral(30);
    spiral.fillBlank();
    const QString s = writeFile("s.dxa", spiral);

    const ToolRun equal = run({"diff", a, b});
    EXPECT_EQ(equal.status, 0);
    EXPECT_EQ(equal.out, "no differences\n");
    EXPECT_EQ(run({"diff", a, c}).status, 1);
    const ToolRun sizes = run({"diff", a, s});
    // Files with different rows per material cannot be compared. This gives status 2, with both
    // counts on standard error.
    EXPECT_EQ(sizes.status, 2);
    EXPECT_TRUE(sizes.err.contains("has 15 rows per material and " + s + " has 30")) << sizes.err.toStdString();
    // A missing file, a missing argument, an unknown kind 8 and swapped import arguments all give
    // 2.
    EXPECT_EQ(run({"diff", a, path("missing.FDB")}).status, 2);
    EXPECT_EQ(run({"diff", a}).status, 2);
    EXPECT_EQ(run({"diff", a, c, "--kind", "8"}).status, 2);
    EXPECT_EQ(run({"import", a}).status, 2);
    EXPECT_EQ(run({"import", path("list.csv"), a}).status, 2); // arguments swapped
}

TEST_F(RevisionTest, DiffCsvQuotesFieldsAndUsesCodePage932)
{
    PriceFile oldFile = standardFile();
    PriceFile newFile = standardFile();
    // The name holds a quote and a comma, and the new spec a comma. Both must be quoted, with the
    // inner quotes doubled.
    oldFile.material(3)[0].setText(u"弁\"A\",B"_qs);
    oldFile.material(3)[0].setSpec(u"15A"_qs);
    newFile.material(3)[0].setText(u"弁\"A\",B"_qs);
    newFile.material(3)[0].setSpec(u"15A, 20A"_qs);
    newFile.material(3)[0].setListPrice(yen(1500));
    const QString a = writeFile("a.FDB", oldFile);
    const QString b = writeFile("b.FDB", newFile);

    const ToolRun r = run({"diff", a, b, "--csv", "-o", path("report.csv")});

    ASSERT_EQ(r.status, 1) << r.err.toStdString();
    const QByteArray bytes = readAll(path("report.csv"));
    bool decoded = false;
    const QString text = Cp932::decode(bytes, &decoded);
    ASSERT_TRUE(decoded);
    // Name and spec appear on every line. A text change leaves the difference and rate empty. The
    // price rising from 0 has a difference of 1500 but an empty rate, having no base.
    EXPECT_EQ(text.toStdString(),
              std::string("資材,資材名称,行,仕様,項目,旧,新,差額,増減率(%)\r\n"
                          "3,\"弁\"\"A\"\",B\",1,\"15A, 20A\",仕様,15A,\"15A, 20A\",,\r\n"
                          "3,\"弁\"\"A\"\",B\",1,\"15A, 20A\",定価,0,1500,1500,\r\n"));
    // Without -o the report goes to standard output. --utf8 makes it UTF-8, which is checked
    // through its first bytes.
    EXPECT_TRUE(run({"diff", a, b, "--csv", "--utf8"}).outBytes.startsWith("資材,資材名称"));
    // The report never replaces one of the compared files.
    EXPECT_EQ(run({"diff", a, b, "--csv", "-o", a, "--force"}).status, 2);
}

} // namespace
