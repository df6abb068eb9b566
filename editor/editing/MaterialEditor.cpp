/*
 * Carries out the editor's changes to the material on screen through three shared helpers.
 * refusalWithoutMaterial guards every command that needs a material. changeRows runs a change and
 * its recalculation on a copy of the working rows before anything is committed. beginChange writes
 * the undo snapshot and sets the dirty flag. Cell commits normalise and convert the typed text,
 * then pass a write lambda to changeRows, and whole-material commands report through
 * wholeMaterialChanged. The static column helpers map StrColGrid1 columns 5..9 to record fields by
 * the modes of the settings row.
 */
#include "editor/editing/MaterialEditor.h"

#include "editor/editing/NormalizeNumberText.h"

namespace kolvat {

std::optional<EditResult> MaterialEditor::beginChange()
{
    // The snapshot comes before the dirty flag, so a failed write leaves the flag as it was and
    // the caller stops before touching any row.
    if (!doc_.writeUndoSnapshot())
        return EditResult::failure(doc_.errorString());
    doc_.setDirty(true);
    return std::nullopt;
}

EditResult MaterialEditor::wholeMaterialChanged() const
{
    EditResult result;
    result.outcome = EditResult::Outcome::Applied;
    result.snapshotTaken = true;
    // Rows 1..N-1 are the size rows and row N is the settings row, matching isSizeRow; for N = 10
    // this reports rows 1..9.
    result.withRows(1, doc_.rowsPerMaterial() - 1);
    return result;
}

std::optional<EditResult> MaterialEditor::changeRows(int first, int last, const RowChange &change)
{
    const auto current = doc_.rows();
    // Both the change and the recalculation work on this copy; the document's rows stay as they
    // were until replaceRows.
    std::vector<WorkingRow> trial(current.begin(), current.end());
    // A nonzero return from change skips the recalculation loop and refuses the change, naming
    // that row.
    int overflowRow = change(trial);
    for (int r = first; r <= last && overflowRow == 0; ++r) {
        // Each size row is recalculated against trial.back(), the settings row of the copy, so a
        // settings change such as the rate panel reaches every size row. The loop stops at the
        // first row that does not fit: with first = 3, last = 9 and row 5 failing, overflowRow is
        // 5 and rows 6..9 are not tried.
        if (!PriceCalc::RecalcRow(trial[r - 1], trial.back()))
            overflowRow = r;
    }
    if (overflowRow != 0) {
        EditResult refusal = EditResult::refused(EditNotice::ResultTooLarge(overflowRow));
        // The range is still reported so the window rewrites those rows with their stored values.
        return refusal.withRows(first, last);
    }
    // The snapshot is taken only once the trial fits, so a refused change keeps the undo of the
    // last real change.
    if (auto failed = beginChange())
        return failed->withRows(first, last);
    doc_.replaceRows(trial, first, last);
    return std::nullopt;
}

std::optional<EditResult> MaterialEditor::overflowRefusal(std::span<const PriceRecord> material) const
{
    // The records become working rows (settings row last) so the full recalculation runs without
    // touching the document; a nonzero result names the row that did not fit.
    std::vector<WorkingRow> rows(material.begin(), material.end());
    if (const int row = PriceCalc::RecalcMaterial(rows))
        return EditResult::refused(EditNotice::ResultTooLarge(row));
    return std::nullopt;
}

int MaterialEditor::nextEditRow(int row, int rowCount)
{
    // With rowCount 10, row 8 goes to 9, while row 9 and anything beyond it wrap to 1, so the
    // settings row is never reached.
    return row >= rowCount - 1 ? 1 : row + 1;
}

bool MaterialEditor::writeLabourColumn(PriceRecord &row, int column, Fixed value, int priceKind,
                                       const PriceRecord &settings)
{
    // Nothing is written for a kind outside Level1..List, even for columns 5 and 9, which do not
    // use the kind.
    if (priceKind < PriceKind::Level1 || priceKind > PriceKind::List)
        return false;
    switch (column) {
    case 5: row.setMaterialQty(value); return true;
    case 6:
        // A zero mode means one value per kind; any other mode writes all seven kinds at once,
        // e.g. kind 3 with a nonzero mode sets extra 1 of kinds 1..7.
        if (settings.extra1Mode() == Fixed()) {
            row.setExtra1(priceKind, value);
        } else {
            for (int k = PriceKind::Level1; k <= PriceKind::List; ++k)
                row.setExtra1(k, value);
        }
        return true;
    case 7:
        if (settings.extra2Mode() == Fixed()) {
            row.setExtra2(priceKind, value);
        } else {
            for (int k = PriceKind::Level1; k <= PriceKind::List; ++k)
                row.setExtra2(k, value);
        }
        return true;
    case 8:
        if (settings.labourMode() == Fixed())
            row.setLabourProd(value);
        else
            row.setLabourPrice(priceKind, value);
        return true;
    case 9: row.setOtherRate(value); return true;
    default: return false;
    }
}

std::optional<Fixed> MaterialEditor::labourColumnValue(const PriceRecord &row, int column, int priceKind,
                                                       const PriceRecord &settings)
{
    if (priceKind < PriceKind::Level1 || priceKind > PriceKind::List)
        return std::nullopt;
    switch (column) {
    case 5: return row.materialQty();
    // With a nonzero mode this reads kind 1, which writeLabourColumn sets together with the other
    // six in that mode.
    case 6: return row.extra1(settings.extra1Mode() == Fixed() ? priceKind : 1);
    case 7: return row.extra2(settings.extra2Mode() == Fixed() ? priceKind : 1);
    case 8: return settings.labourMode() == Fixed() ? row.labourProd() : row.labourPrice(priceKind);
    case 9: return row.otherRate();
    default: return std::nullopt;
    }
}

EditResult MaterialEditor::commitLabourCell(const LabourCellCommit &commit)
{
    const int c = commit.column;
    const int r = commit.row;
    // A refusal names the row only when it is a size row, so the window rewrites just that row.
    const auto refusedWithRow = [&](const QString &notice) {
        EditResult result = EditResult::refused(notice);
        if (isSizeRow(r))
            result.withRows(r, r);
        return result;
    };
    // Only columns 5..9, size rows 1..N-1 and kinds 1..7 pass; the settings row can never be typed
    // into.
    if (c < FirstEditableColumn || c > LastEditableColumn || !isSizeRow(r) || commit.priceKind < PriceKind::Level1
        || commit.priceKind > PriceKind::List)
        return refusedWithRow(EditNotice::NotEditableColumn);
    if (commit.resultsMode)
        return refusedWithRow(EditNotice::ShowingResults);
    // There are no rows to rewrite here, so the edited cell is emptied instead.
    if (!hasMaterial()) {
        EditResult result = EditResult::refused(EditNotice::NoMaterial);
        result.cellText = QString();
        return result;
    }

    // Blanks around the text and thousands commas are removed first, e.g. " 1,200 " becomes
    // "1200", before conversion.
    const QString normalized = NormalizeNumberText(commit.text);
    const std::optional<Fixed> value = MoneyFromNumberText(normalized);
    if (!value) {
        // The row keeps its stored value; the table shows it again.
        EditResult result = EditResult::failure(NotANumberMessage(commit.text));
        return result.withRows(r, r);
    }
    // Fill-down writes from the edited row to the last size row. With N = 10 and r = 4, rows 4..9
    // get the value and are recalculated; otherwise only row r is.
    const int last = commit.fillDown ? doc_.rowsPerMaterial() - 1 : r;
    const auto write = [&](std::span<WorkingRow> rows) {
        // The modes come from the copy's settings row, which this change leaves untouched.
        const PriceRecord &settings = rows.back().record;
        for (int row = r; row <= last; ++row)
            writeLabourColumn(rows[row - 1].record, c, *value, commit.priceKind, settings);
        // Column and kind were checked above, so the write always succeeds and no overflow row is
        // reported here; only the recalculation in changeRows can refuse.
        return 0;
    };
    if (auto notMade = changeRows(r, last, write))
        return *notMade;
    EditResult result;
    result.outcome = EditResult::Outcome::Applied;
    result.snapshotTaken = true;
    // The cell shows the normalised text, e.g. "1,200" is rewritten as "1200".
    result.cellText = normalized;
    return result.withRows(r, last);
}

std::optional<EditResult> MaterialEditor::unitPriceInputRefusal(int column, bool ratesInUse) const
{
    // The price tables are rewritten as well, so every row shows its stored prices again.
    if (ratesInUse && column != PriceKind::List) {
        // Only the list price can be typed while the level prices and the
        // cost come from the rates.
        EditResult result = EditResult::refused(EditNotice::RatesInUse);
        result.refreshPriceTables = true;
        return result;
    }
    // The rate check comes first, so with rates in use and no material the rates notice wins.
    if (!hasMaterial()) {
        EditResult result = EditResult::refused(EditNotice::NoMaterial);
        result.cellText = QString();
        return result;
    }
    return std::nullopt;
}

EditResult MaterialEditor::commitUnitPriceCell(int column, int row, const QString &text, bool ratesInUse)
{
    if (auto refusal = unitPriceInputRefusal(column, ratesInUse))
        return *refusal;
    // This range check runs after the input checks; a column outside 1..7 or the settings row is
    // refused and the price tables are rewritten.
    if (column < PriceKind::Level1 || column > PriceKind::List || !isSizeRow(row)) {
        EditResult result = EditResult::refused(EditNotice::NotEditableColumn);
        result.refreshPriceTables = true;
        return result;
    }

    const QString normalized = NormalizeNumberText(text);
    std::optional<Fixed> value;
    // Only the literal text "0" is taken as zero; anything else must be a whole number.
    if (text == QLatin1String("0"))
        value = Fixed();
    else if (IsWholeNumberText(normalized))
        value = MoneyFromNumberText(normalized);
    // Text "" normalises to "0" and converts to 0, but it is not the literal "0", so it is
    // refused. "12.5" fails IsWholeNumberText and leaves value empty.
    if (!value || (text != QLatin1String("0") && *value == Fixed())) {
        // Refused with a beep only: the cell shows "0" and the stored price
        // stays as it was.
        EditResult result = EditResult::refused();
        result.beep = true;
        result.cellText = QStringLiteral("0");
        return result;
    }
    const auto write = [&](std::span<WorkingRow> rows) {
        // Only this row's price of the chosen kind is written, and changeRows recalculates only
        // this row.
        rows[row - 1].record.setPrice(column, *value);
        return 0;
    };
    if (auto notMade = changeRows(row, row, write))
        return *notMade;
    EditResult result;
    result.outcome = EditResult::Outcome::Applied;
    result.snapshotTaken = true;
    result.cellText = normalized;
    return result.withRows(row, row);
}

EditResult MaterialEditor::undo()
{
    // The snapshot belongs to the material on screen; without one selected
    // its rows would land nowhere in the file.
    if (auto refusal = refusalWithoutMaterial())
        return *refusal;
    // A failed restore returns the document's error and leaves the dirty flag alone.
    if (!doc_.restoreUndoSnapshot())
        return EditResult::failure(doc_.errorString());
    doc_.setDirty(true);
    EditResult result = wholeMaterialChanged();
    // Undo writes no new snapshot; undone disables the undo command until the next change takes
    // one.
    result.snapshotTaken = false;
    result.undone = true;
    // The restored settings row and texts may differ from what is shown, so the header and names
    // are refreshed too.
    result.refreshHeader = true;
    result.refreshMaterialNames = true;
    return result;
}

std::optional<EditResult> MaterialEditor::refusalWithoutMaterial() const
{
    if (hasMaterial())
        return std::nullopt;
    return EditResult::refused(EditNotice::NoMaterial);
}

EditResult MaterialEditor::clearMaterial()
{
    if (auto refusal = refusalWithoutMaterial())
        return *refusal;
    // The snapshot comes before the blanking, so a clear can be undone.
    if (auto failed = beginChange())
        return *failed;
    const int m = doc_.currentMaterial();
    for (PriceRecord &record : doc_.file().material(m)) {
        // Each record, settings row included, is rebuilt from a default record.
        PriceRecord blank;
        blank.setRecordKey(record.recordKey());
        blank.setInt32At(PriceRecord::ReservedAOffset, record.reservedA());
        blank.setInt32At(PriceRecord::ReservedBOffset, record.reservedB());
        blank.setInt32At(PriceRecord::ReservedCOffset, record.reservedC());
        record = blank;
    }
    // Reselecting reloads the working rows from the blanked table and recalculates them; without
    // it the screen would keep the old values.
    doc_.selectMaterial(m);
    EditResult result = wholeMaterialChanged();
    result.refreshHeader = true;
    result.refreshMaterialNames = true;
    return result;
}

EditResult MaterialEditor::batchUnitPrice(const PriceCalc::BatchSettings &settings)
{
    if (auto refusal = refusalWithoutMaterial())
        return *refusal;
    // BatchUnitPrice's return is passed on as the overflow row, so a level price that does not fit
    // refuses the whole batch.
    const auto batch = [&](std::span<WorkingRow> rows) { return PriceCalc::BatchUnitPrice(rows, settings); };
    if (auto notMade = changeRows(1, doc_.rowsPerMaterial() - 1, batch))
        return *notMade;
    return wholeMaterialChanged();
}

EditResult MaterialEditor::applyRatePanel(const RatePanelSettings &panel)
{
    if (auto refusal = refusalWithoutMaterial())
        return *refusal;
    // Into both: the working settings row drives the recalculation, the
    // settings record is what the file keeps.
    const auto store = [&](std::span<WorkingRow> rows) {
        // The copy's settings row gets the panel first, so the recalculation of rows 1..N-1 uses
        // the new rates and modes.
        panel.storeInto(rows.back().record);
        return 0;
    };
    if (auto notMade = changeRows(1, doc_.rowsPerMaterial() - 1, store))
        return *notMade;
    // The table's settings record is written only after changeRows succeeded, so a refused change
    // leaves it as it was.
    panel.storeInto(doc_.file().material(doc_.currentMaterial()).back());
    return wholeMaterialChanged();
}

} // namespace kolvat
