/*
 * Tests how ProgramStarter finds and launches a helper program by its bare name. Each test gets a
 * temporary folder with prog, exe, bin1, bin2 and work inside it, and writes small shell scripts
 * there, executable or not; bin1:bin2 serves as the search path. locate is checked for search
 * order: the given folders come first in their given order, with the bare name tried before the
 * .exe name in each, and then the search path, where a bare name later on the path beats an .exe
 * name earlier. start is checked to launch in the working folder without waiting, and to explain a
 * failure.
 */
#include "platform/ProgramStarter.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using kolvat::ProgramStarter;

namespace {

class ProgramStarterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QTemporaryDir can fail to create its folder, and every later step writes inside it.
        ASSERT_TRUE(dir_.isValid());
        for (const char *folder : {"prog", "exe", "bin1", "bin2", "work"})
            ASSERT_TRUE(QDir(dir_.path()).mkpath(QString::fromLatin1(folder)));
    }

    QString path(const QString &name) const { return dir_.filePath(name); }

    // A shell script; executable unless told otherwise.
    void script(const QString &name, const QByteArray &body = "exit 0\n", bool executable = true)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The shebang line lets the file be run directly as a shell script once it has the
        // executable bit.
        f.write("#!/bin/sh\n" + body);
        f.close();
        // Only owner permissions are set. Leaving out ExeOwner is how a case makes a file that
        // locate must pass over.
        QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            p |= QFile::ExeOwner;
        f.setPermissions(p);
    }

    // Colon-separated like a POSIX PATH, so bin1 is searched before bin2.
    QString searchPath() const { return path("bin1") + QLatin1Char(':') + path("bin2"); }

    QTemporaryDir dir_;
};

// One search-order case: the scripts to create, with or without the executable bit, and which of
// them locate must return.
struct LocateCase {
    const char *name;
    QStringList executables; // files made executable
    QStringList plainFiles;  // files without the executable bit
    QString expected;        // relative to the test folder, empty: none
};

class Locate : public ProgramStarterTest, public ::testing::WithParamInterface<LocateCase> { };

TEST_P(Locate, NameWithoutExeFirstProgramFolderFirst)
{
    const LocateCase &c = GetParam();
    for (const QString &f : c.executables)
        script(f);
    for (const QString &f : c.plainFiles)
        script(f, "exit 0\n", false);
    // The folders and search path are passed in explicitly, so the process PATH plays no part in
    // these cases.
    const QString found = ProgramStarter::locate(QStringLiteral("quillet"), {path("prog"), path("exe")}, searchPath());
    // An empty expected value means locate must return a null QString.
    EXPECT_EQ(found, c.expected.isEmpty() ? QString() : path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Places, Locate,
    ::testing::Values(
        LocateCase{
            "BothNamesInProgramFolder", {"prog/quillet", "prog/quillet.exe", "bin1/quillet"}, {}, "prog/quillet"},
        LocateCase{"ExeInProgramFolderBeatsPath", {"prog/quillet.exe", "bin1/quillet"}, {}, "prog/quillet.exe"},
        LocateCase{"ProgramsOwnFolderBeforePath", {"exe/quillet", "bin1/quillet"}, {}, "exe/quillet"},
        LocateCase{"ProgramFolderBeforeProgramsOwn", {"exe/quillet", "prog/quillet.exe"}, {}, "prog/quillet.exe"},
        LocateCase{"PathInOrder", {"bin1/quillet", "bin2/quillet"}, {}, "bin1/quillet"},
        LocateCase{"PlainNameAnywhereOnPathFirst", {"bin1/quillet.exe", "bin2/quillet"}, {}, "bin2/quillet"},
        LocateCase{"NotExecutableIsSkipped", {"bin2/quillet"}, {"prog/quillet"}, "bin2/quillet"},
        LocateCase{"Nowhere", {}, {"prog/quillet"}, ""}),
    [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(ProgramStarterTest, StartsInTheWorkingFolderWithoutWaiting)
{
    // The stand-in leaves a mark in the folder it was started in, after the
    // caller has gone on.
    script("bin1/quillet", "sleep 1\npwd > started.txt\n");
    // start reads the real PATH, so the test folders are put in front and the old value is
    // restored straight after the call, before any assertion can return early.
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", searchPath().toUtf8() + ':' + oldPath);
    QString reason;
    // Only prog is given as a folder, and it is empty, so the script can only be found through
    // PATH.
    const bool started = ProgramStarter::start(QStringLiteral("quillet"), {path("prog")}, path("work"), &reason);
    qputenv("PATH", oldPath);
    ASSERT_TRUE(started) << reason.toStdString();
    EXPECT_TRUE(reason.isEmpty());
    // The script sleeps a second before writing, so the mark still being absent shows that start
    // returned without waiting for the child.
    EXPECT_FALSE(QFile::exists(path("work/started.txt"))); // not waited for

    const QString mark = path("work/started.txt");
    // The mark is polled every 20 ms for up to 20 seconds.
    QDeadlineTimer deadline(20000);
    while (!QFile::exists(mark) && !deadline.hasExpired())
        QThread::msleep(20);
    QFile f(mark);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Canonical paths compare equal even when the temporary folder sits behind a symbolic link.
    EXPECT_EQ(QDir(QString::fromUtf8(f.readAll().trimmed())).canonicalPath(), QDir(path("work")).canonicalPath());
}

TEST_F(ProgramStarterTest, MissingProgramGivesAReason)
{
    const QByteArray oldPath = qgetenv("PATH");
    // PATH holds only the empty bin1, so the program cannot be found anywhere.
    qputenv("PATH", path("bin1").toUtf8());
    QString reason;
    const bool started = ProgramStarter::start(QStringLiteral("quillet"), {path("prog")}, path("work"), &reason);
    qputenv("PATH", oldPath);
    EXPECT_FALSE(started);
    // The reason must name both the program and the folder that was searched.
    EXPECT_TRUE(reason.contains(QStringLiteral("quillet")) && reason.contains(path("prog"))) << reason.toStdString();
}

} // namespace
