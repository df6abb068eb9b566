#pragma once

#include "core/Edition.h"
#include "editor/display/DisplaySettings.h"

#include <QList>
#include <QString>
#include <array>

class QAction;
class QComboBox;
class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TBoxLabel;
class TCheckGroupBox;
class TNValEdit;
class TStrColGrid;

namespace kolvat {
class OutlineFile;
}

// The panels of the editor's status bar.
enum class StatusPanel {
    MaterialName, // the material's name (its first text)
    SecondName,   // its second text
    ThirdText,    // its third text
    Blank,        // always empty
    Unit,         // the unit of the material settings row
    FilePath,     // the path of the open price file: what save and reload use
};
inline constexpr int StatusPanelCount = 6;

// The widgets and menu actions of the price editor window, built in code and
// held under their component names, as a form designer's setupUi would hold
// them. Building wires nothing: the window connects the actions of its own
// commands, and each command family of its own files connects its actions
// (see ColumnWidthCommands). Every action of the menus exists from the start,
// disabled where no command drives it, so a new command only connects and
// enables its action.
struct TftankaRegistUi {
    // Design sizes of the window and its parts, in pixels. Wide enough for
    // every column of the labour table beside the item tree.
    static constexpr int DesignWidth = 1100;
    static constexpr int DesignHeight = 740;
    // The tree, the labour table and the columns as designed (what the
    // display settings file falls back to).
    static constexpr int DesignTreeWidth = kolvat::DisplaySettings::design().treeWidth;
    static constexpr int DesignLabourTableHeight = kolvat::DisplaySettings::design().labourTableHeight;
    // Colours of the tables (colour numbers, red in the low byte).
    static constexpr quint32 FixedCellColor = 10652814; // RGB(142, 140, 162)
    static constexpr quint32 FocusCellColor = 12615808; // RGB(128, 128, 192)
    // What the tree and the menu show for a material without a name.
    static inline const QString BlankMaterialName = QStringLiteral("----");

    // Builds everything on window: layout, menus, the three tables with their
    // cell styles and fixed headers, and the edition's menu visibility.
    void setupUi(QMainWindow *window, const kolvat::Edition &edition);

    // Writes the fixed header texts of the three tables.
    void writeFixedHeaders();
    // The ten slot nodes with twenty material nodes each.
    void buildStandardTree();
    // The tree of an outline file; false (and the tree unchanged) for an empty outline.
    bool buildOutlineTree(const kolvat::OutlineFile &outline);
    QTreeWidgetItem *treeNode(int index) const;

    QLabel *statusPanel(StatusPanel panel) const { return statusPanels[size_t(panel)]; }

    // ---- Regions ----
    QWidget *Panel1 = nullptr;      // central widget
    QWidget *title_panel = nullptr; // the caption band
    QLabel *label9 = nullptr;       // the edition title on it
    QWidget *top_panel = nullptr;
    QLabel *kanname = nullptr;
    QLabel *maker = nullptr;
    QPushButton *user_sel = nullptr;
    QSplitter *Splitter1 = nullptr; // tree and rate panel | tables
    QSplitter *LeftPanel = nullptr; // tree over rate panel
    QSplitter *Splitter2 = nullptr; // labour table over the page control
    QTreeWidget *TreeView1 = nullptr;
    QList<QTreeWidgetItem *> treeNodes; // display order; node i carries i as its data
    TStrColGrid *StrColGrid1 = nullptr;
    TStrColGrid *StrColGrid2 = nullptr;
    TStrColGrid *StrColGrid3 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    std::array<QLabel *, StatusPanelCount> statusPanels{};

    // ---- Rate panel ----
    TCheckGroupBox *CheckGroupBox1 = nullptr;
    std::array<TNValEdit *, 6> rateFields{};   // avr_1 .. avr_5, avr_N
    std::array<TNValEdit *, 6> labourFields{}; // GPAYDAY1 .. GPAYDAY5, GPAYDAY_N
    std::array<QLabel *, 6> rateLabels{};
    QComboBox *ComboBox1 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QComboBox *ComboBox3 = nullptr;
    TBoxLabel *BoxLabel1 = nullptr;

    // ---- Menus ----
    QMenuBar *MainMenu1 = nullptr;
    QMenu *File1 = nullptr;    // "ファイル(&F)"
    QMenu *K4 = nullptr;       // "編集(&E)"
    QMenu *View1 = nullptr;    // "表  示(&D)"
    QMenu *N44 = nullptr;      // "資材選択(&P)"
    QMenu *net_work = nullptr; // "ネットワーク設定(&N)"
    QMenu *ftp = nullptr;      // "サーバー設定(&G)"
    QMenu *UTILITY1 = nullptr; // "Information(&I)"

    // File menu.
    QAction *N1 = nullptr;
    QAction *SaveAs = nullptr;
    QAction *file_read = nullptr;
    std::array<QAction *, 10> fileSlotActions{};
    QAction *N6 = nullptr;
    QAction *CSV1 = nullptr;
    QAction *N19 = nullptr;
    QAction *N8 = nullptr;
    QAction *N23 = nullptr;
    QAction *N21 = nullptr;

    // Edit menu.
    QAction *N2 = nullptr;
    QAction *K17 = nullptr;
    std::array<QAction *, 4> copyActions{};  // all_copy_1 .. all_copy_4
    std::array<QAction *, 4> pasteActions{}; // all_paste_1 .. all_paste_4
    QAction *N22 = nullptr;
    QAction *N37 = nullptr;

    // View menu.
    std::array<QAction *, 6> priceKindActions{}; // N11, LEVEL21 .. LEVEL51, N3
    QAction *N33 = nullptr;
    QAction *N34 = nullptr;
    QAction *N49 = nullptr;
    QAction *N50 = nullptr;
    QAction *N12 = nullptr;
    QAction *N14 = nullptr;
    QAction *N16 = nullptr;
    QAction *title_bar = nullptr;
    QAction *top_bar = nullptr;
    QAction *tree_list = nullptr;
    QAction *status_bar = nullptr;

    // Material menu: one submenu per file slot (x1 entries) with twenty
    // material entries (x2) and its naming entry (N53_s).
    std::array<QMenu *, 10> slotMenus{};
    std::array<std::array<QAction *, 20>, 10> materialActions{};
    std::array<QAction *, 10> namingActions{};

    // Network, server and information menus.
    QAction *K13 = nullptr;
    QAction *N47 = nullptr;
    QAction *CSV2 = nullptr;
    QAction *N26 = nullptr;
    QAction *N13 = nullptr;
    QAction *N28 = nullptr;
    QAction *N30 = nullptr;
    QAction *N31 = nullptr;
    QAction *N36 = nullptr;
    QAction *N38 = nullptr;
    QAction *About1 = nullptr;

private:
    void buildLayout(QMainWindow *window);
    void buildRatePanel(QWidget *panel);
    void buildMenus(QMainWindow *window);
    void buildMaterialMenu();
    void setupGrids(int rowsPerMaterial);
    void applyCellStyles(TStrColGrid *grid);
    void applyEditionMenus(const kolvat::EditionMenus &menus);
};
