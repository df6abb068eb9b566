#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace kolvat {

// Physical memory as the kernel reports it in /proc/meminfo: MemAvailable
// (what programs can still get without swapping) and MemTotal. The file gives
// kibibytes; the values here are bytes, 64-bit, so machines with more than
// 4 GiB show their real size.
struct MemoryInfo {
    static constexpr const char *DefaultPath = "/proc/meminfo";

    quint64 availableBytes = 0;
    quint64 totalBytes = 0;

    // Reads the file; nullopt with *error set when it cannot be read or lacks
    // MemTotal. A kernel without MemAvailable (before 3.14) gives MemFree.
    static std::optional<MemoryInfo> read(const QString &path = QString::fromLatin1(DefaultPath),
                                          QString *error = nullptr);
    static std::optional<MemoryInfo> parse(const QByteArray &text);

    friend bool operator==(const MemoryInfo &, const MemoryInfo &) = default;
};

} // namespace kolvat
