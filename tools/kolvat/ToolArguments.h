#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace kolvat {

// The arguments of one command of the tool: flags, options with a value, and
// the rest (files).
struct Arguments {
    QStringList files;
    QStringList flags;
    QMap<QString, QString> values;
    QString problem; // not empty: wrong usage

    bool has(const QString &flag) const { return flags.contains(flag); }
};

// Splits args into flags (flagNames), options taking the next argument
// (valueNames) and files; another argument starting with "-" is a problem.
Arguments parse(const QStringList &args, const QStringList &flagNames, const QStringList &valueNames);

// text as a whole number within low..high.
std::optional<int> wholeNumber(const QString &text, int low, int high);

// Rows per material of a file: --rows when given, else from the length
// (153,600 bytes: 15, 307,200 bytes: 30). nullopt with *problem otherwise.
std::optional<int> rowsOf(const QString &path, const Arguments &a, QString *problem);

} // namespace kolvat
