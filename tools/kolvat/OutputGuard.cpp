/*
 * Decides whether a command may write to an output path. refusal() first rejects an output that is
 * the same file as any input, compared by device and inode so that other names and links match
 * too. Then, unless forced, it rejects anything isPriceFile() recognises by its extension or by
 * the length of a price file.
 */
#include "tools/kolvat/OutputGuard.h"

#include "core/PriceFile.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace kolvat {

namespace {

bool sameFile(const QString &a, const QString &b)
{
    struct stat sa {
    }, sb{};
    // A path that cannot be stat'ed, such as an output not yet created, counts as a different
    // file.
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace

bool OutputGuard::isPriceFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("fdb") || suffix == QLatin1String("fda") || suffix == QLatin1String("dxa"))
        return true;
    // The two lengths come from PriceFile itself rather than from written constants.
    return info.size() == PriceFile(15).fileSize() || info.size() == PriceFile(30).fileSize();
}

QString OutputGuard::refusal(const QString &output, const QStringList &inputs, bool force)
{
    for (const QString &input : inputs) {
        if (sameFile(output, input))
            return QStringLiteral("%1 is also an input of the command; it was not replaced").arg(output);
    }
    if (!force && isPriceFile(output))
        return QStringLiteral("%1 is a price file; it was not replaced (give --force to replace it)").arg(output);
    return {};
}

} // namespace kolvat
