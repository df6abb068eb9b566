// The fitting input dialog. The host starts it with one launch parameter of
// ";"-ended fields (caller mode, price group, level, system index, system
// name).
#include "core/ProgramFolder.h"
#include "fitdialog/TFKEITO_SELECT.h"
#include "fitdialog/Th_fuzoku.h"
#include "platform/ApplicationSetup.h"
#include "platform/MessageBoxes.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    kolvat::prepareApplication();
    // The application title captions the message boxes. It is set as the
    // application name, not the display name: on X11 a display name is
    // appended to every window title, and the main window's title is the
    // host's dialog title as it stands.
    QApplication::setApplicationName(QStringLiteral("Teskora-器具・付属品編-"));

    // Started from a host before the price manager ever ran, an installed
    // copy fills the user's folder as the price manager would.
    QString folderError;
    if (!kolvat::ProgramFolder::prepareUserFolder(&folderError))
        kolvat::ShowError(nullptr, folderError);

    const QStringList args = QApplication::arguments();
    const QString parameter = args.size() > 1 ? args.at(1) : QString();

    Th_fuzoku window(parameter, nullptr);
    TFKEITO_SELECT systemDialog(&window);
    window.setSystemDialog(&systemDialog);
    window.show();
    return app.exec();
}
