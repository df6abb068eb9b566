// What the editor window keeps of its look between runs: its size from the
// position file.

#include "EditorWindowFixture.h"

#include <QScreen>

using namespace editortest;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class EditorDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerFonts(); }
    void init() { armBoxes(); }
    void cleanup() { expectOnlyScriptedBoxes(); }

    void savedSizeIsLimitedToTheWorkArea_data();
    void savedSizeIsLimitedToTheWorkArea();
};

void EditorDisplayTest::savedSizeIsLimitedToTheWorkArea_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QByteArray>("size");
    QTest::newRow("height 99999") << 0 << QByteArray("Width=700\r\nHeight=99999\r\n");
    QTest::newRow("width and height huge, spiral duct") << 4 << QByteArray("Width=50000\r\nHeight=40000\r\n");
}

void EditorDisplayTest::savedSizeIsLimitedToTheWorkArea()
{
    QFETCH(int, edition);
    QFETCH(QByteArray, size);
    EditorFixture f(edition);
    writeFile(f.path(f.edition().executableName() + ".ini"), "[ftkolvat_f]\r\nTop=0\r\nLeft=0\r\n" + size);
    TftankaRegist* w = f.start();
    QVERIFY(w);
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(w->height() <= workArea.height(), qPrintable(QString::number(w->height())));
    QVERIFY2(w->width() <= workArea.width(), qPrintable(QString::number(w->width())));
}

QTEST_MAIN(EditorDisplayTest)
#include "EditorDisplayTest.moc"
