// What the grid draws, checked on the rendered pixels of its viewport.

#include "StrColGridTestSupport.h"

#include <QDir>
#include <QHelpEvent>
#include <QPainter>
#include <QTest>
#include <QToolTip>

using namespace kolvat;
using namespace kolvat::test;

namespace {

// The colours the tests look for in the rendered pixels; a pixel matches only on an exact RGB
// value.
const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);
// Colour refs keep red in the low byte, then green, then blue: 10652814 is 0xA28C8E, giving
// 0x8E=142 red, 0x8C=140 green and 0xA2=162 blue, as colourNumbers checks.
const QColor Fixed = colorFromColorRef(10652814); // RGB(142, 140, 162)
const QColor Focus = colorFromColorRef(12615808); // RGB(128, 128, 192)
const QColor Silver(192, 192, 192);

// One tall, wide cell (2,2) to place text in.
std::unique_ptr<TStrColGrid> makeTallCellGrid(int rowHeight = 48)
{
    // Only column 2 and row 2 are enlarged, so cell (2,2) can hold several lines of text; callers
    // pass 40 or 60 when they measure 20-pixel bands inside it.
    auto grid = makeGrid(4, 4);
    grid->setColWidths(2, 140);
    grid->setRowHeights(2, rowHeight);
    return grid;
}

} // namespace

// A Qt Test class: each slot that has a matching _data slot runs once per row added there, and
// reads that row's columns with QFETCH by the same name and type.
class StrColGridDrawTest : public QObject {
    Q_OBJECT

private slots:
    void colourNumbers_data();
    void colourNumbers();
    void japaneseFontNames_data();
    void japaneseFontNames();
    void backgrounds_data();
    void backgrounds();
    void textPlacement_data();
    void textPlacement();
    void fontWidthStrokes_data();
    void fontWidthStrokes();
    void namedFontIsUsed();
    void captionComposition_data();
    void captionComposition();
    void topCaptionWithEmptyCellText();
    void cellDivideBandsAndLineEvent();
    void wordWrapWithoutCellDivide();
    void outCellTextReplacesText();
    void gridLines_data();
    void gridLines();
    void focusCell_data();
    void focusCell();
    void drawEventsPaintOnTop();
    void fixedRowsAndColsStayInView();
    void rangeSelectionIsTinted();
    void textThatDoesNotFitShowsItIsCut_data();
    void textThatDoesNotFitShowsItIsCut();
    void priceTableScreenshot();
};

void StrColGridDrawTest::colourNumbers_data()
{
    QTest::addColumn<quint32>("ref");
    QTest::addColumn<QColor>("expected");
    // These two rows tie the Fixed and Focus constants above to their RGB values, so the later
    // pixel checks rest on known colours.
    QTest::newRow("fixed colour") << quint32(10652814) << QColor(142, 140, 162);
    QTest::newRow("focus colour") << quint32(12615808) << QColor(128, 128, 192);
    QTest::newRow("red byte lowest") << quint32(0x0000FF) << QColor(255, 0, 0);
    QTest::newRow("blue byte highest") << quint32(0xFF0000) << QColor(0, 0, 255);
    // System colour refs resolve through the application palette, so the expected values are read
    // from the live palette rather than written as fixed RGB.
    QTest::newRow("system window") << sysColor::Window << QGuiApplication::palette().color(QPalette::Base);
    QTest::newRow("system window text") << sysColor::WindowText << QGuiApplication::palette().color(QPalette::Text);
    QTest::newRow("system button face") << sysColor::BtnFace << QGuiApplication::palette().color(QPalette::Button);
}

void StrColGridDrawTest::colourNumbers()
{
    QFETCH(quint32, ref);
    QFETCH(QColor, expected);
    QCOMPARE(colorFromColorRef(ref), expected);
    // Only refs with a zero top byte are converted back; a system ref maps to a palette colour,
    // and that colour need not turn back into the same number.
    if ((ref >> 24) == 0)
        QCOMPARE(colorRefFromColor(expected), ref);
}

void StrColGridDrawTest::japaneseFontNames_data()
{
    // Each row gives a face name, the substitutes that must be registered for it in this order,
    // and whether the face Qt picks has fixed pitch.
    QTest::addColumn<QString>("family");
    QTest::addColumn<QStringList>("resolved");
    QTest::addColumn<bool>("fixedPitch");
    QTest::newRow("ＭＳ ゴシック") << QStringLiteral("ＭＳ ゴシック")
                                   << QStringList{"IPAGothic", "Noto Sans CJK JP", "Noto Sans Mono CJK JP"} << true;
    QTest::newRow("ＭＳ Ｐゴシック") << QStringLiteral("ＭＳ Ｐゴシック")
                                     << QStringList{"IPAPGothic", "Noto Sans CJK JP"} << false;
    QTest::newRow("MS Gothic") << QStringLiteral("MS Gothic")
                               << QStringList{"IPAGothic", "Noto Sans CJK JP", "Noto Sans Mono CJK JP"} << true;
}

void StrColGridDrawTest::japaneseFontNames()
{
    QFETCH(QString, family);
    QFETCH(QStringList, resolved);
    QFETCH(bool, fixedPitch);
    // Registration has to come before the fonts below are built, because Qt consults substitutes
    // when it matches a family.
    registerJapaneseFontSubstitutes();
    registerJapaneseFontSubstitutes(); // a second call changes nothing
    QStringList expected;
    for (const QString &face : resolved)
        expected << face.toLower(); // Qt keeps substitutes in lower case
    // The comparison is ordered and exact, so the second registration must not append duplicates
    // or reorder the list.
    QCOMPARE(QFont::substitutes(family), expected);
    const QFontInfo info(QFont(family, 12));
    // Passes when any listed substitute is installed and chosen; on failure the message prints the
    // family Qt actually matched.
    QVERIFY2(resolved.contains(info.family()), qPrintable(info.family()));
    // The two faces differ where it shows: equal advance for every glyph.
    const QFontMetrics fm{QFont(family, 12)};
    // Four narrow glyphs against four wide ones: the widths are equal only in a fixed-pitch face,
    // and the romanised name must behave like the fixed-pitch face.
    QCOMPARE(fm.horizontalAdvance(QStringLiteral("iiii")) == fm.horizontalAdvance(QStringLiteral("WWWW")), fixedPitch);
}

void StrColGridDrawTest::backgrounds_data()
{
    // setup selects a branch in backgrounds(); an empty setup leaves the defaults, which give
    // White in the body and Fixed in row 0 and column 0.
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("normal cell") << 2 << 2 << "" << White;
    QTest::newRow("fixed row") << 2 << 0 << "" << Fixed;
    QTest::newRow("fixed column") << 0 << 2 << "" << Fixed;
    QTest::newRow("cell colour") << 2 << 2 << "colour" << QColor(10, 200, 30);
    // A cell colour also overrides the fixed colour of a header cell.
    QTest::newRow("cell colour on fixed cell") << 0 << 1 << "colour" << QColor(10, 200, 30);
    QTest::newRow("colour not enabled") << 2 << 2 << "disabled" << White;
    QTest::newRow("brush over colour") << 2 << 2 << "brush" << QColor(200, 0, 200);
    // In the "two" setup, cell (2,2) is covered both by a 1..3 range and by its own parameter; the
    // one added later decides the colour.
    QTest::newRow("later parameter wins") << 2 << 2 << "two" << QColor(0, 0, 255);
    // Cell (3,3) lies only inside the range, which shows the range bounds are inclusive and that
    // the later single parameter does not spread to it.
    QTest::newRow("earlier range elsewhere") << 3 << 3 << "two" << QColor(250, 250, 0);
}

void StrColGridDrawTest::backgrounds()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, setup);
    QFETCH(QColor, expected);
    auto grid = makeGrid(4, 4);
    if (setup == "colour") {
        QVERIFY(grid->SetCellColor(col, row, QColor(10, 200, 30)));
    } else if (setup == "disabled") {
        // The parameter gets a colour but never setCellColorEnabled, so the cell stays white;
        // SetCellColor in the other branches must enable the colour too, since the "colour" row
        // expects it drawn.
        TSCGCellParam *p = grid->CellParams().Add();
        QVERIFY(p->setCol(col) && p->setRow(row));
        p->setCellColor(QColor(10, 200, 30));
    } else if (setup == "brush") {
        QVERIFY(grid->SetCellColor(col, row, QColor(0, 0, 255)));
        // CellParam returns the parameter that SetCellColor just created; once its brush is
        // enabled, the brush is painted instead of the blue cell colour.
        grid->CellParam(col, row)->setBrush(QBrush(QColor(200, 0, 200)));
        grid->CellParam(col, row)->setBrushEnabled(true);
    } else if (setup == "two") {
        TSCGCellParam *range = grid->CellParams().Add();
        QVERIFY(range->setRange(1, 1, 3, 3));
        range->setCellColor(QColor(250, 250, 0));
        range->setCellColorEnabled(true);
        TSCGCellParam *single = grid->CellParams().Add();
        QVERIFY(single->setCol(2) && single->setRow(2));
        single->setCellColor(QColor(0, 0, 255));
        single->setCellColorEnabled(true);
    }
    const QImage image = render(*grid);
    const QRect cell = inside(grid->CellRect(col, row));
    // Every pixel of the inner rectangle must have the expected colour, so any text, line or tint
    // inside it fails the row.
    QCOMPARE(countColor(image, cell, expected), cell.width() * cell.height());
}

void StrColGridDrawTest::textPlacement_data()
{
    QTest::addColumn<CellAlignment>("alignment");
    QTest::addColumn<CellLayout>("layout");
    // Nine rows, one for each pair of three horizontal alignments and three vertical layouts,
    // tagged like "right bottom".
    for (auto [a, an] :
         {std::pair{CellAlignment::Left, "left"}, {CellAlignment::Right, "right"}, {CellAlignment::Center, "centre"}})
        for (auto [l, ln] :
             {std::pair{CellLayout::Top, "top"}, {CellLayout::Center, "middle"}, {CellLayout::Bottom, "bottom"}})
            QTest::addRow("%s %s", an, ln) << a << l;
}

void StrColGridDrawTest::textPlacement()
{
    QFETCH(CellAlignment, alignment);
    QFETCH(CellLayout, layout);
    auto grid = makeTallCellGrid();
    grid->setCells(2, 2, QStringLiteral("8888"));
    QVERIFY(grid->SetCellAlignment(2, 2, alignment));
    QVERIFY(grid->SetCellFontColor(2, 2, QColor(200, 0, 0)));
    grid->CellParam(2, 2)->setLayout(layout);

    const QImage image = render(*grid);
    const QRect cell = grid->CellRect(2, 2);
    // ink.count and ink.bounds describe the pixels inkIn finds in the cell that are not White.
    const Ink ink = inkIn(image, cell, White);
    QVERIFY(ink.count > 0);
    // Every text pixel is in the cell's font colour.
    QCOMPARE(countColor(image, cell, QColor(200, 0, 0)), ink.count);

    // The gaps run from the cell edges to the ink; QRect right() and bottom() are inclusive, so
    // ink touching an edge gives a gap of 0.
    const int leftGap = ink.bounds.left() - cell.left();
    const int rightGap = cell.right() - ink.bounds.right();
    const int topGap = ink.bounds.top() - cell.top();
    const int bottomGap = cell.bottom() - ink.bounds.bottom();
    switch (alignment) {
    // Each window allows a few pixels around the 2-pixel text inset, for the blank columns a glyph
    // carries inside its advance.
    case CellAlignment::Left: QVERIFY2(leftGap >= 2 && leftGap <= 4, qPrintable(QString::number(leftGap))); break;
    case CellAlignment::Right: QVERIFY2(rightGap >= 2 && rightGap <= 5, qPrintable(QString::number(rightGap))); break;
    case CellAlignment::Center:
        // Centred text may sit up to 2 pixels off centre, because an odd leftover width cannot be
        // split evenly.
        QVERIFY2(std::abs(leftGap - rightGap) <= 2, qPrintable(QStringLiteral("%1 %2").arg(leftGap).arg(rightGap)));
        break;
    }
    switch (layout) {
    // The vertical windows are wider than the horizontal ones, since the font's ascent and descent
    // leave blank rows above and below the digits.
    case CellLayout::Top: QVERIFY2(topGap >= 2 && topGap <= 7, qPrintable(QString::number(topGap))); break;
    case CellLayout::Bottom: QVERIFY2(bottomGap >= 1 && bottomGap <= 6, qPrintable(QString::number(bottomGap))); break;
    case CellLayout::Center:
        QVERIFY2(std::abs(topGap - bottomGap) <= 4, qPrintable(QStringLiteral("%1 %2").arg(topGap).arg(bottomGap)));
        break;
    }
}

void StrColGridDrawTest::fontWidthStrokes_data()
{
    QTest::addColumn<int>("strokes");
    // Zero strokes means SetCellFontWidth is accepted but nothing is drawn in the cell.
    QTest::newRow("no text") << 0;
    QTest::newRow("normal") << 1;
    QTest::newRow("heavy") << 2;
    QTest::newRow("three") << 3;
}

void StrColGridDrawTest::fontWidthStrokes()
{
    QFETCH(int, strokes);
    auto grid = makeTallCellGrid();
    grid->setCells(2, 2, QStringLiteral("1"));
    grid->setCells(3, 2, QStringLiteral("1")); // reference: one stroke, same alignment
    // Column 3 gets the same width as column 2, so the reference glyph sits at the same offset
    // inside its own cell.
    grid->setColWidths(3, 140);
    QVERIFY(grid->SetCellFontWidth(2, 2, strokes));

    const QImage image = render(*grid);
    const Ink ink = inkIn(image, grid->CellRect(2, 2), White);
    const Ink reference = inkIn(image, grid->CellRect(3, 2), White);
    QVERIFY(reference.count > 0);
    if (strokes == 0) {
        // Only the absence of ink is checked here; the bounds of an empty Ink are not compared.
        QCOMPARE(ink.count, 0);
        return;
    }
    // Each stroke one pixel further right: the glyph widens by one pixel per
    // extra stroke and keeps its left edge and height.
    QCOMPARE(ink.bounds.width(), reference.bounds.width() + strokes - 1);
    // Offsets are taken relative to each cell, so the heavy glyph must start exactly where the
    // reference starts and grow only to the right.
    QCOMPARE(ink.bounds.left() - grid->CellRect(2, 2).left(), reference.bounds.left() - grid->CellRect(3, 2).left());
    QCOMPARE(ink.bounds.height(), reference.bounds.height());
    // For example, a reference 5 pixels wide gives 5 at one stroke (same pixel count), 6 at two
    // and 7 at three, with more pixels from two strokes up.
    QVERIFY(strokes == 1 ? ink.count == reference.count : ink.count > reference.count);
}

void StrColGridDrawTest::namedFontIsUsed()
{
    auto grid = makeTallCellGrid();
    // The new entry joins the grid's font list; the cell parameter refers to it by Name(), not by
    // the QFont itself.
    TSCGCellFont *big = grid->Fonts().Add();
    QFont font = grid->font();
    font.setPixelSize(30);
    big->setFont(font);
    grid->setCells(2, 2, QStringLiteral("8"));
    grid->setCells(3, 2, QStringLiteral("8"));
    TSCGCellParam *p = grid->CellParams().Add();
    QVERIFY(p->setCol(2) && p->setRow(2));
    // Naming the font must succeed before rendering, or (2,2) would keep the grid font and the
    // height check would fail.
    QVERIFY(p->setFontName(big->Name()));
    const QImage image = render(*grid);
    const Ink large = inkIn(image, grid->CellRect(2, 2), White);
    const Ink normal = inkIn(image, grid->CellRect(3, 2), White);
    QVERIFY(normal.count > 0);
    // The 30-pixel digit must be at least half again as tall as the digit in the grid font: a
    // 12-pixel-tall normal digit needs 18 or more.
    QVERIFY2(large.bounds.height() >= normal.bounds.height() * 3 / 2,
             qPrintable(QStringLiteral("%1 vs %2").arg(large.bounds.height()).arg(normal.bounds.height())));
}

void StrColGridDrawTest::captionComposition_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("cellText");
    QTest::addColumn<QString>("expected");
    // The caption shows alone and falls back to the cell text when empty; ctCellText does the
    // opposite.
    QTest::newRow("caption") << int(ctCaption) << "円"
                             << "120"
                             << "円";
    QTest::newRow("caption empty -> cell text") << int(ctCaption) << ""
                                                << "120"
                                                << "120";
    QTest::newRow("cell text") << int(ctCellText) << "円"
                               << "120"
                               << "120";
    QTest::newRow("cell text empty -> caption") << int(ctCellText) << "円"
                                                << ""
                                                << "円";
    // Header and footer glue the caption before or after the cell text with no separator.
    QTest::newRow("header") << int(ctHeader) << "¥"
                            << "120"
                            << "¥120";
    QTest::newRow("footer") << int(ctFooter) << "円"
                            << "120"
                            << "120円";
    // Top and bottom join the caption and text with a bare \r, which the grid treats as a line
    // break.
    QTest::newRow("top") << int(ctTop) << "単価"
                         << "120"
                         << "単価\r120";
    // The \r stays even when the cell text is empty, so the cell still has an empty second line.
    QTest::newRow("top, empty cell text") << int(ctTop) << "単価"
                                          << ""
                                          << "単価\r";
    QTest::newRow("bottom") << int(ctBottom) << "単価"
                            << "120"
                            << "120\r単価";
}

void StrColGridDrawTest::captionComposition()
{
    QFETCH(int, type);
    QFETCH(QString, caption);
    QFETCH(QString, cellText);
    QFETCH(QString, expected);
    auto grid = makeTallCellGrid();
    grid->setCells(2, 2, cellText);
    TSCGCellParam *p = grid->CellParams().Add();
    QVERIFY(p->setCol(2) && p->setRow(2));
    p->setCaption(caption);
    p->setCaptionType(TSCGCellCaptionType(type));
    QString seen;
    bool gridHandlerCalled = false;
    // The parameter's handler receives the composed text; it is copied into seen so the test can
    // read it once render returns.
    p->OnOutCellText = [&seen](TSCGCellParam &, int, int, QString &text) { seen = text; };
    // The flag is or-ed in, so a single call for (2,2) anywhere in the render is caught, while
    // calls for other cells are ignored.
    grid->OnOutCellText = [&](int c, int r, QString &) { gridHandlerCalled |= c == 2 && r == 2; };
    render(*grid);
    QCOMPARE(seen, expected);
    QVERIFY(!gridHandlerCalled); // the parameter's handler takes the cell
}

void StrColGridDrawTest::topCaptionWithEmptyCellText()
{
    auto grid = makeTallCellGrid(40);
    TSCGCellParam *p = grid->CellParams().Add();
    QVERIFY(p->setCol(2) && p->setRow(2));
    p->setCaption(QStringLiteral("単価"));
    p->setCaptionType(ctTop);
    const QImage image = render(*grid);
    const QRect cell = grid->CellRect(2, 2);
    // A 40-pixel row split by the \r gives two 20-pixel bands; the top band stops before pixel row
    // 19, which holds the separator, and the bottom band starts at 20.
    const QRect topBand(cell.left(), cell.top(), cell.width(), 19);
    const QRect bottomBand(cell.left(), cell.top() + 20, cell.width(), 20);
    QVERIFY(inkIn(image, topBand, White).count > 0);
    // The empty second line must draw nothing at all, not even a stray mark.
    QCOMPARE(inkIn(image, bottomBand, White).count, 0);
    // The separator between the two bands (goHorzLine is on).
    QCOMPARE(countColor(image, QRect(cell.left(), cell.top() + 19, cell.width(), 1), Silver), cell.width());
}

void StrColGridDrawTest::cellDivideBandsAndLineEvent()
{
    auto grid = makeTallCellGrid(60);
    // Horizontal lines are switched off so the last check can show that band separators depend on
    // goHorzLine.
    grid->setOptions(grid->Options() & ~GridOptions(goHorzLine));
    // \r\n and a bare \r each start one new line, so the text gives three lines, not four.
    grid->setCells(2, 2, QStringLiteral("12\r\n34\r56"));
    QList<int> lines;
    grid->OnDrawTextOneLine = [&lines](int c, int r, int line, const QString &, CellAlignment &alignment, CellLayout &,
                                       bool &separator) {
        if (c != 2 || r != 2)
            return;
        lines << line;
        if (line == 1)
            alignment = CellAlignment::Right;
        // The separator flag arrives false because goHorzLine is off.
        QVERIFY(!separator);
    };
    const QImage image = render(*grid);
    // Lines are reported once each, in order, and only for the three lines the text holds.
    QCOMPARE(lines, (QList<int>{0, 1, 2}));
    const QRect cell = grid->CellRect(2, 2);
    // Three bands of 20 pixels; each holds one line near its top.
    for (int band = 0; band < 3; ++band) {
        const Ink ink = inkIn(image, QRect(cell.left(), cell.top() + band * 20, cell.width(), 20), White);
        QVERIFY2(ink.count > 0, qPrintable(QString::number(band)));
        // With a 60-pixel row each line gets a 20-pixel band and must start within 7 pixels of
        // that band's top.
        QVERIFY(ink.bounds.top() - (cell.top() + band * 20) <= 7);
        const bool right = ink.bounds.left() > cell.center().x();
        QCOMPARE(right, band == 1);
    }
    // No separators without goHorzLine.
    QCOMPARE(countColor(image, QRect(cell.left(), cell.top() + 19, cell.width(), 1), Silver), 0);
}

void StrColGridDrawTest::wordWrapWithoutCellDivide()
{
    auto grid = makeTallCellGrid(60);
    // Without cell divide the text is wrapped at its spaces to fit the narrowed 80-pixel column,
    // rather than split into bands.
    grid->setCellDivide(false);
    grid->setColWidths(2, 80);
    grid->setCells(2, 2, QStringLiteral("11 22 33 44 55 66"));
    const QImage image = render(*grid);
    const QRect cell = grid->CellRect(2, 2);
    const Ink ink = inkIn(image, cell, White);
    // The height of one line in the grid font; ink taller than this means more than one line was
    // drawn.
    const int lineHeight = QFontMetrics(grid->font()).height();
    QVERIFY(ink.bounds.height() > lineHeight);       // wrapped onto several lines
    QVERIFY(ink.bounds.right() <= cell.right() - 2); // inside the 2-pixel inset
    QVERIFY(ink.bounds.left() >= cell.left() + 2);
    QVERIFY(ink.bounds.top() - cell.top() <= 6); // from the top
}

void StrColGridDrawTest::outCellTextReplacesText()
{
    auto grid = makeTallCellGrid();
    // (2,2) has no text of its own, yet the handler is still asked for it, and what it writes is
    // drawn.
    grid->OnOutCellText = [](int c, int r, QString &text) {
        if (c == 2 && r == 2)
            text = QStringLiteral("77");
    };
    const QImage image = render(*grid);
    QVERIFY(inkIn(image, grid->CellRect(2, 2), White).count > 0);
    // (3,2) is left alone and stays blank, so the replacement reaches only the cell the handler
    // wrote to.
    QCOMPARE(inkIn(image, inside(grid->CellRect(3, 2)), White).count, 0);
}

void StrColGridDrawTest::gridLines_data()
{
    QTest::addColumn<bool>("fixedCell");
    QTest::addColumn<uint>("options");
    QTest::addColumn<QColor>("right");
    QTest::addColumn<QColor>("below");
    // The options travel as a plain uint, because Qt Test data columns hold the flag value as a
    // number.
    const uint all = uint(DefaultGridOptions.toInt());
    // Lines between normal cells are Silver and lines between fixed cells are Black; a removed
    // line leaves White.
    QTest::newRow("normal, all lines") << false << all << Silver << Silver;
    QTest::newRow("normal, no vertical") << false << (all & ~goVertLine) << White << Silver;
    QTest::newRow("normal, no horizontal") << false << (all & ~goHorzLine) << Silver << White;
    QTest::newRow("fixed, all lines") << true << all << Black << Black;
    QTest::newRow("fixed, no fixed vertical") << true << (all & ~goFixedVertLine) << White << Black;
}

void StrColGridDrawTest::gridLines()
{
    QFETCH(bool, fixedCell);
    QFETCH(uint, options);
    QFETCH(QColor, right);
    QFETCH(QColor, below);
    auto grid = makeGrid(3, 3, 1, 1, QSize(400, 200));
    grid->setOptions(GridOptions::fromInt(int(options)));
    // Cells of the last row, so the line below borders the empty area.
    const QRect cell = fixedCell ? grid->CellRect(0, 2) : grid->CellRect(2, 2);
    const QImage image = render(*grid);
    // right()+1 and bottom()+1 are the first pixels past the inclusive cell edges, where the
    // vertical and horizontal lines are drawn.
    QCOMPARE(QColor(image.pixel(cell.right() + 1, cell.center().y())), right);
    QCOMPARE(QColor(image.pixel(cell.center().x(), cell.bottom() + 1)), below);
}

void StrColGridDrawTest::focusCell_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("focusDraw");
    QTest::addColumn<bool>("fontColorEnabled");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    // With the font colour enabled the focus text is White; disabled, the cell keeps its own red
    // text on the focus background.
    QTest::newRow("focused, white text") << true << true << true << Focus << White;
    QTest::newRow("focused, own text colour") << true << true << false << Focus << QColor(200, 0, 0);
    QTest::newRow("not focused") << false << true << true << White << QColor(200, 0, 0);
    // With FocusDraw off the focused cell looks like any other cell.
    QTest::newRow("FocusDraw off") << true << false << true << White << QColor(200, 0, 0);
}

void StrColGridDrawTest::focusCell()
{
    QFETCH(bool, focused);
    QFETCH(bool, focusDraw);
    QFETCH(bool, fontColorEnabled);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    auto grid = makeGrid(4, 4);
    grid->setFocusCellColor(Focus);
    grid->setFocusCellFontColor(White);
    grid->setFocusCellFontColorEnabled(fontColorEnabled);
    grid->setFocusDraw(focusDraw);
    grid->setCells(2, 1, QStringLiteral("99"));
    QVERIFY(grid->SetCellFontColor(2, 1, QColor(200, 0, 0)));
    // Focus is moved to (2,1) before the grid is shown and focused; the unfocused row then takes
    // keyboard focus away while the focus cell stays at (2,1).
    grid->FocusCell(2, 1);
    QVERIFY(showFocused(*grid));
    if (!focused)
        grid->clearFocus();
    QCOMPARE(grid->hasFocus(), focused);

    const QImage image = render(*grid);
    const QRect cell = grid->CellRect(2, 1);
    const int bg = countColor(image, cell, background);
    const int fg = countColor(image, cell, text);
    QVERIFY(fg > 0);
    // Background plus text pixels must cover the whole cell, so no third colour, no blended edge
    // and no focus frame may appear.
    QCOMPARE(bg + fg, cell.width() * cell.height());
    // The neighbour is never marked.
    QCOMPARE(countColor(image, grid->CellRect(3, 1), Focus), 0);
}

void StrColGridDrawTest::drawEventsPaintOnTop()
{
    auto grid = makeGrid(4, 4);
    grid->setCells(2, 2, QStringLiteral("55"));
    QStringList order;
    // BeforeDraw runs first and does not paint; it only records its place in the order.
    grid->BeforeDraw = [&order](QPainter &, int c, int r, const QRect &) {
        if (c == 2 && r == 2)
            order << "before";
    };
    grid->OnDrawCell = [&order](QPainter &p, int c, int r, const QRect &rect) {
        if (c != 2 || r != 2)
            return;
        order << "grid";
        // A 6x6 green square in the top-left corner gives 36 pixels.
        p.fillRect(QRect(rect.topLeft(), QSize(6, 6)), QColor(0, 255, 0));
    };
    // SetCellColor creates the parameter for (2,2) that the cell-level OnDrawCell is attached to.
    QVERIFY(grid->SetCellColor(2, 2, QColor(255, 255, 200)));
    grid->CellParam(2, 2)->OnDrawCell = [&order](TSCGCellParam &, QPainter &p, int, int, const QRect &rect) {
        order << "param";
        // rect.right()-5 with a width of 6 ends exactly at the inclusive right edge, giving
        // another 36 pixels.
        p.fillRect(QRect(rect.right() - 5, rect.top(), 6, 6), QColor(0, 0, 255));
    };
    const QImage image = render(*grid);
    QCOMPARE(order, (QStringList{"before", "grid", "param"}));
    const QRect cell = grid->CellRect(2, 2);
    // Both squares keep all 36 pixels, so the background and the text "55" are painted before the
    // handlers and never over them.
    QCOMPARE(countColor(image, cell, QColor(0, 255, 0)), 36);
    QCOMPARE(countColor(image, cell, QColor(0, 0, 255)), 36);
}

void StrColGridDrawTest::fixedRowsAndColsStayInView()
{
    // Twelve columns and thirty rows in a 300x150 viewport, far more than fits, so focusing the
    // last cell has to scroll.
    auto grid = makeGrid(12, 30, 1, 1, QSize(300, 150));
    for (int r = 0; r < 30; ++r)
        grid->setCells(0, r, QString::number(r));
    for (int c = 0; c < 12; ++c)
        grid->setCells(c, 0, QStringLiteral("見出%1").arg(c));
    // The corner cell is emptied so that the last check can expect it to be filled entirely with
    // Fixed.
    grid->setCells(0, 0, QString());
    // The grid is shown and exposed before FocusCell, so there is a real viewport size to scroll
    // against.
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    grid->FocusCell(11, 29);
    // The first scrollable row and column have moved past 1, so the view really did scroll.
    QVERIFY(grid->TopRow() > 1);
    QVERIFY(grid->LeftCol() > 1);
    QCOMPARE(grid->CellRect(0, 0).topLeft(), QPoint(0, 0));
    // A body cell scrolled out of view reports an empty rectangle.
    QVERIFY(grid->CellRect(1, 1).isEmpty());
    QVERIFY(!grid->CellRect(11, 29).isEmpty());
    // The header cell of a scrolled-in column keeps top 0, and the marker of a scrolled-in row
    // keeps left 0.
    QCOMPARE(grid->CellRect(11, 0).top(), 0);
    QCOMPARE(grid->CellRect(0, 29).left(), 0);
    // The last row is whole in view.
    QVERIFY(grid->CellRect(11, 29).bottom() < grid->viewport()->height());

    const QImage image = render(*grid);
    QVERIFY(inkIn(image, inside(grid->CellRect(11, 0)), Fixed).count > 0); // header of the last column
    QVERIFY(inkIn(image, inside(grid->CellRect(0, 29)), Fixed).count > 0); // marker of the last row
    // The corner cell is still drawn in full with the fixed colour, text-free, after scrolling.
    QCOMPARE(countColor(image, inside(grid->CellRect(0, 0)), Fixed),
             inside(grid->CellRect(0, 0)).width() * inside(grid->CellRect(0, 0)).height());
}

void StrColGridDrawTest::rangeSelectionIsTinted()
{
    auto grid = makeGrid(5, 5);
    grid->setSelection(GridRect{1, 1, 2, 2});
    QVERIFY(showFocused(*grid));
    const QImage image = render(*grid);
    // The current cell (2,2) carries the focus mark; the rest of the block is
    // tinted; cells outside stay white.
    const QRect tinted = inside(grid->CellRect(1, 1));
    // Not one White pixel may remain in (1,1), so the tint covers the cell completely.
    QCOMPARE(countColor(image, tinted, White), 0);
    const QRect outside = inside(grid->CellRect(3, 3));
    QCOMPARE(countColor(image, outside, White), outside.width() * outside.height());
    // Showing and focusing the grid must leave the selection unchanged.
    QCOMPARE(grid->Selection(), (GridRect{1, 1, 2, 2}));
}

void StrColGridDrawTest::textThatDoesNotFitShowsItIsCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<CellAlignment>("alignment");
    QTest::addColumn<bool>("divide");
    QTest::addColumn<bool>("cut");
    QTest::newRow("priceRight") << QStringLiteral("35,199,999,970") << CellAlignment::Right << true << true;
    QTest::newRow("nameLeft") << QStringLiteral("ABCDEFGHIJKLMN") << CellAlignment::Left << true << true;
    QTest::newRow("priceThatFits") << QStringLiteral("99,970") << CellAlignment::Right << true << false;
    QTest::newRow("wrappedTooLong") << QStringLiteral("ABCDEFGHIJKLMN") << CellAlignment::Left << false << true;
    QTest::newRow("wrappedThatFits") << QStringLiteral("ABCD") << CellAlignment::Left << false << false;
}

void StrColGridDrawTest::textThatDoesNotFitShowsItIsCut()
{
    QFETCH(QString, text);
    QFETCH(CellAlignment, alignment);
    QFETCH(bool, divide);
    QFETCH(bool, cut);
    auto grid = makeGrid(4, 4); // 80-pixel columns: ten digits of 7.5 pixels and their margins
    grid->setCellDivide(divide);
    grid->setCells(2, 2, text);
    QVERIFY(grid->SetCellAlignment(2, 2, alignment));
    // The grid is shown and focused, then focus is moved to (1,1) so that the focus colour does
    // not paint the cell under test.
    QVERIFY(showFocused(*grid));
    grid->FocusCell(1, 1);
    // Screenshots go to KOLVAT_TEST_OUTPUT or the current directory, one file per data tag; they
    // are saved for viewing and not checked.
    const QString outDir = qEnvironmentVariable("KOLVAT_TEST_OUTPUT", QDir::currentPath());
    QDir().mkpath(outDir);
    grid->viewport()->grab().save(
        outDir + QStringLiteral("/strcolgrid-cut-%1.png").arg(QString::fromLatin1(QTest::currentDataTag())));

    // Nothing is drawn over the cell's edges: the text stays inside its
    // two-pixel margin on both sides, cut or not.
    const QImage image = render(*grid);
    const QRect cell = grid->CellRect(2, 2);
    const Ink ink = inkIn(image, inside(cell), White);
    QVERIFY(ink.count > 0);
    QVERIFY2(ink.bounds.left() >= cell.left() + 2, qPrintable(QString::number(ink.bounds.left() - cell.left())));
    QVERIFY2(ink.bounds.right() <= cell.right() - 2, qPrintable(QString::number(cell.right() - ink.bounds.right())));
    // A right-aligned number that is cut keeps its last digits against the right margin.
    if (alignment == CellAlignment::Right && cut) {
        // The end of the number is kept, the ellipsis stands at the left.
        QVERIFY(cell.right() - ink.bounds.right() <= 5);
        // The ellipsis at the left starts within 8 pixels of the 2-pixel inset, so the cut text
        // fills the cell from edge to edge.
        QVERIFY2(ink.bounds.left() - cell.left() <= 2 + 8,
                 qPrintable(QString::number(ink.bounds.left() - cell.left())));
    }

    // The whole value is the tooltip of a cut cell only.
    QToolTip::hideText();
    // The help event carries the cell centre in viewport coordinates and the same point mapped to
    // the screen, as a hover would.
    QHelpEvent help(QEvent::ToolTip, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(grid->viewport(), &help);
    // sendEvent is delivered at once, so the tooltip state can be read right away; uncut cells
    // must show no tooltip.
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), cut ? text : QString());
    QToolTip::hideText();
}

void StrColGridDrawTest::priceTableScreenshot()
{
    // The labour table as the price editor sets it up: 10 columns of which 5
    // fixed, header row, per-cell colours and alignments, the row marker, and
    // the focus cell.
    registerJapaneseFontSubstitutes();
    // A stack grid built from scratch instead of makeGrid, so every size, colour and option comes
    // from this setup.
    TStrColGrid grid;
    // The Japanese face name resolves through the substitutes registered just above.
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPixelSize(15);
    grid.setFont(font);
    grid.setColCount(10);
    grid.setRowCount(8);
    grid.setFixedCols(5);
    grid.setFixedRows(1);
    grid.setDefaultRowHeight(17);
    grid.setColor(White);
    grid.setFixedColor(Fixed);
    grid.setFocusCellColor(Focus);
    grid.setFocusCellFontColor(White);
    grid.setFocusCellFontColorEnabled(true);
    grid.setOptions(grid.Options() | goEditing | goColSizing);
    // The widths add up to 35+200+8*80 = 875 pixels before lines and frame.
    const int widths[] = {35, 200, 80, 80, 80, 80, 80, 80, 80, 80};
    for (int c = 0; c < 10; ++c)
        grid.setColWidths(c, widths[c]);
    const QStringList headers{"No",   "仕様", "採用単価", "複合単価", "資材単価",
                              "資材", "継手", "支持金物", "労務歩掛", "その他"};
    for (int c = 0; c < 10; ++c) {
        grid.setCells(c, 0, headers[c]);
        QVERIFY(grid.SetCellFontColor(c, 0, White));
        QVERIFY(grid.SetCellAlignment(c, 0, CellAlignment::Center));
    }
    const QStringList sizes{"15A", "20A", "25A", "32A", "40A", "50A", "65A"};
    for (int r = 1; r < 8; ++r) {
        grid.setCells(1, r, QStringLiteral("仕切弁 JIS10K 青銅 ") + sizes[r - 1]);
        // insert(1, ',') puts a comma after the first digit, which fits because every value here
        // has four digits: r=1 gives 1550 as "1,550", r=7 gives 3650.
        grid.setCells(2, r, QString::number(1200 + 350 * r).insert(1, ','));
        grid.setCells(3, r, QString::number(1500 + 410 * r).insert(1, ','));
        grid.setCells(4, r, QString::number(800 + 220 * r));
        grid.setCells(5, r, QStringLiteral("1"));
        // The ratio runs from 0.13 at r=1 to 0.31 at r=7, three hundredths per row.
        grid.setCells(8, r, QStringLiteral("0.%1").arg(10 + r * 3));
        grid.setCells(9, r, QStringLiteral("0"));
        QVERIFY(grid.SetCellFontColor(0, r, White));
        QVERIFY(grid.SetCellAlignment(0, r, CellAlignment::Center));
        QVERIFY(grid.SetCellColor(1, r, White));
        QVERIFY(grid.SetCellFontColor(1, r, Black));
        for (int c : {2, 4}) {
            QVERIFY(grid.SetCellColor(c, r, White));
            QVERIFY(grid.SetCellFontColor(c, r, Black));
            QVERIFY(grid.SetCellAlignment(c, r, CellAlignment::Right));
        }
        QVERIFY(grid.SetCellFontColor(3, r, White));
        QVERIFY(grid.SetCellAlignment(3, r, CellAlignment::Right));
        for (int c : {5, 6, 7, 9}) {
            QVERIFY(grid.SetCellFontColor(c, r, Black));
            QVERIFY(grid.SetCellAlignment(c, r, CellAlignment::Right));
        }
        QVERIFY(grid.SetCellFontColor(8, r, White));
        QVERIFY(grid.SetCellAlignment(8, r, CellAlignment::Right));
        QVERIFY(grid.SetCellColor(8, r, Fixed));
    }
    QVERIFY(grid.SetCellColor(0, 3, Focus)); // row marker
    // A stroke width of 2 draws the price in (2,3) one pixel wider than its neighbours.
    QVERIFY(grid.SetCellFontWidth(2, 3, 2)); // heavy adopted price
    // The frame is counted on both sides and each column adds one grid line, so the widget shows
    // all ten columns without scrolling.
    int fullWidth = 2 * grid.frameWidth();
    for (int c = 0; c < 10; ++c)
        fullWidth += grid.ColWidths(c) + grid.GridLineWidth();
    // The height likewise holds eight rows of 17 pixels, each with its grid line, inside the
    // frame.
    grid.resize(fullWidth, 2 * grid.frameWidth() + 8 * (17 + grid.GridLineWidth()));
    // The focus lands on (8,3), whose own colour is Fixed, so the focus colour found there must
    // come from focus drawing.
    grid.FocusCell(8, 3);
    QVERIFY(showFocused(grid));

    const QImage image = render(grid);
    // Header: white centred text on the fixed colour.
    const QRect header = inside(grid.CellRect(2, 0));
    QVERIFY(countColor(image, header, White) > 0);
    // The fixed colour has to cover more than half of the header, leaving the rest to the white
    // centred text.
    QVERIFY(countColor(image, header, Fixed) > header.width() * header.height() / 2);
    QVERIFY(countColor(image, inside(grid.CellRect(0, 3)), Focus) > 0);
    QVERIFY(countColor(image, inside(grid.CellRect(8, 3)), Focus) > 0);

    // Unlike the cut screenshots, this one defaults to the temporary directory, and saving it is
    // checked.
    const QString dir = qEnvironmentVariable("KOLVAT_TEST_OUTPUT", QDir::tempPath());
    QVERIFY(QDir().mkpath(dir));
    const QString path = dir + QStringLiteral("/StrColGrid-price-table.png");
    // grab() on the widget keeps its frame, while the cut test grabs only the viewport.
    QVERIFY(grid.grab().save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

// QTEST_MAIN creates the application object that the palette, fonts and widgets above rely on,
// then runs every slot.
QTEST_MAIN(StrColGridDrawTest)
#include "StrColGridDrawTest.moc"
