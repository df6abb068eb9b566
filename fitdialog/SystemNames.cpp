/*
 * Keeps the ten system names in a fixed array indexed by n - 1 and moves them to and from a
 * key/value file through KeyValueFile; read replaces every name and write emits all ten keys in
 * order.
 */
#include "fitdialog/SystemNames.h"

#include "core/KeyValueFile.h"

namespace kolvat {

QString SystemNames::key(int n)
{
    return QStringLiteral("[KEITO_NAME%1]").arg(n);
}

QString SystemNames::name(int n) const
{
    return n >= 1 && n <= Count ? names_[size_t(n - 1)] : QString();
}

void SystemNames::setName(int n, const QString &name)
{
    if (n >= 1 && n <= Count)
        names_[size_t(n - 1)] = name;
}

bool SystemNames::read(const QString &path)
{
    error_.clear();
    // Every name is cleared first, so a key absent from the file leaves its name empty instead of
    // keeping an earlier value.
    names_ = {};
    KeyValueFile file;
    const bool ok = file.read(path);
    for (const auto &[k, value] : file.entries()) {
        for (int n = 1; n <= Count; ++n) {
            if (k == key(n))
                names_[size_t(n - 1)] = value;
        }
    }
    // An error is recorded only when the file exists, so a missing file gives ten empty names;
    // entries that were read are applied either way.
    if (!ok && file.exists())
        error_ = file.errorString();
    return error_.isEmpty();
}

bool SystemNames::write(const QString &path)
{
    error_.clear();
    QList<KeyValueFile::Entry> lines;
    for (int n = 1; n <= Count; ++n)
        lines.append({key(n), names_[size_t(n - 1)]});
    return KeyValueFile::write(path, lines, &error_);
}

} // namespace kolvat
