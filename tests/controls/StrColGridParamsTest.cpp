// Cell parameters, fonts, per-cell setters and the events of moving the
// current cell.

#include "StrColGridTestSupport.h"

#include <QLineEdit>
#include <QTest>

using namespace kolvat;
using kolvat::test::makeGrid;

namespace {

// The exact error text that every per-cell setter on the grid is expected to leave in errorString
// when the column or row lies outside the grid.
const QString RangeError = QStringLiteral("ｾﾙ位置がｸﾞﾘｯﾄﾞの範囲を超えました。");

// One cell parameter to create. col/row is its top-left corner; colMax/rowMax is its bottom-right
// corner and is applied only when range is true.
struct ParamSpec {
    int col, row, colMax, rowMax;
    bool range;
};

// Appends one TSCGCellParam per spec, in list order, so a spec's position in the list equals the
// Index() of the item created from it. findTakesLatestCoveringItem relies on this when it compares
// indexes.
void addParams(TStrColGrid &grid, const QList<ParamSpec> &specs)
{
    for (const ParamSpec &s : specs) {
        TSCGCellParam *p = grid.CellParams().Add();
        // With range off only Col and Row are set, so ColMax and RowMax keep the values a new item
        // starts with.
        if (s.range)
            QVERIFY(p->setRange(s.col, s.row, s.colMax, s.rowMax));
        else {
            QVERIFY(p->setCol(s.col));
            QVERIFY(p->setRow(s.row));
        }
    }
}

} // namespace

// Registers the spec list with Qt's meta-type system so QTest::addColumn and QFETCH can carry it
// as a data column.
Q_DECLARE_METATYPE(QList<ParamSpec>)

class StrColGridParamsTest : public QObject {
    Q_OBJECT

private slots:
    void findTakesLatestCoveringItem_data();
    void findTakesLatestCoveringItem();
    void setterOnRangeCellChangesWholeRange();
    void createdParameterDefaults_data();
    void createdParameterDefaults();
    void setterPositionCheck_data();
    void setterPositionCheck();
    void setCellFontWidthRefusesNegative();
    void parameterPositionErrors_data();
    void parameterPositionErrors();
    void rangeEnabledNeedsOrderedCorners();
    void namesAndDisplayName();
    void fontNames_data();
    void fontNames();
    void fontNameOfParameterMustBeRegistered();
    void selectionEvents_data();
    void selectionEvents();
    void selectCellCanRefuse();
    void editorTakesCellFontAndOptions();
};

// expected is the Index() of the item CellParam should return, or -1 when no item covers the cell.
// Where items overlap, the later one wins. In "later single over range" both items cover (2,3) and
// index 1 is expected. At (1,2) only the range covers, so the expected index is 0.
void StrColGridParamsTest::findTakesLatestCoveringItem_data()
{
    QTest::addColumn<QList<ParamSpec>>("params");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("expected"); // index, -1 = none

    const ParamSpec single23{2, 3, 0, 0, false};
    const ParamSpec range1133{1, 1, 3, 3, true};
    QTest::newRow("no items") << QList<ParamSpec>{} << 2 << 3 << -1;
    QTest::newRow("single hit") << QList<ParamSpec>{single23} << 2 << 3 << 0;
    QTest::newRow("single miss next col") << QList<ParamSpec>{single23} << 3 << 3 << -1;
    // ColMax and RowMax of 9 count for nothing while range is off. (4,4) lies inside the would-be
    // range but finds no item.
    QTest::newRow("single ignores ColMax when range off") << QList<ParamSpec>{{2, 3, 9, 9, false}} << 4 << 4 << -1;
    QTest::newRow("range corner low") << QList<ParamSpec>{range1133} << 1 << 1 << 0;
    QTest::newRow("range corner high") << QList<ParamSpec>{range1133} << 3 << 3 << 0;
    QTest::newRow("range outside") << QList<ParamSpec>{range1133} << 4 << 3 << -1;
    QTest::newRow("later single over range") << QList<ParamSpec>{range1133, single23} << 2 << 3 << 1;
    QTest::newRow("later range over single") << QList<ParamSpec>{single23, range1133} << 2 << 3 << 1;
    QTest::newRow("earlier still decides elsewhere") << QList<ParamSpec>{range1133, single23} << 1 << 2 << 0;
}

void StrColGridParamsTest::findTakesLatestCoveringItem()
{
    QFETCH(QList<ParamSpec>, params);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(int, expected);
    // The 6×6 grid puts every probed cell inside the grid, so a miss can only come from no item
    // covering the cell.
    auto grid = makeGrid(6, 6);
    addParams(*grid, params);
    TSCGCellParam *found = grid->CellParam(col, row);
    // A null result is mapped to -1 so that misses and hits share one comparison.
    QCOMPARE(found ? found->Index() : -1, expected);
}

// A per-cell setter on a cell already covered by a range item changes that item rather than adding
// a new one. The whole range (1,1)-(3,2) takes the red font colour, its FontColorEnabled flag
// turns on, and the count stays 1.
void StrColGridParamsTest::setterOnRangeCellChangesWholeRange()
{
    auto grid = makeGrid(6, 6);
    TSCGCellParam *range = grid->CellParams().Add();
    QVERIFY(range->setRange(1, 1, 3, 2));
    QVERIFY(grid->SetCellFontColor(2, 2, Qt::red));
    QCOMPARE(grid->CellParams().Count(), 1);
    QCOMPARE(range->FontColor(), QColor(Qt::red));
    QVERIFY(range->FontColorEnabled());
    QCOMPARE(grid->CellParam(1, 1), range);
    QCOMPARE(grid->CellParam(3, 2), range);
    // Outside the range a new single-cell item is made.
    QVERIFY(grid->SetCellColor(4, 4, Qt::blue));
    // A count of 2 shows that a second item was added, not that the range was widened to reach
    // (4,4).
    QCOMPARE(grid->CellParams().Count(), 2);
    QCOMPARE(grid->CellParam(4, 4)->CellColor(), QColor(Qt::blue));
}

// makeGrid(5, 5, 2, 1) in the test makes row 0 and columns 0 and 1 fixed, so only (2,2) here is a
// normal cell.
void StrColGridParamsTest::createdParameterDefaults_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("fixed");
    QTest::newRow("normal cell") << 2 << 2 << false;
    QTest::newRow("fixed row") << 2 << 0 << true;
    QTest::newRow("fixed column") << 0 << 3 << true;
    QTest::newRow("second fixed column") << 1 << 3 << true;
}

// When a setter has to create an item, the item should hold the cell as Col/Row with range off and
// an empty caption. Both colour flags are on, and the item copies the grid's current font colour.
// It takes the fixed colour for fixed cells and the normal colour otherwise, a font width of 1,
// and the grid's options. Only the alignment that was set differs.
void StrColGridParamsTest::createdParameterDefaults()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(bool, fixed);
    auto grid = makeGrid(5, 5, 2, 1);
    // The font colour is changed after makeGrid has set it to black. This shows that a new item
    // copies the grid's value at the moment it is created.
    grid->setFontColor(QColor(10, 20, 30));
    QVERIFY(grid->SetCellAlignment(col, row, CellAlignment::Right));
    TSCGCellParam *p = grid->CellParam(col, row);
    QVERIFY(p);
    QCOMPARE(p->Col(), col);
    QCOMPARE(p->Row(), row);
    QVERIFY(!p->RangeEnabled());
    QVERIFY(p->Caption().isEmpty());
    QVERIFY(p->CellColorEnabled());
    QVERIFY(p->FontColorEnabled());
    QCOMPARE(p->FontColor(), QColor(10, 20, 30));
    QCOMPARE(p->CellColor(), fixed ? grid->FixedColor() : grid->Color());
    QCOMPARE(p->Alignment(), CellAlignment::Right);
    QCOMPARE(p->FontWidth(), 1);
    QCOMPARE(p->Options(), grid->Options());
}

// Accepted positions run from 0 to ColCount-1 and from 0 to RowCount-1. For the 4×3 grid, (3,2) is
// the last accepted cell, and column 4 or row 3 is already outside.
void StrColGridParamsTest::setterPositionCheck_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("accepted");
    // The grid has 4 columns and 3 rows.
    QTest::newRow("origin") << 0 << 0 << true;
    QTest::newRow("last cell") << 3 << 2 << true;
    QTest::newRow("column below 0") << -1 << 1 << false;
    QTest::newRow("row below 0") << 1 << -1 << false;
    QTest::newRow("column = ColCount") << 4 << 1 << false;
    QTest::newRow("row = RowCount") << 1 << 3 << false;
    QTest::newRow("far outside") << 40 << 30 << false;
}

// All four per-cell setters are called on the same cell. When the cell is accepted they share one
// item (count 1): the first call creates it and the others find it. When the cell is refused, no
// item is created and the grid holds RangeError.
void StrColGridParamsTest::setterPositionCheck()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(bool, accepted);
    auto grid = makeGrid(4, 3);
    // The elements of an array initializer are evaluated left to right, so the setters run in the
    // order written.
    const bool results[] = {
        grid->SetCellAlignment(col, row, CellAlignment::Center),
        grid->SetCellFontColor(col, row, Qt::red),
        grid->SetCellFontWidth(col, row, 2),
        grid->SetCellColor(col, row, Qt::green),
    };
    for (bool r : results)
        QCOMPARE(r, accepted);
    // After accepted calls the grid reports no error and an empty errorString.
    QCOMPARE(grid->hasError(), !accepted);
    QCOMPARE(grid->errorString(), accepted ? QString() : RangeError);
    QCOMPARE(grid->CellParams().Count(), accepted ? 1 : 0);
    if (accepted) {
        TSCGCellParam *p = grid->CellParam(col, row);
        QCOMPARE(p->Alignment(), CellAlignment::Center);
        QCOMPARE(p->FontColor(), QColor(Qt::red));
        QCOMPARE(p->FontWidth(), 2);
        QCOMPARE(p->CellColor(), QColor(Qt::green));
    }
}

// A width of -1 is refused, and the old width of 2 stays. A width of 0 is still accepted, and that
// success clears the grid's error.
void StrColGridParamsTest::setCellFontWidthRefusesNegative()
{
    auto grid = makeGrid(4, 3);
    QVERIFY(grid->SetCellFontWidth(1, 1, 2));
    QVERIFY(!grid->SetCellFontWidth(1, 1, -1));
    // The message starts with the item's DisplayName. Its second corner reads (0,0) because only
    // Col and Row were set for this single-cell item.
    QCOMPARE(grid->errorString(), QStringLiteral("パラメータ1 (  1,  1)-(  0,  0).FontWidth の値が範囲を超えました"));
    QCOMPARE(grid->CellParam(1, 1)->FontWidth(), 2);
    QVERIFY(grid->SetCellFontWidth(1, 1, 0));
    QVERIFY(!grid->hasError());
}

// Each row gives one position property, a value, whether the range is on, and the expected error,
// where empty means accepted. With range off, Col and Row refuse only values below 0, and ColMax
// or RowMax accept anything. With range on, any value that would put Col after ColMax or Row after
// RowMax is refused with the range message.
void StrColGridParamsTest::parameterPositionErrors_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("rangeOn");
    QTest::addColumn<QString>("message");
    // The item starts at (2,2)-(4,4).
    const QString name = QStringLiteral("パラメータ1 (  2,  2)-(  4,  4)");
    QTest::newRow("Col below 0") << "Col" << -1 << false << name + QStringLiteral(".Col の値が 0 を下まわりました");
    QTest::newRow("Row below 0") << "Row" << -3 << false << name + QStringLiteral(".Row の値が 0 を下まわりました");
    QTest::newRow("Col past ColMax in range") << "Col" << 5 << true << QStringLiteral("範囲が不正です");
    QTest::newRow("Row past RowMax in range") << "Row" << 5 << true << QStringLiteral("範囲が不正です");
    QTest::newRow("ColMax before Col in range") << "ColMax" << 1 << true << QStringLiteral("範囲が不正です");
    QTest::newRow("RowMax before Row in range") << "RowMax" << 1 << true << QStringLiteral("範囲が不正です");
    QTest::newRow("ColMax before Col, single") << "ColMax" << 1 << false << QString();
    // 0 is the lowest accepted Col, and with range on it keeps 0 ≤ ColMax 4, so the range stays
    // ordered.
    QTest::newRow("Col 0 is fine") << "Col" << 0 << true << QString();
}

// Looks the property up in a table of getter and setter member pointers, so that one test body
// drives all four properties.
void StrColGridParamsTest::parameterPositionErrors()
{
    QFETCH(QString, property);
    QFETCH(int, value);
    QFETCH(bool, rangeOn);
    QFETCH(QString, message);
    auto grid = makeGrid(6, 6);
    TSCGCellParam *p = grid->CellParams().Add();
    QVERIFY(p->setRange(2, 2, 4, 4));
    // Turning the range on can itself be refused. It is checked here because (2,2)-(4,4) is
    // ordered and must be accepted.
    QVERIFY(p->setRangeEnabled(rangeOn));

    using Getter = int (TSCGCellParam::*)() const;
    using Setter = bool (TSCGCellParam::*)(int);
    const QHash<QString, QPair<Getter, Setter>> access{
        {"Col", {&TSCGCellParam::Col, &TSCGCellParam::setCol}},
        {"Row", {&TSCGCellParam::Row, &TSCGCellParam::setRow}},
        {"ColMax", {&TSCGCellParam::ColMax, &TSCGCellParam::setColMax}},
        {"RowMax", {&TSCGCellParam::RowMax, &TSCGCellParam::setRowMax}},
    };
    // QHash::value gives a default pair of null member pointers for an unknown key, so data rows
    // may only use the four keys of the table.
    const auto [get, set] = access.value(property);
    const int before = (p->*get)();
    const bool ok = (p->*set)(value);
    QCOMPARE(ok, message.isEmpty());
    QCOMPARE(p->errorString(), message);
    // A refused assignment keeps the old value.
    QCOMPARE((p->*get)(), ok ? value : before);
}

// Corners may be out of order while the range is off. Turning the range on checks them and
// refuses, leaving the range off. Once ColMax ≥ Col and RowMax ≥ Row it can be turned on. setRange
// with reversed corners is refused as a whole, and ColMax stays 3.
void StrColGridParamsTest::rangeEnabledNeedsOrderedCorners()
{
    auto grid = makeGrid(6, 6);
    TSCGCellParam *p = grid->CellParams().Add();
    QVERIFY(p->setCol(3));
    QVERIFY(p->setRow(1));
    QVERIFY(p->setColMax(2)); // range is off: any value is kept
    QVERIFY(!p->setRangeEnabled(true));
    QCOMPARE(p->errorString(), QStringLiteral("範囲が不正です"));
    QVERIFY(!p->RangeEnabled());
    // With the range off, the item still covers its own cell (3,1) even though ColMax is 2.
    QVERIFY(p->Covers(3, 1));
    QVERIFY(p->setColMax(3));
    QVERIFY(p->setRowMax(2));
    QVERIFY(p->setRangeEnabled(true));
    QVERIFY(p->Covers(3, 2));
    QVERIFY(!p->setRange(4, 4, 3, 3));
    QCOMPARE(p->errorString(), QStringLiteral("範囲が不正です"));
    QCOMPARE(p->ColMax(), 3);
}

// New items are named with a running number starting at 1, in creation order. DisplayName adds
// both corners, each number right-aligned in a width of 3: 2 becomes "  2", 13 becomes " 13" and
// 104 stays "104". The wider 5000 is shown in full. Renaming changes only the part before the
// corners.
void StrColGridParamsTest::namesAndDisplayName()
{
    auto grid = makeGrid(6, 6);
    TSCGCellParam *first = grid->CellParams().Add();
    TSCGCellParam *second = grid->CellParams().Add();
    QCOMPARE(first->Name(), QStringLiteral("パラメータ1"));
    QCOMPARE(second->Name(), QStringLiteral("パラメータ2"));
    QVERIFY(second->setRange(2, 13, 104, 5000));
    QCOMPARE(second->DisplayName(), QStringLiteral("パラメータ2 (  2, 13)-(104,5000)"));
    second->setName(QStringLiteral("見出し"));
    QCOMPARE(second->DisplayName(), QStringLiteral("見出し (  2, 13)-(104,5000)"));
}

// A font may be renamed to a fresh name or to its own current name. An empty name, or one held by
// another font, is refused with its own message, and the old name stays.
void StrColGridParamsTest::fontNames_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("message");
    QTest::newRow("fresh name") << QStringLiteral("見出し") << QString();
    QTest::newRow("same name again") << QStringLiteral("フォント2") << QString();
    QTest::newRow("empty") << QString() << QStringLiteral("フォント名は空にできません");
    QTest::newRow("taken") << QStringLiteral("フォント1") << QStringLiteral("このフォント名はすでに使用されています");
}

// Two fonts are added so the "taken" row can clash with the first. A new font is expected to start
// with the grid's font family.
void StrColGridParamsTest::fontNames()
{
    QFETCH(QString, newName);
    QFETCH(QString, message);
    auto grid = makeGrid(4, 4);
    TSCGCellFont *first = grid->Fonts().Add();
    TSCGCellFont *second = grid->Fonts().Add();
    QCOMPARE(first->Name(), QStringLiteral("フォント1"));
    QCOMPARE(second->Name(), QStringLiteral("フォント2"));
    QCOMPARE(second->Font().family(), grid->font().family());
    const bool ok = second->setName(newName);
    QCOMPARE(ok, message.isEmpty());
    QCOMPARE(second->errorString(), message);
    QCOMPARE(second->Name(), ok ? newName : QStringLiteral("フォント2"));
}

// A parameter's font name must be empty or name a registered font. Unlike the position setters, a
// refused name leaves FontName empty rather than keeping the previous name.
void StrColGridParamsTest::fontNameOfParameterMustBeRegistered()
{
    auto grid = makeGrid(4, 4);
    TSCGCellFont *font = grid->Fonts().Add();
    TSCGCellParam *p = grid->CellParams().Add();
    QVERIFY(p->setFontName(font->Name()));
    QCOMPARE(p->FontName(), font->Name());
    QVERIFY(!p->setFontName(QStringLiteral("ない")));
    QCOMPARE(p->errorString(), QStringLiteral("CellParams で指定されたフォント名が Fonts に登録されていません"));
    QVERIFY(p->FontName().isEmpty());
    QVERIFY(p->setFontName(QString()));

    // After a deletion the default name still does not collide.
    grid->Fonts().Add();     // フォント2
    // After the delete, one font remains and it carries the number 2 in its name. A default name
    // built from the count would clash with it, so the next font is expected to take number 3.
    grid->Fonts().Delete(0); // count back to 1
    TSCGCellFont *third = grid->Fonts().Add();
    QCOMPARE(third->Name(), QStringLiteral("フォント3"));
}

// The current cell starts at (1,1). The expected order is the grid's select event, then exit
// events of the item at the old cell, then enter events of the item at the new cell, then the
// grid's cell/col/row events, and last the click. Col events appear only when the column changes
// and row events only when the row changes. Moving down inside A gives no col events, even though
// A both exits and re-enters. (2,1) is covered by no item, so moving there gives no enter events.
void StrColGridParamsTest::selectionEvents_data()
{
    QTest::addColumn<int>("toCol");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<QStringList>("expected");
    // Parameter A covers column 1, rows 1-3; B covers (2,2).
    QTest::newRow("down inside A") << 1 << 2 << QStringList{"select 1,2",      "A exitCell 1,1", "A exitRow 1,1",
                                                            "A enterCell 1,2", "A enterRow 1,2", "cell 1,2",
                                                            "row 1,2",         "click"};
    QTest::newRow("across into B") << 2 << 1 << QStringList{"select 2,1", "A exitCell 1,1", "A exitCol 1,1",
                                                            "cell 2,1",   "col 2,1",        "click"};
    QTest::newRow("diagonal into B") << 2 << 2
                                     << QStringList{
                                            "select 2,2",      "A exitCell 1,1", "A exitCol 1,1",  "A exitRow 1,1",
                                            "B enterCell 2,2", "B enterCol 2,2", "B enterRow 2,2", "cell 2,2",
                                            "col 2,2",         "row 2,2",        "click"};
    // Moving to the current cell is expected to log only the click. selectionEvents adds the
    // select entry itself for the FocusCell path.
    QTest::newRow("same cell") << 1 << 1 << QStringList{"click"};
}

// Each handler appends one line of the form "name event col,row". Comparing the whole list checks
// both which events fire and their order.
void StrColGridParamsTest::selectionEvents()
{
    QFETCH(int, toCol);
    QFETCH(int, toRow);
    QFETCH(QStringList, expected);
    auto grid = makeGrid(5, 5);
    QStringList log;
    // hook installs the six enter and exit handlers of one item, each tagged with the item's name
    // and the event.
    auto hook = [&log](TSCGCellParam *p, const QString &name) {
        // name and what are captured by value because the handlers outlive the call to hook. Only
        // log is held by reference, and it lives until the test ends.
        auto ev = [&log, name](const QString &what) {
            return [&log, name, what](TSCGCellParam &, int c, int r) {
                log << QStringLiteral("%1 %2 %3,%4").arg(name, what).arg(c).arg(r);
            };
        };
        p->OnEnterCell = ev("enterCell");
        p->OnExitCell = ev("exitCell");
        p->OnEnterCol = ev("enterCol");
        p->OnExitCol = ev("exitCol");
        p->OnEnterRow = ev("enterRow");
        p->OnExitRow = ev("exitRow");
    };
    TSCGCellParam *a = grid->CellParams().Add();
    QVERIFY(a->setRange(1, 1, 1, 3));
    hook(a, "A");
    TSCGCellParam *b = grid->CellParams().Add();
    QVERIFY(b->setCol(2));
    QVERIFY(b->setRow(2));
    hook(b, "B");
    grid->OnSelectCell = [&log](int c, int r, bool &) { log << QStringLiteral("select %1,%2").arg(c).arg(r); };
    grid->OnCellChanged = [&log](int c, int r) { log << QStringLiteral("cell %1,%2").arg(c).arg(r); };
    grid->OnColChanged = [&log](int c, int r) { log << QStringLiteral("col %1,%2").arg(c).arg(r); };
    grid->OnRowChanged = [&log](int c, int r) { log << QStringLiteral("row %1,%2").arg(c).arg(r); };
    grid->OnClick = [&log] { log << QStringLiteral("click"); };

    // The current cell starts at (1,1), the first cell after makeGrid's one fixed column and one
    // fixed row.
    QCOMPARE(grid->Col(), 1);
    QCOMPARE(grid->Row(), 1);
    // Moving to the same cell through the Col/Row properties does nothing;
    // FocusCell goes through the full selection even for the same cell.
    if (toCol == 1 && toRow == 1) {
        grid->setCol(1);
        grid->setRow(1);
        QVERIFY(log.isEmpty());
        grid->FocusCell(1, 1);
        expected.prepend(QStringLiteral("select 1,1"));
    } else {
        grid->FocusCell(toCol, toRow);
    }
    QCOMPARE(log, expected);
    QCOMPARE(grid->Col(), toCol);
    QCOMPARE(grid->Row(), toRow);
}

// OnSelectCell can veto a move through its bool reference. Here every move into column 3 is
// refused, so the column stays 1, while the move to column 2 is accepted.
void StrColGridParamsTest::selectCellCanRefuse()
{
    auto grid = makeGrid(5, 5);
    int clicks = 0;
    grid->OnSelectCell = [](int c, int, bool &can) { can = c != 3; };
    grid->OnClick = [&clicks] { ++clicks; };
    grid->setCol(3);
    QCOMPARE(grid->Col(), 1);
    grid->setCol(2);
    QCOMPARE(grid->Col(), 2);
    QCOMPARE(clicks, 2); // a refused move still reports the click
    // Fixed and outside cells are never selected.
    grid->FocusCell(0, 0);
    // (0,0) is fixed and column 7 lies beyond the 5 columns, so both calls leave the current cell
    // at (2,1).
    grid->FocusCell(7, 2);
    QCOMPARE(grid->Col(), 2);
    QCOMPARE(grid->Row(), 1);
}

// The inplace editor takes the font registered under the cell item's font name (22 px) and the
// item's IME mode while that is enabled. At a cell without an item, the editor uses the grid's 15
// px font from makeGrid with input method on. An item with its own options enabled overrides the
// grid's options for its cell.
void StrColGridParamsTest::editorTakesCellFontAndOptions()
{
    auto grid = makeGrid(5, 5);
    grid->setOptions(grid->Options() | goEditing);
    TSCGCellFont *big = grid->Fonts().Add();
    QFont font = grid->font();
    font.setPixelSize(22);
    big->setFont(font);
    TSCGCellParam *p = grid->CellParams().Add();
    QVERIFY(p->setCol(2));
    QVERIFY(p->setRow(2));
    QVERIFY(p->setFontName(big->Name()));
    // Disable is expected to show as the editor lacking Qt::WA_InputMethodEnabled.
    p->setImeMode(InputMethodMode::Disable);
    p->setImeModeEnabled(true);
    TSCGCellParam *readOnly = grid->CellParams().Add();
    QVERIFY(readOnly->setCol(3));
    QVERIFY(readOnly->setRow(3));
    // The item gets the grid's options with goEditing cleared. setOptionsEnabled makes these the
    // options in force while (3,3) is current.
    readOnly->setOptions(grid->Options() & ~GridOptions(goEditing));
    readOnly->setOptionsEnabled(true);

    grid->FocusCell(2, 2);
    grid->setEditorMode(true);
    QVERIFY(grid->EditorMode());
    QCOMPARE(grid->InplaceEditor()->font().pixelSize(), 22);
    QVERIFY(!grid->InplaceEditor()->testAttribute(Qt::WA_InputMethodEnabled));
    // Moving the focus ends editing, so editor mode is off at (1,2) until it is turned on again.
    grid->FocusCell(1, 2);
    QVERIFY(!grid->EditorMode());
    grid->setEditorMode(true);
    QCOMPARE(grid->InplaceEditor()->font().pixelSize(), 15);
    QVERIFY(grid->InplaceEditor()->testAttribute(Qt::WA_InputMethodEnabled));

    // The options of a cell's parameter rule while it is selected.
    grid->FocusCell(3, 3);
    QVERIFY(!grid->OptionsInForce().testFlag(goEditing));
    grid->setEditorMode(true);
    // The refused editor mode comes from the item's options alone: the grid's own Options still
    // hold goEditing.
    QVERIFY(!grid->EditorMode());
    QVERIFY(grid->Options().testFlag(goEditing));
}

// QTEST_MAIN supplies main, creates the application object the grid widget needs, and runs the
// private slots, each _data slot feeding its rows to the test of the same name.
QTEST_MAIN(StrColGridParamsTest)
#include "StrColGridParamsTest.moc"
