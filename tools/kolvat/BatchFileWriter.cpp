#include "tools/kolvat/BatchFileWriter.h"

#include "tools/kolvat/StagedFileCleanup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace kolvat {

namespace {

QString reason(int errorNumber) { return QString::fromLocal8Bit(std::strerror(errorNumber)); }

int flushFileSystem(int folderFd) { return ::syncfs(folderFd) == 0 ? 0 : errno; }

QString temporaryPrefix(const QFileInfo& target)
{
    return QStringLiteral(".") + target.fileName() + QStringLiteral(".kolvat-");
}

// Writes all of bytes to fd; 0 or the errno of the failing write.
int writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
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

bool processRuns(qint64 pid)
{
    if (pid <= 0)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

BatchFileWriter::BatchFileWriter() : BatchFileWriter(flushFileSystem) {}

BatchFileWriter::BatchFileWriter(Flush flush) : flush_(std::move(flush))
{
    StagedFileCleanup::installSignalHandlers();
}

BatchFileWriter::~BatchFileWriter()
{
    for (const Staged& s : staged_)
        discard(s);
}

void BatchFileWriter::discard(const Staged& s)
{
    QFile::remove(s.temporary);
    StagedFileCleanup::forget(s.cleanupToken);
}

// The file a path finally names: a symbolic link is followed to its target
// (as a single save does), so that replacing the file updates what the link
// points at instead of turning the link into a file of its own.
QString BatchFileWriter::linkTarget(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

bool BatchFileWriter::stage(const QString& path, const QByteArray& bytes, QString* error)
{
    const QFileInfo target(linkTarget(path));
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());
    struct stat targetStat {};
    const bool exists = ::stat(targetName.constData(), &targetStat) == 0;
    if (exists) {
        // Root may write anything; a file nobody may write is still refused,
        // as the editor's save refuses it.
        if ((targetStat.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(targetName.constData(), W_OK) != 0) {
            *error = QStringLiteral("cannot write %1: the file is read-only; it was not changed").arg(path);
            return false;
        }
    }
    QByteArray pattern = QFile::encodeName(target.absolutePath() + QLatin1Char('/') + temporaryPrefix(target)
                                           + QString::number(::getpid()) + QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, reason(errno));
        return false;
    }
    const int token = StagedFileCleanup::add(pattern);
    const QString tempPath = QFile::decodeName(pattern);
    int failure = writeAll(fd, bytes);
    if (failure == 0 && exists && ::fchmod(fd, targetStat.st_mode & 07777) != 0)
        failure = errno;
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure != 0) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, reason(failure));
        discard({path, target.filePath(), tempPath, token});
        return false;
    }
    staged_.push_back({path, target.absoluteFilePath(), tempPath, token});
    return true;
}

std::vector<BatchFileWriter::Result> BatchFileWriter::commit()
{
    // One flush per file system: folders on the same device share it.
    std::map<dev_t, int> flushed; // device -> 0 or errno
    std::vector<int> failures(staged_.size(), 0);
    for (std::size_t i = 0; i < staged_.size(); ++i) {
        const QByteArray folder = QFile::encodeName(QFileInfo(staged_[i].temporary).absolutePath());
        const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            failures[i] = errno;
            continue;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            failures[i] = errno;
        } else {
            auto it = flushed.find(st.st_dev);
            if (it == flushed.end())
                it = flushed.emplace(st.st_dev, flush_(fd)).first;
            failures[i] = it->second;
        }
        ::close(fd);
    }

    std::vector<Result> results;
    for (std::size_t i = 0; i < staged_.size(); ++i) {
        const Staged& s = staged_[i];
        Result r{s.target, {}};
        if (failures[i] != 0) {
            r.error = QStringLiteral("cannot write %1: %2; it was not changed").arg(s.target, reason(failures[i]));
            discard(s);
        } else if (std::rename(QFile::encodeName(s.temporary).constData(), QFile::encodeName(s.file).constData()) != 0) {
            r.error = QStringLiteral("cannot replace %1: %2").arg(s.target, reason(errno));
            discard(s);
        } else {
            StagedFileCleanup::forget(s.cleanupToken);
        }
        results.push_back(r);
    }
    staged_.clear();
    return results;
}

QStringList BatchFileWriter::removeStaleTemporaries(const QString& path)
{
    const QFileInfo target(linkTarget(path));
    const QString prefix = temporaryPrefix(target);
    const QRegularExpression naming(QStringLiteral("^") + QRegularExpression::escape(prefix)
                                    + QStringLiteral("(\\d+)\\.[A-Za-z0-9]{6}$"));
    QStringList removed;
    const QDir folder(target.absolutePath());
    const QStringList candidates =
        folder.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : candidates) {
        const QRegularExpressionMatch m = naming.match(name);
        if (!m.hasMatch() || processRuns(m.captured(1).toLongLong()))
            continue;
        const QString file = folder.filePath(name);
        if (!QFileInfo(file).isSymLink() && QFile::remove(file))
            removed << file;
    }
    return removed;
}

} // namespace kolvat
