#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace kolvat {

// The price data of the sample program folders: a few materials of piping
// accessories, of duct fixtures and of spiral duct as an estimator would keep
// them.
struct SampleSize {
    QString spec;
    long long listPrice; // 定価, yen
    double labourProd;   // 歩掛 (man-days per unit); quantised to 1/10,000 when stored
};

struct SampleMaterial {
    QString name;       // 名称
    QString secondName; // e.g. the material and pressure class
    QString joint;      // 接合
    QString extra1Name; // 付帯単価名１
    QString extra2Name; // 付帯単価名2
    QString maker;
    QString unit;
    std::vector<SampleSize> sizes;
    int labourMode = 0;                       // 0 productivity x base labour cost, 1 labour unit price
    int extra1Mode = 0;                       // 0 add per kind, 1 multiply material
    long long extra1PerKind = 0;              // added amount (mode 0) ...
    QString extra1Rate = QStringLiteral("0"); // ... or rate (mode 1), decimal text
    QString otherRate = QStringLiteral("0.1");
};

struct SampleFile {
    QString relativePath; // below the program folder
    std::vector<SampleMaterial> materials;
};

std::vector<SampleFile> pipingSampleFiles();
std::vector<SampleFile> ductFixtureSampleFiles();
std::vector<SampleFile> spiralSampleFiles();

} // namespace kolvat
