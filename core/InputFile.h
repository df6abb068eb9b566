#pragma once

#include <QString>

class QFile;

namespace kolvat {

// Opening a file of outside input (price files, settings, histories, lists)
// for reading. Only a regular file is opened: a named pipe would hold the
// program until some other program writes to it, a device may never end, a
// folder has nothing to read. Such a path is refused at once, without
// waiting on it, and the caller says so.
class InputFile {
public:
    // Opens file (its name already set) read-only. False when the path is
    // not a regular file or cannot be opened; *reason then says why, in
    // Japanese, or as the operating system's text for a system error.
    static bool open(QFile &file, QString *reason = nullptr);

    // "ファイルを開けません: <path>\n(<reason>)", the line every reader shows.
    static QString cannotOpen(const QString &path, const QString &reason);
};

} // namespace kolvat
