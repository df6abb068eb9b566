#include "fitdialog/PriceFileReader.h"

#include "core/InputFile.h"

namespace kolvat {

PriceFileReader::PriceFileReader(const QString &path)
    : file_(path)
{
}

bool PriceFileReader::open()
{
    QString reason;
    if (InputFile::open(file_, &reason))
        return true;
    error_ = InputFile::cannotOpen(file_.fileName(), reason);
    return false;
}

std::optional<PriceRecord> PriceFileReader::record(int position)
{
    if (!file_.isOpen() && !open())
        return std::nullopt;
    const qint64 offset = qint64(position) * PriceRecord::Size;
    QByteArray bytes;
    if (position >= 0 && file_.seek(offset))
        bytes = file_.read(PriceRecord::Size);
    if (bytes.size() != PriceRecord::Size) {
        const QString reason = file_.error() != QFileDevice::NoError
            ? file_.errorString()
            : QStringLiteral("ファイルが短すぎます (%1 バイト)").arg(file_.size());
        error_ = QStringLiteral("ファイルを読み込めません: %1\nレコード %2: %3")
                     .arg(file_.fileName())
                     .arg(position + 1)
                     .arg(reason);
        return std::nullopt;
    }
    return PriceRecord::fromBytes(bytes);
}

} // namespace kolvat
