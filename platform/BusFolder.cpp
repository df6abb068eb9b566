/*
 * Chooses the folder that holds the message bus sockets and checks it. The constructor cleans the
 * path and calls prepare. prepare creates the folder with mode 0700 when it is absent. It then
 * refuses the folder unless it is a real directory owned by the effective user with no group or
 * other read or write bits. The first refusal stores a Japanese message in error_ and ends the
 * checks.
 */
#include "platform/BusFolder.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace kolvat {

BusFolder::BusFolder()
    : BusFolder(defaultPath())
{ }

BusFolder::BusFolder(const QString &path)
    : path_(QDir::cleanPath(path))
{
    prepare();
}

QString BusFolder::defaultPath()
{
    // The folder is chosen in this order: KOLVAT_BUS_DIR as given, then kolvat-bus under
    // XDG_RUNTIME_DIR, then a per-user folder in /tmp named with the uid.
    const QString own = qEnvironmentVariable("KOLVAT_BUS_DIR");
    if (!own.isEmpty())
        return own;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime + QStringLiteral("/kolvat-bus");
    return QStringLiteral("/tmp/kolvat-bus-%1").arg(::getuid());
}

QString BusFolder::filePath(const QString &socketName) const
{
    return path_ + QLatin1Char('/') + socketName;
}

void BusFolder::prepare()
{
    if (path_.isEmpty()) {
        error_ = QStringLiteral("メッセージバスのフォルダ名がありません。");
        return;
    }
    const QByteArray native = QFile::encodeName(path_);
    // EEXIST is accepted because an existing path is checked below; mkdir leaves the mode of an
    // existing folder as it is.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        error_ = QStringLiteral("メッセージバスのフォルダ %1 を作れません。\n(%2)")
                     .arg(path_, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    struct stat info { };
    // lstat does not follow a symbolic link, so a link at this path fails the directory test
    // below.
    if (::lstat(native.constData(), &info) != 0) {
        error_ = QStringLiteral("メッセージバスのフォルダ %1 を調べられません。\n(%2)")
                     .arg(path_, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    if (!S_ISDIR(info.st_mode)) {
        error_ = QStringLiteral("メッセージバスの %1 はフォルダではないため使えません。").arg(path_);
        return;
    }
    if (info.st_uid != ::geteuid()) {
        error_ = QStringLiteral("メッセージバスのフォルダ %1 は他のユーザーのものなので使えません。").arg(path_);
        return;
    }
    // For example, mode 0750 fails here because of the group read bit and is shown as "0750".
    // Execute bits alone, as in 0711, pass.
    if (info.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH)) {
        error_ = QStringLiteral("メッセージバスのフォルダ %1 は他のユーザーも読み書きできるため使えません"
                                "(アクセス権 %2)。")
                     .arg(path_)
                     .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
        return;
    }
}

} // namespace kolvat
