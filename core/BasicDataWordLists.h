#pragma once

#include "core/Edition.h"
#include "core/WordList.h"

#include <QString>
#include <QStringList>
#include <array>

namespace kolvat {

// The four word lists of the basic data dialog for one edition family:
// material names, second names, units and makers. Each has a file of its own
// in the program folder ("ex_kigu_namelist.DAT" and so on for the piping
// editions, "dx_kigu_..." for duct fixtures, "dx_spilal_..." for spiral duct).
class BasicDataWordLists {
public:
    enum List { Names, SecondNames, Units, Makers };
    static constexpr int Count = 4;

    // The built-in lists: the names of common valves and fixtures, the units
    // "ｍ", "本", "kg", "枚", and empty second-name and maker lists.
    BasicDataWordLists(EditionFamily family, const QString &programFolder);

    static QStringList builtInEntries(List list);
    static QString fileName(EditionFamily family, List list);
    QString filePath(List list) const;

    WordList &list(List list) { return lists_[list]; }
    const WordList &list(List list) const { return lists_[list]; }

    // Loads every list whose file exists. Returns the problems found, one
    // text per list (empty when all went well).
    QStringList loadAll();

    // Saves every list that is not empty. Returns the errors, one text per
    // list that could not be written.
    QStringList saveAll();

    // The texts of the four drop-downs at register, in list order: each list
    // takes its text to the front (empty texts are skipped).
    void registerTexts(const std::array<QString, Count> &texts);

private:
    EditionFamily family_;
    QString programFolder_;
    std::array<WordList, Count> lists_;
};

} // namespace kolvat
