/*
 * Resolves a folder canonically, falling back to an absolute cleaned path.
 */
#include "editor/utility/InstallFolder.h"

#include <QDir>
#include <QFileInfo>

namespace kolvat {

QString InstallFolder::longForm(const QString &folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    // Empty when the path does not exist.
    if (!canonical.isEmpty())
        return canonical;
    return QDir::cleanPath(info.absoluteFilePath());
}

} // namespace kolvat
