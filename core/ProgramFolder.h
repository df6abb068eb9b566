#pragma once

#include <QString>
#include <QStringView>

namespace kolvat {

// The folder that holds the running program and every file the programs keep
// next to themselves (settings, scratch and undo files).
class ProgramFolder {
public:
    // Name of the environment variable that, when set and not empty, names
    // the program folder instead (tests and installed set-ups).
    static constexpr const char *EnvironmentVariable = "KOLVAT_PROGRAM_DIR";

    // $KOLVAT_PROGRAM_DIR when set; else QCoreApplication::applicationDirPath()
    // when an application object exists; else the folder of /proc/self/exe.
    // Never ends with "/" (except for the root folder itself).
    static QString path();

    // path() + "/" + name. Leading "/" or "\" of name are dropped, so the
    // file names written "\NEWDATA.FDA" elsewhere may be passed as they are;
    // inner "\" separators become "/".
    static QString programFile(QStringView name);

    // Joins a folder and a name the same way as programFile().
    static QString join(const QString &folder, QStringView name);
};

} // namespace kolvat
