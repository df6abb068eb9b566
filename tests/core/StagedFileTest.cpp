#include "core/StagedFile.h"

#include "tests/core/CoreTestSupport.h"

#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kolvat;
using namespace kolvat::test;

namespace {

class StagedFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }

    // The pid of a process that has ended: it names no running process.
    static pid_t endedProcess()
    {
        const pid_t child = fork();
        if (child == 0)
            _exit(0);
        waitpid(child, nullptr, 0);
        return child;
    }
};

mode_t modeOf(const QString &path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

QString osText(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

} // namespace

TEST_F(StagedFileTest, StagesUnderItsOwnNameAndReplacesOnlyOnRename)
{
    ASSERT_TRUE(writeAll(path("ftanka1.FDB"), "old"));
    {
        StagedFile file(path("ftanka1.FDB"));
        ASSERT_TRUE(file.stage("new bytes")) << file.reason().toStdString();
        const QFileInfo temporary(file.temporaryPath());
        EXPECT_EQ(temporary.absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
        const QRegularExpression naming(QStringLiteral("^\\.ftanka1\\.FDB\\.kolvat-%1-%2\\.[A-Za-z0-9]{6}$")
                                            .arg(QRegularExpression::escape(StagedFile::hostTag()))
                                            .arg(getpid()));
        EXPECT_TRUE(naming.match(temporary.fileName()).hasMatch()) << temporary.fileName().toStdString();
        EXPECT_EQ(readAll(file.temporaryPath()), QByteArray("new bytes"));
        EXPECT_EQ(readAll(path("ftanka1.FDB")), QByteArray("old"));
        // Dropped without a rename: the temporary goes, the target stays.
    }
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"ftanka1.FDB"});
    EXPECT_EQ(readAll(path("ftanka1.FDB")), QByteArray("old"));

    StagedFile file(path("ftanka1.FDB"));
    ASSERT_TRUE(file.stage("new bytes"));
    ASSERT_TRUE(file.replace()) << file.reason().toStdString();
    EXPECT_TRUE(file.temporaryPath().isEmpty());
    EXPECT_EQ(readAll(path("ftanka1.FDB")), QByteArray("new bytes"));
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"ftanka1.FDB"});

    // A letter and a digit in every suffix, so that a word (".backup") is
    // never one; a third of random suffixes would lack one or the other.
    QSet<QString> suffixes;
    for (int i = 0; i < 200; ++i) {
        StagedFile staged(path("ftanka1.FDB"), StagedFile::Flush::ByCaller);
        ASSERT_TRUE(staged.stage("x"));
        const QString suffix = staged.temporaryPath().right(6);
        EXPECT_TRUE(suffix.contains(QRegularExpression("[0-9]")) && suffix.contains(QRegularExpression("[A-Za-z]")))
            << suffix.toStdString();
        suffixes.insert(suffix);
    }
    EXPECT_GT(suffixes.size(), 190);
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"ftanka1.FDB"});

    // A target that does not exist yet is made.
    ASSERT_TRUE(StagedFile(path("new.DAT")).write("made"));
    EXPECT_EQ(readAll(path("new.DAT")), QByteArray("made"));
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"ftanka1.FDB", "new.DAT"}));
}

// Temporaries that a killed save left are removed; everything else beside
// the target stays: a save still running, another file's temporaries, names
// of another shape and links.
TEST_F(StagedFileTest, RemovesOnlyTemporariesOfEndedProcesses)
{
    ASSERT_TRUE(writeAll(path("ftanka1.FDB"), "old"));
    ASSERT_TRUE(writeAll(path("elsewhere"), "a user's file"));
    const pid_t ended = endedProcess();
    ASSERT_GT(ended, 0);
    // Names as this machine writes them; "other-host" stands for another
    // machine sharing the folder, whose process numbers say nothing here.
    const QString host = StagedFile::hostTag();
    ASSERT_NE(host, QStringLiteral("other-host"));
    const QString dead = host + "-" + QString::number(ended);
    const QString alive = host + "-" + QString::number(getpid());
    const QString elsewhere = "other-host-" + QString::number(ended);

    const QStringList removed{
        ".ftanka1.FDB.kolvat-" + dead + ".Ab12Cd",
        ".ftanka1.FDB.kolvat-" + dead + ".9zzzzz",
    };
    const QStringList kept{
        ".ftanka1.FDB.kolvat-" + alive + ".Xy34Zw",                  // a save still running
        ".ftanka1.FDB.kolvat-" + elsewhere + ".Ab12Cd",              // another machine's save
        ".ftanka1.FDB.kolvat-" + QString::number(ended) + ".Ab12Cd", // no machine in the name
        ".ftanka1.FDB.kolvat-" + dead + ".backup",                   // a word, not a suffix
        ".ftanka1.FDB.kolvat-" + dead + ".123456",                   // digits only
        ".ftanka1.FDB.kolvat-" + dead + ".Ab12Cd.bak",
        ".ftanka1.FDB.kolvat-" + dead + ".Ab12C",
        ".ftanka1.FDB.kolvat-x" + dead + ".Ab12Cd",
        ".ftanka1.FDB.kolvat-123.backup",
        ".ftanka1.FDB.backup",
        "ftanka1.FDB.AbCdEf",                       // another program's naming
        "ftanka1.FDB.kolvat-" + dead + ".Ab12Cd",   // no leading dot
        ".ftanka11.FDB.kolvat-" + dead + ".Ab12Cd", // another file's
        ".ftanka1.FDB.kolvat-" + dead + ".Lk12Mn",  // a link (made below)
    };
    for (const QString &name : removed + kept.mid(0, kept.size() - 1))
        ASSERT_TRUE(writeAll(path(name), "partial")) << name.toStdString();
    ASSERT_TRUE(QFile::link(path("elsewhere"), path(kept.last())));

    QStringList expectedRemoved;
    for (const QString &name : removed)
        expectedRemoved << path(name);
    expectedRemoved.sort();
    QStringList actual = StagedFile::removeStaleTemporaries(path("ftanka1.FDB"));
    actual.sort();
    EXPECT_EQ(actual, expectedRemoved);

    QStringList expectedLeft = kept + QStringList{"elsewhere", "ftanka1.FDB"};
    expectedLeft.sort();
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    left.sort();
    EXPECT_EQ(left, expectedLeft);
    EXPECT_EQ(readAll(path("elsewhere")), QByteArray("a user's file"));
}

// The next save of a file cleans up after a save of it that was killed.
TEST_F(StagedFileTest, WriteRemovesTheStaleTemporariesOfItsTarget)
{
    ASSERT_TRUE(writeAll(path("ftanka1.FDB"), "old"));
    const QString stale =
        ".ftanka1.FDB.kolvat-" + StagedFile::hostTag() + "-" + QString::number(endedProcess()) + ".Qw12Er";
    ASSERT_TRUE(writeAll(path(stale), "new by"));
    StagedFile file(path("ftanka1.FDB"));
    ASSERT_TRUE(file.write("new bytes")) << file.reason().toStdString();
    EXPECT_EQ(readAll(path("ftanka1.FDB")), QByteArray("new bytes"));
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"ftanka1.FDB"});
}

// Only the first save of a file looks through its folder: the saves made on
// every cell edit do not list it again.
TEST_F(StagedFileTest, OnlyTheFirstWriteOfATargetLooksForStaleTemporaries)
{
    ASSERT_TRUE(writeAll(path("ftanka2.FDB"), "old"));
    ASSERT_TRUE(StagedFile(path("ftanka2.FDB")).write("first"));
    const QString stale =
        ".ftanka2.FDB.kolvat-" + StagedFile::hostTag() + "-" + QString::number(endedProcess()) + ".Qw12Er";
    ASSERT_TRUE(writeAll(path(stale), "partial"));
    StagedFile second(path("ftanka2.FDB"));
    ASSERT_TRUE(second.write("second")) << second.reason().toStdString();
    EXPECT_EQ(readAll(path("ftanka2.FDB")), QByteArray("second"));
    EXPECT_TRUE(QFileInfo::exists(path(stale)));
    // Another target in the same folder has its own first write.
    ASSERT_TRUE(writeAll(path("ftanka3.FDB"), "old"));
    const QString staleOfThird =
        ".ftanka3.FDB.kolvat-" + StagedFile::hostTag() + "-" + QString::number(endedProcess()) + ".Qw12Er";
    ASSERT_TRUE(writeAll(path(staleOfThird), "partial"));
    ASSERT_TRUE(StagedFile(path("ftanka3.FDB")).write("third"));
    EXPECT_FALSE(QFileInfo::exists(path(staleOfThird)));
}

TEST_F(StagedFileTest, ASymbolicLinkHasItsTargetReplaced)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("data"));
    ASSERT_TRUE(writeAll(path("data/real.FDB"), "old"));
    const QString stale =
        ".real.FDB.kolvat-" + StagedFile::hostTag() + "-" + QString::number(endedProcess()) + ".Qw12Er";
    ASSERT_TRUE(writeAll(path("data/" + stale), "partial"));
    ASSERT_EQ(::symlink(QFile::encodeName(path("data/real.FDB")).constData(),
                        QFile::encodeName(path("absolute.FDB")).constData()),
              0);
    ASSERT_EQ(::symlink("data/real.FDB", QFile::encodeName(path("relative.FDB")).constData()), 0);

    for (const QString name : {"absolute.FDB", "relative.FDB"}) {
        StagedFile file(path(name));
        EXPECT_EQ(file.file(), QFileInfo(path("data/real.FDB")).absoluteFilePath());
        ASSERT_TRUE(file.write(name.toUtf8())) << file.reason().toStdString();
        EXPECT_TRUE(QFileInfo(path(name)).isSymLink()) << name.toStdString();
        EXPECT_EQ(readAll(path("data/real.FDB")), name.toUtf8());
    }
    EXPECT_EQ(entriesOf(path("data")), QStringList{"real.FDB"});
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"absolute.FDB", "relative.FDB"}));
}

struct ModeCase {
    const char *name;
    mode_t existing; // 0: no file before the write
    mode_t umask;
    mode_t expected;
};

void PrintTo(const ModeCase &c, std::ostream *os)
{
    *os << c.name;
}

class StagedFileModeTest : public StagedFileTest, public ::testing::WithParamInterface<ModeCase> { };

TEST_P(StagedFileModeTest, KeepsTheModeOfTheFileItReplaces)
{
    const ModeCase &c = GetParam();
    const QString target = path("f.DAT");
    if (c.existing != 0) {
        ASSERT_TRUE(writeAll(target, "old"));
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), c.existing), 0);
    }
    const mode_t previous = ::umask(c.umask);
    StagedFile file(target);
    const bool written = file.write("new");
    ::umask(previous);
    ASSERT_TRUE(written) << file.reason().toStdString();
    EXPECT_EQ(readAll(target), QByteArray("new"));
    EXPECT_EQ(modeOf(target), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, StagedFileModeTest,
                         ::testing::Values(ModeCase{"OwnerAndGroupRead", 0640, 022, 0640},
                                           ModeCase{"GroupWriteUnderStrictUmask", 0664, 077, 0664},
                                           ModeCase{"OthersButNotGroup", 0604, 022, 0604},
                                           ModeCase{"Executable", 0755, 022, 0755},
                                           ModeCase{"NewFileUnderUmask022", 0, 022, 0644},
                                           ModeCase{"NewFileUnderUmask027", 0, 027, 0640}),
                         [](const ::testing::TestParamInfo<ModeCase> &p) { return std::string(p.param.name); });

// Refused before anything is written: the old bytes stay and no temporary
// file is left.
TEST_F(StagedFileTest, RefusesAReadOnlyFileAndAFolder)
{
    ASSERT_TRUE(writeAll(path("ro.FDB"), "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(path("ro.FDB")).constData(), 0444), 0);
    StagedFile readOnly(path("ro.FDB"));
    EXPECT_FALSE(readOnly.write("new"));
    EXPECT_TRUE(readOnly.isReadOnly());
    EXPECT_EQ(readOnly.failedStep(), StagedFile::Step::Create);
    EXPECT_EQ(readOnly.reason(), osText(EACCES));
    EXPECT_EQ(readAll(path("ro.FDB")), QByteArray("old"));
    EXPECT_EQ(modeOf(path("ro.FDB")), mode_t(0444));

    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.FDB"));
    StagedFile folder(path("folder.FDB"));
    EXPECT_FALSE(folder.write("new"));
    EXPECT_FALSE(folder.isReadOnly());
    EXPECT_EQ(folder.failedStep(), StagedFile::Step::Create);
    EXPECT_EQ(folder.reason(), osText(EISDIR));
    EXPECT_TRUE(QFileInfo(path("folder.FDB")).isDir());

    StagedFile missing(path("missing/a.FDB"));
    EXPECT_FALSE(missing.write("new"));
    EXPECT_EQ(missing.failedStep(), StagedFile::Step::Create);
    EXPECT_EQ(missing.reason(), osText(ENOENT));
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"ro.FDB"});
}

TEST_F(StagedFileTest, AnUnwritableFolderKeepsTheOldFile)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    ASSERT_TRUE(writeAll(path("locked/f.DAT"), "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(path("locked")).constData(), 0555), 0);
    if (::access(QFile::encodeName(path("locked")).constData(), W_OK) == 0) {
        ::chmod(QFile::encodeName(path("locked")).constData(), 0755);
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    StagedFile file(path("locked/f.DAT"));
    const bool written = file.write("new");
    ::chmod(QFile::encodeName(path("locked")).constData(), 0755);
    EXPECT_FALSE(written);
    EXPECT_FALSE(file.isReadOnly());
    EXPECT_EQ(file.failedStep(), StagedFile::Step::Create);
    EXPECT_EQ(file.reason(), osText(EACCES));
    EXPECT_EQ(readAll(path("locked/f.DAT")), QByteArray("old"));
    EXPECT_EQ(entriesOf(path("locked")), QStringList{"f.DAT"});
}

// A file size limit makes the write fail as a full disk does; the write runs
// in a child so that the limit stays there. The child's exit status is the
// errno of a failure at the write step.
TEST_F(StagedFileTest, AFailedWriteKeepsTheOldBytesAndRemovesTheTemporary)
{
    const QByteArray old(5000, 'o');
    ASSERT_TRUE(writeAll(path("f.FDB"), old));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit small{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &small);
        StagedFile file(path("f.FDB"));
        if (file.write(QByteArray(3000, 'n')))
            _exit(100);
        _exit(file.failedStep() == StagedFile::Step::Write ? file.errorNumber() : 101);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), EFBIG);
    EXPECT_EQ(readAll(path("f.FDB")), old);
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"f.FDB"});
}

// A signal that ends the program between staging and renaming removes the
// staged file and ends the program as the signal would have.
class StagedFileSignalTest : public StagedFileTest, public ::testing::WithParamInterface<int> { };

TEST_P(StagedFileSignalTest, RemovesTheTemporaryOnTheSignal)
{
    const int sig = GetParam();
    ASSERT_TRUE(writeAll(path("f.FDB"), "old"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        StagedFile file(path("f.FDB"));
        if (!file.stage("new") || entriesOf(dir.path()).size() != 2)
            _exit(3);
        raise(sig);
        _exit(4); // the signal did not end the program
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_EQ(readAll(path("f.FDB")), QByteArray("old"));
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"f.FDB"});
}

INSTANTIATE_TEST_SUITE_P(Signals, StagedFileSignalTest, ::testing::Values(SIGINT, SIGTERM));
