/*
 * Moves display settings between the window and DisplaySettingsFile. current() gathers the four
 * toggle check marks, the first sizes of the two splitters and the column widths of the three
 * tables; apply() puts such a set back, check marks first so that showCheckedParts follows them.
 * ReadDisplaySettings picks a file by edition family and screen size, lets it adjust current(),
 * and applies the result. WriteDisplaySettings writes from current() to the program folder's
 * settings file. Each of the four toggle slots only shows or hides the part its mark names.
 */
#include "editor/DisplayCommands.h"

#include "controls/StrColGrid.h"
#include "core/ProgramFolder.h"
#include "editor/TftankaRegistUi.h"
#include "editor/display/DisplaySettingsFile.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>

using kolvat::DisplaySettings;
using kolvat::DisplaySettingsFile;

namespace {

// Gives the first part of a splitter the size and the rest what is left.
void setFirstSize(QSplitter *splitter, int size)
{
    // A splitter with no parts has nothing to resize.
    QList<int> sizes = splitter->sizes();
    if (sizes.isEmpty())
        return;
    int total = 0;
    for (int s : sizes)
        total += s;
    sizes[0] = size;
    if (sizes.size() > 1)
        sizes[1] = std::max(total - size, 1);
    splitter->setSizes(sizes);
}

int firstSize(const QSplitter *splitter)
{
    const QList<int> sizes = splitter->sizes();
    // A splitter with no parts reads as 0.
    return sizes.isEmpty() ? 0 : sizes[0];
}

// Sets columns 0 to N-1 in order, column 0 included; the size N of the array fixes how many
// columns are touched.
template <size_t N> void setColumnWidths(TStrColGrid *grid, const std::array<int, N> &widths)
{
    for (size_t c = 0; c < N; ++c)
        grid->setColWidths(int(c), widths[c]);
}

template <size_t N> void readColumnWidths(const TStrColGrid *grid, std::array<int, N> &widths)
{
    for (size_t c = 0; c < N; ++c)
        widths[c] = grid->ColWidths(int(c));
}

} // namespace

DisplayCommands::DisplayCommands(TftankaRegistUi &ui, kolvat::EditionFamily family, QObject *parent)
    : QObject(parent),
      ui_(ui),
      family_(family)
{
    for (QAction *toggle : {ui_.title_bar, ui_.top_bar, ui_.tree_list, ui_.status_bar})
        toggle->setEnabled(true);
    connect(ui_.title_bar, &QAction::triggered, this, &DisplayCommands::title_barClick);
    connect(ui_.top_bar, &QAction::triggered, this, &DisplayCommands::top_barClick);
    connect(ui_.tree_list, &QAction::triggered, this, &DisplayCommands::tree_listClick);
    connect(ui_.status_bar, &QAction::triggered, this, &DisplayCommands::status_barClick);
}

QSize DisplayCommands::screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen this is an invalid QSize, and that value is passed on to chooseFile
    // and applyTo.
    return screen ? screen->geometry().size() : QSize();
}

bool DisplayCommands::ReadDisplaySettings(QString *error)
{
    const QSize screen = screenSize();
    const QString path = DisplaySettingsFile::chooseFile(kolvat::ProgramFolder::path(), family_, screen);
    DisplaySettingsFile file;
    // An empty path means no file was chosen, and reading is skipped.
    const bool read = !path.isEmpty() && file.read(path);
    if (read)
        apply(file.applyTo(current(), screen));
    // Whatever was read, the unchecked parts are hidden.
    showCheckedParts();
    // The caller must pass a non-null error pointer, because a failed read writes to it here.
    if (file.hasError()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

bool DisplayCommands::WriteDisplaySettings(QString *error) const
{
    // No screen size enters here; the file name depends only on the edition family.
    const QString path = kolvat::ProgramFolder::programFile(DisplaySettingsFile::settingsFileName(family_));
    return DisplaySettingsFile::write(path, current(), error);
}

DisplaySettings DisplayCommands::current() const
{
    DisplaySettings s;
    s.titleBar = ui_.title_bar->isChecked();
    s.topBar = ui_.top_bar->isChecked();
    s.treeList = ui_.tree_list->isChecked();
    s.statusBar = ui_.status_bar->isChecked();
    s.treeWidth = firstSize(ui_.Splitter1);
    s.labourTableHeight = firstSize(ui_.Splitter2);
    readColumnWidths(ui_.StrColGrid1, s.labourColumnWidths);
    readColumnWidths(ui_.StrColGrid2, s.unitPriceColumnWidths);
    readColumnWidths(ui_.StrColGrid3, s.compositeColumnWidths);
    return s;
}

void DisplayCommands::apply(const DisplaySettings &s)
{
    // The check marks are set before showCheckedParts reads them.
    ui_.title_bar->setChecked(s.titleBar);
    ui_.top_bar->setChecked(s.topBar);
    ui_.tree_list->setChecked(s.treeList);
    ui_.status_bar->setChecked(s.statusBar);
    showCheckedParts();
    setFirstSize(ui_.Splitter1, s.treeWidth);
    setFirstSize(ui_.Splitter2, s.labourTableHeight);
    setColumnWidths(ui_.StrColGrid1, s.labourColumnWidths);
    setColumnWidths(ui_.StrColGrid2, s.unitPriceColumnWidths);
    setColumnWidths(ui_.StrColGrid3, s.compositeColumnWidths);
}

void DisplayCommands::showCheckedParts()
{
    ui_.title_panel->setVisible(ui_.title_bar->isChecked());
    ui_.top_panel->setVisible(ui_.top_bar->isChecked());
    ui_.TreeView1->setVisible(ui_.tree_list->isChecked());
    ui_.StatusBar1->setVisible(ui_.status_bar->isChecked());
}

// The menu has already turned the check mark over when a toggle runs: the
// mark says what is to be shown. The title panel is the top of the window's
// column and the top bar sits just below it, so showing either puts it back
// in its place.
void DisplayCommands::title_barClick()
{
    ui_.title_panel->setVisible(ui_.title_bar->isChecked());
}

void DisplayCommands::top_barClick()
{
    ui_.top_panel->setVisible(ui_.top_bar->isChecked());
}

void DisplayCommands::tree_listClick()
{
    ui_.TreeView1->setVisible(ui_.tree_list->isChecked());
}

void DisplayCommands::status_barClick()
{
    ui_.StatusBar1->setVisible(ui_.status_bar->isChecked());
}
