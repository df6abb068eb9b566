#pragma once

#include "core/ProgramFolder.h"

#include <QString>
#include <QStringList>

namespace kolvat {

// Starts the two companion programs of the dialog: the price manager, so that
// missing prices can be entered, and the fixture registration tool. Each is
// looked for in the program folder under its name without ".exe" first, then
// with it. The dialog does not wait for them; a program that is not there or
// does not start is reported by the dialog with the places looked at.
class CompanionLauncher {
public:
    // "kolvatf" if present, else "net_kolvatf"; looked for in the program
    // folder, then in the running program's own folder (an installed copy
    // keeps its programs in bin and its files in the user's folder); when
    // neither has one, "net_kolvatf" of the program folder (taken unchecked).
    static QString priceManagerPath(const QString &programFolder,
                                    const QString &ownFolder = ProgramFolder::executableFolder());
    // "net_brantel" if present, else "brantel", looked for the same way.
    static QString registrationToolPath(const QString &programFolder,
                                        const QString &ownFolder = ProgramFolder::executableFolder());

    // Every path the two lookups above try, in their order.
    static QStringList priceManagerCandidates(const QString &programFolder);
    static QStringList registrationToolCandidates(const QString &programFolder);

    // "<group text>;<slot number>;<material number>;", each part empty until
    // chosen: "3;;;" before any file button was pressed.
    static QString priceManagerArgument(const QString &groupText, const QString &slotNumber,
                                        const QString &materialNumber);
    // "<file number>;<material>;0;1;" with file number 10 (group - 1) + slot + 1.
    static QString registrationToolArgument(int group, int slotIndex, int material);

    // Starts program with the one argument; true when the process started.
    static bool start(const QString &program, const QString &argument);

private:
    // The first existing file of name, then name + ".exe"; empty when neither.
    static QString existing(const QString &programFolder, const QString &name);
    // The first of the two names found, folder by folder; empty when none.
    static QString firstExisting(const QStringList &folders, const QString &first, const QString &second);
};

} // namespace kolvat
