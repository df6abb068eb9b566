/*
 * Finds the companion programs, the price manager and the registration tool, builds their argument
 * strings and starts them without waiting. existing tries a plain name and then the name with
 * ".exe". firstExisting searches the folders in order, trying both names in each. The path
 * functions fall back to a fixed path in the program folder when nothing is found. The candidate
 * lists give every path in the order checked, without touching the disk.
 */
#include "fitdialog/CompanionLauncher.h"

#include "core/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace kolvat {

QString CompanionLauncher::existing(const QString &programFolder, const QString &name)
{
    // The plain name is tried first, so it wins when a folder holds both.
    for (const QString &candidate : {name, name + QStringLiteral(".exe")}) {
        const QString path = ProgramFolder::join(programFolder, candidate);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

namespace {

// The program folder first; then the running program's own folder.
QStringList companionFolders(const QString &programFolder, const QString &ownFolder)
{
    QStringList folders{programFolder};
    // An empty own folder, or one that QFileInfo compares equal to the program folder, is not
    // added, so no folder is searched twice.
    if (!ownFolder.isEmpty() && QFileInfo(ownFolder) != QFileInfo(programFolder))
        folders << ownFolder;
    return folders;
}

} // namespace

QString CompanionLauncher::firstExisting(const QStringList &folders, const QString &first, const QString &second)
{
    for (const QString &folder : folders) {
        for (const QString &name : {first, second}) {
            const QString path = existing(folder, name);
            if (!path.isEmpty())
                return path;
        }
    }
    return {};
}

QString CompanionLauncher::priceManagerPath(const QString &programFolder, const QString &ownFolder)
{
    const QString found = firstExisting(companionFolders(programFolder, ownFolder), QStringLiteral("kolvatf"),
                                        QStringLiteral("net_kolvatf"));
    // The fallback path is returned without checking that it exists.
    return found.isEmpty() ? ProgramFolder::join(programFolder, QStringLiteral("net_kolvatf")) : found;
}

QString CompanionLauncher::registrationToolPath(const QString &programFolder, const QString &ownFolder)
{
    const QString found = firstExisting(companionFolders(programFolder, ownFolder), QStringLiteral("net_brantel"),
                                        QStringLiteral("brantel"));
    return found.isEmpty() ? ProgramFolder::join(programFolder, QStringLiteral("brantel")) : found;
}

namespace {

QStringList candidatesOf(const QString &programFolder, std::initializer_list<const char *> names)
{
    QStringList paths;
    for (const char *name : names) {
        const QString plain = ProgramFolder::join(programFolder, QString::fromLatin1(name));
        // Each name gives two entries, plain then ".exe", so two names give four paths.
        paths << plain << plain + QStringLiteral(".exe");
    }
    return paths;
}

} // namespace

QStringList CompanionLauncher::priceManagerCandidates(const QString &programFolder)
{
    return candidatesOf(programFolder, {"kolvatf", "net_kolvatf"});
}

QStringList CompanionLauncher::registrationToolCandidates(const QString &programFolder)
{
    return candidatesOf(programFolder, {"net_brantel", "brantel"});
}

QString CompanionLauncher::priceManagerArgument(const QString &groupText, const QString &slotNumber,
                                                const QString &materialNumber)
{
    // Each part is followed by ';', so "2", "3", "15" gives "2;3;15;".
    return groupText + QLatin1Char(';') + slotNumber + QLatin1Char(';') + materialNumber + QLatin1Char(';');
}

QString CompanionLauncher::registrationToolArgument(int group, int slotIndex, int material)
{
    // Group 2, slot 3, material 15: 10 × 1 + 3 + 1 = 14, giving "14;15;0;1;".
    return QStringLiteral("%1;%2;0;1;").arg(10 * (group - 1) + slotIndex + 1).arg(material);
}

bool CompanionLauncher::start(const QString &program, const QString &argument)
{
    // The single argument is passed as one item, and the child starts in the current working
    // folder; the result says only whether it started.
    return QProcess::startDetached(program, {argument}, QDir::currentPath());
}

} // namespace kolvat
