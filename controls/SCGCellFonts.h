#pragma once

#include "controls/SCGCellFont.h"

#include <memory>
#include <vector>

class TStrColGrid;

// The named fonts of one grid.
class TSCGCellFonts {
public:
    explicit TSCGCellFonts(TStrColGrid *grid);
    ~TSCGCellFonts();
    TSCGCellFonts(const TSCGCellFonts &) = delete;
    TSCGCellFonts &operator=(const TSCGCellFonts &) = delete;

    TStrColGrid *Grid() const { return grid_; }

    int Count() const { return int(items_.size()); }
    TSCGCellFont *Items(int index) const; // nullptr when out of range

    // A new entry with the grid's font, named "フォント" + the new count
    // (or the next free number when that name is taken).
    TSCGCellFont *Add();
    void Delete(int index);
    void Clear();

    // The entry called `name`, or nullptr.
    TSCGCellFont *Find(const QString &name) const;

    void itemChanged(TSCGCellFont *item);

private:
    TStrColGrid *grid_;
    std::vector<std::unique_ptr<TSCGCellFont>> items_;
};
