/*
 * Builds the key/value entries for a print program: a fixed configuration block and a header
 * block. headerValues takes the building and page texts from rows 4 and 5 and the labour costs
 * from the last (settings) row. headerLines formats these with the given date into keys [ta] to
 * [tl], the last entry appearing twice.
 */
#include "core/PrintHandOff.h"

#include "core/Cp932.h"
#include "core/JapaneseEra.h"
#include "core/ProgramFolder.h"

#include <QLocale>

namespace kolvat {

namespace {

// Line 8 of the header: the building text and the page text, the line cut to
// 85 bytes after the first and to 165 after the second (code page 932 bytes,
// never splitting a double-byte character).
QString buildingLineValue(const QString &key, const QString &building, const QString &page)
{
    // The line is encoded, shortened by byte count and decoded back, so the limits count code page
    // 932 bytes, not characters.
    const auto cut = [](const QString &line, qsizetype maxBytes) {
        const QByteArray bytes = Cp932::encode(line);
        return Cp932::decode(QByteArrayView(bytes).first(Cp932::cutLength(bytes, maxBytes)));
    };
    // The key is included so the limits also cover the "[th]=" prefix, leaving the building text
    // 80 bytes before the page text is appended under the 165-byte limit.
    const QString line = cut(cut(key + building, 85) + page, 165);
    // The prefix is ASCII, so removing key.size() characters drops exactly the bytes it took up.
    return line.mid(key.size());
}

QString twoDigits(int v)
{
    // Pads to two digits, e.g. 3 becomes "03".
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

} // namespace

PrintHandOff::HeaderValues PrintHandOff::headerValues(std::span<const WorkingRow> rows, int kind,
                                                      const QStringList &labourHeaders)
{
    HeaderValues v;
    // Row numbers are 1-based (row 4 is index 3); a row past the end gives an empty text.
    const auto text = [&](int r) { return r <= int(rows.size()) ? rows[r - 1].record.text() : QString(); };
    v.buildingText = text(4);
    v.pageText = text(5);
    v.kind = kind;
    if (!rows.empty()) {
        const PriceRecord &settings = rows.back().record;
        // The list kind takes the settings row's list price slot; the other kinds take the base
        // labour cost held in the composite slots.
        v.kindLabourCost = kind == PriceKind::List ? settings.listPrice() : settings.baseLabourCost(kind);
        v.costLabourCost = settings.baseLabourCost(PriceKind::Cost);
    }
    // QList::value gives an empty string when the list is too short.
    v.extra1Name = labourHeaders.value(6);
    v.extra2Name = labourHeaders.value(7);
    return v;
}

QList<KeyValueFile::Entry> PrintHandOff::confLines(const QString &applicationTitle, const QString &programFolder)
{
    // The icon path is the program folder joined with the icon file name; the style file value is
    // left empty.
    return {{QStringLiteral("[Version]"), QStringLiteral("2.00")},
            {QStringLiteral("[Application_Title]"), applicationTitle},
            {QStringLiteral("[DATA_Title]"), QStringLiteral("複合単価印刷")},
            {QStringLiteral("[STYLE_FILE]"), QString()},
            {QStringLiteral("[Icon_File]"), ProgramFolder::join(programFolder, u"Application.ico")},
            {QStringLiteral("[File_Mask]"), QStringLiteral("kvf")}};
}

QList<KeyValueFile::Entry> PrintHandOff::headerLines(const HeaderValues &values, QDate today)
{
    // The Japanese locale supplies the short weekday name.
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    const QString th = QStringLiteral("[th]");
    const KeyValueFile::Entry extra2{QStringLiteral("[tl]"), values.extra2Name};
    return {{QStringLiteral("[ta]"), QString::number(today.year())},
            {QStringLiteral("[tb]"), JapaneseEra::eraYear(today)},
            {QStringLiteral("[tc]"), twoDigits(today.month())},
            {QStringLiteral("[td]"), twoDigits(today.day())},
            {QStringLiteral("[te]"), japanese.dayName(today.dayOfWeek(), QLocale::ShortFormat)},
            {QStringLiteral("[tf]"), QString()},
            {QStringLiteral("[tg]"), QString()},
            {th, buildingLineValue(th + QLatin1Char('='), values.buildingText, values.pageText)},
            {QStringLiteral("[ti]"), values.kindLabourCost.toText() + kindLabel(values.kind)},
            {QStringLiteral("[tj]"), values.costLabourCost.toText()},
            {QStringLiteral("[tk]"), values.extra1Name},
            extra2,
            // The print program reads a thirteenth line; the window sends the
            // twelfth once more.
            extra2};
}

QString PrintHandOff::kindLabel(int kind)
{
    // Kind 3 gives "(Level3)"; any kind outside 1..7 gives an empty label.
    if (kind >= PriceKind::Level1 && kind <= PriceKind::Level5)
        return QStringLiteral("(Level%1)").arg(kind);
    if (kind == PriceKind::Cost)
        return QStringLiteral("(仕切)");
    if (kind == PriceKind::List)
        return QStringLiteral("(定価)");
    return {};
}

} // namespace kolvat
