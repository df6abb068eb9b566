#pragma once

#include "core/PriceCalc.h"
#include "core/PriceDocument.h"
#include "editor/editing/EditResult.h"
#include "editor/editing/RatePanelSettings.h"

#include <QString>
#include <functional>
#include <optional>
#include <span>

namespace kolvat {

// The changes the price editor makes to the material on screen, without any
// window: commits of the labour table (StrColGrid1) and the unit price table
// (StrColGrid2), fill-down, undo, clear, the batch unit-price command and the
// rate panel. The window passes what its controls hold (edit cell, cell
// text, selected price kind, check marks) and shows what the result says.
//
// Every change follows one order: check the input, take the undo snapshot,
// set the dirty flag, change the working rows, recalculate the affected size
// rows (which stores them in the record table). Input that is refused or
// cannot be converted takes no snapshot and leaves the dirty flag alone, so
// a typing slip never costs the undo of the last real change; a snapshot
// that cannot be written stops the change before anything is touched.
class MaterialEditor {
public:
    static constexpr int FirstEditableColumn = 5; // StrColGrid1: 5 quantity .. 9 other
    static constexpr int LastEditableColumn = 9;

    explicit MaterialEditor(PriceDocument &document)
        : doc_(document)
    { }

    PriceDocument &document() { return doc_; }

    // A commit of StrColGrid1 at the edit cell (column, row).
    struct LabourCellCommit {
        int column = 0;
        int row = 0;
        QString text;             // the cell text as typed
        int priceKind = 1;        // the selected price kind 1..7
        bool resultsMode = false; // "歩掛表に計算結果を表示" checked
        bool fillDown = false;    // Shift held: rows row..N-1
    };
    // The refusal of a command that needs a material on screen, while none
    // is selected; nothing otherwise.
    std::optional<EditResult> refusalWithoutMaterial() const;

    EditResult commitLabourCell(const LabourCellCommit &commit);

    // A commit of StrColGrid2 at the edit cell: column c writes the material
    // unit price of price kind c. ratesInUse is the check of CheckGroupBox1.
    // Unit prices are whole numbers; the text "0" is accepted as 0, any other
    // text must be a whole number other than 0 or it is refused with a beep.
    EditResult commitUnitPriceCell(int column, int row, const QString &text, bool ratesInUse);

    // The checks StrColGrid2 makes on every key before anything is typed:
    // the markup-rate lock (only the list price, column 7, while rates are in
    // use) and a material on screen. nullopt when input may go on.
    std::optional<EditResult> unitPriceInputRefusal(int column, bool ratesInUse) const;

    // Undo ("取り消し"): the snapshot back into the working rows and the
    // record table, size rows recalculated, dirty flag set.
    EditResult undo();

    // Clear ("表示中の資材をクリア－", after the user confirmed): every text
    // and value of the material's N records becomes empty or 0. The record
    // key and the reserved fields stay, as every write of the file keeps them.
    EditResult clearMaterial();

    // "現在の資材単価計算" after the dialog's "実 行": level prices of every
    // size row from the dialog's settings, then the whole material
    // recalculated.
    EditResult batchUnitPrice(const PriceCalc::BatchSettings &settings);

    // ApplyRatePanel: the panel's values into the working settings row and
    // the settings record of the table, size rows recalculated.
    EditResult applyRatePanel(const RatePanelSettings &panel);

    // The first step of every change: writes the undo snapshot and sets the
    // dirty flag. When the snapshot cannot be written the failure is
    // returned and nothing has changed.
    std::optional<EditResult> beginChange();

    // The result of a change of the whole material: every size row to
    // refresh, snapshot taken.
    EditResult wholeMaterialChanged() const;

    // A change of the working rows whose results are checked before anything
    // is touched: change runs on a copy of the N working rows (it returns the
    // first row where a value it set did not fit, or 0), then size rows
    // first..last of the
    // copy are recalculated. A result beyond the fixed-point range refuses
    // the change with a notice naming the row: no snapshot, working rows,
    // record table and dirty flag as they were. Otherwise the snapshot is
    // taken (beginChange) and the copy put in place. nullopt when the change
    // was made.
    using RowChange = std::function<int(std::span<WorkingRow> rows)>;
    std::optional<EditResult> changeRows(int first, int last, const RowChange &change);

    // The refusal for a material's N records (settings row last) whose
    // calculation leaves the fixed-point range, or nullopt when it fits; for
    // changes that go into the record table first (paste).
    std::optional<EditResult> overflowRefusal(std::span<const PriceRecord> material) const;

    // Where Enter moves the edit cell: the next row of the column, from the
    // last size row (rowCount - 1) back to row 1.
    static int nextEditRow(int row, int rowCount);

    // Writes value into a size row as column 5..9 of StrColGrid1 does, for
    // the selected price kind and the modes of the settings row: extra 1
    // (column 6) and extra 2 (column 7) go to the selected kind only while
    // their mode is 0 and to all seven kinds otherwise; column 8 writes the
    // productivity while the labour mode is 0 and the selected kind's labour
    // unit price otherwise. False (nothing written) for another column or a
    // price kind outside 1..7.
    static bool writeLabourColumn(PriceRecord &row, int column, Fixed value, int priceKind,
                                  const PriceRecord &settings);

    // The stored value that column 5..9 of StrColGrid1 edits in a size row,
    // the counterpart of writeLabourColumn (extra 1 and extra 2 of kind 1
    // while their mode is not 0). nullopt for another column or kind.
    static std::optional<Fixed> labourColumnValue(const PriceRecord &row, int column, int priceKind,
                                                  const PriceRecord &settings);

private:
    bool isSizeRow(int row) const { return row >= 1 && row < doc_.rowsPerMaterial(); }
    bool hasMaterial() const { return doc_.currentMaterial() >= 0; }

    PriceDocument &doc_;
};

} // namespace kolvat
