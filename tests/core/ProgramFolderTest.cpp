#include "core/ProgramFolder.h"
#include "tests/core/CoreTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

using kolvat::EditionFamily;
using kolvat::ProgramFolder;
using kolvat::test::readAll;
using kolvat::test::writeAll;

namespace {

// Sets or clears KOLVAT_PROGRAM_DIR for one test and restores it afterwards.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = qgetenv(ProgramFolder::EnvironmentVariable);
        hadValue_ = qEnvironmentVariableIsSet(ProgramFolder::EnvironmentVariable);
    }
    void TearDown() override
    {
        if (hadValue_)
            qputenv(ProgramFolder::EnvironmentVariable, saved_);
        else
            qunsetenv(ProgramFolder::EnvironmentVariable);
    }
    QByteArray saved_;
    bool hadValue_ = false;
};

TEST_F(ProgramFolderTest, EnvironmentNamesTheFolder)
{
    qputenv(ProgramFolder::EnvironmentVariable, "/opt/kolvat/");
    EXPECT_EQ(ProgramFolder::path(), QStringLiteral("/opt/kolvat"));
    EXPECT_EQ(ProgramFolder::programFile(u"\\NEWDATA.FDA"), QStringLiteral("/opt/kolvat/NEWDATA.FDA"));
    EXPECT_EQ(ProgramFolder::programFile(u"\\fdata1\\ftanka1.FDB"), QStringLiteral("/opt/kolvat/fdata1/ftanka1.FDB"));
    EXPECT_EQ(ProgramFolder::programFile(u"kolvat_f.conf"), QStringLiteral("/opt/kolvat/kolvat_f.conf"));
}

TEST_F(ProgramFolderTest, WithoutEnvironmentTheExecutablesFolder)
{
    qunsetenv(ProgramFolder::EnvironmentVariable);
    // No QCoreApplication here: the folder comes from /proc/self/exe.
    const QString expected = QFileInfo(QFileInfo("/proc/self/exe").symLinkTarget()).absolutePath();
    EXPECT_EQ(ProgramFolder::path(), expected);
    EXPECT_TRUE(QFileInfo(ProgramFolder::programFile(u"core_config_test")).isExecutable());

    qputenv(ProgramFolder::EnvironmentVariable, ""); // empty counts as unset
    EXPECT_EQ(ProgramFolder::path(), expected);
}

TEST(ProgramFolderJoin, JoinsWithOneSlash)
{
    EXPECT_EQ(ProgramFolder::join("/a", u"b"), QStringLiteral("/a/b"));
    EXPECT_EQ(ProgramFolder::join("/a/", u"/b"), QStringLiteral("/a/b"));
    EXPECT_EQ(ProgramFolder::join("/", u"b"), QStringLiteral("/b"));
    EXPECT_EQ(ProgramFolder::join("/a", u"dx_data\\kigu1.dxa"), QStringLiteral("/a/dx_data/kigu1.dxa"));
}

// Where the program folder is, for the cases an installation meets. The
// executable folders are made in a temporary folder: "build" a plain folder,
// "usr/bin" the bin folder of an installed copy (usr/share/kolvat/samples
// beside it), "gone" a folder that does not exist and so cannot be written.
TEST(ProgramFolderResolve, FollowsTheRule)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    ASSERT_TRUE(QDir().mkpath(root + "/build"));
    ASSERT_TRUE(QDir().mkpath(root + "/usr/bin"));
    ASSERT_TRUE(QDir().mkpath(root + "/usr/share/kolvat/samples/piping"));

    struct Case {
        const char *name;
        QString environment;
        QString executableFolder;
        EditionFamily family;
        QString xdgDataHome;
        QString expected;
    };
    const QString home = root + "/home";
    const Case cases[] = {
        {"environment wins over a writable folder", root + "/shared/", root + "/build", EditionFamily::Piping, "",
         root + "/shared"},
        {"environment wins over an installed copy", root + "/shared", root + "/usr/bin", EditionFamily::SpiralDuct, "",
         root + "/shared"},
        {"writable executable folder", "", root + "/build", EditionFamily::Piping, "/xdg", root + "/build"},
        {"installed copy, piping", "", root + "/usr/bin", EditionFamily::Piping, "",
         home + "/.local/share/kolvat/piping"},
        {"installed copy, duct, XDG_DATA_HOME", "", root + "/usr/bin", EditionFamily::DuctFixture, "/xdg/",
         "/xdg/kolvat/duct"},
        {"installed copy, spiral, relative XDG_DATA_HOME ignored", "", root + "/usr/bin", EditionFamily::SpiralDuct,
         "data", home + "/.local/share/kolvat/spiral"},
        {"folder that cannot be written", "", root + "/gone", EditionFamily::Piping, "",
         home + "/.local/share/kolvat/piping"},
    };
    for (const Case &c : cases) {
        ProgramFolder::Inputs inputs;
        inputs.environment = c.environment;
        inputs.executableFolder = c.executableFolder;
        inputs.family = c.family;
        inputs.xdgDataHome = c.xdgDataHome;
        inputs.home = home;
        EXPECT_EQ(ProgramFolder::resolve(inputs), c.expected) << c.name;
    }
    EXPECT_TRUE(ProgramFolder::isInstalledCopy(root + "/usr/bin"));
    EXPECT_FALSE(ProgramFolder::isInstalledCopy(root + "/build"));
    EXPECT_EQ(ProgramFolder::installedSampleFolder(root + "/usr/bin", EditionFamily::SpiralDuct),
              root + "/usr/share/kolvat/samples/spiral");
}

// First start copies the samples; a later start finds the user's folder and
// leaves it alone, whatever the user changed or removed.
TEST(ProgramFolderUserFolder, FilledOnceFromTheSamples)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString samples = dir.filePath("samples/piping");
    ASSERT_TRUE(QDir().mkpath(samples + "/fdata1"));
    ASSERT_TRUE(writeAll(samples + "/kolvat_f.conf", "[slot1]=fdata1/ftanka1.FDB\r\n"));
    ASSERT_TRUE(writeAll(samples + "/fdata1/ftanka1.FDB", QByteArray(512, 'a')));
    // Installed files are read-only; the user's copies must not be.
    ASSERT_TRUE(QFile::setPermissions(samples + "/fdata1/ftanka1.FDB", QFile::ReadOwner | QFile::ReadGroup));

    const QString user = dir.filePath("home/.local/share/kolvat/piping");
    QString error;
    ASSERT_TRUE(ProgramFolder::fillUserFolder(user, samples, &error)) << error.toStdString();
    EXPECT_EQ(readAll(user + "/kolvat_f.conf"), QByteArray("[slot1]=fdata1/ftanka1.FDB\r\n"));
    EXPECT_EQ(readAll(user + "/fdata1/ftanka1.FDB"), QByteArray(512, 'a'));
    EXPECT_TRUE(QFile::permissions(user + "/fdata1/ftanka1.FDB").testFlag(QFile::WriteOwner));
    // Nothing of the staging folder is left beside it.
    EXPECT_EQ(QDir(dir.filePath("home/.local/share/kolvat"))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"piping"});

    // The user saves a change and deletes the configuration; the next start
    // brings back neither the sample file nor the deleted one.
    ASSERT_TRUE(writeAll(user + "/fdata1/ftanka1.FDB", QByteArray(512, 'u')));
    ASSERT_TRUE(QFile::remove(user + "/kolvat_f.conf"));
    ASSERT_TRUE(ProgramFolder::fillUserFolder(user, samples, &error));
    EXPECT_EQ(readAll(user + "/fdata1/ftanka1.FDB"), QByteArray(512, 'u'));
    EXPECT_FALSE(QFileInfo::exists(user + "/kolvat_f.conf"));
}

TEST(ProgramFolderUserFolder, WithoutSamplesAnEmptyFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString user = dir.filePath("xdg/kolvat/duct");
    QString error;
    ASSERT_TRUE(ProgramFolder::fillUserFolder(user, dir.filePath("no-samples/duct"), &error));
    EXPECT_TRUE(QFileInfo(user).isDir());
    EXPECT_TRUE(QDir(user).isEmpty());
}

TEST(ProgramFolderUserFolder, AFolderInTheWayIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir().mkpath(dir.filePath("samples")));
    // "kolvat" is a file, so the user's folder cannot be made below it.
    ASSERT_TRUE(writeAll(dir.filePath("kolvat"), "x"));
    QString error;
    EXPECT_FALSE(ProgramFolder::fillUserFolder(dir.filePath("kolvat/piping"), dir.filePath("samples"), &error));
    EXPECT_TRUE(error.contains(dir.filePath("kolvat"))) << error.toStdString();
}

} // namespace
