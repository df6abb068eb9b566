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
        QStringLiteral("器具入力ダイアログからの明細を、積算ソフト本体の代わりに受け取ります。"));
    // Qt's own help option has no Japanese text; this one says the same.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("このヘルプを表示します。"));
    parser.addOption(help);
    const QCommandLineOption pickup(QStringLiteral("pickup"),
                                    QStringLiteral("拾い出しウィンドウ TFPICKUP として登録します。"));
    const QCommandLineOption log(QStringLiteral("log"), QStringLiteral("受け取った明細をすべてファイルに追記します。"),
                                 QStringLiteral("ファイル"));
    parser.addOption(pickup);
    parser.addOption(log);
    parser.process(app);
    if (parser.isSet(help))
        parser.showHelp(0);

    kolvat::HostSimWindow window(parser.isSet(pickup), parser.value(log));
    window.show();
    return app.exec();
}
