#pragma once

#include "core/Edition.h"

#include <QString>
#include <QStringView>

namespace kolvat {

// The folder that holds the running program and every file the programs keep
// next to themselves (settings, scratch and undo files).
//
// Which folder that is:
// 1. $KOLVAT_PROGRAM_DIR when set and not empty (tests, and a network edition
//    started on a shared folder), as it is.
// 2. Else the folder of the executable, when it is writable and is not the
//    program folder of an installed copy (a bin folder with the suite's data
//    folder <prefix>/share/kolvat beside it).
// 3. Else the user's folder of the edition family:
//    $XDG_DATA_HOME/kolvat/<family>, or ~/.local/share/kolvat/<family> when
//    XDG_DATA_HOME is unset or not absolute. prepareUserFolder() fills it on
//    first start from the installed sample folder.
class ProgramFolder {
public:
    // Name of the environment variable that, when set and not empty, names
    // the program folder instead (tests and installed set-ups).
    static constexpr const char *EnvironmentVariable = "KOLVAT_PROGRAM_DIR";

    // The program folder by the rule above, for the edition family of the
    // running program (the edition its executable name gives; programs other
    // than the price manager belong to the piping family, whose files they
    // read). Never ends with "/" (except for the root folder itself).
    static QString path();

    // path() + "/" + name. Leading "/" or "\" of name are dropped, so the
    // file names written "\NEWDATA.FDA" elsewhere may be passed as they are;
    // inner "\" separators become "/".
    static QString programFile(QStringView name);

    // Joins a folder and a name the same way as programFile().
    static QString join(const QString &folder, QStringView name);

    // The folder that holds the running executable:
    // QCoreApplication::applicationDirPath() when an application object
    // exists, else the folder of /proc/self/exe.
    static QString executableFolder();

    // The edition family of the running program, from its executable name.
    static EditionFamily runningFamily();

    // The rule above with every input given: the value of
    // $KOLVAT_PROGRAM_DIR, the executable's folder, the family, and the
    // values of $XDG_DATA_HOME and $HOME.
    struct Inputs {
        QString environment;
        QString executableFolder;
        EditionFamily family = EditionFamily::Piping;
        QString xdgDataHome;
        QString home;
    };
    static QString resolve(const Inputs &inputs);

    // The user's folder of a family ("piping", "duct" or "spiral" under
    // kolvat/ in the user's data folder).
    static QString userFolder(EditionFamily family, const QString &xdgDataHome, const QString &home);
    static QString familyFolderName(EditionFamily family);

    // The suite's installed data folder seen from an executable folder
    // (<prefix>/share/kolvat for <prefix>/bin), and its sample folder of a
    // family.
    static QString installedDataFolder(const QString &executableFolder);
    static QString installedSampleFolder(const QString &executableFolder, EditionFamily family);

    // True when folder is the bin folder of an installed copy.
    static bool isInstalledCopy(const QString &executableFolder);

    // Start-up of a program: when the program folder is the user's folder
    // and does not exist yet, creates it and fills it with a copy of the
    // installed sample folder of the family (when there is one). The copy is
    // made in a temporary folder beside it and renamed into place, so an
    // interrupted first start leaves no half-filled folder. A folder that
    // exists is left as it is. Returns false with a message on failure.
    static bool prepareUserFolder(QString *error = nullptr);
    static bool fillUserFolder(const QString &userFolder, const QString &sampleFolder, QString *error = nullptr);
};

} // namespace kolvat
