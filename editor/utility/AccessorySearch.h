#pragma once

#include <QString>
#include <QStringList>

namespace kolvat {

// The desktop programs that stand in for the text editor and the calculator
// the information menu starts: the first program of a short list that is
// found as an executable file in one of the folders of a search path.
class AccessorySearch {
public:
    // Text editors and calculators of the common Linux desktops, the most
    // widespread first.
    static const QStringList &textEditors();
    static const QStringList &calculators();

    // The full path of the first of names found in the folders of
    // pathVariable (folders separated by ":", as in $PATH; empty entries and
    // relative folders are skipped, so nothing is started from the current
    // folder). Names are tried in their order, each in every folder, so the
    // list decides which program wins. Empty when none is found.
    static QString find(const QStringList &names, const QString &pathVariable);
};

} // namespace kolvat
