#pragma once

#include "core/Edition.h"
#include "editor/editing/EditResult.h"

#include <QObject>
#include <QString>
#include <functional>

class QWidget;
class Tfgconfig;
struct TftankaRegistUi;

namespace kolvat {
class DataConfig;
class MaterialEditor;
} // namespace kolvat

// The editor's commands that open the settings dialogs: the data file
// settings ("データファイル設定", K13) and the basic data of the material on
// screen ("設　定" and "資材別基本データ設定", user_sel and N37).
//
// A command family of the editor: it takes the actions the layout built,
// enables and connects them; the window creates it in FormCreate and gives it
// the two window operations a change of the material needs.
class SettingsCommands : public QObject {
    Q_OBJECT

public:
    struct WindowHooks {
        std::function<void()> closeCellEditors;
        // The window's display of what a change did (notice or error, rows
        // and header to redisplay, the undo command).
        std::function<void(const kolvat::EditResult &)> showEditResult;
    };

    SettingsCommands(TftankaRegistUi &ui, QWidget *window, const kolvat::Edition &edition, kolvat::DataConfig &config,
                     kolvat::MaterialEditor &editor, WindowHooks hooks);

    // The data file settings dialog the program entry made at start-up (it
    // loaded the shared configuration). Without one, the first K13 makes
    // one on the same configuration without loading it again.
    void setDataFileDialog(Tfgconfig *dialog) { dataFiles_ = dialog; }
    Tfgconfig *dataFileDialog() const { return dataFiles_; }

private:
    // K13: the data file settings dialog, modally, with the window's title.
    void K13Click();
    // user_sel, N37: the basic data dialog of the current material, made
    // anew with the window's caption. Register stores the dialog's data into
    // the material (undo snapshot first, dirty flag set) and the material is
    // shown again; Exit changes nothing.
    void user_selClick();

    TftankaRegistUi &ui_;
    QWidget *window_;
    kolvat::Edition edition_;
    kolvat::DataConfig &config_;
    kolvat::MaterialEditor &editor_;
    WindowHooks hooks_;
    Tfgconfig *dataFiles_ = nullptr;
};
