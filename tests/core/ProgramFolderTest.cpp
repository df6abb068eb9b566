#include "core/ProgramFolder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdlib>

using kolvat::ProgramFolder;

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

} // namespace
