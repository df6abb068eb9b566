#pragma once

#include <QFlags>

// Small value types shared by the column string grid, its cell parameters and
// its fonts.

// How a cell parameter's Caption is combined with the cell text.
enum TSCGCellCaptionType {
    ctCaption,  // the caption; the cell text when the caption is empty
    ctCellText, // the cell text; the caption when the cell text is empty
    ctHeader,   // caption + cell text
    ctFooter,   // cell text + caption
    ctTop,      // caption, CR, cell text
    ctBottom    // cell text, CR, caption
};

namespace kolvat {

// Horizontal placement of a cell's text.
enum class CellAlignment { Left, Right, Center };

// Vertical placement of a cell's text.
enum class CellLayout { Top, Center, Bottom };

// Input method mode of the cell editor. The numbering is the one stored in
// settings and forms (3 = leave the input method as it is).
enum class InputMethodMode {
    Disable = 0,
    Close = 1,
    Open = 2,
    DontCare = 3,
    SAlpha = 4,
    Alpha = 5,
    Hira = 6,
    SKata = 7,
    Kata = 8,
    Chinese = 9,
    SHanguel = 10,
    Hanguel = 11
};

// Behaviour switches of a grid (and of a cell parameter that overrides them
// while one of its cells is selected).
enum GridOption : unsigned {
    goFixedVertLine = 1u << 0,     // vertical lines between fixed cells
    goFixedHorzLine = 1u << 1,     // horizontal lines between fixed cells
    goVertLine = 1u << 2,          // vertical lines between normal cells
    goHorzLine = 1u << 3,          // horizontal lines between normal cells (and between CellDivide bands)
    goRangeSelect = 1u << 4,       // Shift+arrows / drag select a block of cells
    goDrawFocusSelected = 1u << 5, // accepted; the focus cell is marked either way
    goRowSizing = 1u << 6,         // row heights can be dragged in the fixed columns
    goColSizing = 1u << 7,         // column widths can be dragged in the fixed rows
    goRowMoving = 1u << 8,         // accepted, not supported
    goColMoving = 1u << 9,         // accepted, not supported
    goEditing = 1u << 10,          // normal cells can be edited in place
    goTabs = 1u << 11,             // Tab moves between cells instead of leaving the grid
    goRowSelect = 1u << 12,        // Selection spans whole rows
    goAlwaysShowEditor = 1u << 13, // the editor opens on every cell the user moves to
    goThumbTracking = 1u << 14     // accepted; scrolling always tracks the thumb
};
Q_DECLARE_FLAGS(GridOptions, GridOption)

// The options a grid starts with.
inline constexpr GridOptions DefaultGridOptions =
    GridOptions::fromInt(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect);

// A block of cells, both corners included.
struct GridRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool contains(int col, int row) const { return col >= left && col <= right && row >= top && row <= bottom; }
    friend bool operator==(const GridRect &, const GridRect &) = default;
};

} // namespace kolvat

Q_DECLARE_OPERATORS_FOR_FLAGS(kolvat::GridOptions)
