#pragma once

#include "core/PriceRecord.h"

#include <QFile>
#include <QString>
#include <optional>

namespace kolvat {

// Reads single records of a price file by 0-based position, as the dialog
// needs them: the material names, the sizes of one material, the record of an
// entry. The dialog only ever reads price files.
class PriceFileReader {
public:
    // Records per material in the files the dialog reads; the last record
    // of each block (the material settings row) is not used here.
    static constexpr int RecordsPerMaterial = 15;
    static constexpr int Materials = 20;
    static constexpr int Sizes = 14;

    explicit PriceFileReader(const QString &path);

    bool open();
    // The record at position, or nullopt when the file ends before it (or
    // cannot be read); errorString() then names the file, the record and the
    // reason.
    std::optional<PriceRecord> record(int position);

    QString errorString() const { return error_; }

    static int positionOf(int material, int size) { return RecordsPerMaterial * material + size; }

private:
    QFile file_;
    QString error_;
};

} // namespace kolvat
