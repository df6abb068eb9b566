#pragma once

#include "core/WorkingRow.h"

#include <QString>
#include <QStringList>
#include <span>

namespace kolvat {

// The lines that the price editor writes for the material on screen, to a CSV
// file, to the clipboard or to the print program's data file. One builder for
// all three, and for the command-line tool.
class ExportText {
public:
    enum class Target { CsvFile, Clipboard, Print };

    struct Options {
        Target target = Target::CsvFile;
        int kind = 1;         // price kind L, 1..6 (LEVEL1..LEVEL5, cost)
        bool heading = false; // "見出しを出力" (never in print)
        bool results = false; // "計算結果を出力" (print always has both blocks)
    };

    // The material's texts as the window shows them.
    struct Texts {
        QString materialName;      // status bar panel 0
        QString secondName;        // status bar panel 1
        QString maker;             // the maker label
        QStringList labourHeaders; // header row of the labour table, columns 0..9
    };

    // Texts taken from the rows themselves (names of rows 1, 2 and 8, headers
    // from the settings row's labour mode and the extra names of rows 6, 7).
    static Texts textsOf(std::span<const WorkingRow> rows);

    // The header row of the labour table for a material.
    static QStringList labourHeaders(std::span<const WorkingRow> rows);

    // The whole text: the heading line when asked for, then one line per size
    // row, each field followed by the separator ("," or ";" for print), lines
    // ended by CR LF except the last line in print. The caller adds the one
    // CR LF that the file write appends.
    // In the comma-separated forms a field holding "," or '"' (a grouped
    // money number such as 1,200, a text with a comma) is quoted with its
    // quotes doubled ("1,200" -> "\"1,200\""); in print a ";" inside a
    // field becomes the full-width "；".
    static QString build(std::span<const WorkingRow> rows, const Options &options, const Texts &texts);
    static QString build(std::span<const WorkingRow> rows, const Options &options)
    {
        return build(rows, options, textsOf(rows));
    }

    // The bytes of the exported file: the text and one CR LF, in code page
    // 932. *encoded (when given) turns false when a character had no code
    // page 932 form and was written as "?".
    static QByteArray fileBytes(const QString &text, bool *encoded = nullptr);

    // Writes fileBytes(text) whole to path (a temporary file renamed over the
    // old one, so a failed write leaves no torn file and the old one as it
    // was). On failure false, and *error names the file and the reason.
    static bool writeFile(const QString &path, const QString &text, QString *error = nullptr);
};

} // namespace kolvat
