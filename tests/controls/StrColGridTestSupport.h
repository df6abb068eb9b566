#pragma once

// Helpers shared by the column string grid tests: a grid set up the way the
// price tables use it, and pixel inspection of what it draws.

#include "controls/ColorRef.h"
#include "controls/JapaneseFonts.h"
#include "controls/StrColGrid.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace kolvat::test {

// A grid with a fixed-pitch Japanese font drawn without antialiasing, so that
// text pixels carry exactly the font colour.
inline std::unique_ptr<TStrColGrid> makeGrid(int cols, int rows, int fixedCols = 1, int fixedRows = 1,
                                             QSize size = QSize(520, 260))
{
    registerJapaneseFontSubstitutes();
    auto grid = std::make_unique<TStrColGrid>();
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPixelSize(15);
    font.setStyleStrategy(QFont::NoAntialias);
    grid->setFont(font);
    grid->setColCount(cols);
    grid->setRowCount(rows);
    grid->setFixedCols(fixedCols);
    grid->setFixedRows(fixedRows);
    grid->setDefaultRowHeight(17);
    grid->setDefaultColWidth(80);
    grid->setColor(Qt::white);
    grid->setFixedColor(colorFromColorRef(10652814));
    grid->setFontColor(Qt::black);
    grid->resize(size);
    return grid;
}

// Shows the grid and gives it the keyboard focus.
inline bool showFocused(TStrColGrid &grid)
{
    grid.show();
    if (!QTest::qWaitForWindowExposed(&grid))
        return false;
    grid.activateWindow();
    QApplication::setActiveWindow(&grid);
    grid.setFocus(Qt::OtherFocusReason);
    return QTest::qWaitForWindowActive(&grid) && grid.hasFocus();
}

inline QImage render(TStrColGrid &grid)
{
    return grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline int colorDistance(QRgb a, const QColor &b)
{
    return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue());
}

// Pixels of `area` that are not the background: where text (or lines) was drawn.
struct Ink {
    int count = 0;
    QRect bounds;
};

inline Ink inkIn(const QImage &image, const QRect &area, const QColor &background)
{
    Ink ink;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (colorDistance(image.pixel(x, y), background) > 30) {
                ++ink.count;
                ink.bounds = ink.bounds.united(QRect(x, y, 1, 1));
            }
    return ink;
}

inline int countColor(const QImage &image, const QRect &area, const QColor &color)
{
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (colorDistance(image.pixel(x, y), color) == 0)
                ++count;
    return count;
}

// The inside of a cell, away from the raised edge of fixed cells.
inline QRect inside(const QRect &cell)
{
    return cell.adjusted(1, 1, -1, -1);
}

// Viewport point in the middle of a cell, for mouse events.
inline QPoint centreOf(TStrColGrid &grid, int col, int row)
{
    return grid.CellRect(col, row).center();
}

} // namespace kolvat::test
