// What the editor window keeps of its look between runs: the bars and panels
// of the "表  示(&D)" menu, the tree width, the labour table's height and the
// column widths in the display settings file of the edition family, and its
// size from the position file.

#include "EditorWindowFixture.h"
#include "tests/fixtures/TestFiles.h"

#include <QScreen>
#include <QSplitter>
#include <QStatusBar>

using namespace editortest;
using kolvat::BoxScript;
using kolvattest::writeAll;

namespace {

// The parts the four toggles show and hide, by their toggles' names.
const char *const Toggles[] = {"title_bar", "top_bar", "tree_list", "status_bar"};
// Parts is indexed in step with Toggles, so Parts[i] names the widget that the toggle Toggles[i]
// shows and hides.
const char *const Parts[] = {"title_panel", "top_panel", "TreeView1", "StatusBar1"};

// Looks up the widget for toggle index i from Parts. An index of 0 gives the title panel, and an
// index of 3 gives the status bar.
QWidget *part(EditorFixture &f, int i)
{
    return f.widget<QWidget>(Parts[i]);
}

// The labour table's height is taken as the first pane size of Splitter2. QList::value returns 0
// if the splitter reports no sizes, so a missing pane shows up as a failed comparison rather than
// a crash.
int labourTableHeight(EditorFixture &f)
{
    return f.widget<QSplitter>("Splitter2")->sizes().value(0);
}

// Collects ColWidths for every column from 0 to ColCount()-1 in order. The result can then be
// compared whole against the designed lists below.
QList<int> columnWidths(TStrColGrid *grid)
{
    QList<int> widths;
    for (int c = 0; c < grid->ColCount(); ++c)
        widths << grid->ColWidths(c);
    return widths;
}

// Designed widths of the labour table's ten columns, as seen on a first start without a settings
// file.
const QList<int> DesignLabourWidths{35, 200, 80, 80, 80, 80, 80, 80, 80, 80};
// Designed widths of the unit price table. Column 5 is 81, not 80, so a list of all-equal widths
// would not match.
const QList<int> DesignUnitPriceWidths{35, 80, 80, 80, 80, 81, 80, 80};
const QList<int> DesignCompositeWidths{35, 80, 80, 80, 80, 80, 80, 80};

// Maps an edition to its family's settings file. Editions 0 and 1 give kolvat_f.disp, 2 and 3 give
// kolvat_kigu.disp, and 4 and above give kolvat_spilal.disp. For example, edition 3 fails the
// first test (3 < 2) and passes the second (3 < 4).
QString settingsFileOf(int edition)
{
    return edition < 2 ? "kolvat_f.disp" : edition < 4 ? "kolvat_kigu.disp" : "kolvat_spilal.disp";
}

} // namespace

class EditorDisplayTest : public QObject {
    Q_OBJECT

private slots:
    // Fonts are registered once for the whole run, so that pixel sizes and the grabbed image do
    // not depend on the machine.
    void initTestCase() { registerFonts(); }
    // Before each test, the message boxes are armed so that only answers queued with BoxScript can
    // close them.
    void init() { armBoxes(); }
    // After each test, the fixture checks that every box that appeared was one the test had
    // scripted.
    void cleanup() { expectOnlyScriptedBoxes(); }

    void withoutFileEverythingIsDesigned();
    void togglesHideAndShowTheirParts_data();
    void togglesHideAndShowTheirParts();
    void titleAndTopBarComeBackInTheirPlaces();
    void fileValuesOnTheWindow_data();
    void fileValuesOnTheWindow();
    void onlyTreeUseFalseHidesTheTree();
    void lookSurvivesRestart_data();
    void lookSurvivesRestart();
    void unwritableFolderAtCloseGivesOneBox();
    void savedSizeIsLimitedToTheWorkArea_data();
    void savedSizeIsLimitedToTheWorkArea();
};

void EditorDisplayTest::withoutFileEverythingIsDesigned()
{
    // Edition 0 belongs to the kolvat_f.disp family, which is the file checked at the end of this
    // test.
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    for (int i = 0; i < 4; ++i) {
        QAction *toggle = f.action(Toggles[i]);
        // Each toggle must start enabled, checkable and checked. The toggle's name is reported if
        // any of the three fails.
        QVERIFY2(toggle->isEnabled() && toggle->isCheckable() && toggle->isChecked(), Toggles[i]);
        QVERIFY2(part(f, i)->isVisible(), Parts[i]);
    }
    QCOMPARE(f.action("title_bar")->text(), QStringLiteral("タイトルバーを表示する"));
    QCOMPARE(f.action("top_bar")->text(), QStringLiteral("トップバーを表示する"));
    QCOMPARE(f.action("tree_list")->text(), QStringLiteral("ツリーリストを表示する"));
    QCOMPARE(f.action("status_bar")->text(), QStringLiteral("ステータスバ－を表示する"));
    QCOMPARE(columnWidths(f.grid(1)), DesignLabourWidths);
    QCOMPARE(columnWidths(f.grid(2)), DesignUnitPriceWidths);
    QCOMPARE(columnWidths(f.grid(3)), DesignCompositeWidths);
    // The tree column's designed width is 177. This same value is the fallback in the file tests
    // below.
    QCOMPARE(treeColumnWidth(f), 177);
    QCOMPARE(labourTableHeight(f), 296);
    // Starting alone must not create the settings file. It is written only when the window closes,
    // as lookSurvivesRestart checks.
    QVERIFY(!QFile::exists(f.path("kolvat_f.disp")));
}

void EditorDisplayTest::togglesHideAndShowTheirParts_data()
{
    // Each row carries one toggle index from 0 to 3, and the row is named after the toggle.
    QTest::addColumn<int>("index");
    for (int i = 0; i < 4; ++i)
        QTest::newRow(Toggles[i]) << i;
}

void EditorDisplayTest::togglesHideAndShowTheirParts()
{
    QFETCH(int, index);
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    // A single choice hides the part. The other three parts must stay visible, so the toggles are
    // independent of each other.
    f.chooseMenuItem(Toggles[index]);
    QVERIFY(!f.action(Toggles[index])->isChecked());
    QVERIFY(!part(f, index)->isVisible());
    for (int other = 0; other < 4; ++other)
        if (other != index)
            QVERIFY2(part(f, other)->isVisible(), Parts[other]);
    // A second choice of the same item restores both the check mark and the part.
    f.chooseMenuItem(Toggles[index]);
    QVERIFY(f.action(Toggles[index])->isChecked());
    QVERIFY(part(f, index)->isVisible());
}

void EditorDisplayTest::titleAndTopBarComeBackInTheirPlaces()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    QWidget *title = part(f, 0);
    QWidget *top = part(f, 1);
    // The title panel is hidden, and then the top bar is hidden and shown again. This leaves the
    // top bar showing alone, with the title panel still hidden.
    f.chooseMenuItem("title_bar");
    f.chooseMenuItem("top_bar");
    f.chooseMenuItem("top_bar");
    // Pending layout events are handled before positions are measured. Without this step, mapTo
    // could read a geometry from before the layout update.
    QApplication::processEvents();
    // The top bar alone is at the top of the window.
    QCOMPARE(top->mapTo(w, QPoint(0, 0)).y(), w->centralWidget()->mapTo(w, QPoint(0, 0)).y());
    f.chooseMenuItem("title_bar");
    QApplication::processEvents();
    // Once the title panel is shown again, it takes the topmost place, above the top bar.
    QCOMPARE(title->mapTo(w, QPoint(0, 0)).y(), w->centralWidget()->mapTo(w, QPoint(0, 0)).y());
    // One pixel between the title panel and the top bar.
    QCOMPARE(top->geometry().top(), title->geometry().bottom() + 2);
}

void EditorDisplayTest::fileValuesOnTheWindow_data()
{
    QTest::addColumn<QByteArray>("content");
    // The expected column numbers the grid, so 1 to 3 reads ColWidths(column) of grid 1 to 3. A
    // value of 0 reads the tree width, and 4 reads the labour table height.
    QTest::addColumn<int>("what"); // 0 tree column width, 4 labour table height, 1..3 a column of that table
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("expected");
    // A width that does not parse as a number falls back to 100, not to the designed width. The
    // tree width behaves the same way.
    QTest::newRow("letters give 100") << QByteArray("[StrColGrid2_Colwidths[3]]=abc\r\n") << 2 << 3 << 100;
    QTest::newRow("a column width") << QByteArray("[StrColGrid3_Colwidths[7]]=57\r\n") << 3 << 7 << 57;
    QTest::newRow("labour column 9") << QByteArray("[StrColGrid1_Colwidths[9]]=91\r\n") << 1 << 9 << 91;
    QTest::newRow("tree width") << QByteArray("[TREEVIEW_WIDTH]=230\r\n") << 0 << 0 << 230;
    QTest::newRow("tree letters give 100") << QByteArray("[TREEVIEW_WIDTH]=wide\r\n") << 0 << 0 << 100;
    QTest::newRow("table height") << QByteArray("[StrColGrid1]=200\r\n") << 4 << 0 << 200;
    // The rows marked "designed" keep the designed value. A negative tree width, a zero column
    // width, a height of 99999 or a width of 2147483647 is each treated as if the key were absent.
    QTest::newRow("negative tree width: designed") << QByteArray("[TREEVIEW_WIDTH]=-40\r\n") << 0 << 0 << 177;
    QTest::newRow("hidden column: designed") << QByteArray("[StrColGrid1_Colwidths[1]]=0\r\n") << 1 << 1 << 200;
    QTest::newRow("table higher than the screen: designed") << QByteArray("[StrColGrid1]=99999\r\n") << 4 << 0 << 296;
    QTest::newRow("column wider than the screen: designed")
        << QByteArray("[StrColGrid2_Colwidths[1]]=2147483647\r\n") << 2 << 1 << 80;
    // Both lines carry bytes that are not valid text, one before the key and one inside it.
    // Neither line is applied, so labour column 2 keeps its designed 80.
    QTest::newRow("bytes that are no text: ignored")
        << QByteArray("\x81\xff[StrColGrid1_Colwidths[2]]=10\r\n[StrColGrid1_Colwidths[2]\x82]=11\r\n") << 1 << 2 << 80;
}

void EditorDisplayTest::fileValuesOnTheWindow()
{
    QFETCH(QByteArray, content);
    QFETCH(int, what);
    QFETCH(int, column);
    QFETCH(int, expected);
    EditorFixture f(0);
    // The settings file must exist before start(), because it is read while the window is being
    // built.
    QVERIFY(writeAll(f.path("kolvat_f.disp"), content));
    TftankaRegist *w = f.start();
    QVERIFY(w);
    // The value to compare is chosen by what. For example, the "a column width" row has what = 3
    // and column = 7, so it reads grid(3)->ColWidths(7), which should be 57.
    const int shown = what == 0 ? treeColumnWidth(f)
        : what == 4             ? labourTableHeight(f)
                                : f.grid(what)->ColWidths(column);
    QCOMPARE(shown, expected);
    // None of these size keys may change the visibility of the four parts.
    for (int i = 0; i < 4; ++i)
        QVERIFY2(part(f, i)->isVisible(), Parts[i]);
}

void EditorDisplayTest::onlyTreeUseFalseHidesTheTree()
{
    EditorFixture f(0);
    // Only TREE_USE is set here. Every other key is missing, so the other toggles and sizes must
    // stay as designed.
    QVERIFY(writeAll(f.path("kolvat_f.disp"), "[TREE_USE]=FALSE\r\n"));
    TftankaRegist *w = f.start();
    QVERIFY(w);
    QVERIFY(!f.action("tree_list")->isChecked());
    QVERIFY(!f.tree()->isVisible());
    for (int i : {0, 1, 3}) {
        QVERIFY2(f.action(Toggles[i])->isChecked(), Toggles[i]);
        QVERIFY2(part(f, i)->isVisible(), Parts[i]);
    }
    QCOMPARE(columnWidths(f.grid(1)), DesignLabourWidths);
    QCOMPARE(labourTableHeight(f), 296);
    // The material is still chosen from the menu; the rate panel stays.
    QVERIFY(f.widget<QWidget>("CheckGroupBox1")->isVisible());

    // A blank after "=" is no setting: the tree shows.
    f.window()->close();
    // The value " FALSE" has a leading blank, so it is not taken as FALSE. The tree stays visible
    // and its toggle stays checked.
    QVERIFY(writeAll(f.path("kolvat_f.disp"), "[TREE_USE]= FALSE\r\n"));
    QVERIFY(f.start());
    QVERIFY(f.tree()->isVisible());
    QVERIFY(f.action("tree_list")->isChecked());
}

void EditorDisplayTest::lookSurvivesRestart_data()
{
    QTest::addColumn<int>("edition");
    // One edition from each of the three settings file families in settingsFileOf: 0 for kolvat_f,
    // 3 for kolvat_kigu and 4 for kolvat_spilal.
    QTest::newRow("piping") << 0;
    QTest::newRow("duct fixtures, network") << 3;
    QTest::newRow("spiral duct") << 4;
}

void EditorDisplayTest::lookSurvivesRestart()
{
    QFETCH(int, edition);
    EditorFixture f(edition);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    f.chooseMenuItem("title_bar");
    f.chooseMenuItem("status_bar");
    // The first size of Splitter1 becomes TREEVIEW_WIDTH (150), and the first size of Splitter2
    // becomes the StrColGrid1 height (180), as the written file shows.
    f.widget<QSplitter>("Splitter1")->setSizes({150, 600});
    f.widget<QSplitter>("Splitter2")->setSizes({180, 400});
    // The text is queued before each menu choice, so the input box that the choice opens receives
    // it. N12 set labour columns 1 to 9 to 90 while column 0 kept 35, and N16 set the composite
    // table's columns 1 to 7 to 70.
    BoxScript::enterText(QStringLiteral("90"));
    f.chooseMenuItem("N12");
    BoxScript::enterText(QStringLiteral("70"));
    f.chooseMenuItem("N16");
    const QList<int> labour = columnWidths(f.grid(1));
    QCOMPARE(labour, (QList<int>{35, 90, 90, 90, 90, 90, 90, 90, 90, 90}));
    // Closing the window writes the settings file of this edition's family.
    w->close();

    const QByteArray written = fileBytes(f.path(settingsFileOf(edition)));
    // The file starts with the version line, then the four toggles in menu order, then the tree
    // width, the table height and the labour widths from column 0 on. Every line ends in CRLF.
    QVERIFY(written.startsWith("[Version]=2.00\r\n[TITLE_USE]=FALSE\r\n[TOP_USE]=TRUE\r\n[TREE_USE]=TRUE\r\n"
                               "[STATUS_USE]=FALSE\r\n[TREEVIEW_WIDTH]=150\r\n[StrColGrid1]=180\r\n"
                               "[StrColGrid1_Colwidths[0]]=35\r\n[StrColGrid1_Colwidths[1]]=90\r\n"));
    QVERIFY(written.contains("\r\n[StrColGrid3_Colwidths[7]]=70\r\n"));
    QVERIFY(written.endsWith("\r\n"));

    w = f.start();
    QVERIFY(w);
    QVERIFY(!f.action("title_bar")->isChecked());
    QVERIFY(!part(f, 0)->isVisible());
    QVERIFY(part(f, 1)->isVisible());
    QVERIFY(part(f, 2)->isVisible());
    QVERIFY(!f.action("status_bar")->isChecked());
    QVERIFY(!part(f, 3)->isVisible());
    QCOMPARE(treeColumnWidth(f), 150);
    QCOMPARE(labourTableHeight(f), 180);
    QCOMPARE(columnWidths(f.grid(1)), labour);
    // The unit price table was not touched, so it comes back with its designed widths.
    QCOMPARE(columnWidths(f.grid(2)), DesignUnitPriceWidths);
    QCOMPARE(columnWidths(f.grid(3)), (QList<int>{35, 70, 70, 70, 70, 70, 70, 70}));

    // What the user sees: without the title panel the dark top bar (colour
    // 7099731, RGB 83, 85, 108) is the first thing below the menu bar.
    QApplication::processEvents();
    const QImage shot = w->grab().toImage();
    // The grab is saved to KOLVAT_TEST_OUTPUT when that variable is set, and to the current
    // directory otherwise. The folder is created if it is missing.
    const QString outDir = qEnvironmentVariable("KOLVAT_TEST_OUTPUT", QDir::currentPath());
    QDir().mkpath(outDir);
    QVERIFY(shot.save(outDir + QStringLiteral("/editor_display_restart_%1.png").arg(edition)));
    // The pixel checked is 2 rows below the top of the central widget, and 3 pixels in from the
    // left. With the title panel hidden, this point falls on the top bar.
    const int belowMenu = w->centralWidget()->mapTo(w, QPoint(0, 0)).y() + 2;
    QCOMPARE(shot.pixelColor(3, belowMenu), QColor(83, 85, 108));
    w->close();

    // Another edition family keeps its own look.
    EditorFixture other(edition < 2 ? 4 : 0);
    QVERIFY(other.start());
    QVERIFY(other.widget<QWidget>("title_panel")->isVisible());
    QCOMPARE(columnWidths(other.grid(1)), DesignLabourWidths);
}

// A program folder that cannot be written any more (here it has become a
// file): after the save prompt, one error box names what could not be
// written, and the window closes.
void EditorDisplayTest::unwritableFolderAtCloseGivesOneBox()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    // A cell edit makes the document dirty, so closing the window asks whether to save.
    f.enterCell(2, 7, 1, "2000");
    QVERIFY(w->document().isDirty());
    const QString blocked = f.path("blocked");
    // A plain file is written where the program folder is expected. Any path inside it then cannot
    // be created.
    QVERIFY(writeAll(blocked, "not a folder"));
    qputenv("KOLVAT_PROGRAM_DIR", blocked.toUtf8());

    // The answers are queued in the order the boxes appear. The first answers the save prompt, and
    // the second dismisses the error box.
    BoxScript::clearShown();
    BoxScript::clickButton(QStringLiteral("キャンセル"));
    BoxScript::clickButton(QStringLiteral("OK"));
    w->close();
    // The variable is restored right after close, so the fixture and later tests use the real
    // program folder again.
    qputenv("KOLVAT_PROGRAM_DIR", f.programDir().toUtf8());
    QVERIFY(!w->isVisible());
    const auto shown = BoxScript::shown();
    // Exactly two boxes are expected, a confirm and then an error. The single error lists both the
    // display settings file and kolvatf.ini.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].kind, BoxScript::Kind::Confirm);
    QCOMPARE(shown[1].kind, BoxScript::Kind::Error);
    QVERIFY2(shown[1].text.contains("blocked/kolvat_f.disp"), qPrintable(shown[1].text));
    QVERIFY2(shown[1].text.contains("blocked/kolvatf.ini"), qPrintable(shown[1].text));
}

void EditorDisplayTest::savedSizeIsLimitedToTheWorkArea_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QByteArray>("size");
    // Each row writes Width and Height keys, each larger than any usual work area.
    QTest::newRow("height 99999") << 0 << QByteArray("Width=700\r\nHeight=99999\r\n");
    QTest::newRow("width and height huge, spiral duct") << 4 << QByteArray("Width=50000\r\nHeight=40000\r\n");
}

void EditorDisplayTest::savedSizeIsLimitedToTheWorkArea()
{
    QFETCH(int, edition);
    QFETCH(QByteArray, size);
    EditorFixture f(edition);
    // The position file is named after the edition's executable with ".ini" added. It places the
    // window at the top-left corner and appends the oversized size lines.
    QVERIFY(writeAll(f.path(f.edition().executableName() + ".ini"), "[ftkolvat_f]\r\nTop=0\r\nLeft=0\r\n" + size));
    TftankaRegist *w = f.start();
    QVERIFY(w);
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    // The window must fit in the primary screen's available geometry in both height and width. The
    // actual size is reported on failure.
    QVERIFY2(w->height() <= workArea.height(), qPrintable(QString::number(w->height())));
    QVERIFY2(w->width() <= workArea.width(), qPrintable(QString::number(w->width())));
}

QTEST_MAIN(EditorDisplayTest)
#include "EditorDisplayTest.moc"
