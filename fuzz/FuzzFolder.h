#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace kolvat::fuzz {

// A private folder for the readers that take a path: the input is written to
// a file there and read back through the same code a program uses. On
// /dev/shm when it exists, so the many small writes stay in memory. Removed
// when the fuzzer exits.
class FuzzFolder {
public:
    static FuzzFolder &instance();

    QString path() const { return dir_.path(); }
    QString filePath(const QString &name) const { return dir_.filePath(name); }

    // Writes bytes to name (replacing it) and returns its path.
    QString write(const QString &name, const QByteArray &bytes) const;
    QByteArray read(const QString &name) const;
    void remove(const QString &name) const;

private:
    FuzzFolder();
    QTemporaryDir dir_;
};

} // namespace kolvat::fuzz
