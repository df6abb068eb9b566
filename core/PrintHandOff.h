#pragma once

#include "core/Fixed.h"
#include "core/KeyValueFile.h"
#include "core/WorkingRow.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <span>

namespace kolvat {

// The files the price editor hands to the print program, in the program
// folder: "Print.conf" (what is printed and for which program), the header
// "print_header.dat" (date and material values) and the lines
// "print_data.dat" (the export text in its print form, see ExportText).
// This class builds their lines from values and a given day, so the texts do
// not depend on the clock; the caller writes them with KeyValueFile::write and
// ExportText::writeFile.
class PrintHandOff {
public:
    static constexpr const char16_t *ConfFileName = u"Print.conf";
    static constexpr const char16_t *HeaderFileName = u"print_header.dat";
    static constexpr const char16_t *DataFileName = u"print_data.dat";

    // What the header tells about the material on screen.
    struct HeaderValues {
        QString buildingText; // material text of row 4 (材料単価建物)
        QString pageText;     // material text of row 5 (ページ)
        int kind = 1;         // the price kind printed, 1..7
        Fixed kindLabourCost; // base labour cost of that kind
        Fixed costLabourCost; // base labour cost of the cost kind (GPAYDAY_N)
        QString extra1Name;   // heading of labour table column 6
        QString extra2Name;   // heading of labour table column 7
    };

    // The values of the material in rows (N working rows, the settings row
    // last) for price kind `kind`; labourHeaders is the header row of the
    // labour table (columns 0..9) as the window shows it. For the list price
    // (kind 7) the labour cost is read from the settings row's list-price
    // slot, which no editor fills.
    static HeaderValues headerValues(std::span<const WorkingRow> rows, int kind, const QStringList &labourHeaders);

    // "Print.conf": six lines, the program title and the icon path in the
    // program folder.
    static QList<KeyValueFile::Entry> confLines(const QString &applicationTitle, const QString &programFolder);

    // "print_header.dat": thirteen lines, the date lines from `today`.
    static QList<KeyValueFile::Entry> headerLines(const HeaderValues &values, QDate today);

    // The label after the labour cost of line "[ti]": "(Level1)" ... "(Level5)",
    // "(仕切)", "(定価)".
    static QString kindLabel(int kind);
};

} // namespace kolvat
