/*
 * Maps a material's working rows to and from the fields of the basic data dialog, and describes
 * the dialog's option groups. A static table indexed by BasicOption gives each group its caption,
 * its choices as caption and stored Fixed value, and the index a fresh dialog checks. choiceIndex
 * turns a stored value back into a radio index. fromRows and storeInto read and write the same
 * places: texts in the first eight rows, the unit, sizes in every row but the last, options in the
 * last, settings row.
 */
#include "core/MaterialBasicData.h"

#include "core/Cp932.h"

namespace kolvat {

namespace {

Fixed whole(int v)
{
    return Fixed::fromInt(v);
}
Fixed tenths(int v)
{
    // Fixed holds four decimals (raw = value × 10^4), so tenths(9) is raw 9000, the value 0.9.
    return Fixed::fromRaw(qint64(v) * 1000);
}

QList<OptionChoice> roundingChoices()
{
    // Offsets 0.9, 0 and 0.5 make the calculation's truncation round up, round down and round half
    // up; both rounding groups share this list and start on index 0.
    return {{QStringLiteral("切り上げ"), tenths(9)},
            {QStringLiteral("切り捨て"), whole(0)},
            {QStringLiteral("四捨五入"), tenths(5)}};
}

struct OptionTable {
    QString caption;
    QList<OptionChoice> choices;
    int builtIn;
};

const OptionTable &table(BasicOption option)
{
    // Entries must stay in BasicOption order because table() indexes by the enum value. The two
    // extra-method groups differ only in the third choice of extra 2.
    static const std::array<OptionTable, BasicOptionCount> Tables = {{
        {QStringLiteral("採用有効桁設定"),
         {{QStringLiteral("1"), whole(1)},
          {QStringLiteral("10"), whole(10)},
          {QStringLiteral("100"), whole(100)},
          {QStringLiteral("1000"), whole(1000)},
          {QStringLiteral("有効3桁"), whole(3)},
          {QStringLiteral("有効4桁"), whole(4)}},
         3},
        {QStringLiteral("有効桁以下"), roundingChoices(), 0},
        {QStringLiteral("小数以下処理"), roundingChoices(), 0},
        {QStringLiteral("計算処理"),
         {{QStringLiteral("各要素単位で端数処理"), whole(0)},
          {QStringLiteral("各要素単位では小数1位有効"), whole(1)},
          {QStringLiteral("各要素単位では小数2位有効"), whole(2)},
          {QStringLiteral("各要素単位では小数3位有効"), whole(3)}},
         0},
        {QStringLiteral("算出方法"),
         {{QStringLiteral("単価加算"), whole(0)}, {QStringLiteral("資材乗算"), whole(1)}},
         0},
        {QStringLiteral("算出方法"),
         {{QStringLiteral("単価加算"), whole(0)},
          {QStringLiteral("資材乗算"), whole(1)},
          {QStringLiteral("（資材＋付帯１）乗算"), whole(2)}},
         0},
        {QStringLiteral("労務費"),
         {{QStringLiteral("歩掛を使用"), whole(0)}, {QStringLiteral("単価を使用"), whole(1)}},
         0},
    }};
    return Tables[size_t(option)];
}

} // namespace

const QList<OptionChoice> &optionChoices(BasicOption option)
{
    return table(option).choices;
}
QString optionCaption(BasicOption option)
{
    return table(option).caption;
}
int builtInChoice(BasicOption option)
{
    return table(option).builtIn;
}

int choiceIndex(BasicOption option, Fixed value)
{
    const auto &choices = optionChoices(option);
    for (int i = 0; i < choices.size(); ++i) {
        // Values compare exactly: a stored 0.5 finds 四捨五入 at index 2, while 0.5001 matches nothing
        // and yields -1.
        if (choices[i].value == value)
            return i;
    }
    return -1;
}

MaterialBasicData MaterialBasicData::fromRows(std::span<const WorkingRow> rows)
{
    MaterialBasicData data;
    const int n = int(rows.size());
    // Fewer than nine rows (eight text rows plus the settings row) returns a default value with
    // empty texts and sizes and every option zero.
    if (n < TextRows + 1)
        return data;
    for (int r = 0; r < TextRows; ++r)
        data.texts[size_t(r)] = rows[size_t(r)].record.text();
    data.unit = rows[0].record.unit();
    // Every row except the last, settings row contributes a size, so sizes ends up with n-1
    // entries even when they are blank.
    for (int r = 0; r < n - 1; ++r)
        data.sizes.append(rows[size_t(r)].record.spec());
    const PriceRecord &s = rows[size_t(n - 1)].record;
    // A material whose rounding unit was never set is calculated with 1, so
    // that is the choice the dialog shows for it.
    const Fixed digitMode = s.adoptedDigitMode().raw() == 0 ? Fixed::fromInt(1) : s.adoptedDigitMode();
    data.setOption(BasicOption::RoundingUnit, digitMode);
    data.setOption(BasicOption::DigitRounding, s.adoptedOffset());
    data.setOption(BasicOption::DecimalRounding, s.elementOffset());
    data.setOption(BasicOption::ElementRounding, s.elementDecimals());
    data.setOption(BasicOption::Extra1Method, s.extra1Mode());
    data.setOption(BasicOption::Extra2Method, s.extra2Mode());
    data.setOption(BasicOption::Labour, s.labourMode());
    return data;
}

void MaterialBasicData::storeInto(std::span<WorkingRow> rows) const
{
    const int n = int(rows.size());
    if (n < TextRows + 1)
        return;
    for (int r = 0; r < TextRows; ++r)
        rows[size_t(r)].record.setText(texts[size_t(r)]);
    for (int r = 0; r < n; ++r) {
        PriceRecord &record = rows[size_t(r)].record;
        record.setUnit(unit);
        // sizes.value(r) gives an empty string past the list's end, so a shorter list blanks the
        // remaining size rows; the settings row always gets an empty size.
        record.setSpec(r < n - 1 ? sizes.value(r) : QString());
    }
    // Options are written only to the settings row; fromRows reads them back unchanged, except a
    // digit mode of 0, which returns as 1.
    PriceRecord &s = rows[size_t(n - 1)].record;
    s.setAdoptedDigitMode(option(BasicOption::RoundingUnit));
    s.setAdoptedOffset(option(BasicOption::DigitRounding));
    s.setElementOffset(option(BasicOption::DecimalRounding));
    s.setElementDecimals(option(BasicOption::ElementRounding));
    s.setExtra1Mode(option(BasicOption::Extra1Method));
    s.setExtra2Mode(option(BasicOption::Extra2Method));
    s.setLabourMode(option(BasicOption::Labour));
}

QStringList MaterialBasicData::unencodableFields() const
{
    static const char16_t *const TextCaptions[TextRows] = {
        u"名称", u"名称2", u"接合", u"材料単価建物", u"ペ－ジ", u"付帯単価名１", u"付帯単価名2", u"メーカー",
    };
    QStringList fields;
    for (int r = 0; r < TextRows; ++r) {
        if (!Cp932::canEncode(texts[size_t(r)]))
            fields.append(QString::fromUtf16(TextCaptions[r]));
    }
    if (!Cp932::canEncode(unit))
        fields.append(QStringLiteral("単位"));
    for (int r = 0; r < sizes.size(); ++r) {
        // Size rows are reported 1-based, so sizes[0] appears as 仕様 1 行目.
        if (!Cp932::canEncode(sizes[r]))
            fields.append(QStringLiteral("仕様 %1 行目").arg(r + 1));
    }
    return fields;
}

} // namespace kolvat
