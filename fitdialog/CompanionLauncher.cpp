#include "fitdialog/CompanionLauncher.h"

#include "core/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace kolvat {

QString CompanionLauncher::existing(const QString &programFolder, const QString &name)
{
    for (const QString &candidate : {name, name + QStringLiteral(".exe")}) {
        const QString path = ProgramFolder::join(programFolder, candidate);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

namespace {

// The program folder first; then the running program's own folder, where an
// installed copy keeps its programs while the program folder is the user's.
QStringList companionFolders(const QString &programFolder)
{
    QStringList folders{programFolder};
    const QString own = ProgramFolder::executableFolder();
    if (QFileInfo(own) != QFileInfo(programFolder))
        folders << own;
    return folders;
}

} // namespace

QString CompanionLauncher::firstExisting(const QString &programFolder, const QString &first, const QString &second)
{
    for (const QString &folder : companionFolders(programFolder)) {
        for (const QString &name : {first, second}) {
            const QString path = existing(folder, name);
            if (!path.isEmpty())
                return path;
        }
    }
    return {};
}

QString CompanionLauncher::priceManagerPath(const QString &programFolder)
{
    const QString found = firstExisting(programFolder, QStringLiteral("kolvatf"), QStringLiteral("net_kolvatf"));
    return found.isEmpty() ? ProgramFolder::join(programFolder, QStringLiteral("net_kolvatf")) : found;
}

QString CompanionLauncher::registrationToolPath(const QString &programFolder)
{
    const QString found = firstExisting(programFolder, QStringLiteral("net_brantel"), QStringLiteral("brantel"));
    return found.isEmpty() ? ProgramFolder::join(programFolder, QStringLiteral("brantel")) : found;
}

QString CompanionLauncher::priceManagerArgument(const QString &groupText, const QString &slotNumber,
                                                const QString &materialNumber)
{
    return groupText + QLatin1Char(';') + slotNumber + QLatin1Char(';') + materialNumber + QLatin1Char(';');
}

QString CompanionLauncher::registrationToolArgument(int group, int slotIndex, int material)
{
    return QStringLiteral("%1;%2;0;1;").arg(10 * (group - 1) + slotIndex + 1).arg(material);
}

bool CompanionLauncher::start(const QString &program, const QString &argument)
{
    return QProcess::startDetached(program, {argument}, QDir::currentPath());
}

} // namespace kolvat
