// Program entry of the price manager. One binary serves the six editions: the
// name it was started under (a symbolic link's own name counts) picks the
// edition.

#include "core/Edition.h"
#include "core/ProgramFolder.h"
#include "editor/EditorApplication.h"
#include "editor/EditorStartup.h"
#include "editor/TftankaRegist.h"
#include "platform/MessageBoxes.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kolvat::prepareEditorApplication();

    const kolvat::Edition edition =
        kolvat::Edition::fromArgv0(argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString());
    const QString commandLine = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    EditorStartup startup(edition, kolvat::ProgramFolder::path(), commandLine);
    // An unreadable configuration leaves the values read so far and the
    // defaults in use.
    if (!startup.loadError().isEmpty())
        kolvat::ShowError(&startup.window(), startup.loadError());
    startup.window().show();
    return app.exec();
}
