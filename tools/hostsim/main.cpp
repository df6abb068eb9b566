// Host simulator for the fitting dialog: receives and shows entries on the
// copy-data bus as the host's window would.
//   hostsim [--pickup] [--log FILE]
#include "HostSimWindow.h"

#include "platform/ApplicationSetup.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("hostsim"));
    kolvat::prepareApplication();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Receives the fitting dialog's entries as the host program would."));
    parser.addHelpOption();
    const QCommandLineOption pickup(QStringLiteral("pickup"),
                                    QStringLiteral("Register as the pick-up window TFPICKUP."));
    const QCommandLineOption log(QStringLiteral("log"), QStringLiteral("Append every received entry to FILE."),
                                 QStringLiteral("FILE"));
    parser.addOption(pickup);
    parser.addOption(log);
    parser.process(app);

    kolvat::HostSimWindow window(parser.isSet(pickup), parser.value(log));
    window.show();
    return app.exec();
}
