/*
 * Splits a command's arguments into flags, valued options and files, and reads whole numbers and
 * the rows per material of a price file, giving failures as text for the caller to print.
 */
#include "tools/kolvat/ToolArguments.h"

#include "core/PriceFile.h"

#include <QFileInfo>

namespace kolvat {

Arguments parse(const QStringList &args, const QStringList &flagNames, const QStringList &valueNames)
{
    Arguments a;
    // Example: {"a", "--rows", "15", "-"} gives files a and "-" (a lone dash is a file) and values
    // {--rows: 15}; a repeated option keeps its last value.
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (flagNames.contains(arg)) {
            a.flags << arg;
        } else if (valueNames.contains(arg)) {
            // A valued option at the end stops the parse with a.problem set, and what was
            // collected so far is returned with it.
            if (i + 1 >= args.size()) {
                a.problem = QStringLiteral("option %1 needs a value").arg(arg);
                return a;
            }
            a.values[arg] = args[++i];
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            a.problem = QStringLiteral("unknown option %1").arg(arg);
            return a;
        } else {
            a.files << arg;
        }
    }
    return a;
}

std::optional<int> wholeNumber(const QString &text, int low, int high)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < low || v > high)
        return std::nullopt;
    return v;
}

// Rows per material of a file: --rows when given, else from the length.
std::optional<int> rowsOf(const QString &path, const Arguments &a, QString *problem)
{
    // --rows takes precedence over the length, and only the exact texts "15" and "30" count; the
    // file is not looked at then.
    if (a.values.contains(QStringLiteral("--rows"))) {
        const QString text = a.values.value(QStringLiteral("--rows"));
        if (text == QStringLiteral("15") || text == QStringLiteral("30"))
            return text.toInt();
        *problem = QStringLiteral("--rows must be 15 or 30, not %1").arg(text);
        return std::nullopt;
    }
    const QFileInfo info(path);
    if (!info.exists()) {
        *problem = QStringLiteral("%1: no such file").arg(path);
        return std::nullopt;
    }
    const qint64 length = info.size();
    if (length == PriceFile(15).fileSize())
        return 15;
    if (length == PriceFile(30).fileSize())
        return 30;
    *problem = QStringLiteral("%1: length %2 bytes is not a price file length "
                              "(153600 bytes for 15 rows per material, 307200 for 30)")
                   .arg(path)
                   .arg(length);
    return std::nullopt;
}

} // namespace kolvat
