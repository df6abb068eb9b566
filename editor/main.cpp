// Program entry of the price manager. One binary serves the six editions: the
// name it was started under (a symbolic link's own name counts) picks the
// edition.

#include "core/Edition.h"
#include "core/ProgramFolder.h"
#include "core/StagedFile.h"
#include "editor/EditorApplication.h"
#include "editor/EditorStartup.h"
#include "editor/TftankaRegist.h"
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QTimer>

namespace {

// Start-up check for scripts and the install test: with KOLVAT_STARTUP_REPORT
// naming a file, the program writes there what it opened (program folder,
// price file, material and its name, UTF-8, one "key=value" a line) once the
// window is up, and closes the window as the user would.
void reportStartupAndClose(TftankaRegist &window, const QString &reportPath)
{
    const kolvat::PriceDocument &document = window.document();
    QString name;
    if (document.currentMaterial() >= 0)
        name = document.row(1).record.text().trimmed();
    const QString text = QStringLiteral("folder=%1\nfile=%2\nmaterial=%3\nname=%4\n")
                             .arg(kolvat::ProgramFolder::path(), document.currentPath())
                             .arg(document.currentMaterial())
                             .arg(name);
    kolvat::StagedFile(reportPath).write(text.toUtf8());
    window.close();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    kolvat::prepareEditorApplication();

    const kolvat::Edition edition = kolvat::Edition::fromArgv0(argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString());
    const QString commandLine = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    // An installed copy works in the user's own folder, filled from the
    // samples on first start.
    QString folderError;
    if (!kolvat::ProgramFolder::prepareUserFolder(&folderError))
        kolvat::ShowError(nullptr, folderError);

    EditorStartup startup(edition, kolvat::ProgramFolder::path(), commandLine);
    TftankaRegist &window = startup.window();
    // An unreadable configuration leaves the values read so far and the
    // defaults in use.
    if (!startup.loadError().isEmpty())
        kolvat::ShowError(&window, startup.loadError());
    window.show();

    const QString reportPath = qEnvironmentVariable("KOLVAT_STARTUP_REPORT");
    if (!reportPath.isEmpty())
        QTimer::singleShot(0, &window, [&window, reportPath] { reportStartupAndClose(window, reportPath); });
    return app.exec();
}
