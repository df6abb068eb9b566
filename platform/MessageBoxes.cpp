/*
 * Shows the program's message boxes, text prompts and file and folder dialogs, titled with the
 * application display name. A process-wide script, armed through BoxScript, can answer in place of
 * the user. Each box or dialog then records what it showed, takes the next queued answer and
 * applies it through a zero-delay timer that fires once exec() has started its loop. An answer
 * that does not fit is flagged as unexpected, and the box is closed through its last button or
 * rejected. Without the script every box waits for the user.
 */
#include "platform/MessageBoxes.h"

#include "core/ProgramFolder.h"
#include "platform/TextGuard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <deque>

namespace kolvat {

namespace {

// A queued answer: a button to click, or a text to enter (none: cancel).
struct Answer {
    bool isClick = false;
    QString caption; // button caption, or the text to enter
    bool cancel = false;
};

// Answers are consumed from the front, one per scripted box or dialog, whether or not they fit;
// shown grows by one record per scripted box.
struct ScriptState {
    bool armed = false;
    std::deque<Answer> answers;
    QList<BoxScript::Shown> shown;
};

ScriptState &script()
{
    // A function-local static, so the state exists on first use and is shared by every box in the
    // process.
    static ScriptState state;
    return state;
}

std::optional<Answer> takeAnswer()
{
    auto &s = script();
    if (s.answers.empty())
        return std::nullopt;
    Answer a = s.answers.front();
    s.answers.pop_front();
    return a;
}

QString boxTitle()
{
    return QGuiApplication::applicationDisplayName();
}

QIcon dialogIcon()
{
    // A missing or unreadable dialog.ico gives a null icon, and the box then falls back to the
    // standard icon of its kind.
    const QString path = ProgramFolder::programFile(u"dialog.ico");
    if (!QFileInfo::exists(path))
        return {};
    QPixmap pm(path);
    return pm.isNull() ? QIcon() : QIcon(pm);
}

// Builds and runs a message box with the given buttons; returns the index of
// the button pressed (the last one when the box is closed otherwise).
int runMessageBox(QWidget *parent, BoxScript::Kind kind, const QString &text, const QStringList &captions,
                  QMessageBox::Icon standardIcon)
{
    QMessageBox box(parent);
    box.setWindowTitle(boxTitle());
    box.setText(text);
    const QIcon icon = dialogIcon();
    if (!icon.isNull())
        box.setIconPixmap(icon.pixmap(32, 32));
    else
        box.setIcon(standardIcon);

    QList<QPushButton *> buttons;
    for (int i = 0; i < captions.size(); ++i) {
        // Only the first caption accepts and every other one rejects. The last is also the escape
        // button, so closing the box reads as the last choice.
        auto *b = box.addButton(captions[i], i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
        b->setCursor(Qt::PointingHandCursor);
        buttons << b;
    }
    box.setDefaultButton(buttons.first());
    box.setEscapeButton(buttons.last());

    if (script().armed) {
        BoxScript::Shown record{kind, box.windowTitle(), text, captions};
        QPushButton *target = nullptr;
        const auto answer = takeAnswer();
        if (answer && answer->isClick) {
            // Matching is by exact caption; with duplicate captions the last matching button wins.
            for (auto *b : buttons)
                if (b->text() == answer->caption)
                    target = b;
        }
        if (!target) {
            record.unexpected = true;
            target = buttons.last();
        }
        script().shown << record;
        // The click is queued rather than done now, because box.exec() below must be running
        // before the click can end it.
        QTimer::singleShot(0, target, [target] { target->click(); });
    }

    box.exec();
    const int index = buttons.indexOf(static_cast<QPushButton *>(box.clickedButton()));
    // A box closed without a button click maps to the last index, matching the escape button; for
    // ShowConfirm that means no.
    return index < 0 ? int(buttons.size()) - 1 : index;
}

// Gives a scripted text answer to a dialog once its event loop runs.
template <typename Dialog, typename Apply>
void scriptDialog(Dialog &dialog, BoxScript::Kind kind, const QString &prompt, Apply apply)
{
    if (!script().armed)
        return;
    BoxScript::Shown record{kind, dialog.windowTitle(), prompt, {}};
    const auto answer = takeAnswer();
    std::optional<QString> text;
    // No answer left, or a click where text is needed, rejects the dialog and flags the record; a
    // queued cancel rejects without a flag.
    if (!answer || answer->isClick)
        record.unexpected = true;
    else if (!answer->cancel)
        text = answer->caption;
    script().shown << record;
    Dialog *d = &dialog;
    QTimer::singleShot(0, d, [d, text, apply] {
        if (text) {
            apply(*d, *text);
            // QFileDialog keeps accept() protected; the slot is reached through
            // the meta-object as a button press would.
            QMetaObject::invokeMethod(d, "accept");
        } else {
            QMetaObject::invokeMethod(d, "reject");
        }
    });
}

std::optional<QString> runFileDialog(QWidget *parent, QFileDialog::AcceptMode mode, const QString &filter,
                                     const QString &defaultExtension, bool mustExist = true)
{
    QFileDialog dialog(parent, boxTitle());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(mode);
    // Saving, or opening with mustExist false, lets any name be chosen; otherwise the file has to
    // exist.
    dialog.setFileMode(mode == QFileDialog::AcceptSave || !mustExist ? QFileDialog::AnyFile
                                                                     : QFileDialog::ExistingFile);
    dialog.setNameFilters(fileDialogFilters(filter));
    dialog.setDefaultSuffix(defaultExtension);
    scriptDialog(dialog, mode == QFileDialog::AcceptSave ? BoxScript::Kind::SaveFile : BoxScript::Kind::OpenFile,
                 QString(), [](QFileDialog &d, const QString &name) { d.selectFile(name); });
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QString name = dialog.selectedFiles().value(0);
    // A path ending in a separator, such as "/tmp/", has no file name and counts as no answer.
    if (name.isEmpty() || QFileInfo(name).fileName().isEmpty())
        return std::nullopt;
    return name;
}

} // namespace

void ShowNotice(QWidget *parent, const QString &text, const QString &button)
{
    runMessageBox(parent, BoxScript::Kind::Notice, text, {button}, QMessageBox::Information);
}

bool ShowConfirm(QWidget *parent, const QString &text, const QString &yes, const QString &no)
{
    return runMessageBox(parent, BoxScript::Kind::Confirm, text, {yes, no}, QMessageBox::Question) == 0;
}

void ShowError(QWidget *parent, const QString &text)
{
    runMessageBox(parent, BoxScript::Kind::Error, text, {QStringLiteral("OK")}, QMessageBox::Critical);
}

std::optional<QString> AskText(QWidget *parent, const QString &caption, const QString &prompt, const QString &value,
                               const std::function<QString(const QString &)> &check)
{
    QString shown = value;
    // Repeats until check accepts the text or the dialog is cancelled.
    for (;;) {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(caption);
        dialog.setLabelText(prompt);
        dialog.setTextValue(shown);
        dialog.setInputMode(QInputDialog::TextInput);
        if (check) {
            if (auto *field = dialog.findChild<QLineEdit *>())
                TextGuard::attach(field, check);
        }
        scriptDialog(dialog, BoxScript::Kind::Text, prompt,
                     [](QInputDialog &d, const QString &text) { d.setTextValue(text); });
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        const QString text = dialog.textValue();
        const QString reason = check ? check(text) : QString();
        if (reason.isEmpty())
            return text;
        // When scripted, this notice takes its own answer from the queue, so a rejected text must
        // be followed by a click on OK before the next text.
        ShowNotice(parent, reason, QStringLiteral("OK"));
        // The next round starts again from the original value, not from the rejected text.
        shown = value;
    }
}

std::optional<QString> AskOpenFileName(QWidget *parent, const QString &filter, const QString &defaultExtension,
                                       bool mustExist)
{
    return runFileDialog(parent, QFileDialog::AcceptOpen, filter, defaultExtension, mustExist);
}

std::optional<QString> AskSaveFileName(QWidget *parent, const QString &filter, const QString &defaultExtension)
{
    return runFileDialog(parent, QFileDialog::AcceptSave, filter, defaultExtension);
}

std::optional<QString> AskFolder(QWidget *parent, const QString &caption, const QString &start)
{
    QFileDialog dialog(parent, caption, start);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    scriptDialog(dialog, BoxScript::Kind::Folder, caption, [](QFileDialog &d, const QString &path) {
        // A trailing "/" would make the dialog look for an empty
        // name inside the folder and complain with a box of its own.
        const QString folder = QDir::cleanPath(path);
        d.setDirectory(folder);
        d.selectFile(folder);
    });
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

// Turns "Text|*.txt;*.log|All|*.*" into "Text (*.txt *.log)" and "All (*.*)". A trailing unpaired
// part is dropped. A filter with no pair at all is passed on unchanged, and an empty one gives an
// empty list.
QStringList fileDialogFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        result << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    if (result.isEmpty() && !filter.isEmpty())
        result << filter;
    return result;
}

void BoxScript::arm()
{
    script().armed = true;
}

void BoxScript::disarm()
{
    // Clears both the queued answers and the record of shown boxes, not only the armed flag.
    script() = ScriptState{};
}

bool BoxScript::armed()
{
    return script().armed;
}

void BoxScript::clickButton(const QString &caption)
{
    script().answers.push_back(Answer{true, caption, false});
}

void BoxScript::enterText(const std::optional<QString> &text)
{
    // nullopt queues a cancel; any string, even an empty one, is entered as text.
    script().answers.push_back(Answer{false, text.value_or(QString()), !text.has_value()});
}

QList<BoxScript::Shown> BoxScript::shown()
{
    return script().shown;
}

int BoxScript::pendingAnswers()
{
    return int(script().answers.size());
}

void BoxScript::clearShown()
{
    // Queued answers are kept.
    script().shown.clear();
}

} // namespace kolvat
