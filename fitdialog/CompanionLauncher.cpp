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

QString CompanionLauncher::priceManagerPath(const QString &programFolder)
{
    const QString plain = existing(programFolder, QStringLiteral("kolvatf"));
    if (!plain.isEmpty())
        return plain;
    const QString network = existing(programFolder, QStringLiteral("net_kolvatf"));
    return network.isEmpty() ? ProgramFolder::join(programFolder, QStringLiteral("net_kolvatf")) : network;
}

QString CompanionLauncher::registrationToolPath(const QString &programFolder)
{
    const QString network = existing(programFolder, QStringLiteral("net_brantel"));
    if (!network.isEmpty())
        return network;
    const QString plain = existing(programFolder, QStringLiteral("brantel"));
    return plain.isEmpty() ? ProgramFolder::join(programFolder, QStringLiteral("brantel")) : plain;
}

namespace {

QStringList candidatesOf(const QString &programFolder, std::initializer_list<const char *> names)
{
    QStringList paths;
    for (const char *name : names) {
        const QString plain = ProgramFolder::join(programFolder, QString::fromLatin1(name));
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
