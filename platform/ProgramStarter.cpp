/*
 * Finds a program file by searching a fixed order of places and starts it without waiting.
 * locate() builds a list of places, each given folder on its own and then all PATH folders as one
 * group, and tries the bare name and then the name with ".exe" in each place before moving on.
 * start() puts locate() together with a detached QProcess and turns either kind of failure into
 * one reason text.
 */
#include "platform/ProgramStarter.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace kolvat {

QString ProgramStarter::locate(const QString &name, const QStringList &folders, const QString &searchPath)
{
    const QStringList names{name, name + QStringLiteral(".exe")};
    QList<QStringList> places;
    for (const QString &folder : folders)
        places << QStringList{folder};
    const QStringList pathFolders = searchPath.split(QDir::listSeparator(), Qt::SkipEmptyParts);
    // An empty PATH adds no place, because findExecutable given an empty list would search the
    // system path on its own.
    if (!pathFolders.isEmpty())
        places << pathFolders;
    for (const QStringList &place : places) {
        for (const QString &candidate : names) {
            const QString found = QStandardPaths::findExecutable(candidate, place);
            if (!found.isEmpty())
                return found;
        }
    }
    return {};
}

bool ProgramStarter::start(const QString &name, const QStringList &folders, const QString &workingFolder,
                           QString *reason)
{
    const QString program = locate(name, folders, qEnvironmentVariable("PATH"));
    QString why;
    if (program.isEmpty()) {
        why = QStringLiteral("%1 がプログラムフォルダ (%2) にも PATH にも見つかりません。")
                  .arg(name, folders.join(QStringLiteral(", ")));
    } else {
        QProcess process;
        process.setProgram(program);
        process.setWorkingDirectory(workingFolder);
        // A detached start returns without waiting, so the QProcess going out of scope does not
        // end the program.
        if (!process.startDetached())
            why = QStringLiteral("%1: %2").arg(program, process.errorString());
    }
    // *reason is written on success too, with an empty text.
    if (reason)
        *reason = why;
    // Success is decided only by whether a reason was set.
    return why.isEmpty();
}

} // namespace kolvat
