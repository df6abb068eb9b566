#pragma once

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
    // "kolvatf" if present, else "net_kolvatf" (taken unchecked).
    static QString priceManagerPath(const QString &programFolder);
    // "net_brantel" if present, else "brantel" (taken unchecked).
    static QString registrationToolPath(const QString &programFolder);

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
};

} // namespace kolvat
