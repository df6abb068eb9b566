#include "core/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kolvat {

namespace {

QString withoutTrailingSlash(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

} // namespace

QString ProgramFolder::path()
{
    const QString fromEnv = qEnvironmentVariable(EnvironmentVariable);
    if (!fromEnv.isEmpty())
        return withoutTrailingSlash(QDir::cleanPath(fromEnv));
    if (QCoreApplication::instance())
        return withoutTrailingSlash(QCoreApplication::applicationDirPath());
    return withoutTrailingSlash(QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath());
}

QString ProgramFolder::join(const QString &folder, QStringView name)
{
    QString rest = name.toString();
    rest.replace(u'\\', u'/');
    while (rest.startsWith(u'/'))
        rest.remove(0, 1);
    if (folder.endsWith(u'/'))
        return folder + rest;
    return folder + u'/' + rest;
}

QString ProgramFolder::programFile(QStringView name)
{
    return join(path(), name);
}

} // namespace kolvat
