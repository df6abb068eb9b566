#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace kolvat {

// The modal boxes and small dialogs of both programs. Every box has the
// application title as its caption and the picture of "dialog.ico" in the
// program folder as its icon when that file loads.

// One button bearing `button`.
void ShowNotice(QWidget *parent, const QString &text, const QString &button);

// Two buttons; true only for the first (`yes`).
bool ShowConfirm(QWidget *parent, const QString &text, const QString &yes, const QString &no);

// The standard error box of a failed file or system operation: one box per
// failed command, naming what failed, the file and the system's reason.
void ShowError(QWidget *parent, const QString &text);

// Input box: caption, prompt and initial value. nullopt when cancelled.
// With a check (the reason a text is refused, empty to accept it), typing a
// refused text is taken back at once, and a refused text confirmed with OK
// is answered with a notice giving the reason and the box asks again.
std::optional<QString> AskText(QWidget *parent, const QString &caption, const QString &prompt, const QString &value,
                               const std::function<QString(const QString &)> &check = {});

// Open and save dialogs with a filter such as "複合単価管材ファイル|*.FDA|全てのファイル|*.*"
// and a default extension ("FDA") that is appended when the chosen name has
// none. nullopt when cancelled or the name is empty. An open dialog with
// mustExist false also takes the name of a file that does not exist yet.
std::optional<QString> AskOpenFileName(QWidget *parent, const QString &filter, const QString &defaultExtension,
                                       bool mustExist = true);
std::optional<QString> AskSaveFileName(QWidget *parent, const QString &filter, const QString &defaultExtension);

// Folder browser. nullopt when cancelled.
std::optional<QString> AskFolder(QWidget *parent, const QString &caption, const QString &start);

// Turns "name|pattern|name|pattern" into the filter list of a file dialog.
QStringList fileDialogFilters(const QString &filter);

// Scripted answers for tests. While armed, every box and dialog above is still
// built and shown modally as for a user; a queued answer is then given to it
// through its own buttons (or text field). A box that finds no queued answer
// is recorded as unexpected and cancelled (its last button), so a test never
// hangs on a forgotten box.
class BoxScript {
public:
    enum class Kind { Notice, Confirm, Error, Text, OpenFile, SaveFile, Folder };
    struct Shown {
        Kind kind;
        QString title;
        QString text;        // message, or prompt of an input box
        QStringList buttons; // button captions in order
        bool unexpected = false;
    };

    static void arm();
    static void disarm(); // also forgets queued answers and the record
    static bool armed();

    // Answer the next box by clicking the button with this caption.
    static void clickButton(const QString &caption);
    // Answer the next input box or file/folder dialog with this text; nullopt cancels.
    static void enterText(const std::optional<QString> &text);

    static QList<Shown> shown();
    static int pendingAnswers();
    static void clearShown();
};

} // namespace kolvat
