#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kolvat {

// One composite unit price sheet as the price editor handed it over: what
// "Print.conf", "print_header.dat" and "print_data.dat" say, read whole and
// checked before anything is laid out.
struct PrintJob {
    // The fields of a size line of "print_data.dat", in file order.
    enum Field {
        MaterialName,
        SecondName,
        Maker,
        Unit,
        Spec,
        Adopted,
        MaterialPrice,
        MaterialQty,
        Extra1,
        Extra2,
        InputGap,
        Labour,
        Other,
        ResultGap,
        MaterialAmount,
        Extra1Amount,
        Extra2Amount,
        LabourAmount,
        OtherAmount,
        Composite,
        FieldCount
    };

    QString applicationTitle; // [Application_Title]
    QString dataTitle;        // [DATA_Title], the sheet's title

    QString year;           // [ta] "2026"
    QString eraYear;        // [tb] "令和08"
    QString month;          // [tc] "12"
    QString day;            // [td] "12"
    QString weekday;        // [te] "土"
    QString buildingPage;   // [th] building text and page text
    QString labourCost;     // [ti] "20000(Level1)"
    QString costLabourCost; // [tj] "18500"
    QString extra1Name;     // [tk]
    QString extra2Name;     // [tl]

    QString name; // material name, second name and maker of the lines
    QString secondName;
    QString maker;

    // Every size line, FieldCount fields each; lines that hold no size (no
    // spec and nothing but zeros) are left out.
    QList<QStringList> rows;

    QString materialName() const;  // name and second name
    QString gregorianDate() const; // "2026年12月12日（土）"
    QString japaneseDate() const;  // "令和08年12月12日"
};

} // namespace kolvat
