#pragma once

#include "core/PriceFile.h"
#include "core/PriceRecord.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kolvat {

// Reads what the dialog needs of a price file, through the core's reader of
// the file layout: the material names, the records of one material, the
// record of an entry. The dialog only ever reads price files.
class PriceFileReader {
public:
    // Records per material in the files the dialog reads; the last record
    // of each block (the material settings row) is not used here.
    static constexpr int RecordsPerMaterial = 15;
    static constexpr int Materials = PriceFile::MaterialsPerFile;
    static constexpr int Sizes = RecordsPerMaterial - 1;

    explicit PriceFileReader(const QString &path);

    // The names of the materials the file reaches, in order; when it ends
    // before the last, errorString() names the file and the reason.
    QStringList materialNames();

    // The record at position, or nullopt when the file ends before it (or
    // cannot be read); errorString() then names the file and the reason.
    std::optional<PriceRecord> record(int position);

    QString errorString() const { return error_; }

    static int positionOf(int material, int size) { return RecordsPerMaterial * material + size; }

private:
    QString path_;
    QString error_;
};

} // namespace kolvat
