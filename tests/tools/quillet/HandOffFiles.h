#pragma once

// Hand-off files for the print program tests, made the way the price editor
// makes them: a material of a price file, recalculated, its print lines and
// the two control files.

#include "core/Cp932.h"
#include "core/ExportText.h"
#include "core/KeyValueFile.h"
#include "core/PriceCalc.h"
#include "core/PriceFile.h"
#include "core/PrintHandOff.h"
#include "core/ProgramFolder.h"

#include <QDate>
#include <QFile>
#include <QString>

#include <vector>

namespace quillettest {

// Writes the three files of material m of the price file at path (rows per
// material n) into folder, for LEVEL1 on 12 December 2026. The extra names are
// "支持金物" and "運搬費". Empty text when written; else what failed.
inline QString writeHandOff(const QString &folder, const QString &priceFile, int n, int m)
{
    kolvat::PriceFile file(n);
    if (!file.read(priceFile))
        return file.errorString();
    const auto records = file.material(m);
    std::vector<kolvat::WorkingRow> rows(records.begin(), records.end());
    kolvat::PriceCalc::RecalcMaterial(rows);
    kolvat::ExportText::Options options;
    options.target = kolvat::ExportText::Target::Print;
    QStringList headers = kolvat::ExportText::labourHeaders(rows);
    headers[6] = QStringLiteral("支持金物");
    headers[7] = QStringLiteral("運搬費");
    QString error;
    if (!kolvat::ExportText::writeFile(kolvat::ProgramFolder::join(folder, kolvat::PrintHandOff::DataFileName),
                                       kolvat::ExportText::build(rows, options), &error))
        return error;
    if (!kolvat::KeyValueFile::write(
            kolvat::ProgramFolder::join(folder, kolvat::PrintHandOff::ConfFileName),
            kolvat::PrintHandOff::confLines(QStringLiteral("Teskora（スパイラルダクト）"), folder), &error))
        return error;
    const auto values = kolvat::PrintHandOff::headerValues(rows, 1, headers);
    if (!kolvat::KeyValueFile::write(kolvat::ProgramFolder::join(folder, kolvat::PrintHandOff::HeaderFileName),
                                     kolvat::PrintHandOff::headerLines(values, QDate(2026, 12, 12)), &error))
        return error;
    return {};
}

// The size lines of the data file in folder, split into fields.
inline QList<QStringList> dataLines(const QString &folder)
{
    QFile f(kolvat::ProgramFolder::join(folder, kolvat::PrintHandOff::DataFileName));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> lines;
    for (const QString &line : kolvat::Cp932::decode(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        lines << line.split(QLatin1Char(';'));
    return lines;
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

} // namespace quillettest
