/*
 * Connects K13 to the data file dialog, and both N37 and user_sel to one basic data command. That
 * command refuses when the editor reports no material, closes the cell editors, and fills a fresh
 * Tfsheetset from the document's current material and rows. Only when the dialog registers does it
 * hand the dialog's data to BasicDataRegistration; the window shows the result through the hooks.
 */
#include "editor/SettingsCommands.h"

#include "core/MaterialBasicData.h"
#include "editor/TftankaRegistUi.h"
#include "editor/editing/BasicDataRegistration.h"
#include "editor/editing/MaterialEditor.h"
#include "settings/Tfgconfig.h"
#include "settings/Tfsheetset.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

SettingsCommands::SettingsCommands(TftankaRegistUi &ui, QWidget *window, const kolvat::Edition &edition,
                                   kolvat::DataConfig &config, kolvat::MaterialEditor &editor, WindowHooks hooks)
    : QObject(window),
      ui_(ui),
      window_(window),
      edition_(edition),
      config_(config),
      editor_(editor),
      hooks_(std::move(hooks))
{
    ui.K13->setEnabled(true);
    ui.N37->setEnabled(true);
    ui.user_sel->setEnabled(true);
    connect(ui.K13, &QAction::triggered, this, &SettingsCommands::K13Click);
    connect(ui.N37, &QAction::triggered, this, &SettingsCommands::user_selClick);
    connect(ui.user_sel, &QPushButton::clicked, this, &SettingsCommands::user_selClick);
}

void SettingsCommands::K13Click()
{
    // Made only when the program entry gave none, with window_ as parent, and kept for later
    // calls.
    if (!dataFiles_)
        dataFiles_ = new Tfgconfig(edition_, config_, window_, false);
    dataFiles_->execFor(ui_.label9->text());
}

void SettingsCommands::user_selClick()
{
    if (auto refusal = editor_.refusalWithoutMaterial()) {
        hooks_.showEditResult(*refusal);
        return;
    }
    // The cell editors are closed before doc.rows() is read for the dialog.
    hooks_.closeCellEditors();
    kolvat::PriceDocument &doc = editor_.document();
    // A new dialog on the stack each time, so nothing from an earlier opening remains.
    Tfsheetset dialog(edition_, doc.programFolder(), window_);
    dialog.setMaterial(window_->windowTitle(), doc.currentMaterial(), kolvat::MaterialBasicData::fromRows(doc.rows()));
    dialog.exec();
    // Closing the dialog without registering leaves the material and the undo history untouched.
    if (!dialog.isRegistered())
        return;
    hooks_.showEditResult(kolvat::BasicDataRegistration::apply(editor_, dialog.basicData()));
}
