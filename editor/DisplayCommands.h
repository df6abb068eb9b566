#pragma once

#include "core/Edition.h"
#include "editor/display/DisplaySettings.h"

#include <QObject>
#include <QSize>
#include <QString>

struct TftankaRegistUi;

// The display commands of the editor window: the four bar toggles of the
// "表  示(&D)" menu (title_bar, top_bar, tree_list, status_bar), and reading
// and writing the display settings file of the edition family. The check
// marks of the toggles are the only store of what is shown; the tree width,
// the labour table's height and the column widths are read from and put into
// the splitters and tables.
//
// A command family of the editor: it takes the actions the layout built and
// connects them; the window creates it and calls ReadDisplaySettings at
// start-up and WriteDisplaySettings at close.
class DisplayCommands : public QObject {
    Q_OBJECT

public:
    DisplayCommands(TftankaRegistUi &ui, kolvat::EditionFamily family, QObject *parent);

    // Applies the settings file of the program folder, or when there is none
    // the default file of the screen size; then hides the parts whose toggle
    // is unchecked. False with *error when the chosen file exists but cannot
    // be used; the design values then stay.
    bool ReadDisplaySettings(QString *error);
    // Writes the settings file (never a default file) from what is shown.
    bool WriteDisplaySettings(QString *error) const;

    // The settings as the window shows them, and showing given settings.
    kolvat::DisplaySettings current() const;
    void apply(const kolvat::DisplaySettings &settings);

    void title_barClick();
    void top_barClick();
    void tree_listClick();
    void status_barClick();

    // The size of the primary screen: it picks the default file and bounds
    // the widths and the height taken from a file.
    static QSize screenSize();

private:
    void showCheckedParts();

    TftankaRegistUi &ui_;
    kolvat::EditionFamily family_;
};
