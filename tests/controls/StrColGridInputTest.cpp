// Mouse and keyboard on the grid and its cell editor, through real events.

#include "StrColGridTestSupport.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace kolvat;
using namespace kolvat::test;

namespace {

// 6 x 8 cells, one fixed row and column, editing and column sizing on, shown
// with the focus, current cell (2,2).
std::unique_ptr<TStrColGrid> makeEditableGrid(GridOptions extra = {})
{
    auto grid = makeGrid(6, 8, 1, 1, QSize(560, 200));
    // extra is OR-ed into the options the grid already has, so it can only add; tests that need an
    // option off, such as goColSizing or goRangeSelect, clear it afterwards.
    grid->setOptions(grid->Options() | goEditing | goColSizing | extra);
    grid->FocusCell(2, 2);
    return grid;
}

// Gives the portable text Qt uses for a key code, such as "1", "Backspace" or "Del", so that
// editorKeysReachOnKeyDown can compare the keys it records against a readable list.
QString keyName(int key)
{
    return QKeySequence(key).toString();
}

} // namespace

// Qt Test fixture: each private slot is a test function that QTest runs in turn, and a slot ending
// in _data fills the table of rows for the slot of the same name, which reads each row with
// QFETCH. Every test builds its own grid, so no state passes from one test to the next.
class StrColGridInputTest : public QObject {
    Q_OBJECT

private slots:
    void mouseClickSelects_data();
    void mouseClickSelects();
    void navigationKeys_data();
    void navigationKeys();
    void typingOpensEditorAndFollowsCell();
    void refusedEditTextLeavesTheCellAsItWas();
    void editorKeysReachOnKeyDown();
    void handlerClosesEditorOnEnter();
    void enterTogglesEditor();
    void escapeRestoresText();
    void upDownCommitAndMove_data();
    void upDownCommitAndMove();
    void leftRightLeaveEditorAtTextEnds();
    void doubleClickOpensEditor();
    void noEditingWithoutOption();
    void keyPressCanReplaceCharacter();
    void clickElsewhereCommitsEditor();
    void alwaysShownEditorFollowsCurrentCell();
    void columnSizingByDrag_data();
    void columnSizingByDrag();
    void tabKey_data();
    void tabKey();
    void shiftArrowsSelectRange_data();
    void shiftArrowsSelectRange();
    void keyboardScrollKeepsFixedRow();
};

// Row 0 and column 0 are the fixed ones, so only the first two rows expect the current cell to
// move away from (2,2).
void StrColGridInputTest::mouseClickSelects_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("moves");
    QTest::newRow("normal cell") << 4 << 5 << true;
    QTest::newRow("first normal cell") << 1 << 1 << true;
    QTest::newRow("fixed row") << 3 << 0 << false;
    QTest::newRow("fixed column") << 0 << 3 << false;
}

void StrColGridInputTest::mouseClickSelects()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(bool, moves);
    auto grid = makeEditableGrid();
    QVERIFY(showFocused(*grid));
    QStringList log;
    // The bool reference passed to the handler is left untouched, so the selection is allowed.
    grid->OnSelectCell = [&log](int c, int r, bool &) { log << QStringLiteral("select %1,%2").arg(c).arg(r); };
    grid->OnClick = [&log] { log << QStringLiteral("click"); };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centreOf(*grid, col, row));
    if (moves) {
        // OnSelectCell must fire before OnClick, and the new cell becomes a one-cell selection.
        QCOMPARE(log, (QStringList{QStringLiteral("select %1,%2").arg(col).arg(row), "click"}));
        QCOMPARE(grid->Col(), col);
        QCOMPARE(grid->Row(), row);
        QCOMPARE(grid->Selection(), (GridRect{col, row, col, row}));
    } else {
        // A click on a fixed cell fires neither handler and leaves the current cell at (2,2).
        QVERIFY(log.isEmpty());
        QCOMPARE(grid->Col(), 2);
        QCOMPARE(grid->Row(), 2);
    }
    // A single click never opens the editor, even with goEditing on.
    QVERIFY(!grid->EditorMode());
}

// Each row starts from (2,2) in a grid with columns 0..5 and rows 0..7. For example, three Left
// presses go 2 → 1, then stay at 1 because column 0 is fixed. Nine Down presses stop at row 7.
// Home keeps the row, while Ctrl+Home goes to (1,1) and Ctrl+End to (5,7).
void StrColGridInputTest::navigationKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    const int none = int(Qt::NoModifier);
    QTest::newRow("right") << int(Qt::Key_Right) << none << 1 << 3 << 2;
    QTest::newRow("left") << int(Qt::Key_Left) << none << 1 << 1 << 2;
    QTest::newRow("left stops at first normal column") << int(Qt::Key_Left) << none << 3 << 1 << 2;
    QTest::newRow("up") << int(Qt::Key_Up) << none << 1 << 2 << 1;
    QTest::newRow("up stops below fixed row") << int(Qt::Key_Up) << none << 4 << 2 << 1;
    QTest::newRow("down") << int(Qt::Key_Down) << none << 2 << 2 << 4;
    QTest::newRow("down stops at last row") << int(Qt::Key_Down) << none << 9 << 2 << 7;
    QTest::newRow("right stops at last column") << int(Qt::Key_Right) << none << 9 << 5 << 2;
    QTest::newRow("page down") << int(Qt::Key_PageDown) << none << 3 << 2 << 7;
    QTest::newRow("home") << int(Qt::Key_Home) << none << 1 << 1 << 2;
    QTest::newRow("end") << int(Qt::Key_End) << none << 1 << 5 << 2;
    QTest::newRow("ctrl+home") << int(Qt::Key_Home) << int(Qt::ControlModifier) << 1 << 1 << 1;
    QTest::newRow("ctrl+end") << int(Qt::Key_End) << int(Qt::ControlModifier) << 1 << 5 << 7;
}

void StrColGridInputTest::navigationKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, presses);
    QFETCH(int, col);
    QFETCH(int, row);
    auto grid = makeEditableGrid();
    QVERIFY(showFocused(*grid));
    int clicks = 0;
    QList<int> seen;
    grid->OnClick = [&clicks] { ++clicks; };
    // The key comes by reference; this handler only records it and leaves it unchanged.
    grid->OnKeyDown = [&seen](int &k, Qt::KeyboardModifiers) {
        if (k != Qt::Key_Control) // the modifier's own key press comes first
            seen << k;
    };
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(grid.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(grid->Col(), col);
    QCOMPARE(grid->Row(), row);
    QCOMPARE(clicks, presses); // every key move reports a click, even at the edge
    // Each press reaches OnKeyDown exactly once with the navigation key itself, including presses
    // that cannot move.
    QCOMPARE(seen, QList<int>(presses, key));
}

void StrColGridInputTest::typingOpensEditorAndFollowsCell()
{
    auto grid = makeEditableGrid();
    grid->setCells(2, 2, QStringLiteral("old"));
    QVERIFY(showFocused(*grid));
    QStringList edits;
    grid->OnSetEditText = [&edits](int c, int r, const QString &text) {
        edits << QStringLiteral("%1,%2 %3").arg(c).arg(r).arg(text);
    };
    // A printable key on the idle grid opens the editor, and its character replaces the old text
    // instead of being appended to it.
    QTest::keyClick(grid.get(), Qt::Key_5, Qt::NoModifier);
    QVERIFY(grid->EditorMode());
    QLineEdit *editor = grid->InplaceEditor();
    QVERIFY(editor->hasFocus());
    QCOMPARE(editor->text(), QStringLiteral("5"));
    // The editor is placed exactly over the rectangle of the current cell.
    QCOMPARE(editor->geometry(), grid->CellRect(2, 2));
    QTest::keyClicks(editor, QStringLiteral("0."));
    QCOMPARE(grid->Cells(2, 2), QStringLiteral("50.")); // the cell follows the editor
    // OnSetEditText fires for every change, including the key that opened the editor, so "5", "0"
    // and "." give three entries.
    QCOMPARE(edits, (QStringList{"2,2 5", "2,2 50", "2,2 50."}));
    QTest::keyClick(editor, Qt::Key_Backspace);
    QCOMPARE(grid->Cells(2, 2), QStringLiteral("50"));
    // Return closes the editor and gives the focus back to the grid, keeping the text already
    // written to the cell.
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(!grid->EditorMode());
    QVERIFY(grid->hasFocus());
    QCOMPARE(grid->Cells(2, 2), QStringLiteral("50"));
}

void StrColGridInputTest::refusedEditTextLeavesTheCellAsItWas()
{
    auto grid = makeEditableGrid();
    grid->setCells(2, 2, QStringLiteral("ab"));
    QVERIFY(showFocused(*grid));
    QStringList refused;
    QStringList edits;
    // Any text containing '#' is refused; everything else passes.
    grid->OnCheckEditText = [](int, int, const QString &text) { return !text.contains(QLatin1Char('#')); };
    grid->OnEditTextRefused = [&refused](int c, int r, const QString &text) {
        refused << QStringLiteral("%1,%2 %3").arg(c).arg(r).arg(text);
    };
    grid->OnSetEditText = [&edits](int, int, const QString &text) { edits << text; };

    // Typing the refused character as the first key: the cell keeps its text.
    QTest::keyClick(grid.get(), Qt::Key_NumberSign, Qt::ShiftModifier);
    QLineEdit *editor = grid->InplaceEditor();
    QVERIFY(editor);
    QCOMPARE(grid->Cells(2, 2), QStringLiteral("ab"));
    QCOMPARE(editor->text(), QStringLiteral("ab"));

    // Inside the text: refused, the caret stays where it was.
    editor->setCursorPosition(1);
    QTest::keyClicks(editor, QStringLiteral("x#y"));
    QCOMPARE(editor->text(), QStringLiteral("axyb"));
    QCOMPARE(grid->Cells(2, 2), QStringLiteral("axyb"));
    // Trace: the caret starts at 1, and "x" gives "axb" with the caret at 2. "#" would give
    // "ax#b", which is refused, so the caret stays at 2. "y" then gives "axyb" with the caret at
    // 3.
    QCOMPARE(editor->cursorPosition(), 3);

    // A paste holding it is refused whole.
    editor->selectAll();
    editor->insert(QStringLiteral("p#q")); // as a paste would
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(grid->Cells(2, 2), QStringLiteral("axyb"));
    // The pasted "p#q" is refused as a whole, so Return commits the last accepted text.
    QCOMPARE(refused, (QStringList{"2,2 #", "2,2 ax#b", "2,2 p#q"}));
    // Opening the editor on "ab" and closing it with unchanged text report no edit; refused texts
    // never reach OnSetEditText.
    QCOMPARE(edits, (QStringList{"axb", "axyb"}));
}

void StrColGridInputTest::editorKeysReachOnKeyDown()
{
    auto grid = makeEditableGrid();
    QVERIFY(showFocused(*grid));
    QStringList seen;
    // A trailing "*" marks keys that arrived while the editor was open. The first "1" has none
    // because OnKeyDown runs before the editor opens.
    grid->OnKeyDown = [&](int &key, Qt::KeyboardModifiers) {
        seen << QStringLiteral("%1%2").arg(keyName(key), grid->EditorMode() ? "*" : "");
        if (key == Qt::Key_3)
            key = 0; // consumed: never typed
    };
    QTest::keyClick(grid.get(), Qt::Key_1);
    QTest::keyClicks(grid->InplaceEditor(), QStringLiteral("23.4"));
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Backspace);
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Delete);
    // Trace: "1", "2", ".", "4" are typed (3 was zeroed), giving "12.4"; Backspace removes "4",
    // and Delete at the end of the text removes nothing.
    QCOMPARE(grid->Cells(2, 2), QStringLiteral("12."));
    QCOMPARE(seen, (QStringList{"1", "2*", "3*", ".*", "4*", "Backspace*", "Del*"}));
}

void StrColGridInputTest::handlerClosesEditorOnEnter()
{
    // The pattern of the price tables: Enter while editing closes the editor
    // and commits; the Enter character itself is swallowed.
    auto grid = makeEditableGrid();
    grid->setCells(2, 2, QStringLiteral("10"));
    QVERIFY(showFocused(*grid));
    QStringList commits;
    grid->OnKeyDown = [&](int &key, Qt::KeyboardModifiers shift) {
        if (key != Qt::Key_Return)
            return;
        // Read before closing, since setEditorMode(false) changes EditorMode and commits the
        // editor text to the cell.
        const bool wasEditing = grid->EditorMode();
        if (wasEditing)
            grid->setEditorMode(false);
        commits << QStringLiteral("%1 %2 %3")
                       .arg(wasEditing ? "editing" : "idle", grid->Cells(grid->Col(), grid->Row()),
                            shift.testFlag(Qt::ShiftModifier) ? "shift" : "-");
    };
    // Turning '\r' into a null QChar swallows it. Without this, Enter on the idle grid would open
    // the editor, as enterTogglesEditor shows.
    grid->OnKeyPress = [](QChar &ch) {
        if (ch == QLatin1Char('\r'))
            ch = QChar();
    };
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centreOf(*grid, 2, 2));
    QVERIFY(grid->EditorMode());
    // A double-click opens the editor with all of its text selected, so typing "42" replaces "10"
    // instead of appending to it.
    QCOMPARE(grid->InplaceEditor()->selectedText(), QStringLiteral("10"));
    QTest::keyClicks(grid->InplaceEditor(), QStringLiteral("42"));
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Return);
    QVERIFY(!grid->EditorMode());
    QCOMPARE(grid->Cells(2, 2), QStringLiteral("42"));
    // Enter in the idle grid does not open the editor: the character was swallowed.
    QTest::keyClick(grid.get(), Qt::Key_Return, Qt::ShiftModifier);
    QVERIFY(!grid->EditorMode());
    // The handler saw the committed "42" both times, and its second argument carries the Shift
    // state.
    QCOMPARE(commits, (QStringList{"editing 42 -", "idle 42 shift"}));
}

void StrColGridInputTest::enterTogglesEditor()
{
    auto grid = makeEditableGrid();
    grid->setCells(2, 2, QStringLiteral("7"));
    QVERIFY(showFocused(*grid));
    // With no OnKeyPress handler, Return on the idle grid opens the editor on the existing text
    // without replacing it.
    QTest::keyClick(grid.get(), Qt::Key_Return);
    QVERIFY(grid->EditorMode());
    QCOMPARE(grid->InplaceEditor()->text(), QStringLiteral("7"));
    // End moves the caret past "7", so "5" is appended to make "75".
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_End);
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_5);
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Return);
    QVERIFY(!grid->EditorMode());
    QCOMPARE(grid->Cells(2, 2), QStringLiteral("75"));
    // Return commits the edit but, unlike Down, does not move to another row.
    QCOMPARE(grid->Row(), 2);
}

void StrColGridInputTest::escapeRestoresText()
{
    auto grid = makeEditableGrid();
    grid->setCells(2, 2, QStringLiteral("100"));
    QVERIFY(showFocused(*grid));
    QStringList edits;
    grid->OnSetEditText = [&edits](int, int, const QString &text) { edits << text; };
    // F2 opens the editor with the whole text selected.
    QTest::keyClick(grid.get(), Qt::Key_F2);
    QVERIFY(grid->EditorMode());
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_9); // replaces the selected text
    QCOMPARE(grid->Cells(2, 2), QStringLiteral("9"));
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Escape);
    QVERIFY(!grid->EditorMode());
    QCOMPARE(grid->Cells(2, 2), QStringLiteral("100"));
    // Escape puts back the text the cell had when the editor opened, and reports that restore
    // through OnSetEditText like any other edit.
    QCOMPARE(edits, (QStringList{"9", "100"}));
    // Esc in the idle grid is left to the window.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the event straight to the grid, so the event's accepted flag shows
    // whether the grid handled the key or ignored it.
    QApplication::sendEvent(grid.get(), &esc);
    QVERIFY(!esc.isAccepted());
}

void StrColGridInputTest::upDownCommitAndMove_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row");
    // Rows are reached from row 2; PageDown ends at 7, the last row.
    QTest::newRow("down") << int(Qt::Key_Down) << 3;
    QTest::newRow("up") << int(Qt::Key_Up) << 1;
    QTest::newRow("page down") << int(Qt::Key_PageDown) << 7;
}

void StrColGridInputTest::upDownCommitAndMove()
{
    QFETCH(int, key);
    QFETCH(int, row);
    auto grid = makeEditableGrid();
    QVERIFY(showFocused(*grid));
    QTest::keyClick(grid.get(), Qt::Key_7);
    // Up, Down and PageDown inside the editor commit the text to the old cell, close the editor
    // and move the current cell.
    QTest::keyClick(grid->InplaceEditor(), Qt::Key(key));
    QVERIFY(!grid->EditorMode());
    QCOMPARE(grid->Cells(2, 2), QStringLiteral("7"));
    QCOMPARE(grid->Row(), row);
    QCOMPARE(grid->Col(), 2);
}

void StrColGridInputTest::leftRightLeaveEditorAtTextEnds()
{
    auto grid = makeEditableGrid();
    QVERIFY(showFocused(*grid));
    QTest::keyClick(grid.get(), Qt::Key_1);
    QTest::keyClicks(grid->InplaceEditor(), QStringLiteral("23"));
    // With the caret after "123" at position 3, Left moves it to 2 and does not leave the cell.
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Left); // caret moves inside the text
    QVERIFY(grid->EditorMode());
    QCOMPARE(grid->InplaceEditor()->cursorPosition(), 2);
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Right); // back to the end
    QVERIFY(grid->EditorMode());
    // Right leaves the editor only when the caret is already at the end of the text; the text is
    // committed to (2,2) first.
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Right); // at the end: next cell
    QVERIFY(!grid->EditorMode());
    QCOMPARE(grid->Col(), 3);
    QCOMPARE(grid->Cells(2, 2), QStringLiteral("123"));
}

void StrColGridInputTest::doubleClickOpensEditor()
{
    auto grid = makeEditableGrid();
    grid->setCells(4, 3, QStringLiteral("1,200"));
    QVERIFY(showFocused(*grid));
    int doubleClicks = 0;
    grid->OnDblClick = [&doubleClicks] { ++doubleClicks; };
    // Double-clicking a fixed cell does not open the editor, but it still counts as a
    // double-click.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centreOf(*grid, 0, 3));
    QVERIFY(!grid->EditorMode()); // fixed cell
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centreOf(*grid, 4, 3));
    QCOMPARE(grid->Col(), 4);
    QCOMPARE(grid->Row(), 3);
    QVERIFY(grid->EditorMode());
    QCOMPARE(grid->InplaceEditor()->text(), QStringLiteral("1,200"));
    QCOMPARE(grid->InplaceEditor()->geometry(), grid->CellRect(4, 3));
    // Both double-clicks reached OnDblClick, including the one on the fixed cell.
    QCOMPARE(doubleClicks, 2);
}

void StrColGridInputTest::noEditingWithoutOption()
{
    // Built with the default arguments and without goEditing, so typing, F2 and double-click must
    // all be refused.
    auto grid = makeGrid(6, 8);
    grid->FocusCell(2, 2);
    QVERIFY(showFocused(*grid));
    QString typed;
    grid->OnKeyPress = [&typed](QChar &ch) { typed += ch; };
    QTest::keyClicks(grid.get(), QStringLiteral("12"));
    QTest::keyClick(grid.get(), Qt::Key_F2);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centreOf(*grid, 2, 2));
    QVERIFY(!grid->EditorMode());
    QVERIFY(grid->Cells(2, 2).isEmpty());
    // Typed characters still reach OnKeyPress even though no editor opens.
    QCOMPARE(typed, QStringLiteral("12"));
    grid->setEditorMode(true);
    // Switching editor mode on directly is also refused without goEditing.
    QVERIFY(!grid->EditorMode());
}

void StrColGridInputTest::keyPressCanReplaceCharacter()
{
    auto grid = makeEditableGrid();
    QVERIFY(showFocused(*grid));
    // Setting the character to a null QChar drops it, and setting another character types that one
    // instead.
    grid->OnKeyPress = [](QChar &ch) {
        if (ch == QLatin1Char(','))
            ch = QChar(); // dropped
        else if (ch == QLatin1Char('a'))
            ch = QLatin1Char('A'); // replaced
    };
    QTest::keyClick(grid.get(), Qt::Key_1);
    QTest::keyClicks(grid->InplaceEditor(), QStringLiteral(",2a"));
    // Trace: "1" opens the editor, "," is dropped, "2" is kept and "a" becomes "A", which gives
    // "12A".
    QCOMPARE(grid->Cells(2, 2), QStringLiteral("12A"));
}

void StrColGridInputTest::clickElsewhereCommitsEditor()
{
    auto grid = makeEditableGrid();
    QVERIFY(showFocused(*grid));
    QTest::keyClick(grid.get(), Qt::Key_8);
    QVERIFY(grid->EditorMode());
    // Clicking another cell commits "8" to (2,2) before moving; the focus goes back to the grid,
    // not to a closed editor.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centreOf(*grid, 3, 4));
    QVERIFY(!grid->EditorMode());
    QCOMPARE(grid->Cells(2, 2), QStringLiteral("8"));
    QCOMPARE(grid->Col(), 3);
    QCOMPARE(grid->Row(), 4);
    QVERIFY(grid->hasFocus());
}

void StrColGridInputTest::alwaysShownEditorFollowsCurrentCell()
{
    // With goAlwaysShowEditor, the editor stays open when the current cell changes and is reloaded
    // with the text of the new cell.
    auto grid = makeEditableGrid(goAlwaysShowEditor);
    grid->setCells(3, 2, QStringLiteral("30"));
    QVERIFY(showFocused(*grid));
    QTest::keyClick(grid.get(), Qt::Key_5);
    QVERIFY(grid->EditorMode());
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Right); // at the end of "5": next cell
    QCOMPARE(grid->Cells(2, 2), QStringLiteral("5"));
    QCOMPARE(grid->Col(), 3);
    QVERIFY(grid->EditorMode());
    QCOMPARE(grid->InplaceEditor()->text(), QStringLiteral("30"));
    QCOMPARE(grid->InplaceEditor()->geometry(), grid->CellRect(3, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centreOf(*grid, 4, 5));
    QVERIFY(grid->EditorMode());
    QCOMPARE(grid->InplaceEditor()->geometry(), grid->CellRect(4, 5));
    // Leaving (3,2) without typing keeps its text unchanged.
    QCOMPARE(grid->Cells(3, 2), QStringLiteral("30"));
}

void StrColGridInputTest::columnSizingByDrag_data()
{
    QTest::addColumn<bool>("sizing");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("width");
    // Column 2 starts at the 80 pixels that the loop below checks for the other columns. For
    // example, 80 + 30 = 110 and 80 − 50 = 30, while −200 is held at 1. Dragging a line in a
    // normal row, or with goColSizing off, leaves 80.
    QTest::newRow("wider") << true << 0 << 30 << 110;
    QTest::newRow("narrower") << true << 0 << -50 << 30;
    QTest::newRow("not below 1 pixel") << true << 0 << -200 << 1;
    QTest::newRow("line of a normal row") << true << 3 << 30 << 80;
    QTest::newRow("option off") << false << 0 << 30 << 80;
}

void StrColGridInputTest::columnSizingByDrag()
{
    QFETCH(bool, sizing);
    QFETCH(int, row);
    QFETCH(int, dx);
    QFETCH(int, width);
    auto grid = makeEditableGrid();
    if (!sizing)
        grid->setOptions(grid->Options() & ~GridOptions(goColSizing));
    QVERIFY(showFocused(*grid));
    const QRect cell = grid->CellRect(2, row);
    // QRect::right() is the last pixel inside the cell, so right() + 1 lands on the line between
    // columns 2 and 3.
    const QPoint line(cell.right() + 1, cell.center().y());
    QWidget *vp = grid->viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, line);
    QTest::mouseMove(vp, line + QPoint(dx, 0));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, line + QPoint(dx, 0));
    QCOMPARE(grid->ColWidths(2), width);
    // Only the dragged column changes; its neighbours keep 80.
    for (int c : {1, 3, 4})
        QCOMPARE(grid->ColWidths(c), 80);
}

void StrColGridInputTest::tabKey_data()
{
    QTest::addColumn<bool>("tabs");
    QTest::addColumn<int>("startCol");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("keepsFocus");
    QTest::newRow("next cell") << true << 2 << 3 << 2 << true;
    // Tab from column 5, the last one, wraps to the first normal column of the next row.
    QTest::newRow("wraps to next row") << true << 5 << 1 << 3 << true;
    QTest::newRow("without goTabs focus leaves") << false << 2 << 2 << 2 << false;
}

void StrColGridInputTest::tabKey()
{
    QFETCH(bool, tabs);
    QFETCH(int, startCol);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(bool, keepsFocus);
    // A real window with a second widget gives Tab somewhere to move the focus when the grid does
    // not keep it.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto grid = makeEditableGrid(tabs ? GridOptions(goTabs) : GridOptions());
    // The layout reparents the grid to the stack window, which deletes it on return, so the
    // unique_ptr must give it up to avoid a second delete.
    TStrColGrid *g = grid.release();
    layout->addWidget(g);
    auto *next = new QLineEdit(&window);
    layout->addWidget(next);
    window.resize(600, 260);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    g->setFocus();
    QVERIFY(g->hasFocus());
    // FocusCell runs after setFocus and after the window is shown, so the start cell is set on a
    // grid that already has the focus.
    g->FocusCell(startCol, 2);
    QTest::keyClick(g, Qt::Key_Tab);
    QCOMPARE(g->Col(), col);
    QCOMPARE(g->Row(), row);
    QCOMPARE(g->hasFocus(), keepsFocus);
    QCOMPARE(next->hasFocus(), !keepsFocus);
}

void StrColGridInputTest::shiftArrowsSelectRange_data()
{
    QTest::addColumn<bool>("rangeSelect");
    QTest::addColumn<GridRect>("expected");
    // GridRect is ordered as left, top, right and bottom columns and rows, as the one-cell
    // selection in mouseClickSelects shows.
    QTest::newRow("range select") << true << GridRect{2, 2, 3, 4};
    QTest::newRow("single cell without goRangeSelect") << false << GridRect{3, 4, 3, 4};
}

void StrColGridInputTest::shiftArrowsSelectRange()
{
    QFETCH(bool, rangeSelect);
    QFETCH(GridRect, expected);
    auto grid = makeEditableGrid();
    if (!rangeSelect)
        grid->setOptions(grid->Options() & ~GridOptions(goRangeSelect));
    QVERIFY(showFocused(*grid));
    // The anchor is (2,2). Shift+Right goes to (3,2), and two Shift+Down presses reach (3,4),
    // which stretches the block to columns 2..3 and rows 2..4.
    QTest::keyClick(grid.get(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(grid.get(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid.get(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(grid->Selection(), expected);
    QCOMPARE(grid->Col(), 3);
    QCOMPARE(grid->Row(), 4);
    // A plain move collapses the block again.
    QTest::keyClick(grid.get(), Qt::Key_Left);
    QCOMPARE(grid->Selection(), (GridRect{2, 4, 2, 4}));
}

void StrColGridInputTest::keyboardScrollKeepsFixedRow()
{
    // At 120 pixels high, only a few of the 30 rows fit on screen, so 20 Down presses must scroll.
    auto grid = makeGrid(4, 30, 1, 1, QSize(300, 120));
    grid->FocusCell(1, 1);
    QVERIFY(showFocused(*grid));
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(grid.get(), Qt::Key_Down);
    QCOMPARE(grid->Row(), 21);
    QVERIFY(grid->TopRow() > 1);
    QVERIFY(!grid->CellRect(1, 21).isEmpty());
    QCOMPARE(grid->CellRect(1, 0).top(), 0);
    // The fixed row stays at y 0 while scrolling, and the first visible normal row starts right
    // below it at y 18.
    QCOMPARE(grid->CellRect(1, grid->TopRow()).top(), 18);
    // Clicking the first visible normal row selects that row, not a hidden one.
    const int top = grid->TopRow();
    // Hit-testing must use the scroll offset, so a click on the top visible row selects it and not
    // a row that has scrolled out of view.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centreOf(*grid, 2, top));
    QCOMPARE(grid->Row(), top);
    QCOMPARE(grid->Col(), 2);
}

QTEST_MAIN(StrColGridInputTest)
#include "StrColGridInputTest.moc"
