/*
 * Stages each new file content with StagedFile and, at commit, opens the folder of every temporary
 * file, flushes each device's file system once through the flush function, then renames or
 * discards each staged file according to its folder's result. The flush function can be supplied
 * through the constructor; the default one calls syncfs.
 */
#include "tools/kolvat/BatchFileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace kolvat {

namespace {

QString reason(int errorNumber)
{
    // The operating system's text for an errno, decoded from the local 8-bit encoding.
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

int flushFileSystem(int folderFd)
{
    // syncfs flushes only the file system that holds folderFd, not every one on the machine.
    return ::syncfs(folderFd) == 0 ? 0 : errno;
}

} // namespace

BatchFileWriter::BatchFileWriter()
    : BatchFileWriter(flushFileSystem)
{ }

BatchFileWriter::BatchFileWriter(Flush flush)
    : flush_(std::move(flush))
{ }

BatchFileWriter::~BatchFileWriter() = default;

bool BatchFileWriter::stage(const QString &path, const QByteArray &bytes, QString *error)
{
    // ByCaller: StagedFile leaves the flush to commit(), which does one per file system.
    StagedFile file(path, StagedFile::Flush::ByCaller);
    if (!file.stage(bytes)) {
        *error = file.isReadOnly()
            ? QStringLiteral("cannot write %1: the file is read-only; it was not changed").arg(path)
            : QStringLiteral("cannot write %1: %2").arg(path, file.reason());
        return false;
    }
    // Kept until commit(); the destructor removes whatever is still staged.
    staged_.push_back(std::move(file));
    return true;
}

std::vector<BatchFileWriter::Result> BatchFileWriter::commit()
{
    // One flush per file system: folders on the same device share it.
    std::map<dev_t, int> flushed; // device -> 0 or errno
    // failures[i] holds 0 or the errno that stops staged_[i] from being replaced.
    std::vector<int> failures(staged_.size(), 0);
    for (std::size_t i = 0; i < staged_.size(); ++i) {
        const QByteArray folder = QFile::encodeName(QFileInfo(staged_[i].temporaryPath()).absolutePath());
        const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A folder that cannot be opened or examined fails only its own file.
        if (fd < 0) {
            failures[i] = errno;
            continue;
        }
        struct stat st { };
        if (::fstat(fd, &st) != 0) {
            failures[i] = errno;
        } else {
            auto it = flushed.find(st.st_dev);
            // Only the first file on a device triggers a flush, and every later file on it shares
            // that result: three files on two devices cause two flushes.
            if (it == flushed.end())
                it = flushed.emplace(st.st_dev, flush_(fd)).first;
            failures[i] = it->second;
        }
        ::close(fd);
    }

    std::vector<Result> results;
    for (std::size_t i = 0; i < staged_.size(); ++i) {
        StagedFile &s = staged_[i];
        Result r{s.path(), {}};
        if (failures[i] != 0) {
            r.error = QStringLiteral("cannot write %1: %2; it was not changed").arg(s.path(), reason(failures[i]));
            // A failed flush discards the temporary file and leaves its target untouched.
            s.discard();
        } else if (!s.replace()) {
            r.error = QStringLiteral("cannot replace %1: %2").arg(s.path(), s.reason());
        }
        results.push_back(r);
    }
    // Cleared so that the destructor finds nothing left to remove.
    staged_.clear();
    return results;
}

} // namespace kolvat
