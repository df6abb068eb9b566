/*
 * Builds the text of the material on screen and delivers it to a CSV file, to the clipboard or to
 * the print program. Each click handler passes its target to ExportTables. ExportTables runs the
 * level dialog, switches the tables to the chosen kind, builds the lines from the window's rows
 * and the texts its controls show, and records the kind in exportedKind_. N8Click relies on that
 * call having written the data file and set exportedKind_ before it writes the two control files
 * and starts the print program. The header date comes from today_, which setClock can replace.
 */
#include "editor/export/ExportCommands.h"

#include "controls/StrColGrid.h"
#include "core/KeyValueFile.h"
#include "core/PrintHandOff.h"
#include "core/ProgramFolder.h"
#include "editor/TftankaRegistUi.h"
#include "editor/export/Tflevel_select.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramStarter.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QWidget>

using kolvat::ExportText;
using kolvat::PrintHandOff;
using kolvat::ProgramFolder;

namespace {

const QString Confirm = QStringLiteral("確認");

} // namespace

// Parenting to window.widget ties this object's lifetime to the window; today_ reads the clock on
// each call, so the header gets the day of printing, not of construction.
ExportCommands::ExportCommands(TftankaRegistUi &ui, Window window)
    : QObject(window.widget),
      ui_(ui),
      window_(std::move(window)),
      today_([] { return QDate::currentDate(); })
{
    setObjectName(QStringLiteral("ExportCommands"));
    connect(ui.CSV1, &QAction::triggered, this, &ExportCommands::CSV1Click);
    connect(ui.N19, &QAction::triggered, this, &ExportCommands::N19Click);
    connect(ui.N8, &QAction::triggered, this, &ExportCommands::N8Click);
    for (QAction *a : {ui.CSV1, ui.N19, ui.N8})
        a->setEnabled(true);
}

ExportText::Texts ExportCommands::shownTexts() const
{
    ExportText::Texts texts;
    texts.materialName = ui_.statusPanel(StatusPanel::MaterialName)->text();
    texts.secondName = ui_.statusPanel(StatusPanel::SecondName)->text();
    texts.maker = ui_.maker->text();
    // Row 0 of every grid column in column order; a grid with no columns gives an empty header
    // list.
    for (int column = 0; column < ui_.StrColGrid1->ColCount(); ++column)
        texts.labourHeaders << ui_.StrColGrid1->Cells(column, 0);
    return texts;
}

bool ExportCommands::ExportTables(ExportText::Target mode)
{
    const bool print = mode == ExportText::Target::Print;
    // In print mode the two check boxes stay hidden and unchecked, so heading and results are
    // false for printing.
    Tflevel_select dialog(window_.widget->windowTitle(), print, window_.widget);
    dialog.exec();
    const int kind = dialog.level();
    // The tables switch before go() is checked, so a cancelled dialog still leaves the chosen kind
    // on screen.
    window_.showPriceKind(kind);
    if (!dialog.go())
        return false;

    ExportText::Options options;
    options.target = mode;
    options.kind = kind;
    options.heading = dialog.headingChecked();
    options.results = dialog.resultsChecked();
    // The text is built once before the switch, so every target receives the same lines.
    const QString text = ExportText::build(window_.rows(), options, shownTexts());
    // Set as soon as the dialog is accepted, even if the save below is then cancelled; N8Click
    // reads it only after a successful print export.
    exportedKind_ = kind;

    switch (mode) {
    case ExportText::Target::CsvFile: {
        const auto path = kolvat::AskSaveFileName(window_.widget, QStringLiteral("*.CSV|*.CSV"), QStringLiteral("CSV"));
        // A cancelled save dialog returns false without any message.
        if (!path)
            return false;
        QString error;
        if (!ExportText::writeFile(*path, text, &error)) {
            kolvat::ShowError(window_.widget, error);
            return false;
        }
        kolvat::ShowNotice(window_.widget, QStringLiteral("ＣＳＶ出力しました。"), Confirm);
        return true;
    }
    case ExportText::Target::Clipboard:
        QGuiApplication::clipboard()->setText(text);
        kolvat::ShowNotice(window_.widget, QStringLiteral("クリップボ－ドへコピ－しました。"), Confirm);
        return true;
    case ExportText::Target::Print: {
        QString error;
        // The print data always goes to the same file name in the program folder, replacing the
        // previous one.
        if (!ExportText::writeFile(ProgramFolder::programFile(PrintHandOff::DataFileName), text, &error)) {
            kolvat::ShowError(window_.widget, error);
            return false;
        }
        return true;
    }
    }
    // Reached only for a target value outside the three handled cases.
    return false;
}

void ExportCommands::CSV1Click()
{
    ExportTables(ExportText::Target::CsvFile);
}

void ExportCommands::N19Click()
{
    ExportTables(ExportText::Target::Clipboard);
}

void ExportCommands::N8Click()
{
    if (!ExportTables(ExportText::Target::Print))
        return;
    const QString folder = ProgramFolder::path();
    // Uses the kind recorded by the ExportTables call just above and reads the labour headers from
    // the grid again.
    const auto values = PrintHandOff::headerValues(window_.rows(), exportedKind_, shownTexts().labourHeaders);
    const std::pair<QString, QList<kolvat::KeyValueFile::Entry>> files[] = {
        {ProgramFolder::programFile(PrintHandOff::ConfFileName), PrintHandOff::confLines(ui_.label9->text(), folder)},
        {ProgramFolder::programFile(PrintHandOff::HeaderFileName), PrintHandOff::headerLines(values, today_())}};
    // The conf file is written before the header file; the first failure shows its error and
    // stops, so the print program is not started, and the conf file may already be replaced.
    for (const auto &[path, lines] : files) {
        QString error;
        if (!kolvat::KeyValueFile::write(path, lines, &error)) {
            kolvat::ShowError(window_.widget, error);
            return;
        }
    }
    // The print program reads its files from the folder it is started in. An
    // installed copy keeps it beside the price manager, while its program
    // folder may be the user's.
    QString reason;
    const QStringList places{folder, ProgramFolder::executableFolder()};
    // The program folder is searched before the executable's folder, and the program runs in the
    // program folder; failing to start gives a notice rather than an error box.
    if (!kolvat::ProgramStarter::start(QStringLiteral("quillet"), places, folder, &reason))
        kolvat::ShowNotice(window_.widget,
                           QStringLiteral("印刷プログラム quillet を起動できませんでした。\n%1").arg(reason), Confirm);
}
