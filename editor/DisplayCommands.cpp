#include "editor/DisplayCommands.h"

#include "controls/StrColGrid.h"
#include "core/ProgramFolder.h"
#include "editor/display/DisplaySettingsFile.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>

using kolvat::DisplaySettings;
using kolvat::DisplaySettingsFile;

namespace {

// Gives the first part of a splitter the size and the rest what is left.
void setFirstSize(QSplitter* splitter, int size)
{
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

int firstSize(const QSplitter* splitter)
{
    const QList<int> sizes = splitter->sizes();
    return sizes.isEmpty() ? 0 : sizes[0];
}

template <size_t N> void setColumnWidths(TStrColGrid* grid, const std::array<int, N>& widths)
{
    for (size_t c = 0; c < N; ++c)
        grid->setColWidths(int(c), widths[c]);
}

template <size_t N> void readColumnWidths(const TStrColGrid* grid, std::array<int, N>& widths)
{
    for (size_t c = 0; c < N; ++c)
        widths[c] = grid->ColWidths(int(c));
}

} // namespace

DisplayCommands::DisplayCommands(const Parts& parts, kolvat::EditionFamily family, QObject* parent)
    : QObject(parent)
    , parts_(parts)
    , family_(family)
{
    for (QAction* toggle : {parts_.title_bar, parts_.top_bar, parts_.tree_list, parts_.status_bar}) {
        toggle->setCheckable(true);
        toggle->setChecked(true);
        toggle->setEnabled(true);
    }
    connect(parts_.title_bar, &QAction::triggered, this, &DisplayCommands::title_barClick);
    connect(parts_.top_bar, &QAction::triggered, this, &DisplayCommands::top_barClick);
    connect(parts_.tree_list, &QAction::triggered, this, &DisplayCommands::tree_listClick);
    connect(parts_.status_bar, &QAction::triggered, this, &DisplayCommands::status_barClick);
}

QSize DisplayCommands::screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

bool DisplayCommands::ReadDisplaySettings(QString* error)
{
    const QSize screen = screenSize();
    const QString path = DisplaySettingsFile::chooseFile(kolvat::ProgramFolder::path(), family_, screen);
    DisplaySettingsFile file;
    const bool read = !path.isEmpty() && file.read(path);
    if (read)
        apply(file.applyTo(current(), screen));
    // Whatever was read, the unchecked parts are hidden.
    showCheckedParts();
    if (file.hasError()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

bool DisplayCommands::WriteDisplaySettings(QString* error) const
{
    const QString path = kolvat::ProgramFolder::programFile(DisplaySettingsFile::settingsFileName(family_));
    return DisplaySettingsFile::write(path, current(), error);
}

DisplaySettings DisplayCommands::current() const
{
    DisplaySettings s;
    s.titleBar = parts_.title_bar->isChecked();
    s.topBar = parts_.top_bar->isChecked();
    s.treeList = parts_.tree_list->isChecked();
    s.statusBar = parts_.status_bar->isChecked();
    s.treeWidth = firstSize(parts_.treeSplitter);
    s.labourTableHeight = firstSize(parts_.tableSplitter);
    readColumnWidths(parts_.StrColGrid1, s.labourColumnWidths);
    readColumnWidths(parts_.StrColGrid2, s.unitPriceColumnWidths);
    readColumnWidths(parts_.StrColGrid3, s.compositeColumnWidths);
    return s;
}

void DisplayCommands::apply(const DisplaySettings& s)
{
    parts_.title_bar->setChecked(s.titleBar);
    parts_.top_bar->setChecked(s.topBar);
    parts_.tree_list->setChecked(s.treeList);
    parts_.status_bar->setChecked(s.statusBar);
    showCheckedParts();
    setFirstSize(parts_.treeSplitter, s.treeWidth);
    setFirstSize(parts_.tableSplitter, s.labourTableHeight);
    setColumnWidths(parts_.StrColGrid1, s.labourColumnWidths);
    setColumnWidths(parts_.StrColGrid2, s.unitPriceColumnWidths);
    setColumnWidths(parts_.StrColGrid3, s.compositeColumnWidths);
}

void DisplayCommands::showCheckedParts()
{
    parts_.title_panel->setVisible(parts_.title_bar->isChecked());
    parts_.top_panel->setVisible(parts_.top_bar->isChecked());
    parts_.TreeView1->setVisible(parts_.tree_list->isChecked());
    parts_.StatusBar1->setVisible(parts_.status_bar->isChecked());
}

// The menu has already turned the check mark over when a toggle runs: the
// mark says what is to be shown. The title panel is the top of the window's
// column and the top bar sits just below it, so showing either puts it back
// in its place.
void DisplayCommands::title_barClick()
{
    parts_.title_panel->setVisible(parts_.title_bar->isChecked());
}

void DisplayCommands::top_barClick()
{
    parts_.top_panel->setVisible(parts_.top_bar->isChecked());
}

void DisplayCommands::tree_listClick()
{
    parts_.TreeView1->setVisible(parts_.tree_list->isChecked());
}

void DisplayCommands::status_barClick()
{
    parts_.StatusBar1->setVisible(parts_.status_bar->isChecked());
}
