#pragma once

#include <QSize>
#include <array>

namespace kolvat {

// What the editor window lets the user change of its own look, and keeps
// between runs in the display settings file: the four bars and panels shown
// or hidden, the width of the item tree, the height of the labour table and
// the column widths of the three price tables.
struct DisplaySettings {
    static constexpr int LabourColumns = 10; // StrColGrid1
    static constexpr int PriceColumns = 8;   // StrColGrid2 and StrColGrid3

    bool titleBar = true;  // title_panel
    bool topBar = true;    // top_panel
    bool treeList = true;  // TreeView1
    bool statusBar = true; // StatusBar1
    int treeWidth = 177;
    int labourTableHeight = 296;
    std::array<int, LabourColumns> labourColumnWidths{35, 200, 80, 80, 80, 80, 80, 80, 80, 80};
    std::array<int, PriceColumns> unitPriceColumnWidths{35, 80, 80, 80, 80, 81, 80, 80};
    std::array<int, PriceColumns> compositeColumnWidths{35, 80, 80, 80, 80, 80, 80, 80};

    // The window as designed: every part shown, the sizes above.
    static constexpr DisplaySettings design() { return {}; }

    friend bool operator==(const DisplaySettings &, const DisplaySettings &) = default;
};

} // namespace kolvat
