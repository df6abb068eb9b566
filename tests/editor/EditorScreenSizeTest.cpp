// The display settings the editor window starts with on a screen of a given
// size: without a settings file the default file of exactly that size, and
// after the first close the settings file. CTest runs this program once per
// screen size, each time on an offscreen screen configured to that size
// (KOLVAT_TEST_SCREEN names it, "1280x1024").

#include "EditorWindowFixture.h"
#include "tests/fixtures/TestFiles.h"

#include <QScreen>
#include <QSplitter>

using namespace editortest;
using kolvat::BoxScript;
using kolvattest::writeAll;

namespace {

struct ScreenCase {
    QSize size;
    const char *defaultFile; // read when no settings file exists; "" for none
    int treeWidth;           // the tree width the window then starts with
};

// Each default file in the fixture has a tree width of its own.
const ScreenCase Cases[] = {
    {{1280, 1024}, "kolvat_spilal_sxga.dat", 211},
    {{1024, 768}, "kolvat_spilal_xga.dat", 133},
    {{1280, 768}, "kolvat_spilal_uvga.dat", 155},
    {{1600, 1200}, "", 177},
};

} // namespace

class EditorScreenSizeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerFonts(); }
    void init() { armBoxes(); }
    void cleanup() { expectOnlyScriptedBoxes(); }

    void defaultFileOfTheScreenThenSettingsFile();
    void shippedLayoutFitsTheScreen();
};

void EditorScreenSizeTest::defaultFileOfTheScreenThenSettingsFile()
{
    const QStringList wanted = qEnvironmentVariable("KOLVAT_TEST_SCREEN").split('x');
    QCOMPARE(wanted.size(), 2);
    const QSize screen(wanted[0].toInt(), wanted[1].toInt());
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), screen);
    const ScreenCase *c = nullptr;
    for (const ScreenCase &candidate : Cases)
        if (candidate.size == screen)
            c = &candidate;
    QVERIFY(c);

    EditorFixture f(4);
    QVERIFY(writeAll(f.path("kolvat_spilal_sxga.dat"), "[TREEVIEW_WIDTH]=211\r\n[STATUS_USE]=FALSE\r\n"));
    QVERIFY(writeAll(f.path("kolvat_spilal_xga.dat"), "[TREEVIEW_WIDTH]=133\r\n[STATUS_USE]=FALSE\r\n"));
    QVERIFY(writeAll(f.path("kolvat_spilal_uvga.dat"), "[TREEVIEW_WIDTH]=155\r\n[STATUS_USE]=FALSE\r\n"));
    // Another family's default file is not read.
    QVERIFY(writeAll(f.path("kolvat_f_sxga.dat"), "[TREEVIEW_WIDTH]=99\r\n"));

    TftankaRegist *w = f.start();
    QVERIFY(w);
    QCOMPARE(treeColumnWidth(f), c->treeWidth);
    const bool defaultRead = *c->defaultFile;
    QCOMPARE(f.action("status_bar")->isChecked(), !defaultRead);
    QCOMPARE(f.widget<QWidget>("StatusBar1")->isVisible(), !defaultRead);

    // The information menu names the same screen.
    BoxScript::clickButton(QStringLiteral("確認"));
    f.chooseMenuItem("N38");
    QCOMPARE(BoxScript::shown().value(0).text,
             QStringLiteral("現在の画面解像度は\n%1×%2").arg(screen.width()).arg(screen.height()));

    // The first close writes the settings file; from then on it wins, and
    // the default files are never written.
    const QByteArray defaultBefore = defaultRead ? fileBytes(f.path(c->defaultFile)) : QByteArray();
    f.widget<QSplitter>("Splitter1")->setSizes({190, 600});
    f.chooseMenuItem("status_bar");
    w->close();
    QVERIFY(QFile::exists(f.path("kolvat_spilal.disp")));
    if (defaultRead)
        QCOMPARE(fileBytes(f.path(c->defaultFile)), defaultBefore);

    QVERIFY(f.start());
    QCOMPARE(treeColumnWidth(f), 190);
    QCOMPARE(f.action("status_bar")->isChecked(), defaultRead);
}

// The default file the sample folder ships for this screen size, in a window
// that fills the work area: every column of the labour table is in view
// beside the tree, and the status bar is on the screen.
void EditorScreenSizeTest::shippedLayoutFitsTheScreen()
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QString suffix = screen == QSize(1280, 1024) ? "_sxga.dat"
        : screen == QSize(1024, 768)                   ? "_xga.dat"
        : screen == QSize(1280, 768)                   ? "_uvga.dat"
                                                       : QString();
    if (suffix.isEmpty())
        QSKIP("no default file is shipped for this screen size");
    EditorFixture f(4);
    QVERIFY(QFile::copy(QStringLiteral(KOLVAT_SAMPLES_DIR "/spiral/kolvat_spilal") + suffix,
                        f.path("kolvat_spilal") + suffix));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(writeAll(f.path("kolvat_spilal.ini"),
                     QStringLiteral("[ftkolvat_f]\r\nTop=%1\r\nLeft=%2\r\nWidth=%3\r\nHeight=%4\r\n")
                         .arg(area.y())
                         .arg(area.x())
                         .arg(area.width())
                         .arg(area.height())
                         .toLatin1()));
    TftankaRegist *w = f.start();
    QVERIFY(w);
    QApplication::processEvents();
    TStrColGrid *labour = f.grid(1);
    QVERIFY2(labour->CellRect(9, 0).right() < labour->viewport()->width(),
             qPrintable(QStringLiteral("%1 %2").arg(labour->CellRect(9, 0).right()).arg(labour->viewport()->width())));
    QVERIFY(f.widget<QWidget>("StatusBar1")->isVisible());
    QVERIFY(f.tree()->isVisible());

    const QString outDir = qEnvironmentVariable("KOLVAT_TEST_OUTPUT", QDir::currentPath());
    QDir().mkpath(outDir);
    QVERIFY(
        w->grab().save(outDir + QStringLiteral("/editor_screen_%1x%2.png").arg(screen.width()).arg(screen.height())));
}

QTEST_MAIN(EditorScreenSizeTest)
#include "EditorScreenSizeTest.moc"
