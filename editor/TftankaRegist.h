#pragma once

#include "core/DataConfig.h"
#include "core/Edition.h"
#include "core/PriceDocument.h"
#include "editor/CommandLineSelection.h"
#include "editor/ErrorReporter.h"
#include "editor/TftankaRegistUi.h"
#include "editor/editing/CopyBuffer.h"
#include "editor/editing/EditResult.h"
#include "editor/editing/MaterialEditor.h"
#include "editor/editing/RatePanelSettings.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

class QMouseEvent;
class QTreeWidgetItem;
class SettingsCommands;
class Tfgconfig;
class DisplayCommands;
class Tfgroup_select;

// The price editor window of the price manager: the item tree of the ten file
// slots of a price group with their twenty materials, the three price tables
// of the material on screen, the rate panel, and the file commands.
//
// The window keeps its life cycle, the refresh operations and the handlers of
// its commands; the handlers call the code that does the work. Its widgets and
// actions are built by TftankaRegistUi. A command family that does not need
// the window's own state lives in a file pair of its own, takes the actions
// the layout built and connects them (ColumnWidthCommands); the window only
// creates it in FormCreate.
//
// The open price file, the working rows of the material on screen, the dirty
// flag and the calculation live in the window-free PriceDocument. View state
// lives in the controls: the price kind is the selected column of
// StrColGrid2, results mode and adopted mode are the check marks of N34 and
// N50.
class TftankaRegist : public QMainWindow {
    Q_OBJECT

public:
    // The edition decides title, rows per material and which menus show; the
    // program entry takes it from the executable name. commandLine is the one
    // optional parameter "group;slot;material;". The configuration is loaded
    // by the caller (it is shared with the settings dialogs).
    TftankaRegist(kolvat::Edition edition, kolvat::DataConfig &config, const QString &commandLine,
                  QWidget *parent = nullptr);
    ~TftankaRegist() override;

    // The group selection dialog; made on first use when none is given.
    void setGroupSelectDialog(Tfgroup_select *dialog) { groupSelect_ = dialog; }
    // The data file settings dialog made at start-up, shared with K13.
    void setDataFileDialog(Tfgconfig *dialog);

    // ---- Refresh operations, called after every change of the material ----
    void RefreshItemHeader();
    void RefreshLabourRow(int r);
    void RefreshPriceRows(int r);
    void ClearTables();

    // ---- Item tree and material categories ----
    void BuildSlotTree(int group);
    bool LoadSlotMaterialNames(const QString &path, int base, QString *error = nullptr);
    void LoadAllMaterialNames();
    void RefreshMaterialNames(int first, int last);
    void SelectMaterial(int m);
    bool SwitchSlot(int s);

    // ---- State of the window, for its command families and tests ----
    const kolvat::Edition &edition() const { return edition_; }
    kolvat::PriceDocument &document() { return document_; }
    const kolvat::PriceDocument &document() const { return document_; }
    int currentGroup() const { return group_; }
    int currentSlot() const { return slot_; } // 0..9, -1 while no slot file is open
    int menuSlot() const { return menuSlot_; }
    int priceKind() const; // selected column of StrColGrid2, 1..7
    int editCol() const { return editCol_; }
    int editRow() const { return editRow_; }
    QString statusText(StatusPanel panel) const;
    QString statusText(int panel) const; // panel 0..5, see StatusPanel
    // The tree node with the given absolute index (display order), or nullptr.
    QTreeWidgetItem *treeNode(int index) const { return ui_.treeNode(index); }
    int treeNodeIndex(const QTreeWidgetItem *item) const;
    int treeNodeCount() const { return int(ui_.treeNodes.size()); }
    QString slotPath(int s) const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Start-up and lifecycle.
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void connectActions();
    void connectTables();
    void connectRatePanel();
    void loadOutlineTree();

    // File commands.
    bool SavePrompt();
    kolvat::PriceDocument::SaveResult SavePriceFile(const QString &path);
    bool LoadPriceFile(const QString &path);
    bool OpenSlotFile(int slot);
    void showCurrentPath();
    void showSaved();
    void N1Click();
    void SaveAsClick();
    void file_readClick();
    void FileSlotClick(int slot);
    void N6Click();
    void N21Click();

    // Tree and material menu.
    void TreeView1Click();
    bool TreeView1MouseDown(QMouseEvent *event);
    void TreeView1MouseUp(QMouseEvent *event);
    void x1Click(int tag);
    void x2Click(int tag);
    void N53Click(int tag);
    void setSlotCaptions();
    void showMaterialName(int slot, int m, const QString &name);
    void selectTreeNode(int index);
    void saveConfig();

    // View commands and grid clicks.
    void N11Click(int column);
    void N33Click();
    void N34Click();
    void N49Click();
    void N50Click();
    void StrColGrid1Click();
    void StrColGrid2Click();
    void StrColGrid3Click();
    void StrColGrid1SelectCell(int col, int row, bool &canSelect);
    void StrColGrid2SelectCell(int col, int row, bool &canSelect);
    void StrColGrid1SetEditText(int col, int row, const QString &text);
    void StrColGrid2SetEditText(int col, int row, const QString &text);
    void StrColGrid1KeyPress(QChar &key);
    void paintRowMarker(int row);
    void followPriceGrid(TStrColGrid *clicked, TStrColGrid *other);
    void showSelectedSpec(int row);
    void moveGrid(TStrColGrid *grid, int col, int row);
    void refreshAllRows();
    void refreshLabourTable(); // RefreshLabourRow for every size row
    void refreshPriceTables(); // RefreshPriceRows for every size row
    // Selects price kind `kind` in the price tables, keeping their rows, and
    // shows it in the labour table (the export commands write that kind).
    void showPriceKind(int kind);
    // Says "no material selected" when none is; true when one is.
    bool requireMaterial();

    void fillRatePanel();

    // Table editing and the edit menu.
    enum class KeyRoute { Ignore, Typing, Commit };
    KeyRoute TableKeyFilter(TStrColGrid *grid, int key);
    void StrColGrid1KeyDown(int &key, Qt::KeyboardModifiers shift);
    void StrColGrid2KeyDown(int &key, Qt::KeyboardModifiers shift);
    void moveEditCellDown(TStrColGrid *grid, int col, int row);
    void closeCellEditors();
    void N2Click();
    void K17Click();
    void all_copyClick(int pair);
    void all_pasteClick(int pair);
    void N22Click();
    void syncPasteActions();
    // Shows what an editing operation did: its notice or error, the beep,
    // the cell text, the rows, header and names to rewrite, the undo command.
    void showEditResult(const kolvat::EditResult &result, TStrColGrid *grid = nullptr);

    // Rate panel.
    kolvat::RatePanelSettings ratePanelSettings() const;
    void ApplyRatePanel();
    void avr_1KeyPress(QChar &key);
    void GPAYDAY1KeyPress(int field, QChar &key);
    void CheckGroupBox1CheckBoxClick();
    void BoxLabel1Click();

    kolvat::Edition edition_;
    kolvat::DataConfig &config_;
    kolvat::PriceDocument document_;
    kolvat::CommandLineSelection startup_;
    kolvat::MaterialEditor editor_;
    kolvat::CopyBuffer copyBuffer_;
    TftankaRegistUi ui_;
    ErrorReporter errors_{this};
    Tfgroup_select *groupSelect_ = nullptr;
    SettingsCommands *settings_ = nullptr;
    DisplayCommands *display_ = nullptr; // read at start-up, written at close

    int group_ = 1;
    int slot_ = -1;
    int menuSlot_ = 0;
    int editCol_ = 0;
    int editRow_ = 0;
    bool shown_ = false;
    bool treeBuilt_ = false;
    bool gridSync_ = false;         // set while the window moves a grid itself
    bool fillingRatePanel_ = false; // set while the panel is filled: not a change to apply
    bool labourCellTyped_ = false;  // the edit cell of StrColGrid1 was typed in since selected
};
