#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace kolvat {

// Replaces many files at once, each atomically: every new content goes to a
// temporary file beside its target, the file system is flushed once for all
// of them, and only then is each temporary file renamed over its target. A
// crash at any point leaves every target either whole and old or whole and
// new; a flush per file (as a single save does) would cost a disk wait per
// file.
class BatchFileWriter {
public:
    BatchFileWriter() = default;
    BatchFileWriter(const BatchFileWriter&) = delete;
    BatchFileWriter& operator=(const BatchFileWriter&) = delete;
    ~BatchFileWriter();   // removes temporary files not committed

    // Writes bytes to a temporary file beside path, with path's permissions
    // when it exists. A symbolic link is followed: its target is replaced. False with *error when that fails (nothing staged).
    bool stage(const QString& path, const QByteArray& bytes, QString* error);

    struct Result {
        QString path;
        QString error;   // empty: replaced
    };
    // Flushes the file system and renames every staged file over its target.
    std::vector<Result> commit();

private:
    struct Staged {
        QString target;     // the path as given (reported)
        QString file;       // the file replaced: target with symbolic links followed
        QString temporary;
    };
    std::vector<Staged> staged_;
};

} // namespace kolvat
