#pragma once

#include "editor/utility/MemoryInfo.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace kolvat {

// The texts of the information menu's boxes.
class UtilityMessages {
public:
    static constexpr const char *HelpFileName = "kolvatf.CHM";

    static QString release(const QString &title);            // N23
    static QString version(const QString &title);            // About1
    static QString installFolder(const QString &longFolder); // N28
    static QString memory(const MemoryInfo &info);           // N36
    static QString screen(QSize size);                       // N38
    static QString helpMissing(const QString &path);         // N13, no file
    static QString helpNotOpened(const QString &path);       // N13, no program opens it
    static QString noTextEditor(const QStringList &tried);   // N30
    static QString noCalculator(const QStringList &tried);   // N31
    static QString notStarted(const QString &program);       // N30, N31
};

} // namespace kolvat
