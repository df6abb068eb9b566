// The rate and rounding panel of the price editor window, the batch unit-price
// command, and a save after editing: set by keyboard and mouse, stored in the
// material settings row, recalculated and written.

#include "EditorWindowFixture.h"

#include "controls/BoxLabel.h"
#include "controls/CheckGroupBox.h"
#include "controls/NValEdit.h"
#include "core/FormatMoney.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

using namespace editortest;
using kolvat::BoxScript;
using kolvat::FormatMoney;
using kolvat::TreeNumbering;

namespace {

// Maps a 1-based row r of 0-based material m to its record index in the open file, as m times the
// rows per material plus r minus 1. With 15 rows per material, material 4 row 1 is record 60, and
// material 0 row 15 (the settings row read below) is record 14.
kolvat::PriceRecord tableRow(TftankaRegist *w, int m, int r)
{
    return w->document().file().record(m * w->edition().rowsPerMaterial() + r - 1);
}

// Types a value into a numeric field of the panel and presses Enter.
void enterField(TNValEdit *field, const QString &value)
{
    // The click gives the field focus first. Select-all plus Backspace empties it, so the typed
    // value replaces the old text instead of being appended to it. Return then commits the value.
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, value);
    QTest::keyClick(field, Qt::Key_Return);
}

// Clicks a check box or radio button on its box: one stretched over a group
// takes clicks on its box and caption only.
void clickButton(QAbstractButton *button)
{
    QVERIFY(button);
    // The assertion after the click needs the button to end up checked, so a check box that is
    // already checked would be switched off by this click and fail here. QVERIFY inside this
    // helper returns only from the helper.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
    QVERIFY(button->isChecked());
}

// Moves a drop-down list to an entry with the arrow keys (End would be the
// window's "終  了").
void chooseByKeys(QComboBox *box, const QString &text)
{
    // findText gives -1 when no entry matches, which fails with the wanted text in the message.
    // Otherwise each arrow key press moves one entry from the current index: from index 0 to a
    // target of 2 takes two Down presses.
    const int target = box->findText(text);
    QVERIFY2(target >= 0, qPrintable(text));
    while (box->currentIndex() < target)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > target)
        QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->currentText(), text);
}

// Rates on, LEVEL1 at rate percent.
void useRates(EditorFixture &f, const QString &rate)
{
    auto *rates = f.widget<TCheckGroupBox>("CheckGroupBox1");
    // A click on the check box toggles it, so it is clicked only when rates are off; clicking an
    // already checked box would turn rates off.
    if (!rates->Checked())
        QTest::mouseClick(rates->checkBox(), Qt::LeftButton);
    QVERIFY(rates->Checked());
    enterField(f.widget<TNValEdit>("avr_1"), rate);
}

} // namespace

class EditorRatePanelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerFonts(); }
    void init() { armBoxes(); }
    void cleanup() { expectOnlyScriptedBoxes(); }

    void significantDigits_data();
    void significantDigits();
    void baseLabourEnterCycle_data();
    void baseLabourEnterCycle();
    void uncheckingKeepsLevelPrices();
    void fillingTakesNoSnapshot();
    void boxLabelShowsDigitOffset();
    void batchUnitPrice_data();
    void batchUnitPrice();
    void saveAfterEditingWritesInputsAndResults();
};

void EditorRatePanelTest::significantDigits_data()
{
    // The texts are entries of ComboBox3. level1 is the LEVEL1 price of size row 1 expected after
    // the edits.
    QTest::addColumn<QString>("offsetText"); // ComboBox3
    QTest::addColumn<int>("level1");
    // At a 100 % rate the list price 123,456 with four significant digits gives 123,400 when the
    // rest is cut off, or 123,500 when it is rounded up.
    QTest::newRow("round down") << "有効桁以下切り捨て" << 123400;
    QTest::newRow("round up") << "有効桁以下切り上げ" << 123500;
}

void EditorRatePanelTest::significantDigits()
{
    QFETCH(QString, offsetText);
    QFETCH(int, level1);
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    w->resize(1100, 760);
    useRates(f, "100");
    f.enterCell(2, 7, 1, "123,456");
    // Read before chooseByKeys changes the box: true only for the row whose entry was already
    // selected at start. Only that row saves the screenshot below.
    const bool unchanged = f.widget<QComboBox>("ComboBox3")->currentText() == offsetText;
    chooseByKeys(f.widget<QComboBox>("ComboBox3"), offsetText);
    auto *digitMode = f.widget<QComboBox>("ComboBox1");
    chooseByKeys(digitMode, QStringLiteral("有効4桁"));
    QCOMPARE(digitMode->currentText(), QStringLiteral("有効4桁"));

    // Row 15 of material 0 holds the panel's settings. The digit mode, the rate and the use-rates
    // switch are stored as yen values there.
    const kolvat::PriceRecord settings = tableRow(w, 0, 15);
    QCOMPARE(settings.levelDigitMode(), yen(4));
    QCOMPARE(settings.rate(1), yen(100));
    QCOMPARE(settings.useRatesValue(), yen(1));
    QCOMPARE(tableRow(w, 0, 1).levelPrice(1), yen(level1));
    QCOMPARE(f.grid(2)->Cells(1, 1), FormatMoney(yen(level1)));
    QVERIFY(w->document().isDirty());

    if (unchanged) {
        QApplication::processEvents();
        // The picture goes to the folder named by KOLVAT_TEST_OUTPUT, or to the current folder
        // when it is unset; mkpath creates it if needed.
        const QString outDir = qEnvironmentVariable("KOLVAT_TEST_OUTPUT", QDir::currentPath());
        QDir().mkpath(outDir);
        QVERIFY(w->grab().save(outDir + QStringLiteral("/editor_after_editing.png")));
    }
}

void EditorRatePanelTest::baseLabourEnterCycle_data()
{
    // Enter in each base labour field moves focus to the next field, and GPAYDAY_N wraps around to
    // GPAYDAY1. kind is both the index of the stored base labour cost and the composite table row
    // checked afterwards.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("next");
    QTest::addColumn<int>("kind");
    QTest::newRow("GPAYDAY1") << "GPAYDAY1"
                              << "GPAYDAY2" << 1;
    QTest::newRow("GPAYDAY3") << "GPAYDAY3"
                              << "GPAYDAY4" << 3;
    QTest::newRow("GPAYDAY5") << "GPAYDAY5"
                              << "GPAYDAY_N" << 5;
    QTest::newRow("GPAYDAY_N") << "GPAYDAY_N"
                               << "GPAYDAY1" << 6;
}

void EditorRatePanelTest::baseLabourEnterCycle()
{
    QFETCH(QString, field);
    QFETCH(QString, next);
    QFETCH(int, kind);
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    enterField(f.widget<TNValEdit>(field), "16000");
    QCOMPARE(QApplication::focusWidget(), f.widget<TNValEdit>(next));
    QCOMPARE(tableRow(w, 0, 15).baseLabourCost(kind), yen(16000));
    // Labour 0.125 x 16,000 = 2,000 in the composite of that kind (size
    // row 1: price + extra 1 + labour).
    const int price = kind == 6 ? 600 : 900 - 10 * kind;
    QCOMPARE(f.grid(3)->Cells(kind, 1), FormatMoney(yen(price + 10 * kind + 3 + 2000)));
    QVERIFY(f.action("N2")->isEnabled());
}

void EditorRatePanelTest::uncheckingKeepsLevelPrices()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    useRates(f, "80");
    // Material 0's list price is 1,000, so 80 % gives a LEVEL1 price of 800.
    QCOMPARE(tableRow(w, 0, 1).levelPrice(1), yen(800));
    QTest::mouseClick(f.widget<TCheckGroupBox>("CheckGroupBox1")->checkBox(), Qt::LeftButton);
    // Unchecking stores the default Fixed value as the use-rates value, but the already computed
    // level price stays at 800.
    QCOMPARE(tableRow(w, 0, 15).useRatesValue(), Fixed());
    QCOMPARE(tableRow(w, 0, 1).levelPrice(1), yen(800));
    // The labels stay readable.
    QVERIFY(f.label("RateLabel1")->isEnabled());
    // A new list price no longer moves the level prices.
    f.enterCell(2, 7, 1, "2000");
    QCOMPARE(tableRow(w, 0, 1).listPrice(), yen(2000));
    QCOMPARE(tableRow(w, 0, 1).levelPrice(1), yen(800));
}

void EditorRatePanelTest::fillingTakesNoSnapshot()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    f.clickNode(TreeNumbering::materialNode(0, 1));
    f.clickNode(TreeNumbering::materialNode(0, 2));
    // Moving between materials without an edit writes no undo snapshot file, leaves the document
    // clean and keeps undo disabled.
    QVERIFY(!QFile::exists(f.path("UNDUDATA.TMP")));
    QVERIFY(!w->document().isDirty());
    QVERIFY(!f.action("N2")->isEnabled());
    // A change enables undo; choosing another material disables it again.
    chooseByKeys(f.widget<QComboBox>("ComboBox2"), QStringLiteral("小数以下切り上げ"));
    QVERIFY(f.action("N2")->isEnabled());
    f.clickNode(TreeNumbering::materialNode(0, 3));
    QVERIFY(!f.action("N2")->isEnabled());
}

void EditorRatePanelTest::boxLabelShowsDigitOffset()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    chooseByKeys(f.widget<QComboBox>("ComboBox3"), QStringLiteral("有効桁以下四捨五入"));
    // The answer for the box is scripted before the click on BoxLabel1 opens it. Exactly one box
    // must appear, and with the half-up choice of ComboBox3 its text is 0.5.
    BoxScript::clickButton("OK");
    QTest::mouseClick(f.widget<TBoxLabel>("BoxLabel1"), Qt::LeftButton);
    QCOMPARE(BoxScript::shown().size(), 1);
    QCOMPARE(BoxScript::shown()[0].text, QStringLiteral("0.5"));
}

void EditorRatePanelTest::batchUnitPrice_data()
{
    QTest::addColumn<QString>("cost");
    QTest::addColumn<bool>("markup"); // CheckBox2: cost x markup
    QTest::addColumn<QString>("lev1");
    QTest::addColumn<QString>("unit");     // radio of "有効桁"
    QTest::addColumn<QString>("rounding"); // radio of "端数処理"
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("level1"); // LEVEL1 of size row 1 afterwards
    // Traced per row: 1,000 plus 10 % is 1,100, which rounded up to hundreds stays 1,100. 1,049 at
    // 0 % rounded half up to hundreds is 1,000. A list price of 1,000 at 75 % is 750 in tens.
    // Button2 leaves the 890 already in place.
    QTest::newRow("cost 1,000 up 10 %, hundreds, round up") << "1000" << true << "10"
                                                            << "bd3"
                                                            << "bc2"
                                                            << "Button1" << 1100;
    QTest::newRow("cost 1,049 at 0 %, hundreds, half up") << "1049" << true << "0"
                                                          << "bd3"
                                                          << "bc1"
                                                          << "Button1" << 1000;
    QTest::newRow("list price 1,000 at 75 %, tens") << "1000" << false << "75"
                                                    << "bd2"
                                                    << "bc3"
                                                    << "Button1" << 750;
    QTest::newRow("exit changes nothing") << "1000" << true << "10"
                                          << "bd3"
                                          << "bc2"
                                          << "Button2" << 890;
}

void EditorRatePanelTest::batchUnitPrice()
{
    QFETCH(QString, cost);
    QFETCH(bool, markup);
    QFETCH(QString, lev1);
    QFETCH(QString, unit);
    QFETCH(QString, rounding);
    QFETCH(QString, button);
    QFETCH(int, level1);
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    // The cost edit makes an undo snapshot first. Both the snapshot and the material are read
    // after that edit, so the exit case can show that the batch dialog left both unchanged.
    f.enterCell(2, 6, 1, cost);
    const QByteArray snapshot = fileBytes(f.path("UNDUDATA.TMP"));
    const QByteArray before = f.materialBytes(0);
    bool shown = false;
    const auto runDialog = [&] {
        // The handler runs once the K17 dialog opens and presses every control in turn. shown
        // records that it ran, so the test fails if no dialog came up.
        EditorFixture::whenModal([&](QWidget *dialog) {
            shown = true;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("単価計算"));
            // With markup the price is cost times markup through CheckBox2; without it the test
            // picks CheckBox1.
            clickButton(dialog->findChild<QCheckBox *>(markup ? "CheckBox2" : "CheckBox1"));
            auto *lev = dialog->findChild<TNValEdit *>("Lev1");
            QTest::mouseClick(lev, Qt::LeftButton);
            QTest::keyClicks(lev, lev1);
            clickButton(dialog->findChild<QRadioButton *>(unit));
            clickButton(dialog->findChild<QRadioButton *>(rounding));
            QTest::mouseClick(dialog->findChild<QPushButton *>(button), Qt::LeftButton);
        });
    };
    f.chooseMenuItem("K17", runDialog);
    QVERIFY(shown);

    QCOMPARE(tableRow(w, 0, 1).levelPrice(1), yen(level1));
    QCOMPARE(f.grid(2)->Cells(1, 1), FormatMoney(yen(level1)));
    if (button == "Button2") {
        QCOMPARE(f.materialBytes(0), before);
        QCOMPARE(fileBytes(f.path("UNDUDATA.TMP")), snapshot);
    } else {
        // The snapshot holds the material as it was before the batch.
        QCOMPARE(fileBytes(f.path("UNDUDATA.TMP")), before);
        QVERIFY(f.action("N2")->isEnabled());
        // The composite follows the new price.
        QCOMPARE(f.grid(3)->Cells(1, 1), FormatMoney(yen(level1 + 13 + 2500)));
    }
}

void EditorRatePanelTest::saveAfterEditingWritesInputsAndResults()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    f.enterCell(2, 7, 1, "2,500");
    // The other rate goes into the labour table, row 9. The confirmation answer is scripted before
    // Ctrl+S, since the save shows its box while the key press is being handled.
    f.enterCell(1, 9, 1, "0.1");
    BoxScript::clickButton("確認");
    QTest::keyClick(f.grid(1), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(BoxScript::shown().size(), 1);
    QVERIFY(BoxScript::shown()[0].text.startsWith(QStringLiteral("保存しました。")));
    QVERIFY(!w->document().isDirty());

    // The saved slot-1 file is read on its own with 15 rows per material. An other rate of 0.1
    // equals a raw value of 1000 here.
    kolvat::PriceFile file(15);
    QVERIFY(file.read(f.config().resolvedSlotPath(1)));
    const kolvat::PriceRecord &rec = file.record(0);
    QCOMPARE(rec.listPrice(), yen(2500));
    QCOMPARE(rec.otherRate(), Fixed::fromRaw(1000));
    // List price kind: 2,500 + extra 73 + labour 2,500 + other 250; adopted
    // to hundreds.
    QCOMPARE(rec.compositeList(), yen(5323));
    QCOMPARE(rec.adopted(7), yen(5300));
    // The bytes read back from disk equal the bytes the in-memory document holds as saved.
    QCOMPARE(file.savedBytes(), w->document().file().savedBytes());

    // Reopened, the tables show what was entered.
    f.chooseMenuItem("file_slot1");
    QCOMPARE(f.grid(2)->Cells(7, 1), QStringLiteral("2,500"));
    QCOMPARE(f.grid(1)->Cells(9, 1), QStringLiteral("0.1"));
    QCOMPARE(f.grid(3)->Cells(7, 1), QStringLiteral("5,323"));
}

QTEST_MAIN(EditorRatePanelTest)
#include "EditorRatePanelTest.moc"
