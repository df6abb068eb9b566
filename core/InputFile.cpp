#include "core/InputFile.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kolvat {

bool InputFile::open(QFile &file, QString *reason)
{
    auto fail = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    const QByteArray native = QFile::encodeName(file.fileName());
    // O_NONBLOCK: opening a named pipe does not wait for a writer. The type
    // is checked on that descriptor; the file is then opened by its name
    // (QFile keeps the name for its messages) and must be the same file.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return fail(errno == EISDIR ? QStringLiteral("フォルダです") : QString::fromLocal8Bit(std::strerror(errno)));
    struct stat checked { };
    const bool statted = ::fstat(fd, &checked) == 0;
    const int statError = errno;
    ::close(fd);
    if (!statted)
        return fail(QString::fromLocal8Bit(std::strerror(statError)));
    if (!S_ISREG(checked.st_mode))
        return fail(S_ISDIR(checked.st_mode) ? QStringLiteral("フォルダです")
                                             : QStringLiteral("通常のファイルではありません"));
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    struct stat opened { };
    if (::fstat(file.handle(), &opened) != 0 || opened.st_dev != checked.st_dev || opened.st_ino != checked.st_ino) {
        file.close();
        return fail(QStringLiteral("読み込み中にファイルが入れ替わりました"));
    }
    return true;
}

QString InputFile::cannotOpen(const QString &path, const QString &reason)
{
    return QStringLiteral("ファイルを開けません: %1\n(%2)").arg(path, reason);
}

} // namespace kolvat
