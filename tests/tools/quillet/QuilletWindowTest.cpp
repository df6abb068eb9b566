// The preview window of the print program, on the sheet of a spiral-duct
// material of the samples.

#include "tools/quillet/QuilletWindow.h"
#include "controls/JapaneseFonts.h"
#include "platform/MessageBoxes.h"
#include "tests/fixtures/ScriptedBoxes.h"
#include "tests/tools/quillet/HandOffFiles.h"
#include "tools/quillet/HandOffReader.h"

#include <QAction>
#include <QApplication>
#include <QPrintPreviewWidget>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QtTest>

using kolvat::BoxScript;

// Drives the preview window of the print program on one sheet built from a sample spiral-duct
// file, with boxes and prompts answered from a script. initTestCase writes the hand-off files once
// and reads them into a reader shared by every test, while init arms the script before each test
// and cleanup checks afterwards that only scripted boxes were shown. Each test builds its own
// window from the reader's job and waits until it is exposed before acting on it.
class QuilletWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The same style and font substitutes as the program keep the grabbed pixels from
        // depending on the desktop theme.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        kolvat::registerJapaneseFontSubstitutes();
        QVERIFY(dir.isValid());
        const QString error = quillettest::writeHandOff(
            dir.path(), QStringLiteral(KOLVAT_SAMPLES_DIR "/spiral/dx_data/spilal1.dxa"), 30, 0);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // A failed read stops the whole case, since every test builds its window from
        // reader.job().
        QVERIFY2(reader.read(dir.path()), qPrintable(reader.errorString()));
    }
    void init() { BoxScript::arm(); }
    void cleanup() { kolvattest::expectOnlyScriptedBoxes(); }

    void previewShowsThePagesOfTheSheet()
    {
        kolvat::QuilletWindow window(reader.job());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("複合単価印刷 - 印刷プレビュー"));
        // The 29 rows of this sample fill two pages, the same count the PDF test expects from the
        // command line.
        QCOMPARE(window.preview()->pageCount(), 2);
        QCOMPARE(window.findChild<QAction *>(QStringLiteral("printAction"))->text(), QStringLiteral("印刷"));
        QCOMPARE(window.findChild<QAction *>(QStringLiteral("pdfAction"))->text(), QStringLiteral("PDF保存"));

        const QImage image = window.grab().toImage();
        // Setting KOLVAT_TEST_OUTPUT saves the grab for inspection; without it nothing is written.
        const QByteArray out = qgetenv("KOLVAT_TEST_OUTPUT");
        if (!out.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(out));
            image.save(QString::fromLocal8Bit(out) + QStringLiteral("/quillet_preview.png"));
        }
        // The page lies white on the grey of the preview, with dark print on it.
        const QWidget *view = window.preview();
        // The grab covers the whole window, so the preview's rectangle is mapped into window
        // coordinates first.
        const QRect area(view->mapTo(&window, QPoint(0, 0)), view->size());
        const QColor corner = image.pixelColor(area.topLeft() + QPoint(3, 3));
        // A point 3 pixels in from the corner lies on the grey around the page, so its lightness
        // must stay below 240.
        QVERIFY2(corner.lightness() < 240, qPrintable(corner.name()));
        int dark = 0, white = 0;
        for (int y = area.top(); y < area.bottom(); y += 2)
            for (int x = area.left(); x < area.right(); x += 2) {
                const int l = image.pixelColor(x, y).lightness();
                dark += l < 100;
                white += l > 250;
            }
        // Every second pixel each way is sampled, a quarter of the area, so white must exceed a
        // quarter of the samples: 800×600 gives 120000 samples and needs over 30000 white.
        QVERIFY2(white > area.width() * area.height() / 16, qPrintable(QString::number(white)));
        QVERIFY2(dark > 200, qPrintable(QString::number(dark)));
    }

    void pdfButtonSavesTheSheet()
    {
        kolvat::QuilletWindow window(reader.job());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString target = dir.filePath(QStringLiteral("saved"));
        // Answers are queued before the trigger: the file name for the save prompt, then a click
        // on 確認.
        BoxScript::enterText(target);
        BoxScript::clickButton(QStringLiteral("確認"));
        window.findChild<QAction *>(QStringLiteral("pdfAction"))->trigger();
        QFile pdf(target + QStringLiteral(".pdf")); // the default extension is added
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // Every PDF file starts with the bytes "%PDF-".
        QVERIFY(pdf.read(5) == "%PDF-");
        const auto shown = BoxScript::shown();
        QVERIFY(!shown.isEmpty());
        // The last box shown must name the saved file, extension included.
        QVERIFY2(shown.last().text.contains(target + QStringLiteral(".pdf")), qPrintable(shown.last().text));

        // A folder that does not exist: one error box naming the file.
        const QString bad = dir.filePath(QStringLiteral("no/such/sheet.pdf"));
        BoxScript::enterText(bad);
        // OK closes the error box that the missing folder raises.
        BoxScript::clickButton(QStringLiteral("OK"));
        window.findChild<QAction *>(QStringLiteral("pdfAction"))->trigger();
        QCOMPARE(BoxScript::shown().last().kind, BoxScript::Kind::Error);
        QVERIFY(BoxScript::shown().last().text.contains(bad));
        QVERIFY(!QFile::exists(bad));
    }

    void cancelledPdfDialogWritesNothing()
    {
        kolvat::QuilletWindow window(reader.job());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList before = QDir(dir.path()).entryList(QDir::Files);
        // nullopt answers the prompt as cancelled; the file listing must then match the one taken
        // before.
        BoxScript::enterText(std::nullopt);
        window.findChild<QAction *>(QStringLiteral("pdfAction"))->trigger();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), before);
    }

private:
    QTemporaryDir dir;
    kolvat::HandOffReader reader;
};

QTEST_MAIN(QuilletWindowTest)
#include "QuilletWindowTest.moc"
