#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kolvat {

// Replaces one file whole, so that a crash or a kill at any moment leaves it
// either old or new. The new bytes go to a temporary file beside the target,
// named ".<target name>.kolvat-<host>-<pid>.XXXXXX" (host: this machine's
// name, characters other than letters, digits, "." and "-" as "_"; XXXXXX:
// six letters and digits, at least one of each), which takes the permissions of the file it replaces
// and is flushed to disk; only then is it renamed over the target, and the
// folder is flushed after. A symbolic link is followed: the file it names is
// replaced and the link stays a link.
//
// On a failure the target keeps its old bytes, the temporary file is removed
// and reason() gives the operating system's reason (its errno text, in the
// locale's language) for the caller's own message.
//
// A signal that ends the program removes the temporary file
// (StagedFileCleanup). One left by a program killed outright is removed by
// the next write of the same target on the same machine: the name carries
// the machine and the pid of its writer, so it is told from a user's file and
// from the file of a save still running, here or on another machine sharing
// the folder.
//
//     StagedFile file(path);
//     if (!file.write(bytes))
//         ... file.failedStep(), file.reason() ...
//
// A batch of files (BatchFileWriter) stages each file without a flush of its
// own, flushes each file system once, and only then replaces them.
class StagedFile {
public:
    enum class Flush {
        EachFile, // the temporary file before its rename, the folder after
        ByCaller, // nothing: the caller flushes between stage() and replace()
    };
    // The step at which a write failed.
    enum class Step {
        None,
        Create,  // the target is read-only or a folder, or no temporary file could be made
        Write,   // writing, giving permissions to or flushing the temporary file
        Replace, // renaming it over the target, or flushing the folder after
    };

    explicit StagedFile(const QString &path, Flush flush = Flush::EachFile);
    StagedFile(StagedFile &&other) noexcept;
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;
    StagedFile &operator=(StagedFile &&) = delete;
    ~StagedFile(); // removes a temporary file not renamed

    // Removes the stale temporaries of the target (at the first write of
    // that target in this process), then stages bytes and replaces the target
    // with them.
    bool write(const QByteArray &bytes);

    // Writes bytes to a new temporary file beside the target. A target that
    // nobody may write (mode 0444, also for root) is refused, as is a folder.
    bool stage(const QByteArray &bytes);
    // Renames the staged file over the target. A failed flush of the folder
    // after the rename is reported although the target already holds the new
    // bytes: they may not survive a power cut.
    bool replace();
    // Removes the staged file; the target stays as it is.
    void discard();

    Step failedStep() const { return failedStep_; }
    // The failure was a target without write permission.
    bool isReadOnly() const { return readOnly_; }
    int errorNumber() const { return errorNumber_; }
    QString reason() const;

    QString path() const { return path_; }               // as given
    QString file() const { return file_; }               // absolute, symbolic links followed
    QString temporaryPath() const { return temporary_; } // empty unless staged

    // Removes the temporary files beside path (symbolic links followed) that
    // a write left when its program was killed: those of the naming above
    // written on this machine whose process no longer runs. Never a symbolic link, never a file of
    // another shape. Returns the paths removed.
    static QStringList removeStaleTemporaries(const QString &path);

    // This machine's part of a temporary name.
    static QString hostTag();

    // The file a path finally names: symbolic links followed.
    static QString linkTarget(const QString &path);

private:
    bool fail(Step step, int number);

    QString path_;
    QString file_;
    Flush flush_;
    QString temporary_;
    int cleanupToken_ = 0;
    Step failedStep_ = Step::None;
    int errorNumber_ = 0;
    bool readOnly_ = false;
};

} // namespace kolvat
