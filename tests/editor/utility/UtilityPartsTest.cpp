/*
 * Tests small utility helpers. MemoryInfo parses and reads meminfo text. AccessorySearch looks up
 * a text editor or calculator along a colon-separated folder list. InstallFolder resolves a folder
 * to its canonical long form. UtilityMessages builds the message box texts. File-based tests build
 * their folders in a QTemporaryDir, which is removed when the test ends.
 */
#include "editor/utility/AccessorySearch.h"
#include "editor/utility/InstallFolder.h"
#include "editor/utility/MemoryInfo.h"
#include "editor/utility/UtilityMessages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using kolvat::AccessorySearch;
using kolvat::InstallFolder;
using kolvat::MemoryInfo;
using kolvat::UtilityMessages;

namespace {

// Writes a file readable and writable by its owner, adding the owner execute bit when asked; a
// failed ASSERT here returns only from this helper.
void writeFile(const QString &path, const QByteArray &data, bool executable)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    f.close();
    QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        p |= QFile::ExeOwner;
    ASSERT_TRUE(f.setPermissions(p));
}

// ---- /proc/meminfo ----

struct MemoryCase {
    const char *name;
    const char *text;
    // nullopt when the text must be rejected; a MemoryInfo is written as {availableBytes,
    // totalBytes}.
    std::optional<MemoryInfo> expected;
};

class MemoryInfoTest : public ::testing::TestWithParam<MemoryCase> { };

// Cases are named by their index, because googletest names take only letters, digits and
// underscores; the description is printed with each failure instead.
TEST_P(MemoryInfoTest, ReadsBytes)
{
    const MemoryCase &c = GetParam();
    EXPECT_EQ(MemoryInfo::parse(c.text), c.expected) << c.name;
}

// kB counts are multiplied by 1024, so 9,876,543 kB is 10,113,580,032 bytes. MemAvailable wins,
// and MemFree is used only when MemAvailable is missing. A total without a kB unit fails.
// 18014398509481984 kB is 2^54, and times 1024 it reaches 2^64, one past the 64-bit range; one
// less gives 2^64 - 1024.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryInfoTest,
    ::testing::Values(
        MemoryCase{"a 16 GB machine: beyond 32 bits",
                   "MemTotal:       16318536 kB\nMemFree:         1234567 kB\nMemAvailable:    9876543 kB\n"
                   "Buffers:          200000 kB\n",
                   MemoryInfo{10113580032ULL, 16710180864ULL}},
        MemoryCase{"an old kernel without MemAvailable gives MemFree", "MemTotal: 2048 kB\nMemFree: 1024 kB\n",
                   MemoryInfo{1048576ULL, 2097152ULL}},
        MemoryCase{"order of the lines does not matter", "MemAvailable: 1 kB\nSwapTotal: 5 kB\nMemTotal: 3 kB\n",
                   MemoryInfo{1024ULL, 3072ULL}},
        MemoryCase{"no total", "MemFree: 1024 kB\nMemAvailable: 1024 kB\n", std::nullopt},
        MemoryCase{"total without unit", "MemTotal: 2048\nMemAvailable: 1024 kB\n", std::nullopt},
        MemoryCase{"a total that overflows 64 bits in bytes", "MemTotal: 18014398509481984 kB\nMemFree: 1 kB\n",
                   std::nullopt},
        MemoryCase{"the largest total that fits", "MemTotal: 18014398509481983 kB\nMemFree: 0 kB\n",
                   MemoryInfo{0ULL, 18446744073709550592ULL}},
        MemoryCase{"garbage", "\x81\xff garbage\n::::\n", std::nullopt}),
    [](const auto &paramInfo) { return std::to_string(paramInfo.index); });

TEST(MemoryInfo, ReadsTheFileAndNamesAMissingOne)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("meminfo"), "MemTotal: 4 kB\nMemAvailable: 2 kB\n", false);
    // read takes a file path; a missing file gives nullopt and an error that names the path.
    EXPECT_EQ(MemoryInfo::read(dir.filePath("meminfo")), (MemoryInfo{2048ULL, 4096ULL}));
    QString error;
    EXPECT_EQ(MemoryInfo::read(dir.filePath("none"), &error), std::nullopt);
    EXPECT_TRUE(error.contains(dir.filePath("none"))) << error.toStdString();
}

// Reads this machine's memory through the default path; totals come from kB, so they are multiples
// of 1024.
TEST(MemoryInfo, ThisMachineHasMemory)
{
    const auto info = MemoryInfo::read();
    ASSERT_TRUE(info.has_value());
    EXPECT_GT(info->totalBytes, 0u);
    EXPECT_LE(info->availableBytes, info->totalBytes);
    EXPECT_EQ(info->totalBytes % 1024, 0u);
}

// ---- Stand-ins for the text editor and the calculator ----

class AccessorySearchTest : public ::testing::Test {
protected:
    // Two empty folders in a temporary directory serve as search path entries.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(first()));
        ASSERT_TRUE(QDir().mkpath(second()));
    }
    QString first() const { return dir_.filePath("first"); }
    QString second() const { return dir_.filePath("second"); }
    QTemporaryDir dir_;
};

// The candidate list order wins over folder order: kwrite sits in the first folder, yet gedit is
// returned, so gedit comes earlier in textEditors().
TEST_F(AccessorySearchTest, TheListDecidesNotTheOrderOfThePath)
{
    writeFile(first() + "/kwrite", "#!/bin/sh\n", true);
    writeFile(second() + "/gedit", "#!/bin/sh\n", true);
    EXPECT_EQ(AccessorySearch::find(AccessorySearch::textEditors(), first() + ":" + second()), second() + "/gedit");
}

// A non-executable file and a folder named like a program are both skipped, and the empty entry in
// "::" is passed over.
TEST_F(AccessorySearchTest, OnlyExecutableFilesInAbsoluteFoldersCount)
{
    writeFile(first() + "/gnome-calculator", "not executable", false);
    ASSERT_TRUE(QDir().mkpath(first() + "/kcalc")); // a folder of that name
    writeFile(second() + "/xcalc", "#!/bin/sh\n", true);
    const QString path = first() + "::" + second();
    EXPECT_EQ(AccessorySearch::find(AccessorySearch::calculators(), path), second() + "/xcalc");

    // A relative entry (here the current folder) is never searched.
    ASSERT_TRUE(QDir::setCurrent(second()));
    // Even with the current folder holding xcalc, neither "." nor the relative "second" finds it.
    EXPECT_EQ(AccessorySearch::find({"xcalc"}, QStringLiteral(".:second")), QString());
}

// The link's own path is returned, not its target.
TEST_F(AccessorySearchTest, ALinkToAProgramCounts)
{
    writeFile(second() + "/real-editor", "#!/bin/sh\n", true);
    ASSERT_TRUE(QFile::link(second() + "/real-editor", first() + "/mousepad"));
    EXPECT_EQ(AccessorySearch::find(AccessorySearch::textEditors(), first()), first() + "/mousepad");
}

// Nothing found, or an empty search path, gives an empty string.
TEST_F(AccessorySearchTest, NoneFound)
{
    EXPECT_EQ(AccessorySearch::find(AccessorySearch::textEditors(), first() + ":" + second()), QString());
    EXPECT_EQ(AccessorySearch::find(AccessorySearch::calculators(), QString()), QString());
}

// ---- The install folder in its long form ----

TEST(InstallFolder, LinksAndRelativePartsAreResolved)
{
    QTemporaryDir dir;
    // The root is made canonical first, since the temporary folder's path may itself contain
    // links.
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    ASSERT_TRUE(QDir().mkpath(root + "/real/kolvat"));
    ASSERT_TRUE(QFile::link(root + "/real", root + "/link"));
    // bin links through link, so two levels of links must resolve to real/kolvat.
    ASSERT_TRUE(QFile::link(root + "/link/kolvat", root + "/bin"));

    EXPECT_EQ(InstallFolder::longForm(root + "/link/kolvat"), root + "/real/kolvat");
    EXPECT_EQ(InstallFolder::longForm(root + "/bin"), root + "/real/kolvat");
    EXPECT_EQ(InstallFolder::longForm(root + "/real/./x/../kolvat/"), root + "/real/kolvat");
    ASSERT_TRUE(QDir::setCurrent(root + "/link"));
    // A relative name is resolved against the current folder and then through its links.
    EXPECT_EQ(InstallFolder::longForm("kolvat"), root + "/real/kolvat");
    // A path that does not exist is still cleaned of its . and .. parts.
    EXPECT_EQ(InstallFolder::longForm(root + "/gone/../gone2/x"), root + "/gone2/x");
}

// ---- Box texts ----

TEST(UtilityMessages, Texts)
{
    // Each message is fixed text joined to its argument by a newline; memory prints plain byte
    // counts, free before total.
    const QString title = QStringLiteral("Teskora（配管付属品・器具編）");
    EXPECT_EQ(UtilityMessages::release(title), QStringLiteral("Teskora（配管付属品・器具編）\nRelease 20040815"));
    EXPECT_EQ(UtilityMessages::version(title), QStringLiteral("Teskora（配管付属品・器具編）\nVersion2.20"));
    EXPECT_EQ(UtilityMessages::installFolder("/opt/kolvat"),
              QStringLiteral("現在のインストールフォルダー\n/opt/kolvat"));
    EXPECT_EQ(UtilityMessages::memory(MemoryInfo{10113580032ULL, 16710180864ULL}),
              QStringLiteral("現在のメモリーは\nFree 10113580032 / Total 16710180864 Bytes"));
    EXPECT_EQ(UtilityMessages::screen(QSize(1024, 768)), QStringLiteral("現在の画面解像度は\n1024×768"));
    EXPECT_EQ(UtilityMessages::helpMissing("/opt/kolvat/kolvatf.CHM"),
              QStringLiteral("ヘルプファイルが見つかりません。\n/opt/kolvat/kolvatf.CHM"));
    EXPECT_EQ(UtilityMessages::noCalculator({"kcalc", "xcalc"}),
              QStringLiteral("電卓のプログラムが見つからないため、起動できません。\n次のいずれかをインストールしてくだ"
                             "さい:\nkcalc, xcalc"));
}

} // namespace
