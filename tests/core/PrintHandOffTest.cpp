/*
 * Checks the print hand-off. JapaneseEra turns a date into an era name with a two-digit year.
 * PrintHandOff builds header and configuration key-value lines, which KeyValueFile formats as CRLF
 * lines and which are compared with their Cp932 encoding. headerValues reads a material's text
 * rows and settings row for one price kind and a list of header labels, and headerLines turns
 * those values plus a date into the [ta] to [tl] lines. material() supplies a fixed 15-row
 * material whose settings sit in the last row.
 */
#include "core/PrintHandOff.h"
#include "core/Cp932.h"
#include "core/JapaneseEra.h"
#include "core/KeyValueFile.h"

#include <gtest/gtest.h>

#include <vector>

using kolvat::Fixed;
using kolvat::JapaneseEra;
using kolvat::KeyValueFile;
using kolvat::PrintHandOff;

namespace {

struct EraCase {
    int y, m, d;
    const char *expected;
};

class EraYear : public ::testing::TestWithParam<EraCase> { };

TEST_P(EraYear, NameAndTwoDigitYear)
{
    const EraCase c = GetParam();
    EXPECT_EQ(JapaneseEra::eraYear(QDate(c.y, c.m, c.d)).toStdString(), c.expected);
}

// Covers both sides of each era boundary: 2019-05-01 starts Reiwa and 1989-01-08 starts Heisei,
// while the days before still count as Heisei 31 and Showa 64. The invalid date 0-0-0 gives an
// empty string.
INSTANTIATE_TEST_SUITE_P(Days, EraYear,
                         ::testing::Values(EraCase{2026, 12, 12, "令和08"}, EraCase{2019, 5, 1, "令和01"},
                                           EraCase{2019, 4, 30, "平成31"}, EraCase{1989, 1, 8, "平成01"},
                                           EraCase{1989, 1, 7, "昭和64"}, EraCase{2000, 2, 29, "平成12"},
                                           EraCase{0, 0, 0, ""}));

// The settings row and the text rows of a 15-row material with base labour
// costs 21,000 ... 25,000 for LEVEL1 ... LEVEL5, 18,500 for the cost.
std::vector<kolvat::WorkingRow> material()
{
    // The settings row is the last of the 15 (index 14); the texts of rows 3 and 4 are joined into
    // the [th] line.
    std::vector<kolvat::WorkingRow> rows(15);
    rows[3].record.setText(QStringLiteral("公共建築工事"));
    rows[4].record.setText(QStringLiteral("P-12"));
    kolvat::PriceRecord &settings = rows[14].record;
    // Kind k gets 20000 + 1000k, so kind 3 gives the 23000 in [ti].
    for (int k = 1; k <= 5; ++k)
        settings.setBaseLabourCost(k, Fixed::fromInt(20000 + 1000 * k));
    settings.setBaseLabourCost(6, *Fixed::fromText(u"18500.5"));
    settings.setBaseLabourCost(7, Fixed::fromInt(99999));
    settings.setListPrice(Fixed::fromInt(123));
    return rows;
}

const QStringList Headers{QStringLiteral("No"),       QStringLiteral("仕様"),     QStringLiteral("採用単価"),
                          QStringLiteral("複合単価"), QStringLiteral("資材単価"), QStringLiteral("資材"),
                          QStringLiteral("支持金物"), QStringLiteral("運搬費"),   QStringLiteral("労務歩掛"),
                          QStringLiteral("その他")};

TEST(PrintHandOff, HeaderBytesForAFixedDay)
{
    const auto rows = material();
    // Kind 3 selects the labour cost for [ti]; [tj] shows the kind-6 cost of 18500.5, and [tk] and
    // [tl] take header labels 6 and 7.
    const auto lines = PrintHandOff::headerLines(PrintHandOff::headerValues(rows, 3, Headers), QDate(2026, 12, 12));
    const QString expected = QStringLiteral("[ta]=2026\r\n[tb]=令和08\r\n[tc]=12\r\n[td]=12\r\n[te]=土\r\n[tf]=\r\n"
                                            "[tg]=\r\n[th]=公共建築工事P-12\r\n[ti]=23000(Level3)\r\n"
                                            "[tj]=18500.5\r\n[tk]=支持金物\r\n[tl]=運搬費\r\n[tl]=運搬費\r\n");
    EXPECT_EQ(KeyValueFile::format(lines), kolvat::Cp932::encode(expected));

    // Single-digit month and day keep two digits; Monday is "月".
    const auto march = PrintHandOff::headerLines(PrintHandOff::headerValues(rows, 1, Headers), QDate(2027, 3, 1));
    // 2027 is Reiwa 9, padded to two digits.
    EXPECT_EQ(march[1].second, QStringLiteral("令和09"));
    EXPECT_EQ(march[2].second, QStringLiteral("03"));
    EXPECT_EQ(march[3].second, QStringLiteral("01"));
    EXPECT_EQ(march[4].second, QStringLiteral("月"));
}

struct KindCase {
    int kind;
    const char *expected;
};

class LabourCostLine : public ::testing::TestWithParam<KindCase> { };

TEST_P(LabourCostLine, ValueAndLabelOfTheKind)
{
    const auto rows = material();
    const auto lines =
        PrintHandOff::headerLines(PrintHandOff::headerValues(rows, GetParam().kind, Headers), QDate(2026, 1, 5));
    // lines[8] is the [ti] line, the ninth line counting from [ta].
    EXPECT_EQ(lines[8].second.toStdString(), GetParam().expected);
}

// The list price kind takes the settings row's list-price slot (123), not the
// base labour cost of kind 7 (99,999).
INSTANTIATE_TEST_SUITE_P(Kinds, LabourCostLine,
                         ::testing::Values(KindCase{1, "21000(Level1)"}, KindCase{5, "25000(Level5)"},
                                           KindCase{6, "18500.5(仕切)"}, KindCase{7, "123(定価)"}));

TEST(PrintHandOff, BuildingLineIsCutByBytesWithoutSplittingACharacter)
{
    PrintHandOff::HeaderValues v;
    // "[th]=" is 5 bytes: 80 bytes of the first text fit, then 80 of the second.
    v.buildingText = QStringLiteral("a") + QString(42, QChar(0x3042)); // 1 + 84 bytes
    v.pageText = QString(50, QChar(0x30A2));                           // 100 bytes
    const auto lines = PrintHandOff::headerLines(v, QDate(2026, 12, 12));
    // The first text keeps "a" and 39 あ, which is 79 bytes, because a 40th あ would make 81. The
    // second keeps 40 ア, exactly 80 bytes, so the line totals 5 + 79 + 80 = 164 bytes.
    EXPECT_EQ(lines[7].second, QStringLiteral("a") + QString(39, QChar(0x3042)) + QString(40, QChar(0x30A2)));
    EXPECT_EQ(kolvat::Cp932::encode(QString(QStringLiteral("[th]=") + lines[7].second)).size(), 164);
}

TEST(PrintHandOff, ConfLines)
{
    const auto lines =
        PrintHandOff::confLines(QStringLiteral("Teskora（配管付属品・器具編）"), QStringLiteral("/opt/kolvat"));
    // The title and folder are the only inputs here; the icon path is the folder with
    // /Application.ico appended.
    EXPECT_EQ(
        KeyValueFile::format(lines),
        kolvat::Cp932::encode(QStringLiteral("[Version]=2.00\r\n[Application_Title]=Teskora（配管付属品・器具編）\r\n"
                                             "[DATA_Title]=複合単価印刷\r\n[STYLE_FILE]=\r\n"
                                             "[Icon_File]=/opt/kolvat/Application.ico\r\n[File_Mask]=kvf\r\n")));
}

} // namespace
