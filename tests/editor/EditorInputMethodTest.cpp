// Japanese input in the price editor window: what an input method commits
// into the numeric cells of the tables and the rate fields, and its pre-edit.

#include "EditorWindowFixture.h"

#include "controls/NValEdit.h"

#include <QInputMethodEvent>

using namespace editortest;

namespace {

void commit(QWidget *target, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(target, &event);
}

void preedit(QWidget *target, const QString &text)
{
    QInputMethodEvent event(text, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, int(text.size()), 1)});
    QApplication::sendEvent(target, &event);
}

kolvat::PriceRecord tableRow(TftankaRegist *w, int r)
{
    return w->document().file().record(r - 1);
}

// The value a test cell stands for in size row 2 of material 0.
Fixed stored(TftankaRegist *w, int grid, int col)
{
    const kolvat::PriceRecord row = tableRow(w, 2);
    return grid == 2 ? row.price(col) : col == 5 ? row.materialQty() : row.otherRate();
}

} // namespace

class EditorInputMethodTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerFonts(); }
    void init() { armBoxes(); }
    void cleanup() { expectOnlyScriptedBoxes(); }

    void numericCellTakesFullWidthDigits_data();
    void numericCellTakesFullWidthDigits();
    void preeditInANumericCellIsNotCommitted();
    void rateFieldTakesFullWidthDigits();
};

void EditorInputMethodTest::numericCellTakesFullWidthDigits_data()
{
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("value"); // stored afterwards
    QTest::addColumn<QString>("cell");  // shown afterwards
    // Quantity 1 and LEVEL1 price 1,790 in the fixture's size row 2.
    QTest::newRow("quantity") << 1 << 5 << QStringLiteral("１２") << "12"
                              << "12";
    QTest::newRow("other with decimals") << 1 << 9 << QStringLiteral("２．５") << "2.5"
                                         << "2.5";
    QTest::newRow("price with separator") << 2 << 1 << QStringLiteral("１，２００") << "1200"
                                          << "1,200";
    QTest::newRow("kana refused") << 1 << 5 << QStringLiteral("あ") << "1"
                                  << "1";
    QTest::newRow("full-width letter refused") << 2 << 1 << QStringLiteral("Ａ") << "1790"
                                               << "1,790";
}

void EditorInputMethodTest::numericCellTakesFullWidthDigits()
{
    QFETCH(int, grid);
    QFETCH(int, col);
    QFETCH(QString, committed);
    QFETCH(QString, value);
    QFETCH(QString, cell);
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    f.clickCell(grid, col, 2);
    QVERIFY(!f.grid(grid)->EditorMode());

    // Typed on the table through an input method in its full-width mode: the
    // committed characters count as typed keys.
    commit(f.keyTarget(grid), committed);
    // A refused character has closed the editor, as a typed letter does.
    if (f.grid(grid)->EditorMode())
        f.pressKey(grid, Qt::Key_Return);
    QCOMPARE(stored(w, grid, col).toText(), value);
    QCOMPARE(f.grid(grid)->Cells(col, 2), cell);
}

void EditorInputMethodTest::preeditInANumericCellIsNotCommitted()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    f.clickCell(1, 5, 2);
    f.typeText(1, "3");
    QVERIFY(f.grid(1)->EditorMode());
    QLineEdit *editor = f.grid(1)->InplaceEditor();

    preedit(editor, QStringLiteral("４５"));
    QCOMPARE(editor->text(), QStringLiteral("3"));
    QCOMPARE(f.grid(1)->Cells(5, 2), QStringLiteral("3"));
    QVERIFY(!w->document().isDirty());
    QCOMPARE(tableRow(w, 2).materialQty(), yen(1));

    // The composition ends in its commit: then the digits count.
    QInputMethodEvent done;
    done.setCommitString(QStringLiteral("４５"));
    QApplication::sendEvent(editor, &done);
    QCOMPARE(editor->text(), QStringLiteral("345"));
    f.pressKey(1, Qt::Key_Return);
    QCOMPARE(tableRow(w, 2).materialQty(), yen(345));
}

void EditorInputMethodTest::rateFieldTakesFullWidthDigits()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    auto *avr1 = f.widget<TNValEdit>("avr_1");
    QVERIFY(avr1);
    QTest::mouseClick(avr1, Qt::LeftButton);
    commit(avr1, QStringLiteral("８５"));
    QCOMPARE(avr1->Text(), QStringLiteral("85"));
    QCOMPARE(double(avr1->Value()), 85.0);
    commit(avr1, QStringLiteral("％"));
    QCOMPARE(double(avr1->Value()), 85.0);
}

QTEST_MAIN(EditorInputMethodTest)
#include "EditorInputMethodTest.moc"
