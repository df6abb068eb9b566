#include "editor/export/ExportCommands.h"

#include "core/KeyValueFile.h"
#include "core/PrintHandOff.h"
#include "core/ProgramFolder.h"
#include "editor/export/Tflevel_select.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramStarter.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

using kolvat::ExportText;
using kolvat::PrintHandOff;
using kolvat::ProgramFolder;

namespace {

const QString Confirm = QStringLiteral("確認");

} // namespace

ExportCommands::ExportCommands(QWidget* window, View view)
    : QObject(window)
    , window_(window)
    , view_(std::move(view))
    , today_([] { return QDate::currentDate(); })
{
    setObjectName(QStringLiteral("ExportCommands"));
}

void ExportCommands::attach(QAction* csv1, QAction* n19, QAction* n8)
{
    const std::pair<QAction*, void (ExportCommands::*)()> commands[] = {
        {csv1, &ExportCommands::CSV1Click}, {n19, &ExportCommands::N19Click}, {n8, &ExportCommands::N8Click}};
    for (const auto& [action, handler] : commands) {
        if (!action)
            continue;
        connect(action, &QAction::triggered, this, handler);
        action->setEnabled(true);
    }
}

bool ExportCommands::ExportTables(ExportText::Target mode)
{
    const bool print = mode == ExportText::Target::Print;
    Tflevel_select dialog(window_->windowTitle(), print, window_);
    dialog.exec();
    const int kind = dialog.level();
    view_.showPriceKind(kind);
    if (!dialog.go())
        return false;

    ExportText::Options options;
    options.target = mode;
    options.kind = kind;
    options.heading = dialog.headingChecked();
    options.results = dialog.resultsChecked();
    const QString text = ExportText::build(view_.rows(), options, view_.texts());
    exportedKind_ = kind;

    switch (mode) {
    case ExportText::Target::CsvFile: {
        const auto path = kolvat::AskSaveFileName(window_, QStringLiteral("*.CSV|*.CSV"), QStringLiteral("CSV"));
        if (!path)
            return false;
        QString error;
        if (!ExportText::writeFile(*path, text, &error)) {
            kolvat::ShowError(window_, error);
            return false;
        }
        kolvat::ShowNotice(window_, QStringLiteral("ＣＳＶ出力しました。"), Confirm);
        return true;
    }
    case ExportText::Target::Clipboard:
        QGuiApplication::clipboard()->setText(text);
        kolvat::ShowNotice(window_, QStringLiteral("クリップボ－ドへコピ－しました。"), Confirm);
        return true;
    case ExportText::Target::Print: {
        QString error;
        if (!ExportText::writeFile(ProgramFolder::programFile(PrintHandOff::DataFileName), text, &error)) {
            kolvat::ShowError(window_, error);
            return false;
        }
        return true;
    }
    }
    return false;
}

void ExportCommands::CSV1Click() { ExportTables(ExportText::Target::CsvFile); }

void ExportCommands::N19Click() { ExportTables(ExportText::Target::Clipboard); }

void ExportCommands::N8Click()
{
    if (!ExportTables(ExportText::Target::Print))
        return;
    const QString folder = ProgramFolder::path();
    const auto values = PrintHandOff::headerValues(view_.rows(), exportedKind_, view_.texts().labourHeaders);
    const std::pair<QString, QList<kolvat::KeyValueFile::Entry>> files[] = {
        {ProgramFolder::programFile(PrintHandOff::ConfFileName), PrintHandOff::confLines(view_.title(), folder)},
        {ProgramFolder::programFile(PrintHandOff::HeaderFileName), PrintHandOff::headerLines(values, today_())}};
    for (const auto& [path, lines] : files) {
        QString error;
        if (!kolvat::KeyValueFile::write(path, lines, &error)) {
            kolvat::ShowError(window_, error);
            return;
        }
    }
    // The print program reads its files from the folder it is started in.
    QString reason;
    if (!kolvat::ProgramStarter::start(QStringLiteral("quillet"), folder, folder, &reason))
        kolvat::ShowNotice(window_, QStringLiteral("印刷プログラム quillet を起動できませんでした。\n%1").arg(reason), Confirm);
}
