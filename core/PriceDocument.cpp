#include "core/PriceDocument.h"

#include "core/PriceCalc.h"
#include "core/ProgramFolder.h"

#include <QFileInfo>
#include <algorithm>

namespace kolvat {

namespace {

const QString ScratchFileName = QStringLiteral("NEWDATA.FDA");
const QString UndoFileName = QStringLiteral("UNDUDATA.TMP");

} // namespace

PriceDocument::PriceDocument(int rowsPerMaterial, const QString &programFolder)
    : file_(rowsPerMaterial),
      programFolder_(programFolder),
      rows_(file_.rowsPerMaterial())
{ }

QString PriceDocument::scratchPath() const
{
    return ProgramFolder::join(programFolder_, ScratchFileName);
}
QString PriceDocument::undoPath() const
{
    return ProgramFolder::join(programFolder_, UndoFileName);
}

void PriceDocument::clearWorkingRows()
{
    for (WorkingRow &r : rows_)
        r.clear();
    material_ = -1;
}

void PriceDocument::selectMaterial(int m)
{
    const auto records = file_.material(m);
    if (records.empty()) {
        clearWorkingRows();
        return;
    }
    material_ = m;
    for (int r = 0; r < rowsPerMaterial(); ++r)
        rows_[r].assignRecord(records[r]);
    recalcMaterial();
}

void PriceDocument::storeRow(int r)
{
    if (material_ < 0 || r < 1 || r > rowsPerMaterial())
        return;
    file_.material(material_)[r - 1] = rows_[r - 1].record;
}

void PriceDocument::replaceRows(std::span<const WorkingRow> rows, int first, int last)
{
    if (int(rows.size()) != rowsPerMaterial())
        return;
    std::copy(rows.begin(), rows.end(), rows_.begin());
    for (int r = std::max(first, 1); r <= last && r < rowsPerMaterial(); ++r)
        storeRow(r);
}

void PriceDocument::recalcRow(int r)
{
    if (r < 1 || r >= rowsPerMaterial())
        return;
    PriceCalc::RecalcRow(rows_[r - 1], rows_.back());
    storeRow(r);
}

void PriceDocument::recalcMaterial()
{
    for (int r = 1; r < rowsPerMaterial(); ++r)
        recalcRow(r);
}

bool PriceDocument::loadPriceFile(const QString &path)
{
    error_.clear();
    const bool existed = QFileInfo::exists(path);
    if (!file_.load(path)) {
        error_ = file_.errorString();
        return false;
    }
    path_ = path;
    // A missing file was created by saving the blank table, and a save
    // clears the dirty flag; reloading an existing file leaves it alone.
    if (!existed)
        dirty_ = false;
    // The working rows belong to the previous file; dropping them keeps a
    // following recalculation from writing them into the new one.
    clearWorkingRows();
    return true;
}

PriceDocument::SaveResult PriceDocument::savePriceFile(const QString &path, const AskSaveName &askName)
{
    error_.clear();
    QString target = path;
    // The scratch file only holds a new, unnamed file: saving it asks for a
    // real name, except after a file was opened with the data-open command.
    if (file_.marker() != PriceFile::ScratchMarker && LongPathOf(path) == LongPathOf(scratchPath())) {
        if (!askName)
            return SaveResult::Cancelled;
        target = askName(path);
        if (target.isEmpty())
            return SaveResult::Cancelled;
    }
    if (!file_.save(target)) {
        error_ = file_.errorString();
        return SaveResult::Failed;
    }
    path_ = LongPathOf(target);
    dirty_ = false;
    return SaveResult::Saved;
}

bool PriceDocument::writeUndoSnapshot()
{
    error_.clear();
    std::vector<PriceRecord> records;
    records.reserve(rows_.size());
    for (const WorkingRow &r : rows_)
        records.push_back(r.record);
    QString error;
    if (!PriceFile::writeRecords(undoPath(), records, &error)) {
        error_ = error;
        return false;
    }
    return true;
}

bool PriceDocument::restoreUndoSnapshot()
{
    error_.clear();
    const QString path = undoPath();
    const qint64 expected = qint64(rowsPerMaterial()) * PriceRecord::Size;
    const QFileInfo info(path);
    if (info.exists() && info.isFile() && info.size() != expected) {
        error_ = QStringLiteral("ファイルを読み込めません: %1\n%2 バイトの取り消しデータが必要ですが、%3 バイトです")
                     .arg(path)
                     .arg(expected)
                     .arg(info.size());
        return false;
    }
    QString error;
    const auto records = PriceFile::readRecords(path, 0, rowsPerMaterial(), &error);
    if (!records) {
        error_ = error;
        return false;
    }
    for (int r = 1; r <= rowsPerMaterial(); ++r) {
        rows_[r - 1].assignRecord((*records)[r - 1]);
        // Every row goes back into the table, the settings row too: an undone
        // rate or rounding change must not survive in the file.
        storeRow(r);
    }
    recalcMaterial();
    return true;
}

} // namespace kolvat
