#include "core/StagedFile.h"

#include "core/StagedFileCleanup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kolvat {

namespace {

QString temporaryPrefix(const QFileInfo &target)
{
    return QStringLiteral(".") + target.fileName() + QStringLiteral(".kolvat-");
}

// The six characters that make a temporary name unique, as mkstemp's, but
// always with a letter and a digit among them: a word a user might end a
// name with (".backup") is never taken for one.
constexpr char SuffixPattern[] = "(?=[A-Za-z0-9]*[0-9])(?=[A-Za-z0-9]*[A-Za-z])[A-Za-z0-9]{6}";

QByteArray randomSuffix()
{
    static const char characters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray suffix(6, '\0');
    bool letter = false, digit = false;
    while (!letter || !digit) {
        letter = digit = false;
        for (char &c : suffix) {
            c = characters[QRandomGenerator::global()->bounded(int(sizeof characters - 1))];
            if (c >= '0' && c <= '9')
                digit = true;
            else
                letter = true;
        }
    }
    return suffix;
}

// Writes all of bytes to fd; 0 or the errno of the failing write.
int writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        left -= n;
    }
    return 0;
}

// The host part of a temporary name: a folder may be shared by several
// machines (a network edition's program folder), and a process number only
// says something on the machine that wrote the name.
QString machineTag()
{
    static const QString tag = [] {
        QString host = QSysInfo::machineHostName().left(64);
        for (QChar &c : host) {
            const bool plain = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')
                || c == u'.' || c == u'-';
            if (!plain)
                c = u'_';
        }
        return host.isEmpty() ? QStringLiteral("localhost") : host;
    }();
    return tag;
}

bool processRuns(qint64 pid)
{
    if (pid <= 0)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

StagedFile::StagedFile(const QString &path, Flush flush)
    : path_(path),
      file_(QFileInfo(linkTarget(path)).absoluteFilePath()),
      flush_(flush)
{ }

StagedFile::StagedFile(StagedFile &&other) noexcept
    : path_(std::move(other.path_)),
      file_(std::move(other.file_)),
      flush_(other.flush_),
      temporary_(std::exchange(other.temporary_, QString())),
      cleanupToken_(std::exchange(other.cleanupToken_, 0)),
      failedStep_(other.failedStep_),
      errorNumber_(other.errorNumber_),
      readOnly_(other.readOnly_)
{ }

StagedFile::~StagedFile()
{
    discard();
}

// The file a path finally names: a symbolic link is followed to its target,
// so that replacing the file updates what the link points at instead of
// turning the link into a file of its own.
QString StagedFile::linkTarget(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

QString StagedFile::reason() const
{
    return errorNumber_ == 0 ? QString() : QString::fromLocal8Bit(std::strerror(errorNumber_));
}

bool StagedFile::fail(Step step, int number)
{
    failedStep_ = step;
    errorNumber_ = number;
    return false;
}

bool StagedFile::write(const QByteArray &bytes)
{
    // The folder is looked through once per target and process: a killed
    // save's temporary is gone after this program's first save of the file,
    // and the editor, which saves on every cell edit, does not list the
    // folder again each time.
    static QSet<QString> cleaned;
    if (!cleaned.contains(file_)) {
        removeStaleTemporaries(path_);
        cleaned.insert(file_);
    }
    return stage(bytes) && replace();
}

bool StagedFile::stage(const QByteArray &bytes)
{
    discard();
    failedStep_ = Step::None;
    errorNumber_ = 0;
    readOnly_ = false;
    StagedFileCleanup::installSignalHandlers();

    const QByteArray target = QFile::encodeName(file_);
    struct stat targetStat { };
    const bool exists = ::stat(target.constData(), &targetStat) == 0;
    if (!exists && errno != ENOENT)
        return fail(Step::Create, errno);
    if (exists && S_ISDIR(targetStat.st_mode))
        return fail(Step::Create, EISDIR);
    if (exists) {
        // Root may write anything; a file nobody may write is still refused,
        // as every save refuses it.
        if ((targetStat.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            readOnly_ = true;
            return fail(Step::Create, EACCES);
        }
        if (::access(target.constData(), W_OK) != 0) {
            readOnly_ = true;
            return fail(Step::Create, errno);
        }
    }

    // Made no more open than the file it replaces (given its exact mode
    // below); a new file gets what the umask allows, as any new file does.
    const mode_t mode = exists ? mode_t(targetStat.st_mode & 0666) : mode_t(0666);
    const QFileInfo info(file_);
    const QByteArray prefix =
        QFile::encodeName(info.absolutePath() + QLatin1Char('/') + temporaryPrefix(info) + machineTag()
                          + QLatin1Char('-') + QString::number(::getpid()) + QLatin1Char('.'));
    QByteArray name;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        name = prefix + randomSuffix();
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return fail(Step::Create, errno);
    temporary_ = QFile::decodeName(name);
    cleanupToken_ = StagedFileCleanup::add(name);

    int failure = 0;
    if (exists && ::fchmod(fd, targetStat.st_mode & 07777) != 0)
        failure = errno;
    if (failure == 0)
        failure = writeAll(fd, bytes);
    if (failure == 0 && flush_ == Flush::EachFile && ::fsync(fd) != 0)
        failure = errno;
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure != 0) {
        discard();
        return fail(Step::Write, failure);
    }
    return true;
}

bool StagedFile::replace()
{
    if (temporary_.isEmpty())
        return fail(Step::Replace, ENOENT);
    if (std::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(file_).constData()) != 0) {
        const int failure = errno;
        discard();
        return fail(Step::Replace, failure);
    }
    StagedFileCleanup::forget(cleanupToken_);
    cleanupToken_ = 0;
    temporary_.clear();
    if (flush_ == Flush::EachFile) {
        // The rename itself reaches the disk with the folder. A folder that
        // cannot be opened for reading is left to the file system's own
        // flush; a file system that cannot flush folders says EINVAL.
        const int folder =
            ::open(QFile::encodeName(QFileInfo(file_).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            const int failure = ::fsync(folder) == 0 || errno == EINVAL ? 0 : errno;
            ::close(folder);
            if (failure != 0)
                return fail(Step::Replace, failure);
        }
    }
    return true;
}

void StagedFile::discard()
{
    if (temporary_.isEmpty())
        return;
    ::unlink(QFile::encodeName(temporary_).constData());
    StagedFileCleanup::forget(cleanupToken_);
    cleanupToken_ = 0;
    temporary_.clear();
}

QString StagedFile::hostTag()
{
    return machineTag();
}

QStringList StagedFile::removeStaleTemporaries(const QString &path)
{
    const QFileInfo target(linkTarget(path));
    const QString prefix = temporaryPrefix(target);
    const QRegularExpression naming(QStringLiteral("^") + QRegularExpression::escape(prefix)
                                    + QStringLiteral("(.+)-([0-9]+)\\.") + QLatin1String(SuffixPattern)
                                    + QStringLiteral("$"));
    QStringList removed;
    const QDir folder(target.absolutePath());
    // No name filter: its wildcards would take "[" or "?" of a file name as
    // patterns.
    const QStringList candidates = folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : candidates) {
        if (!name.startsWith(prefix))
            continue;
        const QRegularExpressionMatch m = naming.match(name);
        // Another machine's temporary may belong to a save running there.
        if (!m.hasMatch() || m.captured(1) != machineTag() || processRuns(m.captured(2).toLongLong()))
            continue;
        const QString stale = folder.filePath(name);
        if (!QFileInfo(stale).isSymLink() && QFile::remove(stale))
            removed << stale;
    }
    return removed;
}

} // namespace kolvat
