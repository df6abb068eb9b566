#pragma once

#include "core/Edition.h"
#include "editor/display/DisplaySettings.h"

#include <QObject>
#include <QSize>
#include <QString>

class QAction;
class QSplitter;
class QWidget;
class TStrColGrid;

// The display commands of the editor window: the four bar toggles of the
// "表  示(&D)" menu, and reading and writing the display settings file of the
// edition family. The check marks of the four toggles are the only store of
// what is shown; sizes are read from and put into the splitters and tables.
class DisplayCommands : public QObject {
    Q_OBJECT

public:
    // The window's parts the commands show, hide and size.
    struct Parts {
        QAction* title_bar = nullptr;
        QAction* top_bar = nullptr;
        QAction* tree_list = nullptr;
        QAction* status_bar = nullptr;
        QWidget* title_panel = nullptr;
        QWidget* top_panel = nullptr;
        QWidget* TreeView1 = nullptr;
        QWidget* StatusBar1 = nullptr;
        QSplitter* treeSplitter = nullptr;    // the tree's column first, the tables beside it
        QSplitter* tableSplitter = nullptr;   // StrColGrid1 first, the price tables below it
        TStrColGrid* StrColGrid1 = nullptr;
        TStrColGrid* StrColGrid2 = nullptr;
        TStrColGrid* StrColGrid3 = nullptr;
    };

    // Connects the four toggles.
    DisplayCommands(const Parts& parts, kolvat::EditionFamily family, QObject* parent = nullptr);

    // Applies the settings file of the program folder, or when there is none
    // the default file of the screen size. False with *error when the file
    // chosen exists but cannot be used; the design values then stay.
    bool ReadDisplaySettings(QString* error);
    // Writes the settings file (never a default file) from what is shown.
    bool WriteDisplaySettings(QString* error) const;

    // The settings as the window shows them, and showing given settings.
    kolvat::DisplaySettings current() const;
    void apply(const kolvat::DisplaySettings& settings);

    void title_barClick();
    void top_barClick();
    void tree_listClick();
    void status_barClick();

    // The size of the primary screen, which decides the default file and the
    // largest width and height taken from a file.
    static QSize screenSize();

private:
    void showCheckedParts();

    Parts parts_;
    kolvat::EditionFamily family_;
};
