#pragma once

#include "core/Fixed.h"
#include "core/WorkingRow.h"

#include <QString>
#include <QStringList>
#include <array>
#include <span>

namespace kolvat {

// The calculation and rounding options of a material that the basic data
// dialog sets, each a radio group whose choices stand for stored values.
enum class BasicOption {
    RoundingUnit,    // "採用有効桁設定": adopted-price digit mode
    DigitRounding,   // "有効桁以下": adopted-price rounding offset
    DecimalRounding, // "小数以下処理": element rounding offset
    ElementRounding, // "計算処理": element decimals
    Extra1Method,    // "算出方法" of extra element 1: extra-1 mode
    Extra2Method,    // "算出方法" of extra element 2: extra-2 mode
    Labour,          // "労務費": labour mode
};
inline constexpr int BasicOptionCount = 7;

struct OptionChoice {
    QString caption;
    Fixed value;
};

// The choices of an option group, in the order the dialog shows them.
const QList<OptionChoice> &optionChoices(BasicOption option);
// Caption of the option's group box.
QString optionCaption(BasicOption option);
// Index of the choice a fresh dialog has checked.
int builtInChoice(BasicOption option);
// Index of the choice whose value equals value exactly, or -1.
int choiceIndex(BasicOption option, Fixed value);

// The material-level data of the material on screen, as the basic data
// dialog shows and stores it: the texts of rows 1..8, the unit, the size
// texts of the size rows and the options of the settings row.
struct MaterialBasicData {
    static constexpr int TextRows = 8;
    enum TextRow { Name, SecondName, JointKind, Building, Page, Extra1Name, Extra2Name, Maker };

    std::array<QString, TextRows> texts;
    QString unit;
    // Size texts of rows 1..N-1 (index 0 is row 1).
    QStringList sizes;
    std::array<Fixed, BasicOptionCount> options{};

    Fixed option(BasicOption o) const { return options[size_t(o)]; }
    void setOption(BasicOption o, Fixed v) { options[size_t(o)] = v; }

    // Reads the N working rows of a material (row N the settings row). An
    // adopted digit mode of 0 (never set) is read as 1, the mode the
    // calculation applies to it.
    static MaterialBasicData fromRows(std::span<const WorkingRow> rows);

    // Stores into the N working rows: the texts into rows 1..8, the unit into
    // every row, the sizes into rows 1..N-1 and an empty size into row N,
    // the options into the settings row. Every text is cut to its field's
    // bytes (80, 4, 40) without splitting a double-byte character.
    void storeInto(std::span<WorkingRow> rows) const;

    // Captions of the fields whose text holds characters that code page 932
    // cannot store (they would reach the file as "?").
    QStringList unencodableFields() const;
};

} // namespace kolvat
