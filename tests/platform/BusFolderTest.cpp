/*
 * Checks how BusFolder chooses its default path from the environment, and when it accepts or
 * refuses a folder. Each test builds a BusFolder on a path inside a QTemporaryDir, after first
 * setting that folder's mode, owner or kind. It then reads hasError and errorString. For a missing
 * folder it also checks the mode and type of the folder that gets created.
 */
#include "platform/BusFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kolvat;

namespace {

// Uses lstat, so a symbolic link reports its own mode and not its target's. The 07777 mask keeps
// the permission, setuid, setgid and sticky bits. If the call fails, the zeroed struct makes the
// result 0.
mode_t modeOf(const QString &path)
{
    struct stat info { };
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

// Sets the three environment variables that choose the folder for one test
// and puts the old values back afterwards.
class EnvironmentGuard {
public:
    EnvironmentGuard()
    {
        for (const char *name : names)
            saved_.append(qgetenv(name));
    }
    // Puts back each variable in `names`: it is unset if it was unset before, otherwise its saved
    // bytes are restored. A variable that was set to the empty string counts as set.
    ~EnvironmentGuard()
    {
        for (int i = 0; i < 2; ++i) {
            if (saved_.at(i).isNull())
                qunsetenv(names[i]);
            else
                qputenv(names[i], saved_.at(i));
        }
    }
    static constexpr const char *names[2] = {"KOLVAT_BUS_DIR", "XDG_RUNTIME_DIR"};

private:
    QList<QByteArray> saved_;
};

} // namespace

struct DefaultPathCase {
    const char *name;
    const char *busDir;
    const char *runtimeDir;
    QString expected;
};

class BusFolderDefaultPath : public ::testing::TestWithParam<DefaultPathCase> { };

// A null pointer in the case unsets the variable, while an empty string sets it to empty. The
// "emptyOwnFallsThrough" case relies on that difference.
TEST_P(BusFolderDefaultPath, FollowsTheEnvironmentInOrder)
{
    EnvironmentGuard guard;
    const auto &c = GetParam();
    c.busDir ? qputenv("KOLVAT_BUS_DIR", c.busDir) : qunsetenv("KOLVAT_BUS_DIR");
    c.runtimeDir ? qputenv("XDG_RUNTIME_DIR", c.runtimeDir) : qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(BusFolder::defaultPath(), c.expected);
}

// The cases give the order. A non-empty KOLVAT_BUS_DIR is used as is. Otherwise XDG_RUNTIME_DIR
// gets "/kolvat-bus" appended. With neither, the path is /tmp/kolvat-bus-<uid>, so uid 1000 gives
// "/tmp/kolvat-bus-1000".
INSTANTIATE_TEST_SUITE_P(Environment, BusFolderDefaultPath,
                         ::testing::Values(DefaultPathCase{"own", "/x/bus", "/run/user/5", "/x/bus"},
                                           DefaultPathCase{"runtime", nullptr, "/run/user/5", "/run/user/5/kolvat-bus"},
                                           DefaultPathCase{"emptyOwnFallsThrough", "", "/run/user/5",
                                                           "/run/user/5/kolvat-bus"},
                                           DefaultPathCase{"neither", nullptr, nullptr,
                                                           QStringLiteral("/tmp/kolvat-bus-%1").arg(::getuid())}),
                         [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

TEST(BusFolder, CreatesAMissingFolderPrivateToItsUser)
{
    QTemporaryDir temp;
    const QString path = temp.path() + QStringLiteral("/bus");
    const mode_t oldMask = ::umask(0); // a permissive umask must not open the folder up
    BusFolder folder(path);
    ::umask(oldMask);
    ASSERT_FALSE(folder.hasError()) << folder.errorString().toStdString();
    EXPECT_TRUE(QFileInfo(path).isDir());
    // Under umask 0 a plain mkdir could leave group and others bits set, so 0700 shows the
    // folder's mode is set explicitly.
    EXPECT_EQ(modeOf(path), mode_t(0700));
    // filePath only joins the folder path and the name with a slash.
    EXPECT_EQ(folder.filePath(QStringLiteral("TFQUANTIX.1.1")), path + QStringLiteral("/TFQUANTIX.1.1"));
}

TEST(BusFolder, AcceptsAnExistingPrivateFolder)
{
    QTemporaryDir temp;
    ::chmod(QFile::encodeName(temp.path()).constData(), 0700);
    // The chmod matters because the folder's mode depends on the umask.
    EXPECT_FALSE(BusFolder(temp.path()).hasError());
}

class BusFolderRefusal : public ::testing::TestWithParam<mode_t> { };

TEST_P(BusFolderRefusal, RefusesAFolderOthersCanReadOrWrite)
{
    QTemporaryDir temp;
    ::chmod(QFile::encodeName(temp.path()).constData(), GetParam());
    BusFolder folder(temp.path());
    EXPECT_TRUE(folder.hasError());
    EXPECT_TRUE(folder.errorString().contains(temp.path()));
}

// Each mode adds one group or others bit to 0700: group read, group write, others read, others
// write. The last two are fully open, one with the sticky bit as on a shared temporary folder. All
// of them must be refused, and the message must name the path.
INSTANTIATE_TEST_SUITE_P(Modes, BusFolderRefusal, ::testing::Values(0740, 0720, 0704, 0702, 0777, 01777));

TEST(BusFolder, RefusesAFileASymbolicLinkAndAFolderOfAnotherUser)
{
    QTemporaryDir temp;
    const QString file = temp.path() + QStringLiteral("/plain");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // An existing regular file is refused instead of being used as the folder.
    EXPECT_TRUE(BusFolder(file).hasError());

    const QString real = temp.path() + QStringLiteral("/real");
    ASSERT_TRUE(QDir().mkdir(real));
    ::chmod(QFile::encodeName(real).constData(), 0700);
    const QString link = temp.path() + QStringLiteral("/link");
    ASSERT_TRUE(QFile::link(real, link));
    // The link points to a private folder of the same user, yet it is still refused, so the link
    // itself is judged and not what it points to.
    EXPECT_TRUE(BusFolder(link).hasError());

    const QString missingParent = file + QStringLiteral("/bus");
    // The parent is a regular file, so creating the folder fails and that failure must come back
    // as an error.
    EXPECT_TRUE(BusFolder(missingParent).hasError());

    if (::geteuid() != 0)
        GTEST_SKIP() << "handing a folder to another user needs root";
    const QString foreign = temp.path() + QStringLiteral("/foreign");
    ASSERT_TRUE(QDir().mkdir(foreign));
    ::chmod(QFile::encodeName(foreign).constData(), 0700);
    // Only root can hand the folder to another uid. The mode stays 0700, so ownership alone is
    // what gets it refused.
    ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
    BusFolder folder(foreign);
    EXPECT_TRUE(folder.hasError());
    EXPECT_TRUE(folder.errorString().contains(QStringLiteral("他のユーザーのもの")));
}
