/*
 * Connects the utility and information menu items of the editor window to handlers. These show the
 * release and version text, open the help file, start a text editor or calculator found on PATH,
 * and report the install folder, memory and screen size. The constructor enables and connects each
 * handled action, and it also enables three server items that have no handler. Messages go through
 * notice() with the 確認 button caption; a failed memory read alone uses an error box instead. The
 * object is parented to the window, so it is deleted with the window, and it keeps a reference to
 * ui that must stay valid that long.
 */
#include "editor/UtilityCommands.h"

#include "core/ProgramFolder.h"
#include "editor/TftankaRegistUi.h"
#include "editor/utility/AccessorySearch.h"
#include "editor/utility/InstallFolder.h"
#include "editor/utility/MemoryInfo.h"
#include "editor/utility/UtilityMessages.h"
#include "platform/MessageBoxes.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QUrl>
#include <QWidget>

using kolvat::UtilityMessages;

namespace {

const QString ConfirmButton = QStringLiteral("確認");

} // namespace

UtilityCommands::UtilityCommands(TftankaRegistUi &ui, QWidget *window)
    : QObject(window),
      ui_(ui),
      window_(window)
{
    // setupUi must already have built ui, because every action listed here is dereferenced.
    const std::pair<QAction *, void (UtilityCommands::*)()> commands[] = {
        {ui_.N23, &UtilityCommands::N23Click}, {ui_.About1, &UtilityCommands::About1Click},
        {ui_.N13, &UtilityCommands::N13Click}, {ui_.N28, &UtilityCommands::N28Click},
        {ui_.N30, &UtilityCommands::N30Click}, {ui_.N31, &UtilityCommands::N31Click},
        {ui_.N36, &UtilityCommands::N36Click}, {ui_.N38, &UtilityCommands::N38Click}};
    for (const auto &[action, handler] : commands) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, handler);
    }
    // The server items are offered and do nothing: the editions that show
    // the server menu keep their price files on this machine.
    for (QAction *item : {ui_.N47, ui_.CSV2, ui_.N26})
        item->setEnabled(true);
}

void UtilityCommands::notice(const QString &text)
{
    kolvat::ShowNotice(window_, text, ConfirmButton);
}

void UtilityCommands::N23Click()
{
    notice(UtilityMessages::release(ui_.label9->text()));
}

void UtilityCommands::About1Click()
{
    notice(UtilityMessages::version(ui_.label9->text()));
}

void UtilityCommands::N13Click()
{
    const QString path = kolvat::ProgramFolder::programFile(QString::fromLatin1(UtilityMessages::HelpFileName));
    // Checking for the file first gives its own message when the help file is missing; openUrl
    // then returns false when the desktop cannot open it.
    if (!QFileInfo(path).isFile()) {
        notice(UtilityMessages::helpMissing(path));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        notice(UtilityMessages::helpNotOpened(path));
}

void UtilityCommands::N28Click()
{
    notice(UtilityMessages::installFolder(kolvat::InstallFolder::longForm(kolvat::ProgramFolder::path())));
}

// With Shift held the item only gets the shortcut Ctrl+M, so that the text
// editor can be started from the keyboard from then on.
void UtilityCommands::N30Click()
{
    // The modifier state is read when the handler runs, not taken from the triggering event; once
    // Ctrl+M is set, pressing it without Shift starts the editor.
    if (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) {
        ui_.N30->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
        return;
    }
    startAccessory(kolvat::AccessorySearch::textEditors(),
                   UtilityMessages::noTextEditor(kolvat::AccessorySearch::textEditors()));
}

void UtilityCommands::N31Click()
{
    startAccessory(kolvat::AccessorySearch::calculators(),
                   UtilityMessages::noCalculator(kolvat::AccessorySearch::calculators()));
}

void UtilityCommands::N36Click()
{
    QString error;
    // When read returns an empty result, the reason left in error is shown as an error box rather
    // than a notice.
    const auto memory = kolvat::MemoryInfo::read(QString::fromLatin1(kolvat::MemoryInfo::DefaultPath), &error);
    if (!memory) {
        kolvat::ShowError(window_, error);
        return;
    }
    notice(UtilityMessages::memory(*memory));
}

void UtilityCommands::N38Click()
{
    const QScreen *screen = window_->screen();
    // Falls back to the primary screen, and to an empty size when there is no screen at all.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    notice(UtilityMessages::screen(screen ? screen->geometry().size() : QSize()));
}

void UtilityCommands::startAccessory(const QStringList &programs, const QString &notFoundText)
{
    // An empty result from find means none of the candidates was found on PATH.
    const QString program = kolvat::AccessorySearch::find(programs, qEnvironmentVariable("PATH"));
    if (program.isEmpty()) {
        notice(notFoundText);
        return;
    }
    // The program is started detached with no arguments, so it runs on its own, and a failed start
    // gets its own message.
    if (!QProcess::startDetached(program, {}))
        notice(UtilityMessages::notStarted(program));
}
