/*
 * Draws a price table over as many landscape pages as its rows need, in a coordinate system where
 * one unit is a tenth of a millimetre. paint sets the page layout on the device and opens a
 * painter. For each page it scales the painter by the device's logical DPI and calls paintPage,
 * which draws the header, that page's slice of rows through paintTable, and a "page / pages"
 * footer. Column positions come from the weights in Columns via columnEdges. Headings come from
 * columnHeadings in the same order. pageCount and paintPage both split the rows using rowsPerPage,
 * so they agree on the pages.
 */
#include "tools/quillet/SheetPainter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <array>
#include <numeric>

namespace kolvat {

namespace {

// Page geometry in tenths of a millimetre, inside the margins.
constexpr int PageWidth = 2770;  // 297 mm - 2 x 10 mm
// Used only to place the page-number footer in the bottom 50 units.
constexpr int PageHeight = 1900; // 210 mm - 2 x 10 mm
constexpr int TableTop = 250;
constexpr int GroupRowHeight = 45;
constexpr int HeadingRowHeight = 75;
constexpr int RowHeight = 70;
// 250 + 45 + 75 = 370, where the first body row starts.
constexpr int BodyTop = TableTop + GroupRowHeight + HeadingRowHeight;
// With rows of 70 units, (1830 - 370) / 70 truncates to 20 rows per page, so the last row ends at
// 1770, clear of the footer at 1850.
constexpr int BodyBottom = 1830;
constexpr int CellPadding = 12;

// Columns in a group sit under a shared caption band; columns with None span both heading bands.
enum class Group { None, Inputs, Results };

struct Column {
    // Indexes into each row's QStringList in job_.rows.
    int field;  // PrintJob::Field, or -1 for the row number
    int weight; // share of the table's width
    Qt::Alignment align;
    Group group;
};

// Order and count must match columnHeadings, which indexes its list in parallel. The Inputs and
// Results columns each sit side by side, because groupSpan draws one band from a group's first
// column to its last. Weights add up to 242.
const std::array<Column, 16> Columns{{
    {-1, 6, Qt::AlignHCenter, Group::None},
    {PrintJob::Spec, 26, Qt::AlignLeft, Group::None},
    {PrintJob::Unit, 8, Qt::AlignHCenter, Group::None},
    {PrintJob::Adopted, 18, Qt::AlignRight, Group::None},
    {PrintJob::MaterialPrice, 18, Qt::AlignRight, Group::None},
    {PrintJob::MaterialQty, 11, Qt::AlignRight, Group::Inputs},
    {PrintJob::Extra1, 15, Qt::AlignRight, Group::Inputs},
    {PrintJob::Extra2, 15, Qt::AlignRight, Group::Inputs},
    {PrintJob::Labour, 15, Qt::AlignRight, Group::Inputs},
    {PrintJob::Other, 11, Qt::AlignRight, Group::Inputs},
    {PrintJob::MaterialAmount, 17, Qt::AlignRight, Group::Results},
    {PrintJob::Extra1Amount, 15, Qt::AlignRight, Group::Results},
    {PrintJob::Extra2Amount, 15, Qt::AlignRight, Group::Results},
    {PrintJob::LabourAmount, 17, Qt::AlignRight, Group::Results},
    {PrintJob::OtherAmount, 15, Qt::AlignRight, Group::Results},
    {PrintJob::Composite, 20, Qt::AlignRight, Group::None},
}};

// Left edges of the columns and the right edge of the last one.
std::array<int, Columns.size() + 1> columnEdges()
{
    // Sums the weights: 242 for the table as defined.
    const int total =
        std::accumulate(Columns.begin(), Columns.end(), 0, [](int sum, const Column &c) { return sum + c.weight; });
    std::array<int, Columns.size() + 1> edges{};
    int weight = 0;
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        // Multiplies before dividing, so each edge rounds once from the running total and errors
        // never pile up. For example, the second edge is 6 x 2770 / 242 = 68 and the last column's
        // left edge is 222 x 2770 / 242 = 2541.
        edges[i] = weight * PageWidth / total;
        weight += Columns[i].weight;
    }
    // The loop only fills left edges; the closing right edge is pinned to the full width.
    edges.back() = PageWidth;
    return edges;
}

// The pixel size is in sheet units, which the painter's scale turns into tenths of a millimetre,
// so size 30 gives text 3 mm high.
QFont sheetFont(int size, bool bold = false)
{
    QFont font(QStringLiteral("IPAGothic"));
    // The hint gives Qt a sans-serif fallback when the named family is missing.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

// Text in a cell, cut with "…" when it does not fit.
void cellText(QPainter &painter, const QRect &cell, const QString &text, Qt::Alignment align)
{
    const QRect inner = cell.adjusted(CellPadding, 0, -CellPadding, 0);
    // Elides to the padded width, so the text never runs into the neighbouring cell.
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, inner.width());
    // Only the horizontal alignment is chosen by the caller; text is always centred vertically.
    painter.drawText(inner, int(align | Qt::AlignVCenter), shown);
}

const QColor HeadingShade(225, 228, 238);
const QColor RuleColour(60, 60, 60);

} // namespace

// Keeps a reference only, so the PrintJob must outlive this painter.
SheetPainter::SheetPainter(const PrintJob &job)
    : job_(job)
{ }

QPageLayout SheetPainter::pageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

int SheetPainter::rowsPerPage()
{
    return (BodyBottom - BodyTop) / RowHeight;
}

int SheetPainter::pageCount() const
{
    // Rounds up, with at least one page, so an empty job still prints the header and an empty
    // table heading. For example, 41 rows give (41 + 19) / 20 = 3 pages.
    return std::max<int>(1, int((job_.rows.size() + rowsPerPage() - 1) / rowsPerPage()));
}

QStringList SheetPainter::columnHeadings() const
{
    // Empty extra-element names fall back to fixed captions.
    const QString extra1 = job_.extra1Name.isEmpty() ? QStringLiteral("付帯1") : job_.extra1Name;
    const QString extra2 = job_.extra2Name.isEmpty() ? QStringLiteral("付帯2") : job_.extra2Name;
    // Each extra name appears twice: once for the input column and once for the amount column.
    return {QStringLiteral("No"),
            QStringLiteral("仕様"),
            QStringLiteral("単位"),
            QStringLiteral("採用単価"),
            QStringLiteral("資材単価"),
            QStringLiteral("資材"),
            extra1,
            extra2,
            QStringLiteral("歩掛/労務"),
            QStringLiteral("その他"),
            QStringLiteral("資材費"),
            extra1,
            extra2,
            QStringLiteral("労務費"),
            QStringLiteral("その他"),
            QStringLiteral("複合単価")};
}

bool SheetPainter::paint(QPagedPaintDevice &device) const
{
    // Set before begin, so the first page already uses A4 landscape.
    device.setPageLayout(pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const int pages = pageCount();
    for (int page = 0; page < pages; ++page) {
        // A new page is requested only between pages; a failure ends painting with false, leaving
        // the painter open.
        if (page > 0 && !device.newPage())
            return false;
        painter.save();
        // There are 254 tenths of a millimetre to an inch, so this maps sheet units to device
        // pixels. save and restore keep the scale from compounding across pages.
        painter.scale(device.logicalDpiX() / 254.0, device.logicalDpiY() / 254.0);
        paintPage(painter, page);
        painter.restore();
    }
    return painter.end();
}

void SheetPainter::paintPage(QPainter &painter, int page) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    paintHeader(painter);
    const int first = page * rowsPerPage();
    // The last page gets the remainder. For 41 rows, page 2 starts at row 40 and paints 1 row. For
    // an empty job the count is 0, and paintTable then draws only the heading.
    paintTable(painter, first, std::min<int>(rowsPerPage(), int(job_.rows.size()) - first));

    painter.setPen(Qt::black);
    painter.setFont(sheetFont(28));
    painter.drawText(QRect(0, PageHeight - 50, PageWidth, 50), Qt::AlignCenter,
                     QStringLiteral("%1 / %2").arg(page + 1).arg(pageCount()));
}

void SheetPainter::paintHeader(QPainter &painter) const
{
    painter.setPen(Qt::black);
    painter.setFont(sheetFont(28));
    // Program title top left; the two date forms are stacked at the top right.
    painter.drawText(QRect(0, 0, 1000, 40), Qt::AlignLeft | Qt::AlignVCenter, job_.applicationTitle);
    painter.setFont(sheetFont(30));
    painter.drawText(QRect(PageWidth - 900, 0, 900, 45), Qt::AlignRight | Qt::AlignVCenter, job_.gregorianDate());
    painter.drawText(QRect(PageWidth - 900, 45, 900, 45), Qt::AlignRight | Qt::AlignVCenter, job_.japaneseDate());

    painter.setFont(sheetFont(70, true));
    const QRect titleRect(0, 10, PageWidth, 100);
    painter.drawText(titleRect, Qt::AlignCenter, job_.dataTitle);
    // Measured with the 7 mm bold title font just set. The double rule extends 40 units beyond the
    // text on each side.
    const int titleWidth = painter.fontMetrics().horizontalAdvance(job_.dataTitle);
    painter.setPen(QPen(Qt::black, 4));
    const int left = (PageWidth - titleWidth) / 2 - 40, right = (PageWidth + titleWidth) / 2 + 40;
    painter.drawLine(left, 112, right, 112);
    painter.drawLine(left, 120, right, 120);

    painter.setPen(Qt::black);
    // Draws the label in the regular font, then places the value 20 units after the label's width.
    // Subtracting CellPadding cancels the padding cellText adds back, so the value starts exactly
    // there. The value may be bold and is elided to the space left.
    const auto labelled = [&](const QRect &rect, const QString &label, const QString &value, int size, bool bold) {
        painter.setFont(sheetFont(size));
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, label);
        const int labelWidth = painter.fontMetrics().horizontalAdvance(label) + 20;
        painter.setFont(sheetFont(size, bold));
        cellText(painter, rect.adjusted(labelWidth - CellPadding, 0, 0, 0), value, Qt::AlignLeft);
    };
    labelled(QRect(0, 140, 1600, 50), QStringLiteral("資材名称"), job_.materialName(), 38, true);
    labelled(QRect(1650, 140, PageWidth - 1650, 50), QStringLiteral("メーカー"), job_.maker, 32, false);
    labelled(QRect(0, 195, 1600, 45), QStringLiteral("材料単価建物・ページ"), job_.buildingPage, 30, false);
    labelled(QRect(1650, 195, 560, 45), QStringLiteral("基準労務単価"), job_.labourCost, 30, false);
    labelled(QRect(2220, 195, PageWidth - 2220, 45), QStringLiteral("原価労務単価"), job_.costLabourCost, 30, false);
}

void SheetPainter::paintTable(QPainter &painter, int firstRow, int rowCount) const
{
    const auto edges = columnEdges();
    const QStringList headings = columnHeadings();
    const int headingBottom = BodyTop;
    // A negative row count is treated as zero, so the frame never extends upward.
    const int tableBottom = BodyTop + std::max(rowCount, 0) * RowHeight;

    // Heading: the two groups in the upper band, the columns below them; the
    // columns outside a group take both bands.
    painter.fillRect(QRect(0, TableTop, PageWidth, headingBottom - TableTop), HeadingShade);
    painter.setPen(QPen(RuleColour, 2));
    painter.setFont(sheetFont(30, true));
    // Finds the lowest and highest column index in group g and draws one captioned rectangle
    // across them. For Inputs that is columns 5 to 9, from edges[5] to edges[10].
    const auto groupSpan = [&](Group g, const QString &caption) {
        std::size_t first = Columns.size(), last = 0;
        for (std::size_t i = 0; i < Columns.size(); ++i) {
            if (Columns[i].group == g) {
                first = std::min(first, i);
                last = i;
            }
        }
        const QRect band(edges[first], TableTop, edges[last + 1] - edges[first], GroupRowHeight);
        painter.drawRect(band);
        painter.drawText(band, Qt::AlignCenter, caption);
    };
    groupSpan(Group::Inputs, QStringLiteral("入力値"));
    groupSpan(Group::Results, QStringLiteral("内訳 (金額)"));
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        // Grouped columns start under the 45-unit caption band; ungrouped ones fill the full
        // 120-unit heading.
        const int top = Columns[i].group == Group::None ? TableTop : TableTop + GroupRowHeight;
        const QRect cell(edges[i], top, edges[i + 1] - edges[i], headingBottom - top);
        painter.drawRect(cell);
        cellText(painter, cell, headings[i], Qt::AlignHCenter);
    }

    // Body.
    for (int n = 0; n < rowCount; ++n) {
        // Each row must hold at least Composite + 1 fields, since fields is indexed directly by
        // the column's field number.
        const QStringList &fields = job_.rows[firstRow + n];
        const int top = BodyTop + n * RowHeight;
        for (std::size_t i = 0; i < Columns.size(); ++i) {
            const Column &c = Columns[i];
            const QRect cell(edges[i], top, edges[i + 1] - edges[i], RowHeight);
            const bool composite = c.field == PrintJob::Composite;
            // Only the composite price column is bold.
            painter.setFont(sheetFont(30, composite));
            painter.setPen(Qt::black);
            // Row numbers run on across pages, so the first row of page 2 shows 21.
            const QString text = c.field < 0 ? QString::number(firstRow + n + 1) : fields[c.field];
            cellText(painter, cell, text, c.align);
        }
        painter.setPen(QPen(RuleColour, 1));
        painter.drawLine(0, top + RowHeight, PageWidth, top + RowHeight);
    }

    // Column rules and the frame, heavier around the composite price.
    painter.setPen(QPen(RuleColour, 2));
    // Starts at 1 because the frame draws the left edge. Runs only through the body, since the
    // heading cells already drew their own borders.
    for (std::size_t i = 1; i < Columns.size(); ++i)
        painter.drawLine(edges[i], headingBottom, edges[i], tableBottom);
    painter.setPen(QPen(Qt::black, 5));
    painter.drawRect(QRect(0, TableTop, PageWidth, tableBottom - TableTop));
    // A heavy rule at the left edge of the last column sets the composite price apart.
    painter.drawLine(edges[Columns.size() - 1], TableTop, edges[Columns.size() - 1], tableBottom);
    painter.drawLine(0, headingBottom, PageWidth, headingBottom);
}

} // namespace kolvat
