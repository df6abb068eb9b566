// Program entry of the price manager. One binary serves the six editions: the
// name it was started under (a symbolic link's own name counts) picks the
// edition.

#include "core/DataConfig.h"
#include "core/Edition.h"
#include "core/ProgramFolder.h"
#include "editor/EditorApplication.h"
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

    kolvat::DataConfig config(edition.family(), kolvat::ProgramFolder::path());
    TftankaRegist window(edition, config, commandLine);
    // The configuration is read once, before the window is first shown; an
    // unreadable file leaves the values read so far and the defaults.
    if (!config.load())
        kolvat::ShowError(&window, config.errorString());
    window.show();
    return app.exec();
}
