/*
 * Tests Edition, which maps an executable name or an edition number from 0 to 5 to a title, a
 * material size, a family and a config file name. fromArgv0 looks only at the last path component
 * and compares it case-sensitively, allowing a single lowercase ".exe". Any name it does not know
 * gives edition 0. Odd numbers are the Network editions, and each pair shares a family and a
 * config file.
 */
#include "core/Edition.h"

#include <gtest/gtest.h>

using kolvat::Edition;
using kolvat::EditionFamily;

namespace {

struct NameCase {
    const char *argv0;
    int edition;
};

void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << '"' << c.argv0 << '"';
}

class EditionByName : public ::testing::TestWithParam<NameCase> { };

// For example, "/usr/local/bin/net_kolvat_spilal" gives net_kolvat_spilal and edition 5, while
// "kolvat_spilal/renamed" gives "renamed" and edition 0.
TEST_P(EditionByName, ComparesTheLastComponentExactly)
{
    EXPECT_EQ(Edition::fromArgv0(QString::fromUtf8(GetParam().argv0)).number(), GetParam().edition) << GetParam().argv0;
}

INSTANTIATE_TEST_SUITE_P(Cases, EditionByName,
                         ::testing::Values(NameCase{"kolvatf", 0}, NameCase{"net_kolvatf", 1},
                                           NameCase{"kolvat_kigu", 2}, NameCase{"net_kolvat_kigu.exe", 3},
                                           NameCase{"kolvat_spilal", 4}, NameCase{"kolvat_spilal.exe", 4},
                                           NameCase{"/usr/local/bin/net_kolvat_spilal", 5},
                                           NameCase{"./kolvat_kigu", 2}, NameCase{"Kolvat_Spilal", 0}, // case-sensitive
                                           NameCase{"kolvat_spilal.EXE", 0}, NameCase{"kolvat_spilal.exe.exe", 0},
                                           NameCase{"kolvat_spilal ", 0},
                                           NameCase{"kolvat_spilal/renamed", 0}, // a folder of that name does not count
                                           NameCase{"renamed", 0}, NameCase{"", 0}));

struct TableCase {
    int number;
    const char16_t *title;
    int rows;
    int records;
    EditionFamily family;
    const char *config;
};

void PrintTo(const TableCase &c, std::ostream *os)
{
    *os << "edition " << c.number;
}

class EditionTable : public ::testing::TestWithParam<TableCase> { };

// The round trip through fromExecutableName checks that the name table and the number table agree.
// In every row, records per file equal rows per material times 20: 15 × 20 = 300 and 30 × 20 =
// 600.
TEST_P(EditionTable, HoldsTitleSizeAndFamily)
{
    const TableCase &c = GetParam();
    const Edition e(c.number);
    EXPECT_EQ(e.title(), QString::fromUtf16(c.title));
    EXPECT_EQ(e.rowsPerMaterial(), c.rows);
    EXPECT_EQ(e.recordsPerFile(), c.records);
    EXPECT_EQ(e.family(), c.family);
    EXPECT_EQ(e.configFileName().toStdString(), c.config);
    EXPECT_EQ(e.isNetwork(), c.number % 2 == 1);
    EXPECT_EQ(Edition::fromExecutableName(e.executableName()), e);
}

INSTANTIATE_TEST_SUITE_P(
    Editions, EditionTable,
    ::testing::Values(
        TableCase{0, u"Teskora（配管付属品・器具編）", 15, 300, EditionFamily::Piping, "kolvat_f.conf"},
        TableCase{1, u"複合単価配管付属品・器具編Network版", 15, 300, EditionFamily::Piping, "kolvat_f.conf"},
        TableCase{2, u"Teskora（ダクト器具・付属品編）", 15, 300, EditionFamily::DuctFixture, "kolvat_dk.conf"},
        TableCase{3, u"複合単価ダクト器具・付属品編Network版", 15, 300, EditionFamily::DuctFixture, "kolvat_dk.conf"},
        TableCase{4, u"Teskora（スパイラルダクト）", 30, 600, EditionFamily::SpiralDuct, "kolvat_ds.conf"},
        TableCase{5, u"複合単価スパイラルダクトNetwork版", 30, 600, EditionFamily::SpiralDuct, "kolvat_ds.conf"}));

// Both 6 and -1 fall back to 0, and a default-built Edition is also edition 0.
TEST(Edition, OutOfRangeNumberIsEdition0)
{
    EXPECT_EQ(Edition(6).number(), 0);
    EXPECT_EQ(Edition(-1).number(), 0);
    EXPECT_EQ(Edition().executableName(), QStringLiteral("kolvatf"));
}

} // namespace
