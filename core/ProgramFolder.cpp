/*
 * Works out the program folder and prepares it on first start. path() gathers the environment
 * variable, the executable's folder, the edition family and the home folders into Inputs, and
 * resolve() applies the rule to them, so the rule can be run on given values. prepareUserFolder()
 * runs path() and, only for a user folder that does not exist yet, calls fillUserFolder(). That
 * copies the installed sample folder into a staging folder beside the target and renames it into
 * place. join() and programFile() build file paths inside the chosen folder.
 */
#include "core/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <unistd.h>

#ifndef KOLVAT_DATA_FROM_BINDIR
// Relative to the executable's folder: /usr/bin with this default cleans to /usr/share/kolvat.
#define KOLVAT_DATA_FROM_BINDIR "../share/kolvat"
#endif

namespace kolvat {

namespace {

QString withoutTrailingSlash(QString folder)
{
    // The size check keeps the root folder "/" as it is; "/opt/x//" becomes "/opt/x".
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

bool isWritableFolder(const QString &folder)
{
    const QByteArray native = QFile::encodeName(folder);
    // Write and search permission are both needed to create files in the folder; access() checks
    // them for the real user and group.
    return QFileInfo(folder).isDir() && ::access(native.constData(), W_OK | X_OK) == 0;
}

// Returns an empty QString so it can end a QString function; the bool functions here ignore the
// result.
QString fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return {};
}

// Copies the files and folders of from into to (which exists), recursively.
bool copyTree(const QString &from, const QString &to, QString *error)
{
    // Hidden is included so that dot-files of the sample are copied too.
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir source(from);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // For example, from .../samples/piping, the file .../samples/piping/sub/a.dat goes to
        // <to>/sub/a.dat.
        const QString target = to + u'/' + source.relativeFilePath(path);
        if (info.isDir()) {
            if (!QDir().mkpath(target)) {
                fail(error, QStringLiteral("フォルダを作成できません: %1").arg(target));
                return false;
            }
            continue;
        }
        QFile file(path);
        // QFile::copy does not overwrite an existing target; the staging folder is made new and
        // empty, so nothing is in the way.
        if (!file.copy(target)) {
            fail(error, QStringLiteral("ファイルをコピーできません: %1\n%2").arg(path, file.errorString()));
            return false;
        }
        // Installed samples are read-only; the user's copies are the user's.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    }
    return true;
}

} // namespace

QString ProgramFolder::executableFolder()
{
    if (QCoreApplication::instance())
        return withoutTrailingSlash(QCoreApplication::applicationDirPath());
    // Without an application object, the folder is taken from the /proc/self/exe link, which names
    // the running binary on Linux.
    return withoutTrailingSlash(QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath());
}

EditionFamily ProgramFolder::runningFamily()
{
    QString argv0;
    if (QCoreApplication::instance())
        argv0 = QCoreApplication::arguments().value(0);
    return Edition::fromArgv0(argv0).family();
}

QString ProgramFolder::path()
{
    Inputs inputs;
    inputs.environment = qEnvironmentVariable(EnvironmentVariable);
    // With the environment variable set nothing else is looked at.
    if (inputs.environment.isEmpty()) {
        inputs.executableFolder = executableFolder();
        inputs.family = runningFamily();
        inputs.xdgDataHome = qEnvironmentVariable("XDG_DATA_HOME");
        inputs.home = QDir::homePath();
    }
    return resolve(inputs);
}

QString ProgramFolder::resolve(const Inputs &inputs)
{
    if (!inputs.environment.isEmpty())
        return withoutTrailingSlash(QDir::cleanPath(inputs.environment));
    const QString exe = withoutTrailingSlash(inputs.executableFolder);
    // A writable bin folder of an installed copy, as when root runs from /usr/bin, is still passed
    // over, so user data never land beside installed binaries.
    if (isWritableFolder(exe) && !isInstalledCopy(exe))
        return exe;
    return userFolder(inputs.family, inputs.xdgDataHome, inputs.home);
}

QString ProgramFolder::familyFolderName(EditionFamily family)
{
    switch (family) {
    case EditionFamily::Piping: return QStringLiteral("piping");
    case EditionFamily::DuctFixture: return QStringLiteral("duct");
    case EditionFamily::SpiralDuct: return QStringLiteral("spiral");
    }
    // Reached only for a value outside the three enumerators.
    return QStringLiteral("piping");
}

QString ProgramFolder::userFolder(EditionFamily family, const QString &xdgDataHome, const QString &home)
{
    // A relative XDG_DATA_HOME is invalid and ignored.
    const QString base = QDir::isAbsolutePath(xdgDataHome) ? QDir::cleanPath(xdgDataHome)
                                                           : QDir::cleanPath(home + QStringLiteral("/.local/share"));
    return withoutTrailingSlash(base) + QStringLiteral("/kolvat/") + familyFolderName(family);
}

QString ProgramFolder::installedDataFolder(const QString &executableFolder)
{
    return QDir::cleanPath(executableFolder + u'/' + QStringLiteral(KOLVAT_DATA_FROM_BINDIR));
}

QString ProgramFolder::installedSampleFolder(const QString &executableFolder, EditionFamily family)
{
    return installedDataFolder(executableFolder) + QStringLiteral("/samples/") + familyFolderName(family);
}

bool ProgramFolder::isInstalledCopy(const QString &executableFolder)
{
    // A "samples" folder in the data folder is what marks an installed copy.
    return QFileInfo(installedDataFolder(executableFolder) + QStringLiteral("/samples")).isDir();
}

bool ProgramFolder::prepareUserFolder(QString *error)
{
    if (!qEnvironmentVariable(EnvironmentVariable).isEmpty())
        return true;
    const QString exe = executableFolder();
    const QString folder = path();
    // folder == exe means rule 2 chose the executable's folder, which is never filled.
    if (folder == exe || QFileInfo::exists(folder))
        return true;
    return fillUserFolder(folder, installedSampleFolder(exe, runningFamily()), error);
}

bool ProgramFolder::fillUserFolder(const QString &userFolder, const QString &sampleFolder, QString *error)
{
    if (QFileInfo::exists(userFolder))
        return true;
    const QFileInfo target(userFolder);
    const QString parent = target.absolutePath();
    if (!QDir().mkpath(parent)) {
        fail(error, QStringLiteral("フォルダを作成できません: %1").arg(parent));
        return false;
    }
    if (!QFileInfo(sampleFolder).isDir()) {
        // No sample for this family: an empty folder; the programs create
        // their files as they go.
        if (QDir().mkdir(userFolder) || QFileInfo(userFolder).isDir())
            return true;
        fail(error, QStringLiteral("フォルダを作成できません: %1").arg(userFolder));
        return false;
    }
    // For parent /home/u/.local/share/kolvat, target piping and pid 4242, this gives
    // ".piping.new-4242". Staying in the same parent keeps the rename on one file system, and
    // removing it first clears a leftover of an earlier run with the same pid.
    const QString staging = QStringLiteral("%1/.%2.new-%3").arg(parent, target.fileName()).arg(::getpid());
    QDir(staging).removeRecursively();
    if (!QDir().mkdir(staging)) {
        fail(error, QStringLiteral("フォルダを作成できません: %1").arg(staging));
        return false;
    }
    if (!copyTree(sampleFolder, staging, error)) {
        QDir(staging).removeRecursively();
        return false;
    }
    // Renaming onto a folder that meanwhile exists and is not empty fails, which leads to the
    // check below.
    if (!QDir().rename(staging, userFolder)) {
        QDir(staging).removeRecursively();
        // Another program of the suite may have filled it at the same moment.
        if (QFileInfo(userFolder).isDir())
            return true;
        fail(error, QStringLiteral("フォルダを作成できません: %1").arg(userFolder));
        return false;
    }
    return true;
}

QString ProgramFolder::join(const QString &folder, QStringView name)
{
    QString rest = name.toString();
    // "\NEWDATA.FDA" becomes "NEWDATA.FDA", and "a\b" becomes "a/b".
    rest.replace(u'\\', u'/');
    while (rest.startsWith(u'/'))
        rest.remove(0, 1);
    // With folder "/" this gives "/NEWDATA.FDA" rather than "//NEWDATA.FDA".
    if (folder.endsWith(u'/'))
        return folder + rest;
    return folder + u'/' + rest;
}

QString ProgramFolder::programFile(QStringView name)
{
    // path() resolves the rule again on each call, reading the environment anew.
    return join(path(), name);
}

} // namespace kolvat
