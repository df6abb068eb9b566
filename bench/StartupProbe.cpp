// Starts a window and quits as soon as it has been shown: the price editor
// on a program folder ("editor DIR [EDITION]"), or a bare main window with one
// table of Japanese headers ("bare"). startup_vs_bare.sh times whole runs of both, so that
// process start, library loading and Qt's own start-up count for each.
#include "controls/JapaneseFonts.h"
#include "core/DataConfig.h"
#include "core/Edition.h"
#include "editor/EditorApplication.h"
#include "editor/EditorStartup.h"
#include "editor/TftankaRegist.h"

#include <QApplication>
#include <QMainWindow>
#include <QStyleFactory>
#include <QTableWidget>
#include <QTimer>
#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    std::unique_ptr<QMainWindow> bare;
    std::unique_ptr<EditorStartup> startup;
    QMainWindow *window = nullptr;
    if (what == QStringLiteral("bare")) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        // The same Japanese fonts as the editor: any window of this suite
        // shows Japanese text, and loading those fonts is part of showing it.
        kolvat::registerJapaneseFontSubstitutes();
        bare = std::make_unique<QMainWindow>();
        window = bare.get();
        window->setWindowTitle(QStringLiteral("複合単価"));
        auto *table = new QTableWidget(15, 10, window);
        table->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 11));
        table->setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("仕様"), QStringLiteral("採用単価"),
                                          QStringLiteral("複合単価"), QStringLiteral("資材単価"),
                                          QStringLiteral("資材"), QStringLiteral("付帯1"), QStringLiteral("付帯2"),
                                          QStringLiteral("労務歩掛"), QStringLiteral("その他")});
        for (int r = 0; r < 15; ++r)
            for (int c = 0; c < 10; ++c)
                table->setItem(r, c, new QTableWidgetItem(QString::number(r * 10 + c)));
        window->setCentralWidget(table);
    } else if (what == QStringLiteral("editor") && argc > 2) {
        // As the program entry of kolvatf does it.
        kolvat::prepareEditorApplication();
        qputenv("KOLVAT_PROGRAM_DIR", argv[2]);
        const kolvat::Edition edition(argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 0);
        startup = std::make_unique<EditorStartup>(edition, QString::fromLocal8Bit(argv[2]), QStringLiteral("1;1;0;"));
        window = &startup->window();
    } else {
        std::fprintf(stderr, "Usage: startup_probe bare | editor PROGRAM_DIR [EDITION]\n");
        return 2;
    }
    window->show();
    // Quit once the window has been shown and its first paint is through.
    QTimer::singleShot(0, &app, [&] {
        window->repaint();
        // exit(), not quit(): quit() would also close the window, and the
        // close (position file, configuration) is no part of start-up.
        app.exit(0);
    });
    const int status = app.exec();
    startup.reset();
    bare.reset();
    return status;
}
