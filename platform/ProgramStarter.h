#pragma once

#include <QString>
#include <QStringList>

namespace kolvat {

// Starts the outside programs the windows hand work to (the print program),
// without waiting for them. A program is looked for under its name without
// ".exe" first, then with it, in the given folders first (the program folder,
// and the folder of the running program when an installed copy keeps its
// files in the user's folder) and then in the folders of PATH; only an
// executable file counts.
class ProgramStarter {
public:
    // The program file for `name`, or empty when there is none. searchPath is
    // a PATH-style list of folders separated by ":".
    static QString locate(const QString &name, const QStringList &folders, const QString &searchPath);

    // locate() with the PATH of this process, then starts the program with no
    // arguments in workingFolder. On failure false, and *reason says why in
    // the user's words (not found where, or the system's reason).
    static bool start(const QString &name, const QStringList &folders, const QString &workingFolder,
                      QString *reason = nullptr);
};

} // namespace kolvat
