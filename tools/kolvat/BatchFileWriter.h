#pragma once

#include "core/StagedFile.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace kolvat {

// Replaces many files at once, each atomically: every new content goes to a
// temporary file beside its target (StagedFile, without a flush of its own),
// the file systems that hold the targets are flushed once each, and only then
// is each temporary file renamed over its target. A crash at any point leaves
// every target either whole and old or whole and new; a flush per file (as a
// single save does) would cost a disk wait per file, and a flush of every
// file system of the machine would wait for other programs' data.
//
// The temporary files are StagedFile's: a signal that ends the program
// removes them, and those of a run that was killed outright are removed by
// the next run (StagedFile::removeStaleTemporaries).
class BatchFileWriter {
public:
    // Flushes the file system that holds the open folder fd; 0 or an errno.
    using Flush = std::function<int(int folderFd)>;

    BatchFileWriter();
    explicit BatchFileWriter(Flush flush);
    BatchFileWriter(const BatchFileWriter &) = delete;
    BatchFileWriter &operator=(const BatchFileWriter &) = delete;
    ~BatchFileWriter(); // removes temporary files not committed

    // Writes bytes to a temporary file beside path, with path's permissions
    // when it exists. A symbolic link is followed: its target is replaced. A
    // target without write permission (read-only, 0444) is refused as every
    // save refuses it. False with *error naming the file and the operating
    // system's reason when that fails (nothing staged).
    bool stage(const QString &path, const QByteArray &bytes, QString *error);

    struct Result {
        QString path;
        QString error; // empty: replaced
    };
    // Flushes the targets' file systems and renames every staged file over
    // its target. The files of a file system whose flush fails are not
    // replaced (their error names the reason).
    std::vector<Result> commit();

private:
    Flush flush_;
    std::vector<StagedFile> staged_;
};

} // namespace kolvat
