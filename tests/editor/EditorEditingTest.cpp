// Editing a material in the price editor window by keyboard and mouse: cell
// commits of both tables, fill-down, the Enter move, undo, copy and paste,
// clearing, and what happens when a change cannot be made.

#include "EditorWindowFixture.h"

#include "controls/CheckGroupBox.h"
#include "controls/NValEdit.h"
#include "core/FormatMoney.h"

#include <QAction>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>

using namespace editortest;
using kolvat::BoxScript;
using kolvat::TreeNumbering;

namespace {

// The text of the box shown when an action needs a selected material while none is selected.
const QString NoMaterial = QStringLiteral("資材が選択されていません");

kolvat::PriceRecord tableRow(TftankaRegist *w, int m, int r)
{
    // Rows in the tables are 1-based, while records are 0-based and stored material after
    // material. For example, with 15 rows per material, material 2 row 1 is record 2*15 + 1 - 1 =
    // 30.
    return w->document().file().record(m * w->edition().rowsPerMaterial() + r - 1);
}

// The changes a user can undo, each made through the window's controls.
// With failing, the error box of the failed snapshot is answered too.
void makeChange(EditorFixture &f, const QString &change, bool failing = false)
{
    // Answers must be queued before the action that shows the boxes. The clear prompt comes first,
    // so its confirm answer is queued first, and then the OK for the error box of the failed
    // snapshot.
    if (change == "clear")
        BoxScript::clickButton("実行");
    if (failing)
        BoxScript::clickButton("OK");
    if (change == "cell commit") {
        f.enterCell(1, 5, 1, "3");
    } else if (change == "rate panel") {
        // Moving the combo box one step down changes the rate panel, which counts as an undoable
        // change.
        QTest::keyClick(f.widget<QComboBox>("ComboBox1"), Qt::Key_Down); // "有効桁1000"
    } else if (change == "clear") {
        f.chooseMenuItem("N22");
    } else if (change == "paste") {
        // Material 0 pasted whole over material 3.
        f.clickNode(TreeNumbering::materialNode(0, 0));
        f.chooseMenuItem("all_copy_1");
        f.clickNode(TreeNumbering::materialNode(0, 3));
        f.chooseMenuItem("all_paste_1");
    } else {
        QFAIL(qPrintable("unknown change " + change));
    }
}

} // namespace

class EditorEditingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerFonts(); }
    void init() { armBoxes(); }
    void cleanup() { expectOnlyScriptedBoxes(); }

    void fillDownFromRow3();
    void enterMovesDownAndWraps_data();
    void enterMovesDownAndWraps();
    void cellTexts_data();
    void cellTexts();
    void cellRefusesWhatTheCodePageCannotHold();
    void qtsOwnTextsAreJapanese();
    void extra1PerKindWritesTheSelectedKindOnly();
    void untouchedMoneyCellKeepsItsDecimals();
    void markupRatesLockAllButListPrice();
    void pasteEnablingAndCopyAcrossMaterialsAndFiles();
    void clear_data();
    void clear();
    void undoRestoresTheExactBytes_data();
    void undoRestoresTheExactBytes();
    void undoWithoutSnapshotFileChangesNothing();
    void failedSnapshotWriteAppliesNothing_data();
    void failedSnapshotWriteAppliesNothing();
    void withoutMaterialNothingIsDamaged();
    void overflowingQuantityIsRefusedWithANotice();
};

void EditorEditingTest::fillDownFromRow3()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    // The N2 action is disabled before any change and is enabled once one is made. The tests below
    // check the same pairing with the snapshot file.
    QVERIFY(!f.action("N2")->isEnabled());
    // Committing with Shift fills the value down from the edited row, row 3, to the last size row,
    // 14. Rows 1 and 2 keep 0.
    f.enterCell(1, 9, 3, "0.2", Qt::ShiftModifier);
    for (int r = 1; r <= 14; ++r) {
        // Fixed has four decimals, so a raw value of 2000 is 0.2.
        QCOMPARE(tableRow(w, 0, r).otherRate(), r >= 3 ? Fixed::fromRaw(2000) : Fixed());
        QCOMPARE(f.grid(1)->Cells(9, r), r >= 3 ? QStringLiteral("0.2") : QStringLiteral("0"));
    }
    // Other 0.2 of labour 2,500 adds 500 to row 3's LEVEL1 composite.
    QCOMPARE(tableRow(w, 0, 3).composite(1), yen(2690 + 13 + 2500 + 500));
    QVERIFY(w->document().isDirty());
    QVERIFY(f.action("N2")->isEnabled());
    // The undo snapshot is written to UNDUDATA.TMP in the fixture folder.
    QVERIFY(QFile::exists(f.path("UNDUDATA.TMP")));
}

void EditorEditingTest::enterMovesDownAndWraps_data()
{
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("next");
    // A commit moves one row down. From the last size row, 14, it wraps to row 1. The "next"
    // column is the row expected afterwards.
    QTest::newRow("labour table, row 3") << 1 << 5 << 3 << 4;
    QTest::newRow("labour table, last size row") << 1 << 5 << 14 << 1;
    QTest::newRow("unit price table, last size row") << 2 << 7 << 14 << 1;
}

void EditorEditingTest::enterMovesDownAndWraps()
{
    QFETCH(int, grid);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(int, next);
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    f.enterCell(grid, col, row, "2");
    // The edit column stays the same, and only the row advances.
    QCOMPARE(w->editCol(), col);
    QCOMPARE(w->editRow(), next);
    QCOMPARE(f.grid(grid)->Row(), next);
    // The other tables follow the row.
    QCOMPARE(f.grid(grid == 1 ? 2 : 1)->Row(), next);
    // The value 2 lands in the material quantity when entered in the labour table, and in the list
    // price when entered in the unit price table. It lands in the row that was edited, not the one
    // moved to.
    QCOMPARE(grid == 1 ? tableRow(w, 0, row).materialQty() : tableRow(w, 0, row).listPrice(), yen(2));
}

void EditorEditingTest::cellTexts_data()
{
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("stored");   // the field of row 2 afterwards
    QTest::addColumn<QString>("cell");     // the cell afterwards
    QTest::addColumn<QString>("errorBox"); // a conversion error is shown
    // Each row enters the text into row 2 of the given grid and column. It then checks the stored
    // field, the cell text and whether an error box appeared. A row with an empty errorBox must
    // show no box.
    QTest::newRow("price with comma") << 2 << 1 << "1,200" << true << "1200"
                                      << "1,200"
                                      << "";
    QTest::newRow("decimal price refused") << 2 << 1 << "12.5" << false << "1790"
                                           << "0"
                                           << "";
    // The text "\b" is a backspace, which commits an empty cell.
    QTest::newRow("empty price refused") << 2 << 4 << "\b" << false << "1760"
                                         << "0"
                                         << "";
    QTest::newRow("zero price") << 2 << 6 << "0" << true << "0"
                                << "0"
                                << "";
    QTest::newRow("decimal other") << 1 << 9 << "12.5" << true << "12.5"
                                   << "12.5"
                                   << "";
    QTest::newRow("quantity with comma") << 1 << 5 << "1,200.5" << true << "1200.5"
                                         << "1200.5"
                                         << "";
    QTest::newRow("not a number") << 1 << 5 << "1-2" << false << "1"
                                  << "1"
                                  << "'1-2' は正しい数値ではありません。";
}

void EditorEditingTest::cellTexts()
{
    QFETCH(int, grid);
    QFETCH(int, col);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, stored);
    QFETCH(QString, cell);
    QFETCH(QString, errorBox);
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    // The OK is queued only for the row that expects a conversion error box, before the commit
    // opens it.
    if (!errorBox.isEmpty())
        BoxScript::clickButton("OK");
    f.enterCell(grid, col, 2, text);

    const kolvat::PriceRecord row = tableRow(w, 0, 2);
    // The field to read is picked the same way the data rows use it. Grid 2 gives the price at
    // col, labour column 5 gives the material quantity, and any other labour column gives the
    // other rate.
    const Fixed value = grid == 2 ? row.price(col) : col == 5 ? row.materialQty() : row.otherRate();
    QCOMPARE(value.toText(), stored);
    QCOMPARE(f.grid(grid)->Cells(col, 2), cell);
    QCOMPARE(w->document().isDirty(), accepted);
    QCOMPARE(f.action("N2")->isEnabled(), accepted);
    // An accepted commit must do three things together: mark the document dirty, enable N2 and
    // write the undo snapshot. A refused commit must do none of them.
    QCOMPARE(QFile::exists(f.path("UNDUDATA.TMP")), accepted);
    if (!errorBox.isEmpty()) {
        QCOMPARE(BoxScript::shown().size(), 1);
        QCOMPARE(BoxScript::shown()[0].kind, BoxScript::Kind::Error);
        QCOMPARE(BoxScript::shown()[0].text, errorBox);
    }
    // A refused or failed commit does not move on.
    QCOMPARE(w->editRow(), accepted ? 3 : 2);
}

void EditorEditingTest::cellRefusesWhatTheCodePageCannotHold()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    f.clickCell(1, 9, 2);
    f.typeText(1, "12");
    // The table cells hold numbers: text from the input method that has no
    // code page 932 form is refused there as a typed letter is (the beep, and
    // the digits typed so far are committed), and nothing of it reaches the
    // cell or the file.
    for (const QString &c : {QStringLiteral("€"), QStringLiteral("\U0001F600")}) {
        // Each string arrives as an input method commit sent to the grid's key target. No key
        // events are involved.
        QInputMethodEvent commit;
        commit.setCommitString(c);
        QApplication::sendEvent(f.keyTarget(1), &commit);
    }
    QVERIFY(BoxScript::shown().isEmpty());
    QCOMPARE(f.grid(1)->Cells(9, 2), QStringLiteral("12"));
    QCOMPARE(tableRow(w, 0, 2).otherRate().toText(), QStringLiteral("12"));
}

void EditorEditingTest::qtsOwnTextsAreJapanese()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    // The context menu of the cell editor is Qt's own.
    f.clickCell(1, 9, 2);
    f.typeText(1, "1");
    // The in-place editor exists only because a digit was typed into the cell first.
    QLineEdit *editor = f.grid(1)->InplaceEditor();
    QVERIFY(editor);
    // The menu is created by the test, and unique_ptr deletes it when the test ends.
    std::unique_ptr<QMenu> menu(editor->createStandardContextMenu());
    QStringList captions;
    for (QAction *a : menu->actions())
        captions << a->text();
    // Only the first entry is checked. It must start with the Japanese undo caption, which shows
    // that Qt's own translations are loaded.
    QVERIFY2(captions.first().startsWith(QStringLiteral("元に戻す")), qPrintable(captions.join(u'|')));
}

void EditorEditingTest::extra1PerKindWritesTheSelectedKindOnly()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    f.chooseMenuItem("LEVEL31");
    // LEVEL31 selects price kind 3, so column 6 of the labour table edits extra1 of kind 3 only.
    QCOMPARE(w->priceKind(), 3);
    f.enterCell(1, 6, 2, "150");
    for (int k = 1; k <= 7; ++k)
        QCOMPARE(tableRow(w, 0, 2).extra1(k), yen(k == 3 ? 150 : 10 * k + 3));
    QCOMPARE(f.grid(1)->Cells(6, 2), QStringLiteral("150"));
    // LEVEL3 composite: 1,770 + 150 + 2,500.
    QCOMPARE(f.grid(3)->Cells(3, 2), QStringLiteral("4,420"));
}

void EditorEditingTest::untouchedMoneyCellKeepsItsDecimals()
{
    EditorFixture f(0);
    {
        // The slot file is changed before start(), so the window reads a money value with
        // decimals.
        kolvat::PriceFile file(15);
        const QString path = f.config().resolvedSlotPath(1);
        QVERIFY(file.read(path));
        // A raw value of 125000 is 12.5 at four decimals, and the cell rounds it to 13 for
        // display.
        file.record(0).setExtra1(1, Fixed::fromRaw(125000)); // 12.5, shown as 13
        QVERIFY(file.save(path));
    }
    TftankaRegist *w = f.start();
    QVERIFY(w);
    QCOMPARE(f.grid(1)->Cells(6, 1), QStringLiteral("13"));
    f.clickCell(1, 6, 1);
    // A Shift+Return with no typing fills the existing value down. Every row must get the stored
    // 12.5, not the shown 13.
    f.pressKey(1, Qt::Key_Return, Qt::ShiftModifier);
    for (int r = 1; r <= 14; ++r)
        QCOMPARE(tableRow(w, 0, r).extra1(1), Fixed::fromRaw(125000));
}

void EditorEditingTest::markupRatesLockAllButListPrice()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    auto *rates = f.widget<TCheckGroupBox>("CheckGroupBox1");
    QVERIFY(!rates->Checked());
    // Checking the group box turns on markup rates.
    QTest::mouseClick(rates->checkBox(), Qt::LeftButton);
    QVERIFY(rates->Checked());
    auto *avr1 = f.widget<TNValEdit>("avr_1");
    QTest::mouseClick(avr1, Qt::LeftButton);
    QTest::keyClicks(avr1, "80");
    QTest::keyClick(avr1, Qt::Key_Return);
    // The value must be read back as exactly 80 after Return.
    QCOMPARE(double(avr1->Value()), 80.0);

    const QString before = f.grid(2)->Cells(3, 2);
    // The confirm answer is queued for the box refusing entry into a level price column while
    // rates are in use.
    BoxScript::clickButton("確認");
    f.clickCell(2, 3, 2);
    f.typeText(2, "5");
    QCOMPARE(BoxScript::shown().size(), 1);
    QCOMPARE(BoxScript::shown()[0].text, QStringLiteral("単価に掛け率を使用していますので、現在は入力できません。"));
    // No in-place editor opens, and the cell keeps its text.
    QVERIFY(!f.grid(2)->EditorMode());
    QCOMPARE(f.grid(2)->Cells(3, 2), before);

    f.enterCell(2, 7, 2, "5000");
    QCOMPARE(tableRow(w, 0, 2).listPrice(), yen(5000));
    // LEVEL1 follows at 80 %, the others at 0 %.
    QCOMPARE(tableRow(w, 0, 2).levelPrice(1), yen(4000));
    QCOMPARE(tableRow(w, 0, 2).levelPrice(2), yen(0));
    QCOMPARE(f.grid(2)->Cells(1, 2), QStringLiteral("4,000"));
}

void EditorEditingTest::pasteEnablingAndCopyAcrossMaterialsAndFiles()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    // Before any copy, all four paste entries are enabled. They must still refuse with a box, as
    // the lines below check.
    for (int i = 1; i <= 4; ++i)
        QVERIFY(f.action(QStringLiteral("all_paste_%1").arg(i))->isEnabled());

    // Nothing copied yet: the paste says so and changes nothing.
    const QByteArray material0 = f.materialBytes(0);
    BoxScript::clickButton("確認");
    f.chooseMenuItem("all_paste_2");
    QCOMPARE(BoxScript::shown().size(), 1);
    QCOMPARE(BoxScript::shown()[0].text, QStringLiteral("コピーされた内容がありません。先にコピーしてください。"));
    QCOMPARE(f.materialBytes(0), material0);
    // No snapshot file is written, because the empty paste made no change.
    QVERIFY(!QFile::exists(f.path("UNDUDATA.TMP")));

    f.chooseMenuItem("all_copy_2");
    // After copying set 2, only all_paste_2 stays enabled.
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(f.action(QStringLiteral("all_paste_%1").arg(i))->isEnabled(), i == 2);

    f.clickNode(TreeNumbering::materialNode(0, 2));
    const QByteArray material2 = f.materialBytes(2);
    // The disabled entry does nothing, even when chosen.
    f.chooseMenuItem("all_paste_4"); // disabled: nothing happens
    QCOMPARE(f.materialBytes(2), material2);
    f.chooseMenuItem("all_paste_2");
    QCOMPARE(tableRow(w, 2, 1).listPrice(), yen(1000));
    QCOMPARE(f.grid(2)->Cells(7, 1), QStringLiteral("1,000"));
    QVERIFY(f.action("all_paste_2")->isEnabled());
    QVERIFY(w->document().isDirty());

    // The buffer outlives the file: slot 2, after discarding the edits.
    BoxScript::clickButton("キャンセル");
    f.clickNode(TreeNumbering::materialNode(1, 5));
    QCOMPARE(w->currentSlot(), 1);
    QCOMPARE(tableRow(w, 5, 1).listPrice(), yen(1005));
    // The copied material is still held after the slot change, so it pastes into slot 1's material
    // 5.
    f.chooseMenuItem("all_paste_2");
    QCOMPARE(tableRow(w, 5, 1).listPrice(), yen(1000));
    QCOMPARE(tableRow(w, 5, 2).levelPrice(3), yen(1770));
}

void EditorEditingTest::clear_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("cancel") << "キャンセル";
    QTest::newRow("run") << "実行";
}

void EditorEditingTest::clear()
{
    QFETCH(QString, answer);
    EditorFixture f(0);
    // Started with the argument "1;1;4;", the test then works on material 4.
    TftankaRegist *w = f.start("1;1;4;");
    QVERIFY(w);
    const QByteArray before = f.materialBytes(4);
    // The queued answer decides the clear prompt. All later checks depend on whether it was the
    // run button.
    BoxScript::clickButton(answer);
    f.chooseMenuItem("N22");
    QCOMPARE(BoxScript::shown().size(), 1);
    QCOMPARE(BoxScript::shown()[0].text, QStringLiteral("現在の内容をすべてクリア－しますか？"));
    QCOMPARE(BoxScript::shown()[0].buttons, (QStringList{"実行", "キャンセル"}));
    const bool run = answer == "実行";
    QCOMPARE(f.materialBytes(4) == before, !run);
    QCOMPARE(QFile::exists(f.path("UNDUDATA.TMP")), run);
    QCOMPARE(f.action("N2")->isEnabled(), run);
    QCOMPARE(w->document().isDirty(), run);
    if (run) {
        // Every one of the material's 15 rows is emptied: the text, list price and labour
        // production are all checked.
        for (int r = 1; r <= 15; ++r) {
            const kolvat::PriceRecord rec = tableRow(w, 4, r);
            QVERIFY(rec.text().isEmpty());
            QCOMPARE(rec.price(7), Fixed());
            QCOMPARE(rec.labourProd(), Fixed());
        }
        // The cleared material shows as "----" in both the tree and its menu entry.
        QCOMPARE(w->treeNode(TreeNumbering::materialNode(0, 4))->text(0), QStringLiteral("----"));
        QCOMPARE(f.action(TreeNumbering::materialEntryName(0, 4))->text(), QStringLiteral("----"));
        QCOMPARE(f.grid(2)->Cells(7, 1), QStringLiteral("0"));
    }
}

void EditorEditingTest::undoRestoresTheExactBytes_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("cell commit") << "cell commit";
    QTest::newRow("rate panel") << "rate panel";
    QTest::newRow("clear") << "clear";
    QTest::newRow("paste") << "paste";
}

void EditorEditingTest::undoRestoresTheExactBytes()
{
    QFETCH(QString, change);
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    // A paste needs a source other than its target, so that case works on material 3 with material
    // 0 as the source.
    const int m = change == "paste" ? 3 : 0;
    f.clickNode(TreeNumbering::materialNode(0, m));
    const QByteArray before = f.materialBytes(m);
    const QString nameBefore = w->treeNode(TreeNumbering::materialNode(0, m))->text(0);
    makeChange(f, change);
    QVERIFY(f.materialBytes(m) != before);
    QVERIFY(f.action("N2")->isEnabled());

    // Esc sent to the focused widget undoes the change. The document stays dirty, because the undo
    // is itself an unsaved change.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(f.materialBytes(m), before);
    QVERIFY(!f.action("N2")->isEnabled());
    QVERIFY(w->document().isDirty());
    QCOMPARE(w->treeNode(TreeNumbering::materialNode(0, m))->text(0), nameBefore);
    QCOMPARE(f.grid(2)->Cells(7, 1), kolvat::FormatMoney(tableRow(w, m, 1).listPrice()));
    QCOMPARE(f.grid(1)->Cells(5, 1), QStringLiteral("1"));
    // The rate panel's combo box is back at its starting item, even for changes that did not touch
    // it.
    QCOMPARE(f.widget<QComboBox>("ComboBox1")->currentText(), QStringLiteral("有効桁100"));

    // One level only: a second Esc undoes nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(f.materialBytes(m), before);
}

void EditorEditingTest::undoWithoutSnapshotFileChangesNothing()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    f.enterCell(1, 5, 1, "3");
    const QByteArray after = f.materialBytes(0);
    // Deleting the snapshot leaves the undo nothing to read from. The queued OK answers the error
    // box that Esc then shows.
    QVERIFY(QFile::remove(f.path("UNDUDATA.TMP")));
    BoxScript::clickButton("OK");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(BoxScript::shown().size(), 1);
    QCOMPARE(BoxScript::shown()[0].kind, BoxScript::Kind::Error);
    QVERIFY(BoxScript::shown()[0].text.contains("UNDUDATA.TMP"));
    QCOMPARE(f.materialBytes(0), after);
    QCOMPARE(f.grid(1)->Cells(5, 1), QStringLiteral("3"));
    // The failed undo keeps the window open and keeps the changed values.
    QVERIFY(w->isVisible());
}

void EditorEditingTest::failedSnapshotWriteAppliesNothing_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("cell commit") << "cell commit";
    QTest::newRow("rate panel") << "rate panel";
    QTest::newRow("clear") << "clear";
}

void EditorEditingTest::failedSnapshotWriteAppliesNothing()
{
    QFETCH(QString, change);
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    // A folder where the snapshot file should go: no write can replace it
    // (a read-only folder would not stop the root user the tests may run as).
    QVERIFY(QDir().mkdir(f.path("UNDUDATA.TMP")));
    const QByteArray before = f.materialBytes(0);
    makeChange(f, change, true);
    const auto shown = BoxScript::shown();
    // Only the last box is checked, since the clear case shows its confirm prompt first.
    QCOMPARE(shown.last().kind, BoxScript::Kind::Error);
    QVERIFY(shown.last().text.contains("UNDUDATA.TMP"));
    // A failed snapshot write leaves the data, the dirty flag, the undo action and the controls
    // all unchanged.
    QCOMPARE(f.materialBytes(0), before);
    QVERIFY(!w->document().isDirty());
    QVERIFY(!f.action("N2")->isEnabled());
    QCOMPARE(f.grid(1)->Cells(5, 1), QStringLiteral("1"));
    QCOMPARE(f.widget<QComboBox>("ComboBox1")->currentText(), QStringLiteral("有効桁100"));
}

void EditorEditingTest::withoutMaterialNothingIsDamaged()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    // A copy is made first, so the later paste gets past the empty-buffer check and reaches the
    // no-material check.
    f.chooseMenuItem("all_copy_1");
    // An index of -1 leaves no material selected.
    w->document().selectMaterial(-1);
    const QByteArray before = w->document().file().savedBytes();
    // Eight answers are queued for the eight boxes counted below: the click and the key in each
    // table, the Return commit, all_paste_1, N22 and K17.
    for (int i = 0; i < 8; ++i)
        BoxScript::clickButton("確認");

    f.clickCell(2, 3, 2); // the click says so
    f.typeText(2, "5");   // and so does the key
    QVERIFY(!f.grid(2)->EditorMode());
    QVERIFY(f.grid(2)->Cells(3, 2).isEmpty());
    f.clickCell(1, 5, 2); // the labour table says so too
    f.typeText(1, "5");
    f.pressKey(1, Qt::Key_Return); // the commit
    QVERIFY(f.grid(1)->Cells(5, 2).isEmpty());
    for (const char *command : {"all_paste_1", "N22", "K17"})
        f.chooseMenuItem(command);
    // Esc shows no box, because undo is disabled.
    QTest::keyClick(f.grid(1), Qt::Key_Escape); // undo is disabled

    QCOMPARE(BoxScript::shown().size(), 8);
    for (const auto &box : BoxScript::shown())
        QCOMPARE(box.text, NoMaterial);
    QCOMPARE(w->document().file().savedBytes(), before);
    QVERIFY(!w->document().isDirty());
    QVERIFY(!QFile::exists(f.path("UNDUDATA.TMP")));
}

// A quantity whose prices leave the fixed-point range is refused with a
// notice; nothing of it reaches the tables, the file or the undo snapshot.
void EditorEditingTest::overflowingQuantityIsRefusedWithANotice()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    f.enterCell(1, 9, 2, "0.2"); // a change whose undo must survive
    // The dirty flag is cleared, so any change the overflow made would show up.
    w->document().setDirty(false);
    const QByteArray snapshot = fileBytes(f.path("UNDUDATA.TMP"));
    QVERIFY(!snapshot.isEmpty());
    const QByteArray before = f.materialBytes(0);
    const QString composite = f.grid(3)->Cells(1, 1);
    BoxScript::clickButton("確認");

    // This quantity drives the derived prices past the four-decimal fixed-point limit.
    f.enterCell(1, 5, 1, "900000000000000");

    const auto shown = BoxScript::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.last().kind, BoxScript::Kind::Notice);
    // The notice quotes the largest value that type can hold, 9223372036854775807 raw, divided by
    // 10000.
    QVERIFY2(shown.last().text.contains("922,337,203,685,477.5807"), qPrintable(shown.last().text));
    QCOMPARE(f.materialBytes(0), before);
    // The snapshot from the earlier change is left as it was, so that change can still be undone.
    QCOMPARE(fileBytes(f.path("UNDUDATA.TMP")), snapshot);
    QVERIFY(!w->document().isDirty());
    QCOMPARE(f.grid(1)->Cells(5, 1), QStringLiteral("1"));
    QCOMPARE(f.grid(3)->Cells(1, 1), composite);
}

QTEST_MAIN(EditorEditingTest)
#include "EditorEditingTest.moc"
