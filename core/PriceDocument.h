#pragma once

#include "core/PriceFile.h"
#include "core/WorkingRow.h"

#include <QString>
#include <functional>
#include <span>
#include <vector>

namespace kolvat {

// The open price file and the material on screen, without any window: the
// record table, the N working rows (row N the settings row), the current
// material, the current path, the dirty flag and the file marker.
//
// Rows are numbered 1..N as in the tables. Every recalculation of a size row
// copies it back into the record table, so the table always holds the latest
// prices. A failed load, save or undo leaves everything as it was and keeps
// an error text (hasError()/errorString()) for the window to show.
class PriceDocument {
public:
    // Asked by savePriceFile() for another name when the path is the scratch
    // file; gets the proposed path, returns the chosen one (empty: cancelled).
    using AskSaveName = std::function<QString(const QString &proposedPath)>;

    enum class SaveResult { Saved, Cancelled, Failed };

    // rowsPerMaterial N (15 or 30); programFolder holds "NEWDATA.FDA" and
    // "UNDUDATA.TMP".
    PriceDocument(int rowsPerMaterial, const QString &programFolder);

    int rowsPerMaterial() const { return file_.rowsPerMaterial(); }
    QString programFolder() const { return programFolder_; }
    QString scratchPath() const; // programFolder + "/NEWDATA.FDA"
    QString undoPath() const;    // programFolder + "/UNDUDATA.TMP"

    PriceFile &file() { return file_; }
    const PriceFile &file() const { return file_; }

    // Working row r = 1..N (callers check the range).
    WorkingRow &row(int r) { return rows_.at(r - 1); }
    const WorkingRow &row(int r) const { return rows_.at(r - 1); }
    WorkingRow &settingsRow() { return rows_.back(); }
    const WorkingRow &settingsRow() const { return rows_.back(); }
    std::span<WorkingRow> rows() { return rows_; }
    std::span<const WorkingRow> rows() const { return rows_; }

    // Material on screen, 0..19, or -1 when none.
    int currentMaterial() const { return material_; }
    QString currentPath() const { return path_; }
    void setCurrentPath(const QString &path) { path_ = path; }
    bool isDirty() const { return dirty_; }
    void setDirty(bool dirty) { dirty_ = dirty; }
    int marker() const { return file_.marker(); }
    void setMarker(int marker) { file_.setMarker(marker); }

    // Working rows 1..N back to blank; no material selected.
    void clearWorkingRows();

    // Copies the N records of material m into the working rows and
    // recalculates rows 1..N-1. m outside 0..19 selects nothing (and clears
    // the working rows).
    void selectMaterial(int m);

    // Recalculates size row r (1..N-1) and copies it into the record table
    // (when a material is selected). Other rows are left alone.
    void recalcRow(int r);
    // recalcRow for r = 1..N-1.
    void recalcMaterial();
    // Copies working row r (1..N) into the record table without calculating.
    void storeRow(int r);
    // Puts rows (N working rows, already recalculated by the caller) in place
    // of the working rows and copies size rows first..last into the record
    // table. Rows of another count change nothing.
    void replaceRows(std::span<const WorkingRow> rows, int first, int last);

    // LoadPriceFile(path): creates a blank file when none exists, then loads
    // it. On success the current path becomes path and no material is
    // selected (working rows cleared), so that nothing of the previous file
    // is written into the new one. Creating the blank file is a save and
    // clears the dirty flag; loading an existing file leaves the flag as it
    // was (the caller decides).
    bool loadPriceFile(const QString &path);

    // SavePriceFile(path): when the marker is not 11 and path is exactly the
    // scratch path, askName chooses the name (none given, cancelled or empty:
    // Cancelled, nothing written). On success the current path becomes the
    // path written and the dirty flag is cleared; on failure both stay.
    SaveResult savePriceFile(const QString &path, const AskSaveName &askName = {});

    // The N working rows to "UNDUDATA.TMP" (replacing the previous snapshot).
    bool writeUndoSnapshot();
    // Reads exactly N records from "UNDUDATA.TMP" into the working rows, and
    // copies every restored row (settings row included) into the record
    // table, then recalculates rows 1..N-1. A missing file or a file of
    // another size fails and changes nothing.
    bool restoreUndoSnapshot();

    bool hasError() const { return !error_.isEmpty(); }
    QString errorString() const { return error_; }

private:
    PriceFile file_;
    QString programFolder_;
    std::vector<WorkingRow> rows_;
    int material_ = -1;
    QString path_;
    bool dirty_ = false;
    QString error_;
};

} // namespace kolvat
