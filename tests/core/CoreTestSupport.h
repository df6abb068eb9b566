#pragma once

#include "core/PriceRecord.h"
#include "tests/fixtures/TestFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolvat::test {

// Raw 64-bit little-endian value at a byte offset of a byte array.
inline std::int64_t raw64At(const QByteArray &b, qsizetype offset)
{
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[offset + i]);
    return static_cast<std::int64_t>(v);
}

using kolvattest::readAll;
using kolvattest::writeAll;

// A record whose every byte says where it is, so that any byte moved, lost or
// changed shows. Its record_key is set to key.
inline PriceRecord patternRecord(int n, std::int64_t key)
{
    QByteArray bytes(PriceRecord::Size, '\0');
    for (int i = 0; i < PriceRecord::Size; ++i)
        bytes[i] = char((n * 131 + i * 7 + 3) & 0xFF);
    PriceRecord r = PriceRecord::fromBytes(bytes);
    r.setRecordKey(Fixed::fromInt(key));
    return r;
}

// Files in a folder other than the expected ones (left-over temporary files).
inline QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace kolvat::test
