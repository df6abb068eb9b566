/*
 * Keeps a line edit's text within what a check accepts, as a QObject child of the edit. It
 * remembers the last accepted text from every change, including text set by the program. User
 * edits run the check, and a refused text is put back to the remembered text, with the caret moved
 * back, a beep and a notice.
 */
#include "platform/TextGuard.h"

#include "core/Cp932.h"
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QLineEdit>

namespace kolvat {

TextGuard::TextGuard(QLineEdit *edit, Check check, const QString &button)
    : QObject(edit),
      edit_(edit),
      check_(std::move(check)),
      button_(button),
      accepted_(edit->text())
{
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The program's own text counts as accepted, so a refusal goes back
        // to it.
        if (check_(text).isEmpty())
            accepted_ = text;
    });
    // textEdited fires only for user edits and not for setText, so the rollback below does not
    // call edited() again.
    connect(edit, &QLineEdit::textEdited, this, &TextGuard::edited);
}

TextGuard *TextGuard::attach(QLineEdit *edit, Check check, const QString &button)
{
    return edit ? new TextGuard(edit, std::move(check), button) : nullptr;
}

TextGuard *TextGuard::attachCp932(QLineEdit *edit, const QString &button)
{
    return attach(edit, &TextGuard::cp932Refusal, button);
}

QString TextGuard::cp932Refusal(const QString &text)
{
    return Cp932::refusal(text);
}

void TextGuard::edited(const QString &text)
{
    const QString reason = check_(text);
    if (reason.isEmpty() || !edit_)
        return;
    // Shifts the caret back by the number of characters the refused edit added. Example: accepted
    // "abc", the user types one character at 1, giving 4 characters with the caret at 2; 2 - (4 -
    // 3) = 1, bounded to 0..3.
    const qsizetype caret =
        qBound<qsizetype>(0, edit_->cursorPosition() - (text.size() - accepted_.size()), accepted_.size());
    // This setText also fires textChanged, which only stores the text accepted_ already holds.
    edit_->setText(accepted_);
    edit_->setCursorPosition(int(caret));
    QApplication::beep();
    ShowNotice(edit_->window(), reason, button_);
}

} // namespace kolvat
