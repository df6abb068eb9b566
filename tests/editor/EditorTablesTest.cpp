// The three price tables: what each cell shows per price kind and mode, the
// view commands, the column width queries and the click synchronisation.

#include "EditorWindowFixture.h"

#include "controls/CheckGroupBox.h"
#include "controls/ColorRef.h"
#include "controls/NValEdit.h"
#include "controls/SCGCellParam.h"

#include <QComboBox>
#include <QTabWidget>

using namespace editortest;
using kolvat::BoxScript;

namespace {

// Background of fixed cells. It is also the colour of the column 0 marker cells in every row
// except the current one.
const QColor FixedColour(142, 140, 162);
// Focus cell colour of the labour grid. It also marks the column 0 cell of the current row in each
// of the three grids.
const QColor FocusColour(128, 128, 192);

} // namespace

// QtTest calls initTestCase once. Around every slot and data row it calls init (armBoxes) before
// and cleanup (expectOnlyScriptedBoxes) after. Grid 1 is the labour table, grid 2 the unit price
// table and grid 3 the composite table.
class EditorTablesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerFonts(); }
    void init() { armBoxes(); }
    void cleanup() { expectOnlyScriptedBoxes(); }
    void headersAndCellStyles();
    void labourRowPerKind_data();
    void labourRowPerKind();
    void compositeTableModes_data();
    void compositeTableModes();
    void labourModeHeaders_data();
    void labourModeHeaders();
    void unknownExtraModeLeavesColumnEmpty();
    void resultsModeAndBack();
    void columnWidthQuery_data();
    void columnWidthQuery();
    void listPriceByClickingComposite();
    void clickSynchronisesTablesAndMarker();
    void clickWithoutMaterial();
    void priceKindSurvivesMaterialChange();
    void ratePanelFollowsMaterial();
};

// Checks the static layout right after start: header texts, fixed column counts, widths, colours,
// grid options and the per-cell styles of a size row.
void EditorTablesTest::headersAndCellStyles()
{
    EditorFixture f(0);
    QVERIFY(f.start());
    const QStringList labour = {"No",   "仕様",      "採用単価",  "複合単価", "資材単価",
                                "資材", "付帯単価A", "付帯単価B", "労務歩掛", "その他"};
    // Cells takes (column, row), so row 0 is the header row here.
    for (int c = 0; c < 10; ++c)
        QCOMPARE(f.grid(1)->Cells(c, 0), labour[c]);
    // A column index in grids 2 and 3 equals a price kind number: 1 to 5 are the levels, 6 is cost
    // and 7 is list price. labourRowPerKind relies on this when it compares Selection().left with
    // the kind.
    const QStringList kinds = {"", "LEVEL1", "LEVEL2", "LEVEL3", "LEVEL4", "LEVEL5", "原　価", "定　価"};
    for (int g = 2; g <= 3; ++g)
        for (int c = 0; c < 8; ++c)
            QCOMPARE(f.grid(g)->Cells(c, 0), kinds[c]);

    // Only the labour grid freezes five leading columns. The unit price grid freezes just its
    // marker column.
    QCOMPARE(f.grid(1)->FixedCols(), 5);
    QCOMPARE(f.grid(2)->FixedCols(), 1);
    // Marker column 35, spec column 200, and 80 for every price column of the labour grid.
    const int widths1[] = {35, 200, 80, 80, 80, 80, 80, 80, 80, 80};
    for (int c = 0; c < 10; ++c)
        QCOMPARE(f.grid(1)->ColWidths(c), widths1[c]);
    QCOMPARE(f.grid(2)->ColWidths(5), 81);
    QCOMPARE(f.grid(1)->FixedColor(), FixedColour);
    QCOMPARE(f.grid(1)->FocusCellColor(), FocusColour);
    // The labour grid can be edited and resized by dragging. The composite grid cannot be edited.
    QVERIFY(f.grid(1)->Options() & kolvat::goEditing);
    QVERIFY(f.grid(1)->Options() & kolvat::goColSizing);
    QVERIFY(!(f.grid(3)->Options() & kolvat::goEditing));

    // Cell styles of the size rows of the labour table.
    struct Style {
        int col;
        QColor font;
        kolvat::CellAlignment align;
        QColor back;
    };
    // Checked in size row 7: columns 3 and 8 look like fixed cells (white text on FixedColour).
    // The spec column is the only left-aligned one, and every style must have its cell colour
    // enabled.
    const Style styles[] = {
        {1, Qt::black, kolvat::CellAlignment::Left, Qt::white},
        {2, Qt::black, kolvat::CellAlignment::Right, Qt::white},
        {3, Qt::white, kolvat::CellAlignment::Right, FixedColour},
        {4, Qt::black, kolvat::CellAlignment::Right, Qt::white},
        {8, Qt::white, kolvat::CellAlignment::Right, FixedColour},
    };
    for (const Style &s : styles) {
        TSCGCellParam *p = f.grid(1)->CellParam(s.col, 7);
        QVERIFY(p);
        QCOMPARE(p->FontColor(), s.font);
        QCOMPARE(p->Alignment(), s.align);
        QVERIFY(p->CellColorEnabled());
        QCOMPARE(p->CellColor(), s.back);
    }
    // The cost header of the composite grid is white and centred.
    TSCGCellParam *header = f.grid(3)->CellParam(6, 0);
    QVERIFY(header);
    QCOMPARE(header->FontColor(), QColor(Qt::white));
    QCOMPARE(header->Alignment(), kolvat::CellAlignment::Center);
    // Column 0 of the size rows shows no text: it is the row marker.
    for (int r = 1; r < 15; ++r)
        QVERIFY(f.grid(1)->Cells(0, r).isEmpty());
}

// For the level kinds, only columns 4 and 6 change: 890/13, 870/33, 850/53. Each pair sums to 903,
// so the composite stays 3,403. That is 890 + 13 + 0 + 2,500 + 0, the amounts resultsModeAndBack
// reads in results mode.
void EditorTablesTest::labourRowPerKind_data()
{
    QTest::addColumn<QString>("key"); // view command by its shortcut
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("row1"); // columns 1..9 of size row 1 of material 0
    QTest::newRow("LEVEL1") << "Ctrl+F1" << 1
                            << QStringList{"15A", "3,400", "3,403", "890", "1", "13", "0", "0.125", "0"};
    QTest::newRow("LEVEL3") << "Ctrl+F3" << 3
                            << QStringList{"15A", "3,400", "3,403", "870", "1", "33", "0", "0.125", "0"};
    QTest::newRow("LEVEL5") << "Ctrl+F5" << 5
                            << QStringList{"15A", "3,400", "3,403", "850", "1", "53", "0", "0.125", "0"};
    // The cost kind shows the cost composite as adopted and composite price.
    QTest::newRow("cost") << "Ctrl+F6" << 6
                          << QStringList{"15A", "3,163", "3,163", "600", "1", "63", "0", "0.125", "0"};
}

// A price-kind shortcut sets the window's kind and moves the left edge of the selection in grids 2
// and 3 onto that kind's column. Size row 1 of the labour grid is then re-rendered for the kind.
void EditorTablesTest::labourRowPerKind()
{
    QFETCH(QString, key);
    QFETCH(int, kind);
    QFETCH(QStringList, row1);
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    // The key sequence goes to the window itself, so the shortcut of its action fires.
    QTest::keySequence(w, QKeySequence(key));
    QCOMPARE(w->priceKind(), kind);
    QCOMPARE(f.grid(2)->Selection().left, kind);
    QCOMPARE(f.grid(3)->Selection().left, kind);
    for (int c = 1; c <= 9; ++c)
        QCOMPARE(f.grid(1)->Cells(c, 1), row1[c - 1]);
}

// Grid 3 row 1, columns 1 to 7. In composite mode (N49) every level shows 3,403. In adopted mode
// (N50) every level shows 3,400. Cost shows 3,163 in both, and the list column switches between
// 3,573 and 3,500.
void EditorTablesTest::compositeTableModes_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("adoptedChecked");
    QTest::addColumn<QStringList>("row1"); // StrColGrid3 columns 1..7 of size row 1
    QTest::newRow("composite") << "N49" << false
                               << QStringList{"3,403", "3,403", "3,403", "3,403", "3,403", "3,163", "3,573"};
    QTest::newRow("adopted") << "N50" << true
                             << QStringList{"3,400", "3,400", "3,400", "3,400", "3,400", "3,163", "3,500"};
}

// N50 is triggered first so each row starts from adopted mode. Choosing N49 afterwards must clear
// N50's check, so the two commands exclude each other.
void EditorTablesTest::compositeTableModes()
{
    QFETCH(QString, command);
    QFETCH(bool, adoptedChecked);
    QFETCH(QStringList, row1);
    EditorFixture f(0);
    QVERIFY(f.start());
    f.action("N50")->trigger();
    f.action(command)->trigger();
    QCOMPARE(f.action("N50")->isChecked(), adoptedChecked);
    for (int c = 1; c <= 7; ++c)
        QCOMPARE(f.grid(3)->Cells(c, 1), row1[c - 1]);
    // The unit price table is the same in both modes.
    QCOMPARE(f.grid(2)->Cells(1, 2), QStringLiteral("1,790"));
    QCOMPARE(f.grid(2)->Cells(7, 2), QStringLiteral("2,000"));
}

// The third start field picks the material. Material 0 shows a productivity column with the same
// 0.125 at every level and keeps the base cost fields enabled. Material 1 shows per-level labour
// unit prices (100, 300) and disables them.
void EditorTablesTest::labourModeHeaders_data()
{
    QTest::addColumn<int>("material");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("level1");
    QTest::addColumn<QString>("level3");
    QTest::addColumn<bool>("baseCostsEnabled");
    QTest::newRow("productivity") << 0 << "労務歩掛"
                                  << "0.125"
                                  << "0.125" << true;
    QTest::newRow("unit price") << 1 << "労務単価"
                                << "100"
                                << "300" << false;
}

void EditorTablesTest::labourModeHeaders()
{
    QFETCH(int, material);
    QFETCH(QString, header);
    QFETCH(QString, level1);
    QFETCH(QString, level3);
    QFETCH(bool, baseCostsEnabled);
    EditorFixture f(0);
    TftankaRegist *w = f.start(QStringLiteral("1;1;%1;").arg(material));
    QVERIFY(w);
    QCOMPARE(f.grid(1)->Cells(8, 0), header);
    QCOMPARE(f.grid(1)->Cells(8, 1), level1);
    // LEVEL31 switches the kind to LEVEL3, and column 8 of row 1 must be re-read for it.
    f.action("LEVEL31")->trigger();
    QCOMPARE(f.grid(1)->Cells(8, 1), level3);
    // Both base cost fields are enabled only while column 8 shows productivity.
    QCOMPARE(w->findChild<QWidget *>("GPAYDAY_N")->isEnabled(), baseCostsEnabled);
    QCOMPARE(w->findChild<QWidget *>("GPAYDAY1")->isEnabled(), baseCostsEnabled);
}

// Material 5 leaves column 6 blank in all fourteen size rows, while column 7 is still filled in
// each of them.
void EditorTablesTest::unknownExtraModeLeavesColumnEmpty()
{
    EditorFixture f(0);
    QVERIFY(f.start("1;1;5;"));
    // Size rows are 1 to 14. Row 0 is the header.
    for (int r = 1; r < 15; ++r) {
        QVERIFY(f.grid(1)->Cells(6, r).isEmpty());
        QVERIFY(!f.grid(1)->Cells(7, r).isEmpty());
    }
}

// N34 replaces the entered values of columns 5 to 9 with computed amounts, and N33 restores them.
// Material 890 is unit price 890 times the entered 1. The amounts sum to the composite 3,403.
void EditorTablesTest::resultsModeAndBack()
{
    EditorFixture f(0);
    QVERIFY(f.start());
    f.action("N34")->trigger();
    QVERIFY(f.action("N34")->isChecked());
    // Computed amounts: material, extra 1, extra 2, labour, other.
    const QStringList results = {"890", "13", "0", "2,500", "0"};
    for (int c = 5; c <= 9; ++c)
        QCOMPARE(f.grid(1)->Cells(c, 1), results[c - 5]);
    f.action("N34")->trigger(); // choosing it again keeps it on
    QVERIFY(f.action("N34")->isChecked());
    // N33 clears N34's check, so the two behave as an exclusive pair.
    f.action("N33")->trigger();
    QVERIFY(!f.action("N34")->isChecked());
    const QStringList entered = {"1", "13", "0", "0.125", "0"};
    for (int c = 5; c <= 9; ++c)
        QCOMPARE(f.grid(1)->Cells(c, 1), entered[c - 5]);
}

// Each command asks for one width for its grid. The answer is trimmed, so " 60 " gives 60.
// Letters, zero, negative, empty and Cancel all leave every width as it was.
void EditorTablesTest::columnWidthQuery_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("grid");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QVariant>("answer"); // QString, or invalid for Cancel
    QTest::addColumn<int>("width");       // expected width of the listed columns, 0: unchanged
    QTest::newRow("labour 120") << "N12" << 1 << "歩掛表のセル幅を入力" << QVariant("120") << 120;
    QTest::newRow("unit price 60") << "N14" << 2 << "提出単価表のセル幅を入力" << QVariant(" 60 ") << 60;
    QTest::newRow("composite 95") << "N16" << 3 << "複合単価表のセル幅を入力" << QVariant("95") << 95;
    QTest::newRow("letters") << "N12" << 1 << "歩掛表のセル幅を入力" << QVariant("abc") << 0;
    QTest::newRow("zero") << "N14" << 2 << "提出単価表のセル幅を入力" << QVariant("0") << 0;
    QTest::newRow("negative") << "N16" << 3 << "複合単価表のセル幅を入力" << QVariant("-40") << 0;
    QTest::newRow("empty") << "N16" << 3 << "複合単価表のセル幅を入力" << QVariant("") << 0;
    QTest::newRow("cancel") << "N12" << 1 << "歩掛表のセル幅を入力" << QVariant() << 0;
}

// Widths are recorded first and the input answer is scripted before the command fires. Exactly one
// box must appear, titled with label9's text. Column 0 never changes, and every other column gets
// the entered width or keeps its old one.
void EditorTablesTest::columnWidthQuery()
{
    QFETCH(QString, command);
    QFETCH(int, grid);
    QFETCH(QString, prompt);
    QFETCH(QVariant, answer);
    QFETCH(int, width);
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    TStrColGrid *g = f.grid(grid);
    QList<int> before;
    for (int c = 0; c < g->ColCount(); ++c)
        before << g->ColWidths(c);
    // An invalid QVariant becomes std::nullopt, which scripts Cancel instead of text.
    BoxScript::enterText(answer.isValid() ? std::optional<QString>(answer.toString()) : std::nullopt);
    f.action(command)->trigger();
    QCOMPARE(BoxScript::shown().size(), 1);
    QCOMPARE(BoxScript::shown()[0].text, prompt);
    QCOMPARE(BoxScript::shown()[0].title, f.label("label9")->text());
    // The marker column keeps its width even when a valid width is entered.
    QCOMPARE(g->ColWidths(0), before[0]);
    for (int c = 1; c < g->ColCount(); ++c)
        QCOMPARE(g->ColWidths(c), width ? width : before[c]);
}

// Tab 1 of PageControl1 is shown before the click. Clicking column 7 of grid 3 selects the list
// price kind and moves grid 2 to the same cell. Row 1 then shows 1,000 + 73 + 2,500 = 3,573 as
// composite, while the adopted value is 3,500.
void EditorTablesTest::listPriceByClickingComposite()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    f.window()->findChild<QTabWidget *>("PageControl1")->setCurrentIndex(1);
    f.clickCell(3, 7, 2);
    QCOMPARE(w->priceKind(), 7);
    QCOMPARE(f.grid(2)->Col(), 7);
    QCOMPARE(f.grid(2)->Row(), 2);
    // Size row 1 now shows list prices: adopted, composite and material.
    QCOMPARE(f.grid(1)->Cells(2, 1), QStringLiteral("3,500"));
    QCOMPARE(f.grid(1)->Cells(3, 1), QStringLiteral("3,573"));
    QCOMPARE(f.grid(1)->Cells(4, 1), QStringLiteral("1,000"));
    QCOMPARE(f.grid(1)->Cells(6, 1), QStringLiteral("73"));
}

// A click in grid 2 moves grid 3 to the same cell, but grid 1 only to the same row, keeping its
// column. Column 3 selects LEVEL3, so the material price becomes 870 as in labourRowPerKind. Row 2
// is the 25A size, which kanname shows after the material name.
void EditorTablesTest::clickSynchronisesTablesAndMarker()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    const int labourCol = f.grid(1)->Col();
    f.clickCell(2, 3, 2);
    QCOMPARE(f.grid(3)->Col(), 3);
    QCOMPARE(f.grid(3)->Row(), 2);
    QCOMPARE(f.grid(1)->Row(), 2);
    QCOMPARE(f.grid(1)->Col(), labourCol);
    QCOMPARE(w->priceKind(), 3);
    QCOMPARE(f.grid(1)->Cells(4, 1), QStringLiteral("870"));
    QCOMPARE(f.label("kanname")->text(), materialName(1, 1, 0) + " 25A");
    for (int g = 1; g <= 3; ++g) {
        QCOMPARE(f.grid(g)->CellParam(0, 2)->CellColor(), FocusColour);
        QCOMPARE(f.grid(g)->CellParam(0, 1)->CellColor(), FixedColour);
        QCOMPARE(f.grid(g)->CellParam(0, 3)->CellColor(), FixedColour);
    }

    // A click in the labour grid moves only the row of the other grids. Grid 2 keeps column 3 from
    // the previous click, since labour column 6 is no price kind.
    f.clickCell(1, 6, 3);
    QCOMPARE(f.grid(2)->Row(), 3);
    QCOMPARE(f.grid(2)->Col(), 3);
    QCOMPARE(f.grid(3)->Row(), 3);
    QCOMPARE(f.label("kanname")->text(), materialName(1, 1, 0) + " 35A");
    QCOMPARE(f.grid(2)->CellParam(0, 3)->CellColor(), FocusColour);
    QCOMPARE(f.grid(2)->CellParam(0, 2)->CellColor(), FixedColour);
    QVERIFY(BoxScript::shown().isEmpty());
}

// With material -1 selected, a click in grid 2 shows a single-button box and leaves grid 3 in row
// 1. A click in the labour grid shows the box again, yet still moves grid 3 to row 2. Each box's
// answer is scripted before its click.
void EditorTablesTest::clickWithoutMaterial()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    w->document().selectMaterial(-1);
    BoxScript::clickButton("確認");
    f.clickCell(2, 4, 3);
    QCOMPARE(BoxScript::shown().size(), 1);
    QCOMPARE(BoxScript::shown()[0].text, QStringLiteral("資材が選択されていません"));
    QCOMPARE(BoxScript::shown()[0].buttons, QStringList{"確認"});
    // The composite table is not moved along.
    QCOMPARE(f.grid(3)->Row(), 1);

    // The labour table says so too, and still moves the other tables.
    BoxScript::clickButton("確認");
    f.clickCell(1, 5, 2);
    QCOMPARE(BoxScript::shown().size(), 2);
    QCOMPARE(f.grid(3)->Row(), 2);
}

// Price kind and results mode are chosen before switching material, and both must persist after
// node (2, 4) makes material 4 current.
void EditorTablesTest::priceKindSurvivesMaterialChange()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    f.action("LEVEL41")->trigger();
    f.action("N34")->trigger();
    f.clickNode(kolvat::TreeNumbering::materialNode(2, 4));
    QCOMPARE(w->document().currentMaterial(), 4);
    QCOMPARE(w->priceKind(), 4);
    QVERIFY(f.action("N34")->isChecked());
    QCOMPARE(f.grid(1)->Cells(5, 1), QStringLiteral("860")); // LEVEL4 material amount: 900 - 40
}

// The fixture's price file for slot 1 is rewritten before start, so the panel loads these settings
// when material 2 opens.
void EditorTablesTest::ratePanelFollowsMaterial()
{
    EditorFixture f(0);
    {
        // Material 2 of slot 1 uses rates 80 % ... and digit mode 1000.
        kolvat::PriceFile file(15);
        const QString path = f.config().resolvedSlotPath(1);
        QVERIFY(file.read(path));
        // With 15 records per material, as the file is constructed, 2 * 15 + 14 = 44 is the last
        // record of material 2, which holds its settings.
        kolvat::PriceRecord &settings = file.record(2 * 15 + 14);
        settings.setUseRates(true);
        // Rates 1 to 6 become 76 to 81, which avr_1 and avr_N show as the first and last.
        for (int k = 1; k <= 6; ++k)
            settings.setRate(k, yen(75 + k));
        settings.setLevelDigitMode(yen(1000));
        settings.setFractionOffset(Fixed::fromRaw(9000));
        settings.setDigitOffset(Fixed::fromRaw(5000));
        // The kind 6 base labour cost appears in GPAYDAY_N, just as rate 6 appears in avr_N.
        settings.setBaseLabourCost(6, yen(18000));
        QVERIFY(file.save(path));
    }
    TftankaRegist *w = f.start("1;1;2;");
    QVERIFY(w);
    auto *rates = w->findChild<TCheckGroupBox *>("CheckGroupBox1");
    QVERIFY(rates);
    QVERIFY(rates->Checked());
    QCOMPARE(double(w->findChild<TNValEdit *>("avr_1")->Value()), 76.0);
    QCOMPARE(double(w->findChild<TNValEdit *>("avr_N")->Value()), 81.0);
    QCOMPARE(double(w->findChild<TNValEdit *>("GPAYDAY_N")->Value()), 18000.0);
    QCOMPARE(w->findChild<QComboBox *>("ComboBox1")->currentText(), QStringLiteral("有効桁1000"));
    QCOMPARE(w->findChild<QComboBox *>("ComboBox2")->currentText(), QStringLiteral("小数以下切り上げ"));
    QCOMPARE(w->findChild<QComboBox *>("ComboBox3")->currentText(), QStringLiteral("有効桁以下四捨五入"));
    // Loading the settings into the panel must not mark the document dirty.
    QVERIFY(!w->document().isDirty());

    // Selecting material 0 resets the panel to that material's values: rates off, zero rates and
    // the other combo texts. The document still stays clean.
    f.clickNode(kolvat::TreeNumbering::materialNode(0, 0));
    QVERIFY(!rates->Checked());
    QCOMPARE(double(w->findChild<TNValEdit *>("avr_1")->Value()), 0.0);
    QCOMPARE(w->findChild<QComboBox *>("ComboBox1")->currentText(), QStringLiteral("有効桁100"));
    QCOMPARE(w->findChild<QComboBox *>("ComboBox2")->currentText(), QStringLiteral("小数以下四捨五入"));
    QVERIFY(!w->document().isDirty());
}

QTEST_MAIN(EditorTablesTest)
#include "EditorTablesTest.moc"
