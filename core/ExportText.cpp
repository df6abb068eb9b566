/*
 * Builds the exported lines of a material's price rows and writes them out. The rows hold one row
 * per size, followed by a last settings row. That settings row's labour, extra1 and extra2 modes
 * choose the labour header and how each field is written. textsOf and labourHeaders gather names
 * from the rows. build joins the fields with the separator and quoting of the target. fileBytes
 * and writeFile turn that text into a code page 932 file.
 */
#include "core/ExportText.h"

#include "core/Cp932.h"
#include "core/FormatMoney.h"
#include "core/StagedFile.h"

#include <algorithm>

namespace kolvat {

namespace {

// Mode value 1 of the settings row, compared against labourMode, extra1Mode and extra2Mode.
const Fixed One = Fixed::fromInt(1);

QString plain(Fixed v)
{
    return v.toText();
}

// Takes the text of row r counted from 1, so rowText(rows, 8) reads rows[7]. A number outside
// 1..rows.size() gives an empty string instead of reading past the span.
QString rowText(std::span<const WorkingRow> rows, int r)
{
    return r >= 1 && r <= int(rows.size()) ? rows[std::size_t(r - 1)].record.text() : QString();
}

// Money numbers carry "," grouping, and texts may hold "," or '"': in the
// comma-separated forms such a field is quoted, the quote doubled, so a
// spreadsheet keeps every column in place. Every other field is written as it
// is.
QString csvField(const QString &text)
{
    static const QString special = QStringLiteral(",\"\r\n");
    // A field without any of these characters comes back unchanged; otherwise ab"c becomes
    // "ab""c".
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return special.contains(c); }))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The print program splits its lines at ";": one inside a text is written as
// the full-width "；".
QString printField(QString text)
{
    return text.replace(QLatin1Char(';'), QChar(0xFF1B));
}

} // namespace

QStringList ExportText::labourHeaders(std::span<const WorkingRow> rows)
{
    // The settings row is the last one. Labour mode 1 gives the unit-price header; any other mode,
    // and an empty span, give the productivity header.
    const bool unitPrices = !rows.empty() && rows.back().record.labourMode() == One;
    return {QStringLiteral("No"),
            QStringLiteral("仕様"),
            QStringLiteral("採用単価"),
            QStringLiteral("複合単価"),
            QStringLiteral("資材単価"),
            QStringLiteral("資材"),
            rowText(rows, 6),
            rowText(rows, 7),
            unitPrices ? QStringLiteral("労務単価") : QStringLiteral("労務歩掛"),
            QStringLiteral("その他")};
}

ExportText::Texts ExportText::textsOf(std::span<const WorkingRow> rows)
{
    return {rowText(rows, 1), rowText(rows, 2), rowText(rows, 8), labourHeaders(rows)};
}

QString ExportText::build(std::span<const WorkingRow> rows, const Options &options, const Texts &texts)
{
    const bool print = options.target == Target::Print;
    const QString sep = print ? QStringLiteral(";") : QStringLiteral(",");
    const QString crlf = QStringLiteral("\r\n");
    const int kind = options.kind;
    const bool heading = options.heading && !print;
    const bool inputs = print || !options.results;
    const bool results = print || options.results;

    const auto field = [print](const QString &text) { return print ? printField(text) : csvField(text); };

    QString out;
    if (heading) {
        QStringList head{QStringLiteral("資材名称1"), QStringLiteral("資材名称2"), QStringLiteral("メーカー"),
                         QStringLiteral("単位"), QStringLiteral("仕様")};
        // Labour-table columns are taken in the order the data fields follow: adopted, price,
        // material, the two extra names, labour, other, and composite last. That gives 13 heading
        // fields, matching a comma-separated line whose labour mode is 0 or 1.
        for (int column : {2, 4, 5, 6, 7, 8, 9, 3})
            head << texts.labourHeaders.value(column);
        for (QString &h : head)
            h = field(h);
        out += head.join(sep) + crlf;
    }
    // The last row holds settings, not a size, so fewer than two rows means no size row, and only
    // the heading is returned.
    if (rows.size() < 2)
        return out;

    const PriceRecord &settings = rows.back().record;
    const Fixed extra1Mode = settings.extra1Mode();
    const Fixed extra2Mode = settings.extra2Mode();
    const Fixed labourMode = settings.labourMode();
    const auto money = [](Fixed v) { return FormatMoney(v); };
    // Print shows rounded, grouped yen, while the comma-separated forms keep the full decimal:
    // 1250.5 is written as 1250.5 there and as 1,251 in print.
    const auto priceText = [&](Fixed v) { return print ? money(v) : plain(v); };

    const int sizeRows = int(rows.size()) - 1;
    for (int r = 0; r < sizeRows; ++r) {
        const PriceRecord &rec = rows[std::size_t(r)].record;
        const KindAmounts &amounts = rows[std::size_t(r)].amounts(kind);
        QStringList fields{texts.materialName, texts.secondName, texts.maker, rec.unit(), rec.spec()};

        // The cost kind has no adopted price: its composite stands in.
        fields << priceText(kind == PriceKind::Cost ? rec.compositeCost() : rec.adopted(kind));
        fields << priceText(rec.price(kind));

        if (inputs) {
            fields << plain(rec.materialQty());
            // Extra mode 1 writes the extra value as a plain decimal; every other mode writes it
            // as rounded yen.
            fields << (extra1Mode == One ? plain(rec.extra1(kind)) : money(rec.extra1(kind)));
            fields << (extra2Mode == One ? plain(rec.extra2(kind)) : money(rec.extra2(kind)));
            // Only print adds an empty field here and another after the other rate.
            if (print)
                fields << QString();
            // Labour mode 0 writes the productivity and mode 1 the unit price. Any other mode adds
            // no labour field, so the line has one field fewer.
            if (labourMode == Fixed())
                fields << plain(rec.labourProd());
            else if (labourMode == One)
                fields << money(rec.labourPrice(kind));
            fields << plain(rec.otherRate());
            if (print)
                fields << QString();
        }
        if (results) {
            fields << money(amounts.material) << money(amounts.extra1) << money(amounts.extra2);
            // Productivity-based labour is written at the LEVEL1 base labour
            // cost, whichever kind is exported.
            if (labourMode == Fixed())
                fields << money(rows[std::size_t(r)].amounts(PriceKind::Level1).labour);
            else if (labourMode == One)
                fields << money(amounts.labour);
            fields << money(amounts.other);
        }
        fields << priceText(rec.composite(kind));

        for (const QString &f : fields)
            out += field(f) + sep;
        // Every field, the last included, is followed by the separator; only the final print line
        // goes without CR LF.
        if (!(print && r == sizeRows - 1))
            out += crlf;
    }
    return out;
}

QByteArray ExportText::fileBytes(const QString &text, bool *encoded)
{
    // The one CR LF that build leaves for the file is appended here, before encoding.
    return Cp932::encode(QString(text + QStringLiteral("\r\n")), encoded);
}

bool ExportText::writeFile(const QString &path, const QString &text, QString *error)
{
    const QByteArray bytes = fileBytes(text);
    StagedFile file(path);
    QString message;
    if (!file.write(bytes)) {
        // A failure to create the file gets its own message; every other failed step is reported
        // as a write failure.
        message = file.failedStep() == StagedFile::Step::Create
            ? QStringLiteral("ファイルを作成できません: %1\n%2").arg(path, file.reason())
            : QStringLiteral("ファイルに書き込めません: %1\n%2").arg(path, file.reason());
    }
    // On success *error is set to the empty string, which clears any earlier message.
    if (error)
        *error = message;
    return message.isEmpty();
}

} // namespace kolvat
