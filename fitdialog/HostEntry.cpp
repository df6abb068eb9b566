/*
 * Builds one host entry. fields assembles the 42 texts in the host's order, text ends each with
 * ";", and bytes encodes the result to code page 932 with a closing zero byte. The price fields
 * depend on the work kind and the composite option, and free text passes through fieldText first.
 * The static helpers compute the line kind, the item number and the host window class from their
 * arguments alone.
 */
#include "fitdialog/HostEntry.h"

#include "core/Cp932.h"
#include "fitdialog/LaunchParameter.h"

namespace kolvat {

namespace {
QString decimal(Fixed value)
{
    return value.toText();
}
} // namespace

QString HostEntry::fieldText(const QString &text)
{
    QString out = text;
    // Both replacements keep the host's field count: the only ";" left are the ones text() adds,
    // and no zero cuts the entry short.
    out.replace(QLatin1Char(';'), QChar(0xFF1B));
    out.replace(QChar(0), QLatin1Char(' '));
    return out;
}

int HostEntry::lineKind(Fixed costQuantity, Fixed offerQuantity, bool remarkChecked, const QString &callerMode)
{
    // Example: quantities 2 and 1.5 give 20; with the remark option, 25; called with mode "1",
    // 125.
    int kind = costQuantity.isWhole() && offerQuantity.isWhole() ? 10 : 20;
    if (remarkChecked)
        kind += 5;
    if (callerMode == QLatin1String("1"))
        kind += 100;
    return kind;
}

int HostEntry::itemNumberOf(int group, int slotIndex, int materialIndex, int sizeIndex)
{
    // Example: group 1, slot 2, material 3, size 4 gives 9001 + 3000 + 600 + 45 + 4 = 12650.
    return 9001 + 3000 * group + 300 * slotIndex + 15 * materialIndex + sizeIndex;
}

QString HostEntry::hostWindowClass(const QString &callerMode)
{
    // The mode is read as an integer, so " 1 " also picks the pick-up window, while lineKind adds
    // 100 only for exactly "1".
    switch (LaunchParameter::integerOr(callerMode, 0)) {
    case 0: return QLatin1String(MainWindowClass);
    case 1: return QLatin1String(PickupWindowClass);
    default: return {};
    }
}

Fixed HostEntry::costPrice() const
{
    // The composite cost applies to every work kind. Without it, only general work carries the
    // record's cost; removal work sends a default Fixed.
    if (useComposite)
        return record.compositeCost();
    return work == Work::General ? record.costPrice() : Fixed();
}

Fixed HostEntry::levelPrice() const
{
    // A level index outside 0..4 falls back to LEVEL1: index 7 gives level 1, index 2 gives level
    // 3.
    const int level = (levelIndex >= 0 && levelIndex <= 4 ? levelIndex : 0) + 1;
    if (useComposite)
        return record.adoptedLevel(level);
    return work == Work::General ? record.levelPrice(level) : Fixed();
}

QStringList HostEntry::fields() const
{
    const int level = (levelIndex >= 0 && levelIndex <= 4 ? levelIndex : 0) + 1;
    const QString zero = QStringLiteral("0");
    // The system index is sent twice, as fields 19 and 27, and also as the first decimal of field
    // 14: item 12650 with system 3 reads 12650.3, and an index of 10 or more carries into the
    // whole part.
    const QString system = QString::number(systemIndex);
    // Field 14 carries the system index as its first decimal.
    const Fixed numbered =
        Fixed::fromRaw(std::int64_t(itemNumber) * Fixed::Scale + std::int64_t(systemIndex) * (Fixed::Scale / 10));

    // Fields 11 and 12 always carry the composite cost and the adopted level, even when fields 5
    // and 6 carry the plain prices.
    QStringList f;
    f.reserve(FieldCount);
    f << QLatin1String(Command)                                                            // 1
      << fieldText(materialName)                                                           // 2
      << fieldText(sizeName)                                                               // 3
      << fieldText(record.unit())                                                          // 4
      << decimal(costPrice())                                                              // 5
      << decimal(levelPrice())                                                             // 6
      << zero << zero                                                                      // 7, 8
      << decimal(costQuantity)                                                             // 9
      << decimal(offerQuantity)                                                            // 10
      << decimal(record.compositeCost())                                                   // 11
      << decimal(record.adoptedLevel(level))                                               // 12
      << QString::number(lineKind(costQuantity, offerQuantity, remarkChecked, callerMode)) // 13
      << decimal(numbered)                                                                 // 14
      << fieldText(constructionType)                                                       // 15
      << QString::fromUtf8(AmountLabel)                                                    // 16
      << decimal(labourProductivity)                                                       // 17
      << decimal(record.listPrice())                                                       // 18
      << system                                                                            // 19
      << QStringLiteral("2")                                                               // 20
      << (remarkChecked ? fieldText(remark) : QString())                                   // 21
      << zero << zero << zero << zero                                                      // 22..25
      << QString()                                                                         // 26
      << system                                                                            // 27
      << QString() << QString()                                                            // 28, 29
      << zero << zero                                                                      // 30, 31
      << QStringLiteral("5");                                                              // 32
    // Fields 33 to 42 are zero, which makes exactly FieldCount fields.
    for (int i = 33; i <= FieldCount; ++i)
        f << zero;
    return f;
}

QString HostEntry::text() const
{
    QString out;
    // Every field, the last one included, is followed by ";", so the text ends with one.
    for (const QString &field : fields())
        out += field + QLatin1Char(';');
    return out;
}

QByteArray HostEntry::bytes() const
{
    QByteArray out = Cp932::encode(text());
    // The appended zero is the frame's only one, since fieldText turned every zero character into
    // a blank.
    out.append('\0');
    return out;
}

} // namespace kolvat
