#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kolvat {

// Replaces many files at once, each atomically: every new content goes to a
// temporary file beside its target, the file systems that hold the targets
// are flushed once each, and only then is each temporary file renamed over
// its target. A crash at any point leaves every target either whole and old
// or whole and new; a flush per file (as a single save does) would cost a
// disk wait per file, and a flush of every file system of the machine would
// wait for other programs' data.
//
// Temporary files are named ".<target name>.kolvat-<pid>.XXXXXX". A signal
// that ends the program removes them (StagedFileCleanup); those of a run that
// was killed outright are removed by the next run (removeStaleTemporaries).
class BatchFileWriter {
public:
    // Flushes the file system that holds the open folder fd; 0 or an errno.
    using Flush = std::function<int(int folderFd)>;

    BatchFileWriter();
    explicit BatchFileWriter(Flush flush);
    BatchFileWriter(const BatchFileWriter&) = delete;
    BatchFileWriter& operator=(const BatchFileWriter&) = delete;
    ~BatchFileWriter();   // removes temporary files not committed

    // Writes bytes to a temporary file beside path, with path's permissions
    // when it exists. A symbolic link is followed: its target is replaced. A
    // target without write permission (read-only, 0444) is refused as every
    // save refuses it. False with *error naming the file and the operating
    // system's reason when that fails (nothing staged).
    bool stage(const QString& path, const QByteArray& bytes, QString* error);

    struct Result {
        QString path;
        QString error;   // empty: replaced
    };
    // Flushes the targets' file systems and renames every staged file over
    // its target. The files of a file system whose flush fails are not
    // replaced (their error names the reason).
    std::vector<Result> commit();

    // Removes the temporary files beside path (symbolic links followed) that
    // a run of this program left when it was killed: those of our naming
    // whose process no longer runs. Returns the paths removed.
    static QStringList removeStaleTemporaries(const QString& path);

    // The file a path finally names: symbolic links followed.
    static QString linkTarget(const QString& path);

private:
    struct Staged {
        QString target;     // the path as given (reported)
        QString file;       // the file replaced: target with symbolic links followed
        QString temporary;
        int cleanupToken = 0;
    };
    void discard(const Staged& s);

    Flush flush_;
    std::vector<Staged> staged_;
};

} // namespace kolvat
