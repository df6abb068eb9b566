// Text from an input method (QInputMethodEvent, as Qt's input context plugins
// deliver it) on the column string grid and the numeric edit field: committed
// text, pre-edit, and full-width digits in the fields that take numbers.

#include "StrColGridTestSupport.h"

#include "controls/NValEdit.h"
#include "platform/MessageBoxes.h"

#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace kolvat;
using namespace kolvat::test;

namespace {

void commit(QWidget *target, const QString &text, const QString &preedit = QString())
{
    QInputMethodEvent event(preedit, {});
    event.setCommitString(text);
    QApplication::sendEvent(target, &event);
}

void preedit(QWidget *target, const QString &text)
{
    QInputMethodEvent event(text, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, int(text.size()), 1)});
    QApplication::sendEvent(target, &event);
}

// Pixels of a widget that are darker than mid-grey: drawn text.
int darkPixels(QWidget *widget)
{
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                ++count;
    return count;
}

// An editable grid of text cells (nobody watches its keys), current cell
// (2,2) holding "old".
std::unique_ptr<TStrColGrid> makeTextGrid()
{
    auto grid = makeGrid(5, 6, 1, 1, QSize(460, 160));
    grid->setOptions(grid->Options() | goEditing);
    grid->setCells(2, 2, QStringLiteral("old"));
    grid->FocusCell(2, 2);
    return grid;
}

} // namespace

class InputMethodTest : public QObject {
    Q_OBJECT

private slots:
    // A steady caret, so that what the editor draws depends on its text only.
    void initTestCase() { QApplication::setCursorFlashTime(0); }
    void textCellTakesCommittedText_data();
    void textCellTakesCommittedText();
    void preeditIsShownAndNotCommitted();
    void compositionOnTheGridOpensTheEditor();
    void watchedGridGetsCommittedTextAsKeys();
    void numericFieldTakesFullWidthDigits_data();
    void numericFieldTakesFullWidthDigits();
    void numericFieldShowsNoPreedit();
    void inputBoxTakesInputMethodText();
};

void InputMethodTest::textCellTakesCommittedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("kanji") << QStringLiteral("仕切弁");
    QTest::newRow("kana and full-width digits") << QStringLiteral("フランジ１０Ｋ");
    QTest::newRow("half-width kana") << QStringLiteral("ﾊﾞﾙﾌﾞ");
}

void InputMethodTest::textCellTakesCommittedText()
{
    QFETCH(QString, text);
    auto grid = makeTextGrid();
    QVERIFY(showFocused(*grid));
    QStringList edits;
    grid->OnSetEditText = [&edits](int c, int r, const QString &t) {
        edits << QStringLiteral("%1,%2 %3").arg(c).arg(r).arg(t);
    };
    grid->setEditorMode(true);
    QLineEdit *editor = grid->InplaceEditor();
    QVERIFY(editor && editor->hasFocus());
    QVERIFY(editor->testAttribute(Qt::WA_InputMethodEnabled));

    // The committed text replaces the selected cell text, as typing does,
    // and is kept as it was composed (full-width stays full-width).
    commit(editor, text);
    QCOMPARE(editor->text(), text);
    QCOMPARE(grid->Cells(2, 2), text);
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(!grid->EditorMode());
    QCOMPARE(grid->Cells(2, 2), text);
    QCOMPARE(edits.last(), QStringLiteral("2,2 %1").arg(text));
}

void InputMethodTest::preeditIsShownAndNotCommitted()
{
    auto grid = makeTextGrid();
    QVERIFY(showFocused(*grid));
    grid->setCells(2, 2, QString());
    grid->setEditorMode(true);
    QLineEdit *editor = grid->InplaceEditor();
    QVERIFY(editor);
    const int blank = darkPixels(editor);

    preedit(editor, QStringLiteral("はいかん"));
    QVERIFY2(darkPixels(editor) > blank + 20, "the pre-edit is not drawn in the cell editor");
    QCOMPARE(editor->text(), QString());
    QCOMPARE(grid->Cells(2, 2), QString());

    // Cancelled composition: nothing is left, in the editor or the cell.
    preedit(editor, QString());
    QVERIFY(darkPixels(editor) < blank + 20);
    QCOMPARE(grid->Cells(2, 2), QString());

    preedit(editor, QStringLiteral("はいかん"));
    commit(editor, QStringLiteral("配管"));
    QCOMPARE(editor->text(), QStringLiteral("配管"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(grid->Cells(2, 2), QStringLiteral("配管"));
}

void InputMethodTest::compositionOnTheGridOpensTheEditor()
{
    auto grid = makeTextGrid();
    QVERIFY(showFocused(*grid));
    QVERIFY(grid->testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(!grid->EditorMode());

    // The input method places its candidate window at the current cell.
    const QRect at = static_cast<QWidget *>(grid.get())->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    int col = -1;
    int row = -1;
    QVERIFY(grid->MouseToCell(grid->viewport()->mapFrom(grid.get(), at.center()), col, row));
    QCOMPARE(QPoint(col, row), QPoint(2, 2));

    // A composition started on the grid opens the editor on the current
    // cell, as a typed character does, and the pre-edit shows there.
    preedit(grid.get(), QStringLiteral("べん"));
    QVERIFY(grid->EditorMode());
    QLineEdit *editor = grid->InplaceEditor();
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(editor->text(), QString());
    QVERIFY(darkPixels(editor) > 20);
    QVERIFY(!grid->Cells(2, 2).contains(QStringLiteral("べん")));

    commit(editor, QStringLiteral("弁"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(grid->Cells(2, 2), QStringLiteral("弁"));

    // Without editing the grid takes no composition.
    grid->setOptions(grid->Options() & ~GridOptions(goEditing));
    QVERIFY(!grid->testAttribute(Qt::WA_InputMethodEnabled));
    preedit(grid.get(), QStringLiteral("べん"));
    QVERIFY(!grid->EditorMode());
}

void InputMethodTest::watchedGridGetsCommittedTextAsKeys()
{
    auto grid = makeTextGrid();
    QVERIFY(showFocused(*grid));
    QStringList keys;
    grid->OnKeyDown = [&keys](int &key, Qt::KeyboardModifiers) { keys << QKeySequence(key).toString(); };

    // Full-width digits from a Japanese input method reach the handler as the
    // digit keys and are typed as half-width digits.
    commit(grid.get(), QStringLiteral("１２"));
    QVERIFY(grid->EditorMode());
    QLineEdit *editor = grid->InplaceEditor();
    QCOMPARE(editor->text(), QStringLiteral("12"));
    QCOMPARE(keys, (QStringList{"1", "2"}));

    // In the open editor: committed text typed, the new pre-edit shown after
    // it and not typed.
    commit(editor, QStringLiteral("．５"), QStringLiteral("６"));
    QCOMPARE(editor->text(), QStringLiteral("12.5"));
    QCOMPARE(keys, (QStringList{"1", "2", ".", "5"}));
    QCOMPARE(grid->Cells(2, 2), QStringLiteral("12.5"));

    // The handler refuses a character as it would a typed key.
    grid->OnKeyDown = [&keys](int &key, Qt::KeyboardModifiers) {
        keys << QKeySequence(key).toString();
        if (key > 0xFF && key < 0x01000000)
            key = 0;
    };
    commit(editor, QStringLiteral("あ"));
    QCOMPARE(editor->text(), QStringLiteral("12.5"));
}

void InputMethodTest::numericFieldTakesFullWidthDigits_data()
{
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<QString>("withSeven"); // after a full-width 7 key press
    QTest::newRow("full-width digits") << QStringLiteral("１２３") << QStringLiteral("123") << 0
                                       << QStringLiteral("1,237");
    QTest::newRow("full-width point and minus")
        << QStringLiteral("－１２．５") << QStringLiteral("-12.5") << 0 << QStringLiteral("-12.57");
    QTest::newRow("half-width digits") << QStringLiteral("45") << QStringLiteral("45") << 0 << QStringLiteral("457");
    QTest::newRow("kana refused") << QStringLiteral("あ") << QString() << 1 << QStringLiteral("7");
    QTest::newRow("digits around a letter")
        << QStringLiteral("１ａ２") << QStringLiteral("12") << 1 << QStringLiteral("127");
    QTest::newRow("comma refused") << QStringLiteral("１，０") << QStringLiteral("10") << 1 << QStringLiteral("107");
}

void InputMethodTest::numericFieldTakesFullWidthDigits()
{
    QFETCH(QString, committed);
    QFETCH(QString, text);
    QFETCH(int, beeps);
    QFETCH(QString, withSeven);
    QWidget window;
    auto *field = new TNValEdit(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QVERIFY(field->hasFocus());
    QSignalSpy beeped(field, &NValEditBase::beeped);

    commit(field, committed);
    QCOMPARE(field->Text(), text);
    QCOMPARE(double(field->Value()), text.isEmpty() ? 0.0 : text.toDouble());
    QCOMPARE(beeped.count(), beeps);

    // A full-width digit that arrives as a key press types its digit too.
    QKeyEvent press(QEvent::KeyPress, 0xFF17, Qt::NoModifier, QStringLiteral("７"));
    QApplication::sendEvent(field, &press);
    QCOMPARE(field->Text(), withSeven);
}

void InputMethodTest::numericFieldShowsNoPreedit()
{
    QWidget window;
    auto *field = new TNValEdit(&window);
    field->resize(160, 24);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    field->setFocus();
    field->setValue(25);
    // The field keeps the input method off; a composition changes nothing.
    QVERIFY(!field->testAttribute(Qt::WA_InputMethodEnabled));
    const QImage before = field->grab().toImage();
    preedit(field, QStringLiteral("１２"));
    QCOMPARE(field->Text(), QStringLiteral("25"));
    QCOMPARE(double(field->Value()), 25.0);
    QCOMPARE(field->grab().toImage(), before);
}

// The input box of the dialogs (system and group names are renamed in it).
void InputMethodTest::inputBoxTakesInputMethodText()
{
    QString shownWhileComposing = QStringLiteral("not reached");
    bool imEnabled = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto *box = dialog->findChild<QLineEdit *>();
        if (!box) {
            dialog->reject();
            return;
        }
        imEnabled = box->testAttribute(Qt::WA_InputMethodEnabled);
        box->end(false);
        preedit(box, QStringLiteral("えー"));
        shownWhileComposing = box->text();
        commit(box, QStringLiteral("Ａ"));
        dialog->accept();
    });
    const std::optional<QString> answer =
        AskText(nullptr, QStringLiteral("題"), QStringLiteral("系統名を入力してください"), QStringLiteral("系統1"));
    QVERIFY(imEnabled);
    // The pre-edit is no part of the text; the commit is inserted at the caret.
    QCOMPARE(shownWhileComposing, QStringLiteral("系統1"));
    QVERIFY(answer.has_value());
    QCOMPARE(*answer, QStringLiteral("系統1Ａ"));
}

QTEST_MAIN(InputMethodTest)
#include "InputMethodTest.moc"
