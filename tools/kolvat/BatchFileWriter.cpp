#include "tools/kolvat/BatchFileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace kolvat {

BatchFileWriter::~BatchFileWriter()
{
    for (const Staged& s : staged_)
        QFile::remove(s.temporary);
}

namespace {

// The file a path finally names: a symbolic link is followed to its target
// (as a single save does), so that replacing the file updates what the link
// points at instead of turning the link into a file of its own.
QString linkTarget(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

} // namespace

bool BatchFileWriter::stage(const QString& path, const QByteArray& bytes, QString* error)
{
    const QFileInfo target(linkTarget(path));
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    temp.setAutoRemove(false);
    if (!temp.open()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, temp.errorString());
        return false;
    }
    const bool written = temp.write(bytes) == bytes.size() && temp.flush();
    const QString tempPath = temp.fileName();
    if (target.exists())
        temp.setPermissions(QFile(target.filePath()).permissions());
    temp.close();
    if (!written || temp.error() != QFileDevice::NoError) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, temp.errorString());
        QFile::remove(tempPath);
        return false;
    }
    staged_.push_back({path, target.filePath(), tempPath});
    return true;
}

std::vector<BatchFileWriter::Result> BatchFileWriter::commit()
{
    ::sync();
    std::vector<Result> results;
    for (const Staged& s : staged_) {
        Result r{s.target, {}};
        if (std::rename(QFile::encodeName(s.temporary).constData(), QFile::encodeName(s.file).constData()) != 0) {
            r.error = QStringLiteral("cannot replace %1: %2").arg(s.target, QString::fromLocal8Bit(std::strerror(errno)));
            QFile::remove(s.temporary);
        }
        results.push_back(r);
    }
    staged_.clear();
    return results;
}

} // namespace kolvat
