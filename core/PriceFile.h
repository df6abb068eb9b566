#pragma once

#include "core/PriceRecord.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <vector>

namespace kolvat {

// The record table: the whole of one price file in memory, 20 materials of N
// records each (N = 15: 300 records, 153,600 bytes; N = 30: 600 records,
// 307,200 bytes). Record n = 1..recordsPerFile() is at index n - 1; material
// m = 0..19 occupies indices m x N .. m x N + N - 1, the last its settings row.
//
// Every save writes record_key = key base + n into record n, as fixed point.
// The key base is file marker x records per file; the marker is 0 or 11.
// Loading keeps the keys as stored.
//
// A failed load or save changes nothing in memory; hasError()/errorString()
// then name the file and the reason. A load reads the whole file into a new
// table and only then replaces the old one.
class PriceFile {
public:
    static constexpr int MaterialsPerFile = 20;
    static constexpr int ScratchMarker = 11;

    // rowsPerMaterial: 15 or 30 (other values are taken as 15).
    explicit PriceFile(int rowsPerMaterial = 15);

    int rowsPerMaterial() const { return rowsPerMaterial_; }
    int recordsPerFile() const { return rowsPerMaterial_ * MaterialsPerFile; }
    qint64 fileSize() const { return qint64(recordsPerFile()) * PriceRecord::Size; }

    // 0-based index of the first record of material m (m x N).
    int firstIndexOfMaterial(int m) const { return m * rowsPerMaterial_; }
    // Byte offset of material m in the file.
    qint64 byteOffsetOfMaterial(int m) const { return qint64(firstIndexOfMaterial(m)) * PriceRecord::Size; }

    // The table (always recordsPerFile() records).
    const std::vector<PriceRecord> &records() const { return records_; }
    // Record at 0-based index (0 .. recordsPerFile() - 1; callers check).
    PriceRecord &record(int index) { return records_.at(index); }
    const PriceRecord &record(int index) const { return records_.at(index); }
    // The N records of material m (0..19).
    std::span<PriceRecord> material(int m);
    std::span<const PriceRecord> material(int m) const;

    int marker() const { return marker_; }
    void setMarker(int marker) { marker_ = marker; }
    // marker x records per file.
    qint64 keyBase() const { return qint64(marker_) * recordsPerFile(); }
    // record_key of record n: (key base + n), as fixed point.
    Fixed keyOf(int n) const { return Fixed::fromInt(keyBase() + n); }

    // Blank table: every record blank, record_key = key base + n.
    void fillBlank();

    // LoadPriceFile: when no file exists at path, the table becomes blank
    // and is saved to path first (creating the file); then the file is read.
    // A file shorter than recordsPerFile() records, a missing folder or an
    // unreadable file fails and leaves the table as it was. Only the first
    // recordsPerFile() records of a longer file are read.
    bool load(const QString &path);

    // Reads path into the table without creating anything (read-only users).
    bool read(const QString &path);

    // Writes the whole table to path (temporary file + rename) with
    // record_key = key base + n. The table in memory keeps its keys.
    bool save(const QString &path);

    // The bytes save() writes: every record with record_key = key base + n.
    QByteArray savedBytes() const;

    bool hasError() const { return !error_.isEmpty(); }
    QString errorString() const { return error_; }

    // Reads count records starting at 0-based index first from path. Fails
    // (nullopt, *error set) when the file is missing or holds fewer records.
    static std::optional<std::vector<PriceRecord>> readRecords(const QString &path, int first, int count,
                                                               QString *error = nullptr);

    // The material names of a price file with rowsPerMaterial records per
    // material: the name text of each material's first record, in order, as
    // stored. The list stops at the first material the file does not reach;
    // error then names the file and the reason (also when it cannot be
    // opened at all).
    struct MaterialNames {
        QStringList names;
        QString error;
    };
    static MaterialNames readMaterialNames(const QString &path, int rowsPerMaterial);

    // Writes records to path in order (temporary file + rename), unchanged.
    static bool writeRecords(const QString &path, std::span<const PriceRecord> records, QString *error = nullptr);

private:
    std::vector<PriceRecord> keyedRecords() const;

    int rowsPerMaterial_;
    int marker_ = 0;
    std::vector<PriceRecord> records_;
    QString error_;
};

// The display form of a path: made absolute and cleaned; every existing
// component keeps its name as the file system reports it, a component that
// does not exist stays as written.
QString LongPathOf(const QString &path);

} // namespace kolvat
