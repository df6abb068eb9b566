#pragma once

#include "tools/quillet/PrintJob.h"

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace kolvat {

// Lays out a composite unit price sheet (複合単価表) on A4 landscape: the
// title, the program title and the date in both calendars, the material texts
// and base labour costs, then one table row per size under a heading that
// uses the two extra-element names. Rows that do not fit go on to further
// pages; every page carries the heading and "page / pages".
//
// Everything is placed in tenths of a millimetre, so the sheet looks the same
// on a printer, in the preview and in a PDF.
class SheetPainter {
public:
    explicit SheetPainter(const PrintJob &job);

    // A4 landscape with 10 mm margins.
    static QPageLayout pageLayout();

    // Table rows that fit on one page.
    static int rowsPerPage();
    int pageCount() const;

    // Paints every page on device (newPage between them). False when the
    // device cannot be painted on.
    bool paint(QPagedPaintDevice &device) const;

    // The table's column headings, left to right.
    QStringList columnHeadings() const;

private:
    void paintPage(QPainter &painter, int page) const;
    void paintHeader(QPainter &painter) const;
    void paintTable(QPainter &painter, int firstRow, int rowCount) const;

    const PrintJob &job_;
};

} // namespace kolvat
