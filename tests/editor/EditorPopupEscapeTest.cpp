// Esc in the editor window: on an open drop-down list of the rate panel it
// only closes the list; elsewhere it is the undo command N2.

#include "EditorWindowFixture.h"

#include <QAbstractItemView>
#include <QComboBox>

using namespace editortest;

class EditorPopupEscapeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerFonts(); }
    void init() { armBoxes(); }
    void cleanup() { expectOnlyScriptedBoxes(); }

    void escapeOnOpenListOnlyClosesIt_data();
    void escapeOnOpenListOnlyClosesIt();
};

void EditorPopupEscapeTest::escapeOnOpenListOnlyClosesIt_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("ComboBox1") << "ComboBox1";
    QTest::newRow("ComboBox2") << "ComboBox2";
    QTest::newRow("ComboBox3") << "ComboBox3";
}

void EditorPopupEscapeTest::escapeOnOpenListOnlyClosesIt()
{
    QFETCH(QString, box);
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    // A change to undo: a new list price in the unit price table.
    f.enterCell(2, 7, 1, "2000");
    QCOMPARE(w->document().file().record(0).listPrice(), yen(2000));
    QVERIFY(f.action("N2")->isEnabled());

    auto *combo = f.widget<QComboBox>(box);
    QVERIFY(combo);
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView *list = combo->view();
    QTRY_VERIFY(list->isVisible());
    QTest::keyClick(list, Qt::Key_Escape);
    QTRY_VERIFY(!list->isVisible());
    QApplication::processEvents();

    // The change is still there, and still undoable.
    QCOMPARE(w->document().file().record(0).listPrice(), yen(2000));
    QCOMPARE(f.grid(2)->Cells(7, 1), QStringLiteral("2,000"));
    QVERIFY(f.action("N2")->isEnabled());

    // Esc with no list open is undo, as before. (The offscreen platform
    // leaves the closed popup the active window; a desktop gives the
    // activation back to the window.)
    QApplication::setActiveWindow(w);
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(w));
    QTest::keyClick(f.grid(2), Qt::Key_Escape);
    QCOMPARE(w->document().file().record(0).listPrice(), yen(1000));
    QVERIFY(!f.action("N2")->isEnabled());
}

QTEST_MAIN(EditorPopupEscapeTest)
#include "EditorPopupEscapeTest.moc"
