/*
 * Holds one whole price file in memory as a vector of 512-byte records and moves it between disk
 * and memory. load creates a blank file when none exists and then reads it through read, which
 * goes through readRecords. save and savedBytes both go through keyedRecords, which stamps each
 * record's key from the marker and the record's position on a copy; writeRecords then hands the
 * byte image to StagedFile. Each instance method clears error_ on entry and sets it only on
 * failure, and records_ is replaced only after a complete read.
 */
#include "core/PriceFile.h"

#include "core/InputFile.h"
#include "core/StagedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kolvat {

namespace {

// The system's reason texts are English here (the C library has no Japanese
// messages): they follow the Japanese line in parentheses.
QString cannotOpen(const QString &path, const QString &reason)
{
    return InputFile::cannotOpen(path, reason);
}

QString cannotRead(const QString &path, const QString &reason)
{
    return QStringLiteral("ファイルを読み込めません: %1\n(%2)").arg(path, reason);
}

QString cannotWrite(const QString &path, const QString &reason)
{
    return QStringLiteral("ファイルに書き込めません: %1\n(%2)").arg(path, reason);
}

} // namespace

PriceFile::PriceFile(int rowsPerMaterial)
    : rowsPerMaterial_(rowsPerMaterial == 30 ? 30 : 15)
{
    // New records are all zero bytes, so the table has its full size from the start and material()
    // can always take its subspan.
    records_.resize(recordsPerFile());
}

std::span<PriceRecord> PriceFile::material(int m)
{
    if (m < 0 || m >= MaterialsPerFile)
        return {};
    // The span starts at m x N and is N long, e.g. N = 15, m = 2 covers indices 30..44; an m
    // outside 0..19 gives an empty span instead.
    return std::span<PriceRecord>(records_).subspan(firstIndexOfMaterial(m), rowsPerMaterial_);
}

std::span<const PriceRecord> PriceFile::material(int m) const
{
    if (m < 0 || m >= MaterialsPerFile)
        return {};
    return std::span<const PriceRecord>(records_).subspan(firstIndexOfMaterial(m), rowsPerMaterial_);
}

void PriceFile::fillBlank()
{
    for (int i = 0; i < recordsPerFile(); ++i) {
        records_[i].clear();
        // Keys are 1-based: with marker 11 and N = 15 the key base is 3300, so index 0 gets key
        // 3301.
        records_[i].setRecordKey(keyOf(i + 1));
    }
}

bool PriceFile::load(const QString &path)
{
    error_.clear();
    if (!QFileInfo::exists(path)) {
        // A missing file is created blank first, as a new slot starts out.
        std::vector<PriceRecord> blank(recordsPerFile());
        for (int i = 0; i < recordsPerFile(); ++i)
            blank[i].setRecordKey(keyOf(i + 1));
        QString error;
        if (!writeRecords(path, blank, &error)) {
            error_ = error;
            return false;
        }
    }
    // The new file is read back too, so the table always comes from what is on disk.
    return read(path);
}

bool PriceFile::read(const QString &path)
{
    error_.clear();
    QString error;
    // records_ is assigned only after readRecords returns a full vector, so any failure keeps the
    // old table.
    auto records = readRecords(path, 0, recordsPerFile(), &error);
    if (!records) {
        error_ = error;
        return false;
    }
    records_ = std::move(*records);
    return true;
}

bool PriceFile::save(const QString &path)
{
    error_.clear();
    QString error;
    // keyedRecords works on a copy, so keys loaded from disk stay as they were in records_.
    if (!writeRecords(path, keyedRecords(), &error)) {
        error_ = error;
        return false;
    }
    return true;
}

std::vector<PriceRecord> PriceFile::keyedRecords() const
{
    std::vector<PriceRecord> out = records_;
    for (int i = 0; i < recordsPerFile(); ++i)
        out[i].setRecordKey(keyOf(i + 1));
    return out;
}

QByteArray PriceFile::savedBytes() const
{
    QByteArray bytes;
    // One append per record fills exactly fileSize() bytes, e.g. 153,600 for N = 15.
    bytes.reserve(fileSize());
    for (const PriceRecord &r : keyedRecords())
        bytes.append(r.constData(), PriceRecord::Size);
    return bytes;
}

std::optional<std::vector<PriceRecord>> PriceFile::readRecords(const QString &path, int first, int count,
                                                               QString *error)
{
    // The message is stored only when the caller passed a pointer; the nullopt returned converts
    // to the empty optional.
    auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return std::nullopt;
    };
    if (error)
        error->clear();
    // Negative ranges are rejected before the file is opened.
    if (first < 0 || count < 0)
        return fail(cannotRead(path, QStringLiteral("レコードの範囲が不正です")));
    QFile file(path);
    QString reason;
    if (!InputFile::open(file, &reason))
        return fail(cannotOpen(path, reason));
    // The product is taken in 64 bits so a large count cannot overflow int, e.g. 600 records give
    // 307,200 bytes.
    const qint64 wanted = qint64(count) * PriceRecord::Size;
    // Reading from the start needs no seek.
    if (first > 0 && !file.seek(qint64(first) * PriceRecord::Size))
        return fail(cannotRead(path, file.errorString()));
    const QByteArray bytes = file.read(wanted);
    if (file.error() != QFileDevice::NoError)
        return fail(cannotRead(path, file.errorString()));
    // A short file names the total needed and the whole records present: first 0, count 300 and
    // 1,000 bytes read report 300 needed and 1 present.
    if (bytes.size() != wanted) {
        return fail(cannotRead(path,
                               QStringLiteral("%1 件のレコードが必要ですが、%2 件しかありません")
                                   .arg(first + count)
                                   .arg(first + bytes.size() / PriceRecord::Size)));
    }
    std::vector<PriceRecord> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i)
        records.push_back(
            PriceRecord::fromBytes(QByteArrayView(bytes).sliced(qsizetype(i) * PriceRecord::Size, PriceRecord::Size)));
    return records;
}

PriceFile::MaterialNames PriceFile::readMaterialNames(const QString &path, int rowsPerMaterial)
{
    MaterialNames result;
    QFile file(path);
    QString reason;
    if (!InputFile::open(file, &reason)) {
        result.error = cannotOpen(path, reason);
        return result;
    }
    // Only 20 materials' worth is read, so anything beyond them is ignored; rowsPerMaterial is not
    // limited to 15 or 30 here.
    const qint64 materialBytes = qint64(rowsPerMaterial) * PriceRecord::Size;
    const QByteArray bytes = file.read(materialBytes * MaterialsPerFile);
    if (file.error() != QFileDevice::NoError) {
        result.error = cannotRead(path, file.errorString());
        return result;
    }
    for (int m = 0; m < MaterialsPerFile; ++m) {
        const qint64 offset = m * materialBytes;
        // Only the first record of material m must be present: with N = 15 and m = 3 the offset is
        // 23,040, so 23,552 bytes are needed and the message names record 46.
        if (offset + PriceRecord::Size > bytes.size()) {
            result.error = cannotRead(path,
                                      QStringLiteral("%1 件のレコードが必要ですが、%2 件しかありません")
                                          .arg(m * rowsPerMaterial + 1)
                                          .arg(bytes.size() / PriceRecord::Size));
            // The names collected so far are kept, so a result can hold both names and an error.
            break;
        }
        result.names << PriceRecord::fromBytes(QByteArrayView(bytes).sliced(offset, PriceRecord::Size)).text();
    }
    return result;
}

bool PriceFile::writeRecords(const QString &path, std::span<const PriceRecord> records, QString *error)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(records.size()) * PriceRecord::Size);
    for (const PriceRecord &r : records)
        bytes.append(r.constData(), PriceRecord::Size);
    StagedFile file(path);
    QString message;
    // message stays empty on success, so *error is cleared then and isEmpty() reports the outcome.
    if (!file.write(bytes))
        message = cannotWrite(path, file.reason());
    if (error)
        *error = message;
    return message.isEmpty();
}

QString LongPathOf(const QString &path)
{
    // An empty path is returned as it is instead of being made absolute.
    if (path.isEmpty())
        return path;
    // Linux keeps one name per file, stored in the case it was created with,
    // so the absolute, cleaned path already is the name the file system
    // reports for every existing component.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace kolvat
