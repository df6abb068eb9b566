/*
 * Checks two helpers of the dialog. SystemNames reads and writes the ten numbered system names of
 * a CP932 settings file. CompanionLauncher builds the start arguments of the price manager and the
 * registration tool. It also picks their executables from the program folder or, for an installed
 * copy, from a second folder beside the dialog.
 */
#include "fitdialog/SystemNames.h"
#include "fitdialog/CompanionLauncher.h"

#include "core/Cp932.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolvat;

TEST(SystemNames, ReadsNumberedKeysAndWritesTenLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keito_name.conf"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Keys are case-exact and numbered 1 to 10. The eleventh key and the lower-case key are
        // ignored, the later KEITO_NAME1 wins, and the line without a key is skipped.
        f.write(Cp932::encode(QStringLiteral("[KEITO_NAME3]=給水\r\n[KEITO_NAME1]=a\n[KEITO_NAME1]=b\r\n"
                                             "[KEITO_NAME11]=x\r\n[keito_name2]=y\r\nno line\r\n")));
    }
    SystemNames names;
    ASSERT_TRUE(names.read(path));
    EXPECT_EQ(names.name(3), QStringLiteral("給水"));
    EXPECT_EQ(names.name(1), QStringLiteral("b"));
    EXPECT_TRUE(names.name(2).isEmpty());
    EXPECT_TRUE(names.name(11).isEmpty());

    // Setting one name keeps the names read before it, and write() then puts out all ten, with
    // nothing after "=" for empty ones.
    names.setName(5, QStringLiteral("排水"));
    ASSERT_TRUE(names.write(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_EQ(lines.size(), 11); // ten lines and the empty rest after the last LF
    EXPECT_EQ(lines.at(0), QByteArray("[KEITO_NAME1]=b\r"));
    EXPECT_EQ(lines.at(4), "[KEITO_NAME5]=" + Cp932::encode(QStringLiteral("排水")) + "\r");
    EXPECT_EQ(lines.at(9), QByteArray("[KEITO_NAME10]=\r"));
}

TEST(SystemNames, MissingFileLeavesAllNamesEmpty)
{
    QTemporaryDir dir;
    SystemNames names;
    names.setName(2, QStringLiteral("old"));
    // A missing file is no error, but it clears a name set before.
    EXPECT_TRUE(names.read(dir.filePath(QStringLiteral("keito_name.conf"))));
    for (int n = 1; n <= SystemNames::Count; ++n)
        EXPECT_TRUE(names.name(n).isEmpty());
}

TEST(CompanionLauncher, ArgumentsOfBothCompanions)
{
    // The price manager gets its three values, each ended with a semicolon, empty ones included.
    EXPECT_EQ(CompanionLauncher::priceManagerArgument(QStringLiteral("3"), QString(), QString()),
              QStringLiteral("3;;;"));
    EXPECT_EQ(CompanionLauncher::priceManagerArgument(QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5")),
              QStringLiteral("2;3;5;"));
    // The first field fits 10 x (first - 1) + second + 1 in both cases: 10 + 2 + 1 = 13. Then come
    // the third argument, 0 and 1.
    EXPECT_EQ(CompanionLauncher::registrationToolArgument(2, 2, 4), QStringLiteral("13;4;0;1;"));
    EXPECT_EQ(CompanionLauncher::registrationToolArgument(1, 0, 0), QStringLiteral("1;0;0;1;"));
}

TEST(CompanionLauncher, ExecutablesArePreferredWithoutExe)
{
    QTemporaryDir dir;
    auto touch = [&](const char *name) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    // With no file present, each tool falls back to one fixed name: the price manager to its net_
    // spelling, the registration tool to its plain one.
    EXPECT_EQ(CompanionLauncher::priceManagerPath(dir.path()), dir.path() + QStringLiteral("/net_kolvatf"));
    EXPECT_EQ(CompanionLauncher::registrationToolPath(dir.path()), dir.path() + QStringLiteral("/brantel"));
    touch("kolvatf.exe");
    touch("net_brantel.exe");
    // A name with .exe is found when it is the only file.
    EXPECT_EQ(CompanionLauncher::priceManagerPath(dir.path()), dir.path() + QStringLiteral("/kolvatf.exe"));
    EXPECT_EQ(CompanionLauncher::registrationToolPath(dir.path()), dir.path() + QStringLiteral("/net_brantel.exe"));
    touch("kolvatf");
    touch("net_brantel");
    // Once a name without .exe exists, it wins over the .exe file.
    EXPECT_EQ(CompanionLauncher::priceManagerPath(dir.path()), dir.path() + QStringLiteral("/kolvatf"));
    EXPECT_EQ(CompanionLauncher::registrationToolPath(dir.path()), dir.path() + QStringLiteral("/net_brantel"));
}

// An installed copy: the program folder is the user's, the programs are in
// bin beside the dialog. The program folder still comes first.
TEST(CompanionLauncher, InstalledCopyFindsThemBesideItself)
{
    QTemporaryDir user;
    QTemporaryDir bin;
    auto touch = [](const QTemporaryDir &dir, const char *name) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    touch(bin, "net_kolvatf");
    touch(bin, "brantel");
    // With nothing in the program folder, the second folder is searched.
    EXPECT_EQ(CompanionLauncher::priceManagerPath(user.path(), bin.path()),
              bin.path() + QStringLiteral("/net_kolvatf"));
    EXPECT_EQ(CompanionLauncher::registrationToolPath(user.path(), bin.path()),
              bin.path() + QStringLiteral("/brantel"));
    touch(bin, "kolvatf");
    // In the second folder too, the plain name wins over the net_ name.
    EXPECT_EQ(CompanionLauncher::priceManagerPath(user.path(), bin.path()), bin.path() + QStringLiteral("/kolvatf"));
    touch(user, "net_kolvatf");
    touch(user, "net_brantel");
    // A file in the program folder wins over any file in the second folder.
    EXPECT_EQ(CompanionLauncher::priceManagerPath(user.path(), bin.path()),
              user.path() + QStringLiteral("/net_kolvatf"));
    EXPECT_EQ(CompanionLauncher::registrationToolPath(user.path(), bin.path()),
              user.path() + QStringLiteral("/net_brantel"));
    // Neither folder has them: the program folder's name, as before.
    QTemporaryDir empty;
    EXPECT_EQ(CompanionLauncher::priceManagerPath(empty.path(), empty.path()),
              empty.path() + QStringLiteral("/net_kolvatf"));
}
