/*
 * Keeps the path and the last error; each call reads through PriceFile by path and overwrites the
 * error, so errorString reflects only the latest call.
 */
#include "fitdialog/PriceFileReader.h"

namespace kolvat {

PriceFileReader::PriceFileReader(const QString &path)
    : path_(path)
{ }

QStringList PriceFileReader::materialNames()
{
    auto result = PriceFile::readMaterialNames(path_, RecordsPerMaterial);
    error_ = result.error;
    return result.names;
}

std::optional<PriceRecord> PriceFileReader::record(int position)
{
    auto records = PriceFile::readRecords(path_, position, 1, &error_);
    if (!records)
        return std::nullopt;
    return records->front();
}

} // namespace kolvat
