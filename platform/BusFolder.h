#pragma once

#include <QString>

namespace kolvat {

// The folder that holds the window sockets of the copy-data bus:
// $KOLVAT_BUS_DIR if set, else $XDG_RUNTIME_DIR/kolvat-bus, else
// /tmp/kolvat-bus-<uid>. It is created with mode 0700. A folder that is not
// ours, is not a real directory (a symbolic link counts as foreign), or that
// group or others may read or write is refused: anyone who can write there
// could pose as the host, anyone who can read there sees who is talking.
class BusFolder {
public:
    // Locates, creates when missing, and checks the folder of this process.
    BusFolder();
    explicit BusFolder(const QString &path);

    static QString defaultPath();

    QString path() const { return path_; }
    QString filePath(const QString &socketName) const;
    bool hasError() const { return !error_.isEmpty(); }
    QString errorString() const { return error_; }

private:
    void prepare();

    QString path_;
    QString error_;
};

} // namespace kolvat
