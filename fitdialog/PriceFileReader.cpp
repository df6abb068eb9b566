#include "fitdialog/PriceFileReader.h"

namespace kolvat {

PriceFileReader::PriceFileReader(const QString &path)
    : file_(path)
{
}

bool PriceFileReader::open()
{
    if (file_.open(QIODevice::ReadOnly))
        return true;
    error_ = QStringLiteral("ファイルを開けません: %1\n%2").arg(file_.fileName(), file_.errorString());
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
