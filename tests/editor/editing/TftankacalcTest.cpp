/*
 * Drives the unit price dialog through simulated clicks and keys with Qt Test. The tests check its
 * captions and defaults, that the two method check boxes act as an exclusive pair, and that Exit
 * rejects. The worked examples pass the accepted dialog's settings() to the editor's
 * batchUnitPrice on an EditingBench. They then check row 1's LEVEL1 price, the undo snapshot and
 * the working rows; the dialog itself is given no document.
 */
#include "editor/Tftankacalc.h"

#include "EditingTestSupport.h"

#include "controls/NValEdit.h"
#include "editor/editing/MaterialEditor.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kolvat;
using namespace kolvat::test;

namespace {

// Material index the worked examples edit.
constexpr int M = 3;

// Types a number into a numeric field the way a user does: click, clear,
// type the digits.
void typeInto(TNValEdit *field, const QString &digits)
{
    // The click gives the field focus; then twelve backspaces remove what it shows, which covers
    // texts of up to twelve characters.
    QTest::mouseClick(field, Qt::LeftButton);
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(field, Qt::Key_Backspace);
    // Each character is sent as its Latin-1 key, which suits digits, the point and a sign.
    for (const QChar c : digits)
        QTest::keyClick(field, c.toLatin1());
}

// Clicks on the indicator end of a check box or radio button (its click
// area), or the middle of a push button.
void click(QAbstractButton *button)
{
    const QPoint at = qobject_cast<QPushButton *>(button) ? button->rect().center() : QPoint(8, button->height() / 2);
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

} // namespace

// One Qt Test slot per test; workedExamples runs once for each row added by workedExamples_data.
class TftankacalcTest : public QObject {
    Q_OBJECT

private slots:
    void showsEveryControlWithItsCaptionAndDefault();
    void methodPairExcludesEachOther();
    void workedExamples_data();
    void workedExamples();
    void exitRejects();
};

void TftankacalcTest::showsEveryControlWithItsCaptionAndDefault()
{
    Tftankacalc dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("単価計算"));
    QCOMPARE(dialog.findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->text(), QStringLiteral("提 出=定価×掛 率％"));
    QCOMPARE(dialog.findChild<QCheckBox *>(QStringLiteral("CheckBox2"))->text(),
             QStringLiteral("提 出=原 価×割増率％"));
    QVERIFY(dialog.CheckBox1->isChecked());
    QVERIFY(!dialog.CheckBox2->isChecked());
    QCOMPARE(dialog.GroupBox1->title(), QStringLiteral("計算方法と掛率"));
    QCOMPARE(dialog.GroupBox2->title(), QStringLiteral("有効桁"));
    QCOMPARE(dialog.GroupBox3->title(), QStringLiteral("端数処理"));
    // Each of Lev1 to Lev5 must exist, start at 0 and have a label "Level<i>" whose buddy is that
    // field.
    for (int i = 1; i <= 5; ++i) {
        auto *field = dialog.findChild<TNValEdit *>(QStringLiteral("Lev%1").arg(i));
        QVERIFY2(field, qPrintable(QStringLiteral("Lev%1").arg(i)));
        QCOMPARE(field->Value(), 0.0L);
        bool labelled = false;
        for (QLabel *label : dialog.findChildren<QLabel *>())
            labelled |= label->text() == QStringLiteral("Level%1").arg(i) && label->buddy() == field;
        QVERIFY2(labelled, qPrintable(QStringLiteral("Level%1").arg(i)));
    }
    const QStringList units = {QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("1000"),
                               QStringLiteral("10000")};
    // The unit buttons are taken in child order, so their captions must read 1 to 10000 in that
    // order, and bd1 must come first.
    const QList<QRadioButton *> unitButtons = dialog.GroupBox2->findChildren<QRadioButton *>();
    QCOMPARE(unitButtons.size(), 5);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(unitButtons[i]->text(), units[i]);
    QCOMPARE(dialog.findChild<QRadioButton *>(QStringLiteral("bd1")), unitButtons[0]);
    QVERIFY(dialog.bd1->isChecked());
    QCOMPARE(dialog.findChild<QRadioButton *>(QStringLiteral("bc1"))->text(), QStringLiteral("四捨五入"));
    QCOMPARE(dialog.findChild<QRadioButton *>(QStringLiteral("bc2"))->text(), QStringLiteral("切り上げ"));
    QCOMPARE(dialog.findChild<QRadioButton *>(QStringLiteral("bc3"))->text(), QStringLiteral("切り捨て"));
    QVERIFY(dialog.bc1->isChecked());
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("Button1"))->text(), QStringLiteral("実 行"));
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("Button2"))->text(), QStringLiteral("Exit"));

    // The defaults as settings: list price x rate, unit 1, half up.
    const PriceCalc::BatchSettings s = dialog.settings();
    QCOMPARE(s.base, PriceCalc::BatchBase::ListTimesRate);
    QCOMPARE(s.unit, std::int64_t(1));
    // Half up is carried as offset 0.5, raw 5000.
    QCOMPARE(s.offset, Fixed::fromRaw(5000));
}

void TftankacalcTest::methodPairExcludesEachOther()
{
    Tftankacalc dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // A click on the unchecked box moves the check. A click on the checked one does not clear it,
    // so exactly one method stays chosen.
    click(dialog.CheckBox2);
    QVERIFY(dialog.CheckBox2->isChecked());
    QVERIFY(!dialog.CheckBox1->isChecked());
    click(dialog.CheckBox2); // clicking the checked one keeps it
    QVERIFY(dialog.CheckBox2->isChecked());
    QVERIFY(!dialog.CheckBox1->isChecked());
    QCOMPARE(dialog.settings().base, PriceCalc::BatchBase::CostTimesMarkup);
    click(dialog.CheckBox1);
    QVERIFY(dialog.CheckBox1->isChecked());
    QVERIFY(!dialog.CheckBox2->isChecked());
    QCOMPARE(dialog.settings().base, PriceCalc::BatchBase::ListTimesRate);
}

// Rounding up adds 0.9 and half up adds 0.5 before truncating at the chosen unit. For example,
// cost 1,000 plus 10 % is 1,100; divided by 100 that is 11, plus 0.9 is 11.9, truncated to 11,
// giving 1,100.
void TftankacalcTest::workedExamples_data()
{
    // The columns are: whether cost times markup is used, the text typed into Lev1, the object
    // names of the unit and rounding buttons, row 1's starting price, and the expected LEVEL1
    // price.
    QTest::addColumn<bool>("fromCost");
    QTest::addColumn<QString>("lev1");
    QTest::addColumn<QString>("unitButton");
    QTest::addColumn<QString>("roundingButton");
    QTest::addColumn<QString>("price"); // cost or list price of row 1
    QTest::addColumn<QString>("expected");

    // Trunc(1100 / 100 + 0.9) x 100.
    QTest::newRow("cost 1,000 +10 % to hundreds up") << true << "10"
                                                     << "bd3"
                                                     << "bc2"
                                                     << "1000"
                                                     << "1100";
    // Trunc(10.49 + 0.5) x 100.
    QTest::newRow("cost 1,049 +0 % to hundreds half up") << true << "0"
                                                         << "bd3"
                                                         << "bc1"
                                                         << "1049"
                                                         << "1000";
    // 12,345 x 80 % = 9,876: Trunc(987.6) x 10.
    QTest::newRow("list 12,345 x 80 % to tens down") << false << "80"
                                                     << "bd2"
                                                     << "bc3"
                                                     << "12345"
                                                     << "9870";
    // 12,345 x 80 % = 9,876: Trunc(0.9876 + 0.5) x 10,000.
    QTest::newRow("list 12,345 x 80 % to ten thousands half up") << false << "80"
                                                                 << "bd5"
                                                                 << "bc1"
                                                                 << "12345"
                                                                 << "10000";
    // 1,000 x 12.5 % = 125: Trunc(0.125 + 0.9) x 1,000.
    QTest::newRow("list 1,000 x 12.5 % to thousands up") << false << "12.5"
                                                         << "bd4"
                                                         << "bc2"
                                                         << "1000"
                                                         << "1000";
}

void TftankacalcTest::workedExamples()
{
    QFETCH(bool, fromCost);
    QFETCH(QString, lev1);
    QFETCH(QString, unitButton);
    QFETCH(QString, roundingButton);
    QFETCH(QString, price);
    QFETCH(QString, expected);

    EditingBench bench;
    QVERIFY(bench.ok);
    // material(M)[0] is table row 1. The price goes into the file before the material is selected,
    // and the copy taken next is what the undo snapshot must match.
    PriceRecord &row1 = bench.doc.file().material(M)[0];
    const Fixed p = *Fixed::fromText(price);
    if (fromCost)
        row1.setCostPrice(p);
    else
        row1.setListPrice(p);
    bench.doc.selectMaterial(M);
    const std::vector<PriceRecord> material = bench.materialRecords(M);

    Tftankacalc dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Cost mode needs CheckBox2; list price times rate is the default.
    if (fromCost)
        click(dialog.CheckBox2);
    typeInto(dialog.Lev1, lev1);
    // Lev2 is set to 0 as well.
    typeInto(dialog.Lev2, QStringLiteral("0"));
    click(dialog.findChild<QRadioButton *>(unitButton));
    click(dialog.findChild<QRadioButton *>(roundingButton));
    // Before running, the typed text must have reached the field as the same number Fixed reads
    // from it.
    QCOMPARE(dialog.Lev1->Value(), static_cast<long double>(Fixed::fromText(lev1)->toLongDouble()));
    // Button1 accepts and hides the dialog; settings() is read afterwards.
    click(dialog.Button1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());

    const EditResult result = bench.editor.batchUnitPrice(dialog.settings());
    QVERIFY(result.applied());
    QVERIFY(bench.doc.isDirty());
    QCOMPARE(bench.tableRow(M, 1).levelPrice(1), *Fixed::fromText(expected));
    // The snapshot holds the material as it was before the command.
    QCOMPARE(fileBytes(bench.doc.undoPath()), bytesOf(material));
    QVERIFY(bench.workingRowsMatchTable());
}

// Exit rejects even after a value has been typed.
void TftankacalcTest::exitRejects()
{
    Tftankacalc dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    typeInto(dialog.Lev1, QStringLiteral("50"));
    click(dialog.Button2);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT test class is
// declared in this source file.
QTEST_MAIN(TftankacalcTest)
#include "TftankacalcTest.moc"
