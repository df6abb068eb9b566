/*
 * Drives the kolvat command-line tool end to end through KolvatTool::run, which takes an argument
 * list and keeps the exit status, standard output and standard error for the test to read. Each
 * test builds price files in a temporary directory, most from fixtureFile, whose material 0 has
 * inputs simple enough to work the recalculated prices out by hand, and reads stored values back
 * as little-endian fixed-point integers at byte offsets. The expected statuses are 0 for success,
 * 1 when a file fails or is refused, and 2 for usage and length errors. Tests that need a resource
 * limit or a fatal signal fork, so the limit or signal stays in the child. BatchFileWriter is also
 * driven directly, to check its staged temporaries and a commit whose flush is injected.
 */
#include "tools/kolvat/KolvatTool.h"

#include "core/Cp932.h"
#include "core/PriceCalc.h"
#include "core/PriceFile.h"
#include "core/StagedFile.h"
#include "tests/fixtures/TestFiles.h"
#include "tools/kolvat/BatchFileWriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kolvat;
using kolvattest::readAll;
using kolvattest::writeAll;

namespace {

// Parses decimal text into Fixed and dereferences the result unchecked, so only well-formed
// literals may be passed.
Fixed dec(const char *text)
{
    return *Fixed::fromText(QString::fromLatin1(text));
}

// Builds a signed 64-bit value from the 8 bytes at offset, starting at the highest byte, so the
// bytes are read as little-endian; a key of 1 reads back as 10000, so stored values carry a scale
// of 10000.
qint64 fixedAt(const QByteArray &file, qint64 offset)
{
    qint64 v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | quint8(file[offset + i]);
    return v;
}

struct ToolRun {
    int status;
    QByteArray out;
    QString err;
};

// A fresh KolvatTool for each call, so no output or state carries over from one run to the next.
ToolRun run(const QStringList &args)
{
    KolvatTool tool;
    const int status = tool.run(args);
    return {status, tool.standardOutput(), QString::fromUtf8(tool.standardError())};
}

// Material 0 of a standard file: size row 1 with known inputs, settings for
// productivity labour at 20,000 (LEVEL1) and 16,000 (cost), no rounding.
PriceFile fixtureFile()
{
    // 15 rows per material, the row count that --rows 15 also selects: 20 materials × 15 rows ×
    // 512 bytes gives the 153,600-byte length.
    PriceFile file(15);
    file.fillBlank();
    auto m = file.material(0);
    m[0].setText(u"仕切弁");
    m[1].setText(u"青銅");
    m[5].setText(u"支持金物");
    m[6].setText(u"運搬費");
    m[7].setText(u"標準品");
    m[0].setSpec(u"20A");
    m[0].setUnit(u"個");
    m[0].setLevelPrice(1, Fixed::fromInt(1000));
    m[0].setCostPrice(Fixed::fromInt(800));
    m[0].setMaterialQty(Fixed::fromInt(1));
    m[0].setExtra1(1, Fixed::fromInt(50));
    m[0].setLabourProd(dec("0.125"));
    m[0].setOtherRate(dec("0.1"));
    // Row 14 is the material's last row and holds its settings. Index 1 is LEVEL1 and index 6 the
    // cost kind, the same numbers that --kind 1 and --kind 6 select. Worked for LEVEL1: labour
    // 0.125 × 20000 = 2500, other 0.1 × 2500 = 250, composite 1000 + 50 + 0 + 2500 + 250 = 3800.
    PriceRecord &s = m[14];
    s.setBaseLabourCost(1, Fixed::fromInt(20000));
    s.setBaseLabourCost(6, Fixed::fromInt(16000));
    s.setAdoptedDigitMode(Fixed::fromInt(1));
    return file;
}

class KolvatToolTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    QString writeFixture(const QString &name)
    {
        PriceFile f = fixtureFile();
        EXPECT_TRUE(f.save(path(name)));
        return path(name);
    }
    // The directory and everything in it is removed when the test object is destroyed, and every
    // file of a test is written here.
    QTemporaryDir dir;
};

} // namespace

TEST_F(KolvatToolTest, NewCreatesBlankFileOfEditionSize)
{
    EXPECT_EQ(run({"new", path("a.FDB")}).status, 0);
    const QByteArray a = readAll(path("a.FDB"));
    ASSERT_EQ(a.size(), 153600);
    EXPECT_EQ(fixedAt(a, 128), 10000);               // record 1: key 1
    EXPECT_EQ(fixedAt(a, 299 * 512 + 128), 3000000); // record 300: key 300
    EXPECT_EQ(
        a.count('\0'), a.size() - 300 * 8 + [&] {
            int zeros = 0; // zero bytes inside the keys
            for (int n = 0; n < 300; ++n)
                for (int i = 0; i < 8; ++i)
                    zeros += a[n * 512 + 128 + i] == '\0';
            return zeros;
        }());

    // With 30 rows there are 600 records of 512 bytes, so 307,200 bytes.
    EXPECT_EQ(run({"new", "--rows", "30", path("b.dxa")}).status, 0);
    EXPECT_EQ(readAll(path("b.dxa")).size(), 307200);
}

TEST_F(KolvatToolTest, NewNeverReplacesAnExistingFile)
{
    ASSERT_TRUE(writeAll(path("keep.FDB"), "precious"));
    // The target already holds other bytes, so new must fail with status 1 and leave them as they
    // were.
    const ToolRun r = run({"new", path("keep.FDB")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("already exists"));
    EXPECT_EQ(readAll(path("keep.FDB")), QByteArray("precious"));
}

class WrongLength : public KolvatToolTest, public ::testing::WithParamInterface<const char *> { };

TEST_P(WrongLength, IsRefusedNamingFileLengthAndValidLengths)
{
    ASSERT_TRUE(writeAll(path("short.FDB"), QByteArray(1000, '\0')));
    // export also gets --material and --kind, so that its failure comes from the length check and
    // not from a missing option.
    QStringList args{GetParam(), path("short.FDB")};
    if (args[0] == "export")
        args << "--material"
             << "0"
             << "--kind"
             << "1";
    const QByteArray before = readAll(path("short.FDB"));
    const ToolRun r = run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(path("short.FDB"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("1000")) << r.err.toStdString();
    // The message names both valid lengths, 15-row and 30-row.
    EXPECT_TRUE(r.err.contains("153600") && r.err.contains("307200")) << r.err.toStdString();
    EXPECT_EQ(readAll(path("short.FDB")), before);
}

INSTANTIATE_TEST_SUITE_P(Commands, WrongLength, ::testing::Values("show", "recalc", "export"));

TEST_F(KolvatToolTest, RowsOptionOverridesTheLength)
{
    // A 30-row file read as 15 rows is long enough: only the first 300 records are read.
    EXPECT_EQ(run({"new", "--rows", "30", path("s.dxa")}).status, 0);
    EXPECT_EQ(run({"show", "--rows", "15", path("s.dxa")}).status, 0);
    EXPECT_EQ(run({"show", "--rows", "20", path("s.dxa")}).status, 2);

    // recalc rewrites the whole file: read as the other edition it would be
    // cut to 153,600 bytes and its settings rows misread, so it is refused.
    const QByteArray before = readAll(path("s.dxa"));
    const ToolRun r = run({"recalc", "--rows", "15", path("s.dxa")});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(path("s.dxa")) && r.err.contains("307200") && r.err.contains("153600"))
        << r.err.toStdString();
    EXPECT_EQ(readAll(path("s.dxa")), before);
    // With the row count that matches its length, recalc succeeds and the file keeps its 30-row
    // length.
    EXPECT_EQ(run({"recalc", "--rows", "30", path("s.dxa")}).status, 0);
    EXPECT_EQ(readAll(path("s.dxa")).size(), 307200);
}

TEST_F(KolvatToolTest, ShowListsTheTwentyMaterials)
{
    const ToolRun r = run({"show", writeFixture("f.FDB"), "--utf8"});
    ASSERT_EQ(r.status, 0);
    const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
    // One first line plus one line for each material 0 to 19; material 19 is blank and is shown as
    // ----.
    ASSERT_EQ(lines.size(), 21);
    EXPECT_EQ(lines[1], " 0  仕切弁");
    EXPECT_EQ(lines[20], "19  ----");

    // --cp932 writes the names in code page 932.
    const ToolRun cp = run({"show", path("f.FDB"), "--cp932"});
    EXPECT_TRUE(cp.out.contains(Cp932::encode(u"仕切弁")));
}

// Text for the terminal follows the locale's character set; --utf8 and
// --cp932 force theirs.
struct ShowEncodingCase {
    const char *name;
    const char *codeset;
    const char *option;
    const char *expected; // codec of the expected bytes
};

class ShowEncoding : public KolvatToolTest, public ::testing::WithParamInterface<ShowEncodingCase> { };

TEST_P(ShowEncoding, NamesComeInTheChosenCharacterSet)
{
    const ShowEncodingCase &c = GetParam();
    QStringList args{"show", writeFixture("f.FDB")};
    // An empty option adds nothing, so the codeset alone chooses the character set.
    if (*c.option)
        args << c.option;
    KolvatTool tool;
    // Sets the codeset that the tool would otherwise take from the locale, so each case runs in
    // this process without changing the environment.
    tool.setTerminalCodeset(c.codeset);
    ASSERT_EQ(tool.run(args), 0);
    // 仕切弁 in each character set, written out by hand.
    const QByteArray utf8("\xE4\xBB\x95\xE5\x88\x87\xE5\xBC\x81");
    const QByteArray cp932("\x8E\x64\x90\xD8\x95\xD9");
    const QByteArray eucjp("\xBB\xC5\xC0\xDA\xCA\xDB");
    // Any expected name other than UTF-8 or cp932 falls through to the EUC-JP bytes.
    const QByteArray expected = QByteArray(c.expected) == "UTF-8" ? utf8
        : QByteArray(c.expected) == "cp932"                       ? cp932
                                                                  : eucjp;
    EXPECT_TRUE(tool.standardOutput().contains(" 0  " + expected)) << tool.standardOutput().toHex().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Locales, ShowEncoding,
                         ::testing::Values(ShowEncodingCase{"utf8_locale", "UTF-8", "", "UTF-8"},
                                           ShowEncodingCase{"eucjp_locale", "EUC-JP", "", "EUC-JP"},
                                           ShowEncodingCase{"sjis_locale", "SHIFT_JIS", "", "cp932"},
                                           // The bare C locale cannot show Japanese at all: UTF-8.
                                           ShowEncodingCase{"c_locale", "ANSI_X3.4-1968", "", "UTF-8"},
                                           ShowEncodingCase{"utf8_forced", "EUC-JP", "--utf8", "UTF-8"},
                                           ShowEncodingCase{"cp932_forced", "UTF-8", "--cp932", "cp932"}),
                         [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(KolvatToolTest, ShowOfTheProgramFollowsTheEnvironmentsLocale)
{
    const QString file = writeFixture("f.FDB");
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C.UTF-8");
    process.setProcessEnvironment(env);
    // Runs the built binary as a separate process with LC_ALL set, so the codeset is taken from
    // the real locale at startup; the wait gives up after 30 seconds.
    process.start(KOLVAT_BINARY, {"show", file});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(process.readAllStandardOutput().contains(" 0  " + QString("仕切弁").toUtf8()));
    // --utf8 and --cp932 together is a usage error.
    EXPECT_EQ(run({"show", file, "--utf8", "--cp932"}).status, 2);
}

TEST_F(KolvatToolTest, ShowMaterialGivesRecalculatedPricesOfOneKind)
{
    const ToolRun r = run({"show", writeFixture("f.FDB"), "--material", "0", "--kind", "1", "--utf8"});
    ASSERT_EQ(r.status, 0);
    const QString out = QString::fromUtf8(r.out);
    EXPECT_TRUE(out.contains("Row 1 20A [個]")) << out.toStdString();
    // The worked figures from fixtureFile: material 1000 × 1, extra 1 50, labour 2500, other 250,
    // composite and adopted 3800, with no rounding.
    EXPECT_TRUE(
        out.contains("material 1000, extra 1 50, extra 2 0, labour 2500, other 250, composite 3800, adopted 3800"))
        << out.toStdString();
    // Only the kind given by --kind is printed.
    EXPECT_FALSE(out.contains("LEVEL2:"));
    // Materials run from 0 to 19, so 20 is refused, and a kind that is not a number is refused
    // too.
    EXPECT_EQ(run({"show", path("f.FDB"), "--material", "20"}).status, 2);
    EXPECT_EQ(run({"show", path("f.FDB"), "--kind", "x"}).status, 2);
}

TEST_F(KolvatToolTest, RecalcWritesDerivedValuesAndKeysOfBaseZero)
{
    PriceFile f = fixtureFile();
    f.setMarker(PriceFile::ScratchMarker); // saved with keys 3301, 3302, ...
    ASSERT_TRUE(f.save(path("f.FDB")));
    const QByteArray before = readAll(path("f.FDB"));
    // 3301 as a key, stored with the scale of 10000.
    ASSERT_EQ(fixedAt(before, 128), 3301 * 10000);
    ASSERT_EQ(fixedAt(before, 0x1A0), 0); // composite LEVEL1 not yet computed

    const ToolRun r = run({"recalc", path("f.FDB")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QByteArray after = readAll(path("f.FDB"));
    ASSERT_EQ(after.size(), 153600);
    EXPECT_EQ(fixedAt(after, 128), 10000);
    EXPECT_EQ(fixedAt(after, 0x1A0), 3800 * 10000); // composite LEVEL1
    EXPECT_EQ(fixedAt(after, 0x1D0), 3800 * 10000); // adopted LEVEL1
    EXPECT_EQ(fixedAt(after, 0x198), 3000 * 10000); // composite cost: 800 + 2000 + 200
    // The settings row is carried as it was, apart from its key.
    const QByteArray settingsBefore = before.mid(14 * 512, 512), settingsAfter = after.mid(14 * 512, 512);
    // Bytes 128 to 135 hold the 8-byte key, so only the bytes before and after it are compared.
    EXPECT_EQ(settingsBefore.left(128), settingsAfter.left(128));
    EXPECT_EQ(settingsBefore.mid(136), settingsAfter.mid(136));
    // Replaced whole, with no temporary file left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"f.FDB"});
}

TEST_F(KolvatToolTest, RecalcKeepsTheFilesPermissions)
{
    const QString file = writeFixture("ro.FDB");
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_EQ(run({"recalc", file}).status, 0);
    // The owner bits were set; the check reads the user bits, which match them because the test's
    // own user owns the file. The 0x0FFF mask keeps only the user, group and other bits.
    EXPECT_EQ(QFile::permissions(file) & 0x0FFF, QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
}

TEST_F(KolvatToolTest, RecalcThroughASymbolicLinkReplacesItsTarget)
{
    QDir(dir.path()).mkdir("data");
    const QString target = writeFixture("data/real.FDB");
    ASSERT_TRUE(QFile::link(target, path("link.FDB")));
    ASSERT_EQ(run({"recalc", path("link.FDB")}).status, 0);
    // The link stays a link and the file it points to gets the new values; the temporary was made
    // beside the target, in data, and nothing is left there.
    EXPECT_TRUE(QFileInfo(path("link.FDB")).isSymLink());
    EXPECT_EQ(fixedAt(readAll(target), 0x1A0), 3800 * 10000);
    EXPECT_EQ(QDir(dir.path() + "/data").entryList(QDir::Files | QDir::Hidden), QStringList{"real.FDB"});
}

TEST_F(KolvatToolTest, RecalcGoesOnAfterAFileThatFails)
{
    writeFixture("good.FDB");
    ASSERT_TRUE(writeAll(path("short.FDB"), QByteArray(512, '\0')));
    // One file too short, one missing, one good: each failure is reported and the run still
    // recalculates the good file, yet ends with a nonzero status.
    const ToolRun r = run({"recalc", path("short.FDB"), path("missing.FDB"), path("good.FDB")});
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(r.err.contains("short.FDB"));
    EXPECT_TRUE(r.err.contains("missing.FDB"));
    EXPECT_TRUE(QString::fromUtf8(r.out).contains("good.FDB: recalculated"));
    EXPECT_EQ(fixedAt(readAll(path("good.FDB")), 0x1A0), 3800 * 10000);
    // A missing input is not created.
    EXPECT_FALSE(QFile::exists(path("missing.FDB")));
}

TEST_F(KolvatToolTest, RecalcRefusesAMaterialWhoseResultLeavesTheFixedPointRange)
{
    PriceFile f = fixtureFile();
    f.material(2)[2].setLevelPrice(1, Fixed::fromInt(1000));
    // 1000 × 900,000,000,000,000 is beyond the fixed-point limit of about 922,337,203,685,477
    // shown in the check test.
    f.material(2)[2].setMaterialQty(dec("900000000000000"));
    ASSERT_TRUE(f.save(path("big.FDB")));
    const QByteArray before = readAll(path("big.FDB"));
    writeFixture("good.FDB");

    const ToolRun r = run({"recalc", path("big.FDB"), path("good.FDB")});

    EXPECT_EQ(r.status, 1);
    // Row index 2 is reported as row 3: rows in messages count from 1.
    EXPECT_TRUE(r.err.contains(path("big.FDB") + ": material 2 row 3: a result exceeds the fixed-point range"))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(path("big.FDB") + ": the file was not changed")) << r.err.toStdString();
    EXPECT_EQ(readAll(path("big.FDB")), before);
    EXPECT_FALSE(QString::fromUtf8(r.out).contains("big.FDB: recalculated"));
    // The failing file does not stop the same run from recalculating good.FDB.
    EXPECT_EQ(fixedAt(readAll(path("good.FDB")), 0x1A0), 3800 * 10000);

    // show says so beside the values at the limit; export writes nothing.
    const ToolRun shown = run({"show", path("big.FDB"), "--material", "2", "--utf8"});
    EXPECT_EQ(shown.status, 1);
    EXPECT_TRUE(shown.err.contains("material 2 row 3: a result exceeds")) << shown.err.toStdString();
    const ToolRun exported = run({"export", path("big.FDB"), "--material", "2", "--kind", "1", "-o", path("x.csv")});
    EXPECT_EQ(exported.status, 1);
    EXPECT_FALSE(QFile::exists(path("x.csv")));
    // The refusal concerns only the failing material; material 0 of the same file still exports.
    EXPECT_EQ(run({"export", path("big.FDB"), "--material", "0", "--kind", "1"}).status, 0);
}

TEST_F(KolvatToolTest, RecalcRefusesAReadOnlyFile)
{
    const QString file = writeFixture("ro.FDB");
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = readAll(file);
    const ToolRun r = run({"recalc", file});
    EXPECT_EQ(r.status, 1);
    // The permission bits allow no writing, so recalc refuses before it stages anything, and no
    // temporary is left.
    EXPECT_TRUE(r.err.contains(file + ": the file is read-only; it was not changed")) << r.err.toStdString();
    EXPECT_EQ(readAll(file), before);
    // Owner, group and others: the user bits depend on who runs the test.
    EXPECT_EQ(QFile::permissions(file) & 0xF0FF, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ro.FDB"});
}

// A run stopped by a catchable signal between writing its temporaries and
// renaming them leaves no temporary behind and ends by that signal.
class InterruptedBatch : public KolvatToolTest, public ::testing::WithParamInterface<int> { };

TEST_P(InterruptedBatch, RemovesItsTemporariesOnTheSignal)
{
    // Forks so the raised signal ends only the child, and turns off core files because SIGQUIT
    // would otherwise write one.
    const int sig = GetParam();
    writeFixture("a.FDB");
    writeFixture("b.FDB");
    const QByteArray before = readAll(path("a.FDB"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        BatchFileWriter writer;
        QString error;
        const bool staged = writer.stage(path("a.FDB"), QByteArray(153600, 'x'), &error)
            && writer.stage(path("b.FDB"), QByteArray(153600, 'y'), &error);
        // Two targets plus one temporary for each, so 4 entries. Exit 3 means staging went wrong
        // and exit 4 means the process outlived its signal, both told apart from death by the
        // signal.
        const int staging = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size();
        if (!staged || staging != 4)
            _exit(3);
        raise(sig);
        _exit(4); // the signal did not end the run
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), sig);
    // Only the originals remain, and a.FDB still holds its old bytes, so the signal came before
    // any rename.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.FDB", "b.FDB"}));
    EXPECT_EQ(readAll(path("a.FDB")), before);
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedBatch, ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT));

TEST_F(KolvatToolTest, RecalcRemovesTemporariesOfKilledRunsOnly)
{
    // Temporaries are named .<target>.kolvat-<host>-<pid>.<suffix>, and only one whose pid names
    // no running process counts as left by a killed run.
    writeFixture("f.FDB");
    // A process that has ended: its pid names no running process any more.
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    const QString host = StagedFile::hostTag();
    const QString stale = QString(".f.FDB.kolvat-%1-%2.Ab12Cd").arg(host).arg(gone);
    // The test's own pid is running, so this one must stay; other belongs to g.FDB, which is not
    // recalculated, and .backup does not match the pattern.
    const QString running = QString(".f.FDB.kolvat-%1-%2.Xy34Zw").arg(host).arg(getpid()); // a run still going
    const QString other = QString(".g.FDB.kolvat-%1-%2.Qw12Er").arg(host).arg(gone);
    for (const QString &name : {stale, running, QString(".f.FDB.backup"), other})
        ASSERT_TRUE(writeAll(path(name), "partial"));

    const ToolRun r = run({"recalc", path("f.FDB")});

    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Only the temporary of the ended process for this target is removed, and its removal is
    // reported on standard output.
    EXPECT_TRUE(QString::fromUtf8(r.out).contains("removed " + path(stale))) << r.out.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QString(".f.FDB.backup"), running, other, "f.FDB"}));
}

TEST_F(KolvatToolTest, AFailedWriteNamesTheOperatingSystemsReason)
{
    // A file size limit makes the write fail as a full disk does, with the
    // reason in errno; the run goes on in a child so the limit stays there.
    const QString file = writeFixture("f.FDB");
    const QByteArray before = readAll(file);
    const QString errPath = path("err.txt");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the
        // child; the 100,000-byte limit is below the 153,600 bytes that recalc writes.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit small{100000, 100000};
        setrlimit(RLIMIT_FSIZE, &small);
        KolvatTool tool;
        const int status = tool.run({"recalc", file});
        // The captured error text lives only in the child's memory, so it is handed to the parent
        // through a file.
        QFile err(errPath);
        if (err.open(QIODevice::WriteOnly))
            err.write(tool.standardError());
        err.close();
        _exit(status);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const QString err = QString::fromUtf8(readAll(errPath));
    EXPECT_TRUE(err.contains(file + ": " + QString::fromLocal8Bit(strerror(EFBIG)))) << err.toStdString();
    EXPECT_FALSE(err.contains("Unknown error")) << err.toStdString();
    EXPECT_EQ(readAll(file), before);
    // Only err.txt and the unchanged original are left; no temporary stays after the failed write.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"err.txt", "f.FDB"}));
}

// The commit flushes the file systems of its targets, each once, and replaces
// nothing on a file system whose flush fails.
TEST_F(KolvatToolTest, BatchFlushesOnlyTheTargetsFileSystems)
{
    QDir(dir.path()).mkdir("sub");
    const QStringList targets{writeFixture("a.FDB"), writeFixture("b.FDB"), writeFixture("sub/c.FDB")};
    struct stat st { };
    ASSERT_EQ(stat(QFile::encodeName(dir.path()).constData(), &st), 0);

    std::vector<dev_t> flushed;
    // The injected flush records the device of each descriptor it receives and reports success by
    // returning 0.
    BatchFileWriter writer([&](int fd) {
        struct stat f { };
        fstat(fd, &f);
        flushed.push_back(f.st_dev);
        return 0;
    });
    QString error;
    for (const QString &t : targets)
        ASSERT_TRUE(writer.stage(t, QByteArray(153600, 'n'), &error)) << error.toStdString();
    for (const auto &result : writer.commit())
        EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    // All three targets, in two directories, sit on one file system, so it is flushed exactly
    // once.
    EXPECT_EQ(flushed, std::vector<dev_t>{st.st_dev});
    EXPECT_EQ(readAll(targets[2]), QByteArray(153600, 'n'));

    const QByteArray before = readAll(targets[0]);
    // A flush returning EIO makes the commit fail; the error carries that errno's message, the
    // target keeps its bytes and its temporary is removed.
    BatchFileWriter failing([](int) { return EIO; });
    ASSERT_TRUE(failing.stage(targets[0], QByteArray(153600, 'z'), &error));
    const auto results = failing.commit();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].error.contains(QString::fromLocal8Bit(strerror(EIO)))) << results[0].error.toStdString();
    EXPECT_EQ(readAll(targets[0]), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.FDB", "b.FDB"}));
}

// One form of export: its options, the expected lines for size row 1 and for an empty row, and
// whether the print form is chosen.
struct ExportCase {
    const char *name;
    QStringList options;
    QString firstLine; // the line of size row 1, separator included, without CR LF
    QString blankLine; // the line of an empty size row
    bool print;
};

class ExportLines : public KolvatToolTest, public ::testing::WithParamInterface<ExportCase> { };

TEST_P(ExportLines, MatchTheEditorsExport)
{
    const ExportCase &c = GetParam();
    QStringList args{"export", writeFixture("f.FDB"), "--material", "0", "--utf8"};
    args << c.options;
    const ToolRun r = run(args);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString text = QString::fromUtf8(r.out);
    ASSERT_TRUE(text.endsWith("\r\n"));
    QStringList lines = text.split("\r\n");
    lines.removeLast(); // after the final CR LF of the file write
    if (!c.print) {
        // Every line ends with CR LF, so the file write's own CR LF leaves an empty last line.
        ASSERT_EQ(lines.last(), QString());
        lines.removeLast();
    }
    // One line for each size row: 14 in all.
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[0], c.firstLine);
    EXPECT_EQ(lines[13], c.blankLine);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ExportLines,
    ::testing::Values(ExportCase{"csv_inputs",
                                 {"--kind", "1"},
                                 "仕切弁,青銅,標準品,個,20A,3800,1000,1,50,0,0.125,0.1,3800,",
                                 "仕切弁,青銅,標準品,,,0,0,0,0,0,0,0,0,",
                                 false},
                      // Money amounts with grouping commas are quoted, so every column stays in place.
                      ExportCase{"csv_results",
                                 {"--kind", "1", "--results"},
                                 "仕切弁,青銅,標準品,個,20A,3800,1000,\"1,000\",50,0,\"2,500\",250,3800,",
                                 "仕切弁,青銅,標準品,,,0,0,0,0,0,0,0,0,",
                                 false},
                      // The cost kind shows its composite in place of an adopted price, and
                      // productivity labour at the LEVEL1 base labour cost.
                      ExportCase{"csv_cost_results",
                                 {"--kind", "6", "--results"},
                                 "仕切弁,青銅,標準品,個,20A,3000,800,800,0,0,\"2,500\",200,3000,",
                                 "仕切弁,青銅,標準品,,,0,0,0,0,0,0,0,0,",
                                 false},
                      ExportCase{"print",
                                 {"--kind", "1", "--print"},
                                 "仕切弁;青銅;標準品;個;20A;3,800;1,000;1;50;0;;0.125;0.1;;1,000;50;0;2,500;250;3,800;",
                                 "仕切弁;青銅;標準品;;;0;0;0;0;0;;0;0;;0;0;0;0;0;0;",
                                 true}),
    [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(KolvatToolTest, ExportHeadingAndCodePage)
{
    const ToolRun r =
        run({"export", writeFixture("f.FDB"), "--material", "0", "--kind", "1", "--heading", "-o", path("out.csv")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QByteArray bytes = readAll(path("out.csv"));
    const QString text = Cp932::decode(bytes);
    EXPECT_TRUE(text.startsWith(
        "資材名称1,資材名称2,メーカー,単位,仕様,採用単価,資材単価,資材,支持金物,運搬費,労務歩掛,その他,複合単価\r\n"))
        << text.toStdString();
    EXPECT_EQ(text.count("\r\n"), 16); // heading + 14 rows + the file write's CR LF
    EXPECT_TRUE(bytes.contains(Cp932::encode(u"仕切弁")));
    EXPECT_EQ(run({"export", path("f.FDB"), "--material", "0"}).status, 2); // --kind missing
    // Kind 7 is refused with a usage error.
    EXPECT_EQ(run({"export", path("f.FDB"), "--material", "0", "--kind", "7"}).status, 2);
}

// An export never replaces one of its inputs, nor a price file without --force.
TEST_F(KolvatToolTest, ExportRefusesToReplaceItsInputOrAPriceFile)
{
    const QString input = writeFixture("f.FDB");
    const QString other = writeFixture("other.FDB");
    ASSERT_TRUE(QFile::link(input, path("link.FDB")));
    // A hard link to the input shares its file, so it counts as an input even under another name
    // and with --force.
    ASSERT_EQ(::link(QFile::encodeName(input).constData(), QFile::encodeName(path("hard.csv")).constData()), 0);
    // Any file with a price file's length counts as a price file, whatever its name.
    ASSERT_TRUE(writeAll(path("renamed.csv"), QByteArray(153600, '\0'))); // a price file by its length
    ASSERT_TRUE(writeAll(path("old.csv"), "old text"));
    const QByteArray inputBytes = readAll(input);
    const QByteArray otherBytes = readAll(other);

    struct Case {
        QString output;
        bool force;
        int status;
        const char *reason;
    };
    const Case cases[] = {
        {input, false, 2, "is also an input"},
        {input, true, 2, "is also an input"},
        {path("link.FDB"), true, 2, "is also an input"},
        {path("hard.csv"), true, 2, "is also an input"},
        {other, false, 2, "is a price file"},
        {path("renamed.csv"), false, 2, "is a price file"},
        {path("old.csv"), false, 0, nullptr},
    };
    for (const Case &c : cases) {
        QStringList args{"export", input, "--material", "0", "--kind", "1", "-o", c.output};
        if (c.force)
            args << "--force";
        const ToolRun r = run(args);
        EXPECT_EQ(r.status, c.status) << c.output.toStdString();
        if (c.reason) {
            EXPECT_TRUE(r.err.contains(c.reason)) << r.err.toStdString();
        }
    }
    EXPECT_EQ(readAll(input), inputBytes);
    EXPECT_EQ(readAll(other), otherBytes);
    EXPECT_EQ(readAll(path("renamed.csv")), QByteArray(153600, '\0'));
    EXPECT_TRUE(Cp932::decode(readAll(path("old.csv"))).startsWith("仕切弁,"));

    // --force replaces a price file that is not an input.
    EXPECT_EQ(run({"export", input, "--material", "0", "--kind", "1", "-o", other, "--force"}).status, 0);
    EXPECT_TRUE(Cp932::decode(readAll(other)).startsWith("仕切弁,"));
}

TEST_F(KolvatToolTest, CheckFindsKeysModesAndGarbledTexts)
{
    const QString good = writeFixture("good.FDB");
    const ToolRun ok = run({"check", good});
    EXPECT_EQ(ok.status, 0) << ok.out.toStdString();

    PriceFile f = fixtureFile();
    // Labour mode 2 and a rounding offset of 0.7 are both set on the settings row of material 3,
    // and check reports both.
    f.material(3)[14].setLabourMode(Fixed::fromInt(2));
    f.material(3)[14].setFractionOffset(dec("0.7"));
    ASSERT_TRUE(f.save(path("bad.FDB")));
    QByteArray bytes = readAll(path("bad.FDB"));
    bytes[5 * 15 * 512 + 4] = 1; // material 5's name: one byte, a lone lead byte
    bytes[5 * 15 * 512 + 5] = char(0x81);
    // Writing into the first byte of record 8's key breaks the sequence of keys.
    bytes[7 * 512 + 128] = 99; // record 8's key no longer follows
    ASSERT_TRUE(writeAll(path("bad.FDB"), bytes));

    const ToolRun r = run({"check", path("bad.FDB")});
    EXPECT_EQ(r.status, 1);
    const QString out = QString::fromUtf8(r.out);
    EXPECT_TRUE(out.contains("material 3: labour mode is 2 (expected 0 or 1)")) << out.toStdString();
    EXPECT_TRUE(out.contains("material 3: fraction rounding offset is 0.7")) << out.toStdString();
    EXPECT_TRUE(out.contains("material 5 row 1: name text is not valid code page 932")) << out.toStdString();
    EXPECT_TRUE(out.contains("record keys: 1 records")) << out.toStdString();

    ASSERT_TRUE(writeAll(path("odd.FDB"), QByteArray(100, '\0')));
    // A file of the wrong length is a finding of check, status 1, not a usage error.
    EXPECT_EQ(run({"check", path("odd.FDB")}).status, 1);
}

TEST_F(KolvatToolTest, CheckReportsValuesAtTheFixedPointLimits)
{
    PriceFile f = fixtureFile();
    // The raw int64 maximum and minimum lie on the limits and are reported; the maximum less one
    // lies inside and is not, so there are exactly 2 reports.
    f.material(4)[1].setComposite(1, Fixed::fromRaw(std::numeric_limits<std::int64_t>::max()));
    f.material(6)[0].setMaterialQty(Fixed::fromRaw(std::numeric_limits<std::int64_t>::min()));
    f.material(6)[1].setMaterialQty(Fixed::fromRaw(std::numeric_limits<std::int64_t>::max() - 1)); // inside
    ASSERT_TRUE(f.save(path("sat.FDB")));
    const ToolRun r = run({"check", path("sat.FDB")});
    EXPECT_EQ(r.status, 1);
    const QString out = QString::fromUtf8(r.out);
    // Raw int64 maximum shown with the scale of 10000, giving four decimals.
    EXPECT_TRUE(out.contains("material 4 row 2: composite LEVEL 1 (offset 0x1A0) is 922337203685477.5807, the limit"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("material 6 row 1: material quantity (offset 0xD8) is -922337203685477.5808"))
        << out.toStdString();
    EXPECT_EQ(out.count("the limit of the fixed-point range"), 2) << out.toStdString();
}

TEST_F(KolvatToolTest, HelpAndUsageErrors)
{
    // Every command prints its own usage under --help and ends with status 0.
    for (const char *command : {"new", "show", "recalc", "export", "check", "diff", "import"}) {
        const ToolRun r = run({command, "--help"});
        EXPECT_EQ(r.status, 0) << command;
        EXPECT_TRUE(r.out.startsWith("Usage: kolvat " + QByteArray(command))) << command;
    }
    EXPECT_EQ(run({"--help"}).status, 0);
    // No command, an unknown command or an unknown option is a usage error, status 2.
    EXPECT_EQ(run({}).status, 2);
    EXPECT_EQ(run({"frobnicate"}).status, 2);
    EXPECT_EQ(run({"show", "--bogus", "x"}).status, 2);
}
