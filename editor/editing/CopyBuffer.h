#pragma once

#include "core/PriceRecord.h"
#include "editor/editing/EditResult.h"

#include <array>
#include <span>
#include <vector>

namespace kolvat {

class MaterialEditor;
class PriceDocument;

// The copy buffer of the edit menu: one material's worth of records, filled
// by one of four copy commands and pasted into any material of any file (it
// lives as long as the program). The buffer starts all zero.
//
// Field sets of the four pairs (all_copy_k / all_paste_k), for every row of
// the material including its settings row unless said otherwise:
//   1 every field of the N records (texts, spec, unit, prices, cost
//     elements, composite and adopted prices; the record key stays that of
//     the record pasted into);
//   2 the seven material unit prices (on the settings row: the rates);
//   3 the 24 cost element values: quantity, extra 1 (7), extra 2 (7),
//     productivity, labour unit price (7), other (on the settings row: the
//     modes and rounding choices kept there);
//   4 the labour productivity, size rows only.
//
// Which paste is enabled tells which copy filled the buffer: each copy
// enables its own paste and disables the other three; a change of price
// group disables all four; at start all four are enabled. A paste before
// any copy is refused: the blank buffer would wipe the material's values.
class CopyBuffer {
public:
    static constexpr int PairCount = 4;

    explicit CopyBuffer(int rowsPerMaterial);

    int rowsPerMaterial() const { return int(rows_.size()); }
    std::span<const PriceRecord> rows() const { return rows_; }

    // Paste command of pair 1..4 enabled (false for another pair).
    bool isPasteEnabled(int pair) const;
    // A copy command has filled the buffer.
    bool isFilled() const { return filled_; }
    // A new price group was chosen.
    void disableAllPastes() { enabled_.fill(false); }

    // Copy command of pair 1..4: the pair's fields of the material on screen
    // (as the record table holds them) into the buffer. No snapshot; nothing
    // on screen changes. Refused without a material, so that a paste never
    // spreads a blank copy over another material.
    EditResult copy(int pair, const PriceDocument &document);

    // Paste command of pair 1..4: undo snapshot, the buffer's fields of the
    // pair into the material's records in the record table, the records into
    // the working rows, every size row recalculated, dirty flag set. Refused
    // for a pair whose paste is disabled, before any copy (with a notice),
    // or without a material. Pasting
    // leaves the enabled pastes as they are.
    EditResult paste(int pair, MaterialEditor &editor);

    // Copies the fields of a pair from one record to another; settingsRow
    // tells whether the records are the material settings row.
    static void copyFields(int pair, const PriceRecord &from, PriceRecord &to, bool settingsRow);

private:
    std::vector<PriceRecord> rows_;
    std::array<bool, PairCount> enabled_{true, true, true, true};
    bool filled_ = false;
};

} // namespace kolvat
