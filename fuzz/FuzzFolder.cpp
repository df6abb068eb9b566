/*
 * Holds one scratch folder, built on the first call to instance(), under /dev/shm when it exists
 * and the system temp path otherwise. write, read and remove act on files named in it, and a
 * failed open or short write aborts through FUZZ_CHECK.
 */
#include "fuzz/FuzzFolder.h"

#include "fuzz/FuzzCheck.h"

#include <QDir>
#include <QFile>

namespace kolvat::fuzz {

namespace {

QString folderTemplate()
{
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    // QTemporaryDir replaces the trailing XXXXXX with random characters.
    return base + QStringLiteral("/kolvat-fuzz-XXXXXX");
}

} // namespace

FuzzFolder::FuzzFolder()
    : dir_(folderTemplate())
{
    FUZZ_CHECK(dir_.isValid());
}

FuzzFolder &FuzzFolder::instance()
{
    static FuzzFolder folder;
    return folder;
}

QString FuzzFolder::write(const QString &name, const QByteArray &bytes) const
{
    const QString path = filePath(name);
    QFile file(path);
    // Truncate keeps a shorter input from leaving the tail of an earlier, longer one.
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
    return path;
}

QByteArray FuzzFolder::read(const QString &name) const
{
    QFile file(filePath(name));
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

void FuzzFolder::remove(const QString &name) const
{
    // The result is ignored, so removing an absent file is no finding.
    QFile::remove(filePath(name));
}

} // namespace kolvat::fuzz
