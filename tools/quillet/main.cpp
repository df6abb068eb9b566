// quillet, the print program of the price manager: lays out the composite
// unit price sheet from the files the price manager hands over and shows it
// in a preview window, or writes it as a PDF.
//
//   quillet [--dir DIR]                 preview window (files from DIR, else the current folder)
//   quillet [--dir DIR] --pdf OUT.pdf   writes the PDF without a window

#include "controls/JapaneseFonts.h"
#include "platform/MessageBoxes.h"
#include "tools/quillet/HandOffReader.h"
#include "tools/quillet/QuilletWindow.h"
#include "tools/quillet/SheetPdf.h"

#include <QApplication>
#include <QDir>
#include <QStyleFactory>

#include <cstdio>

namespace {

const char Usage[] = "Usage: quillet [--dir DIR] [--pdf OUT.pdf]\n"
                     "Lays out the composite unit price sheet from Print.conf, print_header.dat and\n"
                     "print_data.dat in DIR (default: the folder quillet is started in) and shows it in\n"
                     "a preview window with printing and PDF saving. With --pdf, writes OUT.pdf without\n"
                     "a window. Exit status: 0 done, 1 a file could not be read or written, 2 wrong usage.\n";

void printError(const QString &text)
{
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    QString folder = QDir::currentPath();
    QString pdf;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QStringLiteral("--help") || a == QStringLiteral("-h")) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if ((a == QStringLiteral("--dir") || a == QStringLiteral("--pdf")) && i + 1 < args.size()) {
            (a == QStringLiteral("--dir") ? folder : pdf) = args[++i];
            continue;
        }
        printError(QStringLiteral("quillet: %1 は使えない指定です。").arg(a));
        std::fputs(Usage, stderr);
        return 2;
    }

    // The PDF is made without a window, so it needs no display.
    if (!pdf.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillet"));
    QApplication::setApplicationDisplayName(QStringLiteral("quillet 印刷"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    kolvat::registerJapaneseFontSubstitutes();
    QApplication::setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 10));

    kolvat::HandOffReader reader;
    if (!reader.read(folder)) {
        const QString message = reader.errorString() + QStringLiteral("\n印刷を中止しました。");
        if (!pdf.isEmpty())
            printError(message);
        else
            kolvat::ShowError(nullptr, message);
        return 1;
    }
    if (!pdf.isEmpty()) {
        QString error;
        if (!kolvat::SheetPdf::write(reader.job(), pdf, &error)) {
            printError(error);
            return 1;
        }
        return 0;
    }
    kolvat::QuilletWindow window(reader.job());
    window.show();
    return app.exec();
}
