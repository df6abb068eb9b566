#pragma once

#include "controls/SCGCellParam.h"

#include <memory>
#include <vector>

class TStrColGrid;

// The cell parameters of one grid, in the order they were added.
class TSCGCellParams {
public:
    explicit TSCGCellParams(TStrColGrid *grid);
    ~TSCGCellParams();
    TSCGCellParams(const TSCGCellParams &) = delete;
    TSCGCellParams &operator=(const TSCGCellParams &) = delete;

    TStrColGrid *Grid() const { return grid_; }

    int Count() const { return int(items_.size()); }
    TSCGCellParam *Items(int index) const; // nullptr when out of range
    int IndexOf(const TSCGCellParam *item) const;

    // A new item at the end, with the grid's options and the name
    // "パラメータ" + the new count.
    TSCGCellParam *Add();
    void Delete(int index);
    void Clear();

    // The item that decides the appearance of (col, row): the latest item
    // covering it, or nullptr.
    TSCGCellParam *Find(int col, int row) const;

    // Called by the items when one of them changed: repaints the grid.
    void itemChanged(TSCGCellParam *item);

private:
    TStrColGrid *grid_;
    std::vector<std::unique_ptr<TSCGCellParam>> items_;
};
