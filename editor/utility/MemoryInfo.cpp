#include "editor/utility/MemoryInfo.h"

#include <QFile>
#include <limits>

namespace kolvat {

namespace {

// "MemTotal:       16318536 kB": the number in bytes, nullopt when the line
// is not of that form or the value does not fit 64 bits.
std::optional<quint64> kibibytesAsBytes(const QByteArray &value)
{
    QByteArray number = value.trimmed();
    if (number.endsWith(" kB"))
        number.chop(3);
    else
        return std::nullopt;
    bool ok = false;
    const quint64 kib = number.trimmed().toULongLong(&ok, 10);
    if (!ok || kib > std::numeric_limits<quint64>::max() / 1024)
        return std::nullopt;
    return kib * 1024;
}

} // namespace

std::optional<MemoryInfo> MemoryInfo::parse(const QByteArray &text)
{
    std::optional<quint64> total, available, free;
    for (const QByteArray &line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray key = line.left(colon);
        const QByteArray value = line.mid(colon + 1);
        if (key == "MemTotal")
            total = kibibytesAsBytes(value);
        else if (key == "MemAvailable")
            available = kibibytesAsBytes(value);
        else if (key == "MemFree")
            free = kibibytesAsBytes(value);
    }
    if (!total || !(available || free))
        return std::nullopt;
    return MemoryInfo{available ? *available : *free, *total};
}

std::optional<MemoryInfo> MemoryInfo::read(const QString &path, QString *error)
{
    QFile file(path);
    // /proc files report size 0: read to the end, a page at most is enough.
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("ファイルを開けません: %1\n%2").arg(path, file.errorString());
        return std::nullopt;
    }
    const QByteArray text = file.read(64 * 1024);
    auto info = parse(text);
    if (!info && error)
        *error = QStringLiteral("メモリーの量を読み取れません: %1").arg(path);
    return info;
}

} // namespace kolvat
