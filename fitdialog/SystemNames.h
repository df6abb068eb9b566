#pragma once

#include <QString>
#include <array>

namespace kolvat {

// The names of the ten piping systems (系統) an entry can belong to, kept in
// "keito_name.conf" in the program folder as "[KEITO_NAME1]=" .. "[KEITO_NAME10]=".
class SystemNames {
public:
    static constexpr const char *FileName = "keito_name.conf";
    static constexpr int Count = 10;

    QString name(int n) const; // n = 1..10; empty outside
    void setName(int n, const QString &name);

    // Reads path: a missing file leaves every name empty, no error. Lines in
    // any order, keys exact, the last of a repeated key winning. Returns false
    // with errorString() on a read error or undecodable lines.
    bool read(const QString &path);
    // Rewrites path whole: ten lines in order, CR LF.
    bool write(const QString &path);

    bool hasError() const { return !error_.isEmpty(); }
    QString errorString() const { return error_; }

    static QString key(int n);

private:
    std::array<QString, Count> names_;
    QString error_;
};

} // namespace kolvat
