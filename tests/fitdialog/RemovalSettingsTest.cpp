/*
 * Checks RemovalSettings. adjust() multiplies a labour productivity by a removal or reuse factor
 * and keeps keta decimals under a cut level rule. factorValue() accepts only plain decimals.
 * read() and write() handle the settings file of bracketed keys, with defaults of 0.3, 0.4, 1 and
 * 1.
 */
#include "fitdialog/RemovalSettings.h"

#include "core/Cp932.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolvat;

namespace {
// Parses a decimal literal; the optional is dereferenced without a check, so the literal must
// parse.
Fixed fx(const char *text)
{
    return *Fixed::fromText(QString::fromLatin1(text));
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

struct AdjustCase {
    const char *name;
    const char *productivity;
    const char *factor;
    int keta;
    int cutLevel;
    const char *expected;
};

class RemovalAdjust : public ::testing::TestWithParam<AdjustCase> { };

TEST_P(RemovalAdjust, KeepsKetaDecimalsAfterTheCutLevelRule)
{
    const AdjustCase &c = GetParam();
    // Cut level 1 rounds half up, 2 rounds up and 3 truncates. The product is exact decimal
    // arithmetic on Fixed, so 0.35 rounds half up to 0.4.
    const auto adjusted = RemovalSettings::adjust(fx(c.productivity), fx(c.factor), c.keta, c.cutLevel);
    ASSERT_TRUE(adjusted.has_value());
    EXPECT_EQ(adjusted->toText(), QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Examples, RemovalAdjust,
    ::testing::Values(
        // 0.3 x 0.25 = 0.075 with one decimal kept.
        AdjustCase{"removalHalfUp", "0.25", "0.3", 1, 1, "0.1"}, AdjustCase{"removalUp", "0.25", "0.3", 1, 2, "0.1"},
        AdjustCase{"removalTruncate", "0.25", "0.3", 1, 3, "0"},
        // 0.4 x 1.23 = 0.492 with two decimals kept.
        AdjustCase{"reuseHalfUp", "1.23", "0.4", 2, 1, "0.49"}, AdjustCase{"reuseUp", "1.23", "0.4", 2, 2, "0.5"},
        AdjustCase{"reuseTruncate", "1.23", "0.4", 2, 3, "0.49"},
        // Round up adds 0.9 of the last unit: a remainder below 0.1 of it is dropped.
        AdjustCase{"upDropsSmallRemainder", "1.0005", "1", 2, 2, "1"},
        AdjustCase{"upTakesFirstDigitFive", "1.005", "1", 2, 2, "1.01"},
        AdjustCase{"upTakesFirstDigitOne", "1.001", "1", 2, 2, "1.01"},
        // Exactly on the half: binary floating point would land below it.
        AdjustCase{"exactHalf", "0.35", "1", 1, 1, "0.4"}, AdjustCase{"exactTruncate", "0.57", "1", 2, 3, "0.57"},
        AdjustCase{"threeDecimals", "2.3456", "0.3", 3, 1, "0.704"},
        AdjustCase{"otherCutLevelTruncates", "0.25", "0.3", 1, 7, "0"},
        AdjustCase{"ketaOutsideCountsAsOne", "1.23", "0.4", 9, 1, "0.5"}, AdjustCase{"zero", "0", "0.3", 1, 1, "0"}),
    [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

TEST(RemovalAdjustRange, AResultBeyondTheFixedRangeIsRefused)
{
    // A product beyond the Fixed range gives an empty result, as 900000000000 x 900000 does.
    EXPECT_FALSE(RemovalSettings::adjust(Fixed::fromRaw(INT64_MAX), Fixed::fromRaw(INT64_MAX), 3, 1));
    EXPECT_FALSE(RemovalSettings::adjust(fx("900000000000"), fx("900000"), 3, 1));
}

TEST(RemovalFactorValue, AcceptsDecimalsOnly)
{
    // Spaces around the number are trimmed before it is read.
    EXPECT_EQ(RemovalSettings::factorValue(QStringLiteral(" 0.3 ")), fx("0.3"));
    EXPECT_EQ(RemovalSettings::factorValue(QStringLiteral("1")), fx("1"));
    // Refused: the empty text, letters, a second point, a lone point, a comma and a hex prefix.
    for (const char *bad : {"", "abc", "0.3.1", ".", "1,5", "0x10"})
        EXPECT_FALSE(RemovalSettings::factorValue(QString::fromLatin1(bad))) << bad;
}

struct SettingsFileCase {
    const char *name;
    QByteArray content;
    const char *removal;
    const char *reuse;
    int keta;
    int cutLevel;
};

class RemovalSettingsRead : public ::testing::TestWithParam<SettingsFileCase> { };

TEST_P(RemovalSettingsRead, AppliesKnownKeysOverTheDefaults)
{
    const auto &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kolvat_f.adv"));
    writeBytes(path, c.content);
    RemovalSettings settings;
    // read() must return true here; on failure, the message shows errorString().
    EXPECT_TRUE(settings.read(path)) << settings.errorString().toStdString();
    EXPECT_EQ(settings.removalFactor, QString::fromLatin1(c.removal));
    EXPECT_EQ(settings.reuseFactor, QString::fromLatin1(c.reuse));
    EXPECT_EQ(settings.keta, c.keta);
    EXPECT_EQ(settings.cutLevel, c.cutLevel);
}

// Keys must be exactly [REMOVAL], [RECYCLE], [KETA] or [CUTLEVEL], in capitals at the start of the
// line, and a later line wins. The value is everything after the first "=". A KETA that is no
// number leaves the default, while factor texts are kept as they stand.
INSTANTIATE_TEST_SUITE_P(
    Files, RemovalSettingsRead,
    ::testing::Values(SettingsFileCase{"onlyKetaNotANumber", "[KETA]=abc\r\n", "0.3", "0.4", 1, 1},
                      SettingsFileCase{"allAnyOrder", "[CUTLEVEL]=3\r\n[KETA]=2\n[RECYCLE]=0.45\r\n[REMOVAL]=0.25\r\n",
                                       "0.25", "0.45", 2, 3},
                      SettingsFileCase{"lastWins", "[KETA]=2\r\n[KETA]=3\r\n", "0.3", "0.4", 3, 1},
                      SettingsFileCase{"keysExact", "[keta]=3\r\n [KETA]=3\r\nKETA=3\r\nno equals\r\n[REMOVAL]=x=y\r\n",
                                       "x=y", "0.4", 1, 1},
                      SettingsFileCase{"factorTakenAsItStands", "[REMOVAL]=abc\r\n", "abc", "0.4", 1, 1},
                      SettingsFileCase{"empty", "", "0.3", "0.4", 1, 1}),
    [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

TEST(RemovalSettingsFile, MissingFileKeepsDefaultsAndIsNoError)
{
    QTemporaryDir dir;
    RemovalSettings settings;
    // A missing file is no error, and all four defaults stay.
    EXPECT_TRUE(settings.read(dir.filePath(QStringLiteral("kolvat_f.adv"))));
    EXPECT_EQ(settings.removalFactor, QStringLiteral("0.3"));
    EXPECT_EQ(settings.keta, 1);
}

TEST(RemovalSettingsFile, GarbledLineIsReportedAndTheOthersStay)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kolvat_f.adv"));
    // The REMOVAL value does not decode; the keys before and after it still apply, and the removal
    // factor keeps its default.
    writeBytes(path, QByteArray("[KETA]=2\r\n[REMOVAL]=\x82\r\n[CUTLEVEL]=3\r\n"));
    RemovalSettings settings;
    EXPECT_FALSE(settings.read(path));
    EXPECT_TRUE(settings.hasError());
    EXPECT_EQ(settings.keta, 2);
    EXPECT_EQ(settings.cutLevel, 3);
    EXPECT_EQ(settings.removalFactor, QStringLiteral("0.3"));
}

TEST(RemovalSettingsFile, WritesFourLinesInOrderWithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kolvat_f.adv"));
    RemovalSettings settings;
    settings.removalFactor = QStringLiteral("0.25");
    settings.reuseFactor = QStringLiteral("0.4");
    settings.keta = 2;
    settings.cutLevel = 3;
    ASSERT_TRUE(settings.write(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The lines are written in a fixed order, each ended with CRLF, and read() takes them back
    // unchanged.
    EXPECT_EQ(f.readAll(), QByteArray("[REMOVAL]=0.25\r\n[RECYCLE]=0.4\r\n[KETA]=2\r\n[CUTLEVEL]=3\r\n"));

    RemovalSettings back;
    ASSERT_TRUE(back.read(path));
    EXPECT_EQ(back.removalFactor, settings.removalFactor);
    EXPECT_EQ(back.keta, 2);
    EXPECT_EQ(back.cutLevel, 3);

    // Writing into a folder that does not exist fails and sets hasError().
    EXPECT_FALSE(settings.write(dir.filePath(QStringLiteral("missing/kolvat_f.adv"))));
    EXPECT_TRUE(settings.hasError());
}
