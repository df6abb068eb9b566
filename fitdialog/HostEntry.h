#pragma once

#include "core/Fixed.h"
#include "core/PriceRecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace kolvat {

// One priced line for the host quantity-survey program: the text
// "WM_DATAWRITE;" followed by 41 more fields, each ended by ";", carried as
// code page 932 bytes with a closing zero byte in a copy-data frame of tag 1.
class HostEntry {
public:
    static constexpr int FieldCount = 42;
    static constexpr std::uint32_t MessageTag = 1; // dwData of every host message
    static constexpr const char *Command = "WM_DATAWRITE";
    static constexpr const char *AmountLabel = "金 額";
    static constexpr const char *MainWindowClass = "TFQUANTIX";
    static constexpr const char *PickupWindowClass = "TFPICKUP";

    enum class Work { General, Removal, RemovalReuse };

    // What the dialog hands over; the prices come from `record`.
    QString materialName;
    QString sizeName;
    PriceRecord record;
    int levelIndex = 0; // 0..4 for LEVEL1..LEVEL5
    Work work = Work::General;
    Fixed labourProductivity;  // already adjusted for removal work
    bool useComposite = false; // "複合単価を利用する"
    Fixed costQuantity;
    Fixed offerQuantity;
    bool remarkChecked = false; // "金額欄摘要"
    QString remark;
    QString constructionType; // empty unless it is to be appended
    QString callerMode;
    int itemNumber = 0;
    int systemIndex = 0;

    // The 42 field texts, without their ";".
    QStringList fields() const;
    // Every field followed by ";".
    QString text() const;
    // The text in code page 932 and a closing zero byte: the frame's data.
    QByteArray bytes() const;

    Fixed costPrice() const;
    Fixed levelPrice() const;

    // 10 when both quantities are whole, 20 otherwise; +5 with the remark
    // option; +100 when the caller mode is exactly "1".
    static int lineKind(Fixed costQuantity, Fixed offerQuantity, bool remarkChecked, const QString &callerMode);
    // 9001 + 3000 group + 300 slot + 15 material + size: numbers the record
    // across all groups and slots (group 1, slot 0, material 0, size 0: 12001).
    static int itemNumberOf(int group, int slotIndex, int materialIndex, int sizeIndex);
    // The host window class for a caller mode; empty for none.
    static QString hostWindowClass(const QString &callerMode);

    // A text field as it can travel: the host splits the entry at every ";"
    // and stops at the first zero byte, so a ";" inside a name or remark
    // would shift every later field and a zero character would cut the
    // entry short. ";" becomes the full-width "；", a zero character a blank.
    static QString fieldText(const QString &text);
};

} // namespace kolvat
