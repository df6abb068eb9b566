/*
 * Builds every widget, menu and action of the price editor window and keeps pointers to them in
 * the members that the window uses. setupUi runs the steps in a fixed order, and the order
 * matters: buildLayout also fills the standard item tree, and applyEditionMenus then hides slot
 * nodes through treeNode. setupGrids sets the column and row counts, which applyCellStyles reads
 * and writeFixedHeaders fills. The tree lives in two places that must agree: the QTreeWidget
 * itself, and treeNodes, a flat list in display order. Each item's UserRole stores its index in
 * that list. Menu actions carry their slot, material, pair or price-kind number in their data, and
 * many of them start disabled.
 */
#include "editor/TftankaRegistUi.h"

#include "controls/BoxLabel.h"
#include "controls/CaptionBand.h"
#include "controls/CheckGroupBox.h"
#include "controls/ColorRef.h"
#include "controls/NValEdit.h"
#include "controls/StrColGrid.h"
#include "editor/OutlineFile.h"
#include "editor/TreeNumbering.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>
#include <tuple>
#include <vector>

using kolvat::TreeNumbering;

namespace {

// Header row of both price tables. Index 0 is the empty corner over the fixed column 0, and
// indices 1 to 7 match the price kind numbers 1 to 7 that the window reads as the selected column
// of StrColGrid2.
const QStringList PriceKindHeaders = {QString(),
                                      QStringLiteral("LEVEL1"),
                                      QStringLiteral("LEVEL2"),
                                      QStringLiteral("LEVEL3"),
                                      QStringLiteral("LEVEL4"),
                                      QStringLiteral("LEVEL5"),
                                      QStringLiteral("原　価"),
                                      QStringLiteral("定　価")};

// One caption per file slot, indexed 0 to 9. It labels the File menu slot actions and the material
// submenus, so it needs at least TreeNumbering::SlotCount entries.
const QStringList DesignSlotCaptions = {QStringLiteral("給水"),   QStringLiteral("排水"), QStringLiteral("通気"),
                                        QStringLiteral("給湯"),   QStringLiteral("消火"), QStringLiteral("冷温水"),
                                        QStringLiteral("冷却水"), QStringLiteral("蒸気"), QStringLiteral("油"),
                                        QStringLiteral("冷媒")};

// Turns a stored colour reference, such as BandColor or FixedCellColor, into a QColor through
// colorFromColorRef.
QColor colour(quint32 ref)
{
    return kolvat::colorFromColorRef(ref);
}

// A font of the window, sized in pixels as the layout is.
QFont pixelFont(const QString &family, int pixels, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Appends an action to menu and sets its objectName, its shortcut when one is given, and its
// enabled flag. Callers that pass an empty name set a numbered objectName themselves afterwards.
QAction *makeAction(QMenu *menu, const char *name, const QString &caption,
                    const QKeySequence &shortcut = QKeySequence(), bool enabled = true)
{
    auto *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    action->setEnabled(enabled);
    return action;
}

// The objectName is set on both the menu and its menuAction, because visibility is switched
// through the menuAction (see applyEditionMenus), and either object can then be found by name.
QMenu *makeMenu(QMenuBar *bar, const char *name, const QString &caption)
{
    auto *menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

// Order: the layout (with the standard tree) comes before applyEditionMenus, because fiveSlots
// hides tree nodes. The grids get their sizes before the headers are written into row 0.
void TftankaRegistUi::setupUi(QMainWindow *window, const kolvat::Edition &edition)
{
    buildLayout(window);
    buildMenus(window);
    applyEditionMenus(edition.menus());
    setupGrids(edition.rowsPerMaterial());
    writeFixedHeaders();
}

// Central column from top to bottom: the caption band, the top band with name, maker and settings
// button, the main splitter (tree and rate panel on the left, the labour table above the tabbed
// price tables on the right), and the status bar with its panels.
void TftankaRegistUi::buildLayout(QMainWindow *window)
{
    auto *central = new QWidget(window);
    Panel1 = central;
    central->setObjectName(QStringLiteral("Panel1"));
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);

    // The band's own title label is kept as label9, so the window can write the title into it.
    auto *captionBand = new TCaptionBand(QString(), TCaptionBand::Icon::None, central);
    title_panel = captionBand;
    title_panel->setObjectName(QStringLiteral("title_panel"));
    label9 = captionBand->titleLabel();
    label9->setObjectName(QStringLiteral("label9"));
    column->addWidget(title_panel);

    top_panel = new QWidget(central);
    top_panel->setObjectName(QStringLiteral("top_panel"));
    // Without autoFillBackground the Window colour set in the palette would not be painted behind
    // the labels.
    top_panel->setAutoFillBackground(true);
    QPalette topPalette = top_panel->palette();
    topPalette.setColor(QPalette::Window, colour(kolvat::BandColor));
    topPalette.setColor(QPalette::WindowText, Qt::white);
    top_panel->setPalette(topPalette);
    auto *topRow = new QHBoxLayout(top_panel);
    topRow->setContentsMargins(6, 2, 6, 2);
    kanname = new QLabel(top_panel);
    kanname->setObjectName(QStringLiteral("kanname"));
    const QFont nameFont = pixelFont(QStringLiteral("ＭＳ ゴシック"), 15, true);
    kanname->setFont(nameFont);
    kanname->setMinimumWidth(200);
    maker = new QLabel(top_panel);
    maker->setObjectName(QStringLiteral("maker"));
    const QFont makerFont = pixelFont(QStringLiteral("ＭＳ ゴシック"), 13);
    maker->setFont(makerFont);
    user_sel = new QPushButton(QStringLiteral("設　定"), top_panel);
    user_sel->setObjectName(QStringLiteral("user_sel"));
    // The settings button starts disabled, and nothing in this file enables it.
    user_sel->setEnabled(false);
    topRow->addWidget(kanname, 1);
    topRow->addWidget(maker);
    topRow->addSpacing(12);
    topRow->addWidget(user_sel);
    column->addWidget(top_panel);

    Splitter1 = new QSplitter(Qt::Horizontal, central);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    // LeftPanel is itself a vertical splitter inside Splitter1, so the user can move the border
    // between the tree and the rate panel.
    LeftPanel = new QSplitter(Qt::Vertical, Splitter1);
    LeftPanel->setObjectName(QStringLiteral("LeftPanel"));

    TreeView1 = new QTreeWidget(LeftPanel);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    const QFont treeFont = pixelFont(QStringLiteral("ＭＳ Ｐゴシック"), 13);
    TreeView1->setFont(treeFont);
    // Keep the selection visible while another control has the focus.
    QPalette treePalette = TreeView1->palette();
    treePalette.setColor(QPalette::Inactive, QPalette::Highlight,
                         treePalette.color(QPalette::Active, QPalette::Highlight));
    treePalette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         treePalette.color(QPalette::Active, QPalette::HighlightedText));
    TreeView1->setPalette(treePalette);
    // Fills the tree with the standard slot and material nodes, so that treeNodes is complete
    // before applyEditionMenus hides nodes by index.
    buildStandardTree();

    // The rate panel sits in a resizable scroll area, so it scrolls instead of being squeezed when
    // the splitter gives it less height than its size hint.
    auto *rateScroll = new QScrollArea(LeftPanel);
    rateScroll->setObjectName(QStringLiteral("RatePanelScroll"));
    rateScroll->setWidgetResizable(true);
    rateScroll->setFrameShape(QFrame::NoFrame);
    auto *ratePanel = new QWidget;
    ratePanel->setObjectName(QStringLiteral("Panel3"));
    buildRatePanel(ratePanel);
    rateScroll->setWidget(ratePanel);
    LeftPanel->setStretchFactor(0, 1);
    LeftPanel->setStretchFactor(1, 0);
    // The rate panel gets the height it needs; the tree takes the rest.
    LeftPanel->setSizes({DesignHeight - ratePanel->sizeHint().height(), ratePanel->sizeHint().height()});

    Splitter2 = new QSplitter(Qt::Vertical, Splitter1);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    StrColGrid1 = new TStrColGrid(Splitter2);
    StrColGrid1->setObjectName(QStringLiteral("StrColGrid1"));
    PageControl1 = new QTabWidget(Splitter2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // A page of the page control holding one table.
    auto addSheet = [this](const char *sheetName, const char *gridName, const QString &caption) {
        auto *sheet = new QWidget;
        sheet->setObjectName(QString::fromLatin1(sheetName));
        auto *sheetLayout = new QVBoxLayout(sheet);
        sheetLayout->setContentsMargins(0, 0, 0, 0);
        auto *grid = new TStrColGrid(sheet);
        grid->setObjectName(QString::fromLatin1(gridName));
        sheetLayout->addWidget(grid);
        PageControl1->addTab(sheet, caption);
        return grid;
    };
    StrColGrid2 = addSheet("TabSheet1", "StrColGrid2", QStringLiteral("資材単価"));
    StrColGrid3 = addSheet("TabSheet2", "StrColGrid3", QStringLiteral("複合単価"));
    // Only the price tabs grow when the window gets taller; the labour table keeps
    // DesignLabourTableHeight, and the tabs start at 300.
    Splitter2->setStretchFactor(0, 0);
    Splitter2->setStretchFactor(1, 1);
    Splitter2->setSizes({DesignLabourTableHeight, 300});

    // The left column keeps DesignTreeWidth on resize. The right side starts with the rest of
    // DesignWidth and takes all later growth.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({DesignTreeWidth, DesignWidth - DesignTreeWidth});
    column->addWidget(Splitter1, 1);
    window->setCentralWidget(central);

    auto *bar = new QStatusBar(window);
    StatusBar1 = bar;
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    // Minimum widths of status panels 0 to 4. A width of 0 (the last panel) means the panel gets
    // stretch factor 1 and fills the rest of the bar. The loop reads this array up to
    // StatusPanelCount, so that count must not exceed its six entries.
    const int panelWidths[] = {140, 100, 90, 30, 40, 0};
    for (int i = 0; i < StatusPanelCount; ++i) {
        auto *panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        if (panelWidths[i] > 0) {
            panel->setMinimumWidth(panelWidths[i]);
            bar->addWidget(panel);
        } else {
            bar->addWidget(panel, 1);
        }
        // statusPanels[i] is the label behind panel i, the one the window reads for statusText.
        statusPanels[i] = panel;
    }
    window->setStatusBar(bar);
}

// Three groups stacked downward: a checkable box with six rate fields (levels 1 to 5, then one
// more), three rounding combo boxes, and six labour base fields. A stretch below keeps them at the
// top.
void TftankaRegistUi::buildRatePanel(QWidget *panel)
{
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(1, 2, 1, 2);
    column->setSpacing(4);
    const QFont small = pixelFont(QStringLiteral("ＭＳ Ｐゴシック"), 11);
    panel->setFont(small);

    CheckGroupBox1 = new TCheckGroupBox(panel);
    CheckGroupBox1->setObjectName(QStringLiteral("CheckGroupBox1"));
    CheckGroupBox1->setCaption(QStringLiteral("単価に掛け率を使用"));
    // The rate box starts checked.
    CheckGroupBox1->setChecked(true);
    auto *rates = new QGridLayout(CheckGroupBox1);
    rates->setContentsMargins(4, 20, 2, 4);
    rates->setHorizontalSpacing(2);
    rates->setVerticalSpacing(2);
    const char *rateNames[] = {"avr_1", "avr_2", "avr_3", "avr_4", "avr_5", "avr_N"};
    // Row i holds caption, field and a "(%)" label. Captions 0 to 4 carry the level number i + 1,
    // and row 5 has its own caption. rateLabels and rateFields share the index i.
    for (int i = 0; i < 6; ++i) {
        const QString caption =
            i < 5 ? QStringLiteral("提 出%1=定価×指定").arg(i + 1) : QStringLiteral("仕　入=定価×指定");
        auto *label = new QLabel(caption, CheckGroupBox1);
        label->setObjectName(QStringLiteral("RateLabel%1").arg(i + 1));
        rateLabels[i] = label;
        auto *field = new TNValEdit(CheckGroupBox1);
        field->setObjectName(QString::fromLatin1(rateNames[i]));
        field->setZeroDisplay(true);
        field->setMinusColor(Qt::black);
        field->setFixedWidth(40);
        rateFields[i] = field;
        rates->addWidget(label, i, 0);
        rates->addWidget(field, i, 1);
        // The "(%)" label is neither named nor stored; it is only a unit marker.
        rates->addWidget(new QLabel(QStringLiteral("(%)"), CheckGroupBox1), i, 2);
    }
    column->addWidget(CheckGroupBox1);

    auto *rounding = new QGroupBox(QStringLiteral("単価計算処理"), panel);
    rounding->setObjectName(QStringLiteral("GroupBox1"));
    auto *roundingColumn = new QVBoxLayout(rounding);
    roundingColumn->setContentsMargins(6, 4, 6, 4);
    ComboBox2 = new QComboBox(rounding);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(
        {QStringLiteral("小数以下切り上げ"), QStringLiteral("小数以下切り捨て"), QStringLiteral("小数以下四捨五入")});
    ComboBox1 = new QComboBox(rounding);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("有効桁1"), QStringLiteral("有効桁10"), QStringLiteral("有効桁100"),
                         QStringLiteral("有効桁1000"), QStringLiteral("有効3桁"), QStringLiteral("有効4桁")});
    ComboBox3 = new QComboBox(rounding);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->addItems({QStringLiteral("有効桁以下切り上げ"), QStringLiteral("有効桁以下切り捨て"),
                         QStringLiteral("有効桁以下四捨五入")});
    // On screen the combo boxes run ComboBox2, ComboBox1, ComboBox3 from top to bottom, so their
    // numbers do not follow their visual order.
    roundingColumn->addWidget(ComboBox2);
    roundingColumn->addWidget(ComboBox1);
    roundingColumn->addWidget(ComboBox3);
    column->addWidget(rounding);

    auto *labour = new QGroupBox(QStringLiteral("基礎工費"), panel);
    labour->setObjectName(QStringLiteral("GroupBox2"));
    auto *labourGrid = new QGridLayout(labour);
    labourGrid->setContentsMargins(6, 4, 6, 4);
    labourGrid->setHorizontalSpacing(3);
    labourGrid->setVerticalSpacing(2);
    const char *labourNames[] = {"GPAYDAY1", "GPAYDAY2", "GPAYDAY3", "GPAYDAY4", "GPAYDAY5", "GPAYDAY_N"};
    const QStringList labourCaptions = {QStringLiteral("LEVEL1(定)"), QStringLiteral("LEVEL2"),
                                        QStringLiteral("LEVEL3"),     QStringLiteral("LEVEL4"),
                                        QStringLiteral("LEVEL5"),     QStringLiteral("NET")};
    // Row 0 gets a TBoxLabel, BoxLabel1, for which the window declares the handler BoxLabel1Click.
    // Rows 1 to 5 get plain QLabels. labourFields shares the row index.
    for (int i = 0; i < 6; ++i) {
        QWidget *label = nullptr;
        if (i == 0) {
            BoxLabel1 = new TBoxLabel(labourCaptions[i], labour);
            BoxLabel1->setObjectName(QStringLiteral("BoxLabel1"));
            BoxLabel1->setMinimumWidth(74);
            label = BoxLabel1;
        } else {
            auto *plain = new QLabel(labourCaptions[i], labour);
            plain->setObjectName(QStringLiteral("LabourLabel%1").arg(i + 1));
            label = plain;
        }
        auto *field = new TNValEdit(labour);
        field->setObjectName(QString::fromLatin1(labourNames[i]));
        field->setZeroDisplay(true);
        field->setMinusColor(Qt::black);
        labourFields[i] = field;
        labourGrid->addWidget(label, i, 0);
        labourGrid->addWidget(field, i, 1);
    }
    column->addWidget(labour);
    // The stretch absorbs extra height, so the groups stay packed at the top of the scroll area.
    column->addStretch(1);
}

// Menu bar in this order: File, Edit, View, material selection, network, server, information. Each
// action gets an objectName, so it can be found by name.
void TftankaRegistUi::buildMenus(QMainWindow *window)
{
    MainMenu1 = window->menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QMenuBar *bar = MainMenu1;

    File1 = makeMenu(bar, "File1", QStringLiteral("ファイル(&F)"));
    File1->setToolTipsVisible(true);
    // Save uses Ctrl+S, and Save As is bound to Ctrl+O here.
    N1 = makeAction(File1, "N1", QStringLiteral("保  存"), QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveAs = makeAction(File1, "SaveAs", QStringLiteral("名前をつけて保存"), QKeySequence(Qt::CTRL | Qt::Key_O));
    file_read = makeAction(File1, "file_read", QStringLiteral("デ－タ読込"), QKeySequence(Qt::CTRL | Qt::Key_R));
    // Hidden at build time; applyEditionMenus shows it again only when the edition's dataOpen is
    // Shown.
    file_read->setVisible(false);
    File1->addSeparator();
    // One action per file slot, with data = slot index 0 to 9 and objectName file_slot1 to
    // file_slot10.
    for (int s = 0; s < TreeNumbering::SlotCount; ++s) {
        QAction *slot = makeAction(File1, "", DesignSlotCaptions[s]);
        slot->setObjectName(QStringLiteral("file_slot%1").arg(s + 1));
        slot->setData(s);
        fileSlotActions[s] = slot;
    }
    File1->addSeparator();
    N6 = makeAction(File1, "N6", QStringLiteral("グループ選択"));
    File1->addSeparator();
    // These actions start disabled, and this file never enables them.
    CSV1 = makeAction(File1, "CSV1", QStringLiteral("表示中のデータをCSVファイルとして出力"), {}, false);
    N19 = makeAction(File1, "N19", QStringLiteral("表示中のデータをクリップボ－ドへＣＳＶ形式で取り出す"), {}, false);
    N8 = makeAction(File1, "N8", QStringLiteral("印  刷"), QKeySequence(Qt::CTRL | Qt::Key_P), false);
    File1->addSeparator();
    N23 = makeAction(File1, "N23", QStringLiteral("リリースバージョン"), {}, false);
    File1->addSeparator();
    // Exit is bound to the End key without a modifier.
    N21 = makeAction(File1, "N21", QStringLiteral("終  了"), QKeySequence(Qt::Key_End));

    K4 = makeMenu(bar, "K4", QStringLiteral("編集(&E)"));
    // Undo uses Escape and starts disabled.
    N2 = makeAction(K4, "N2", QStringLiteral("取り消し"), QKeySequence(Qt::Key_Escape), false);
    K4->addSeparator();
    K17 = makeAction(K4, "K17", QStringLiteral("現在の資材単価計算"));
    K4->addSeparator();
    const QString copyCaptions[] = {
        QStringLiteral("表示中の資材の全内容をコピ－"), QStringLiteral("表示中の資材の単価をコピ－"),
        QStringLiteral("表示中の資材の全歩掛をコピ－"), QStringLiteral("表示中の資材の歩掛（工費）をコピ－")};
    const QString pasteCaptions[] = {
        QStringLiteral("表示中の資材へ全内容を貼付"), QStringLiteral("表示中の資材へ単価を貼付"),
        QStringLiteral("表示中の資材へ全歩掛を貼付"), QStringLiteral("表示中の資材へ歩掛（工費）を貼付")};
    // Copy actions carry data 1 to 4, the same pair number as the matching paste action built
    // below, so copy pair k pairs with paste pair k.
    for (int i = 0; i < 4; ++i) {
        copyActions[i] = makeAction(K4, "", copyCaptions[i]);
        copyActions[i]->setObjectName(QStringLiteral("all_copy_%1").arg(i + 1));
        copyActions[i]->setData(i + 1);
    }
    K4->addSeparator();
    for (int i = 0; i < 4; ++i) {
        pasteActions[i] = makeAction(K4, "", pasteCaptions[i]);
        pasteActions[i]->setObjectName(QStringLiteral("all_paste_%1").arg(i + 1));
        pasteActions[i]->setData(i + 1);
    }
    K4->addSeparator();
    N22 = makeAction(K4, "N22", QStringLiteral("表示中の資材をクリア－"));
    K4->addSeparator();
    N37 = makeAction(K4, "N37", QStringLiteral("資材別基本データ設定"), {}, false);

    View1 = makeMenu(bar, "View1", QStringLiteral("表  示(&D)"));
    // Six view actions for price kinds 1 to 6, with Ctrl+F1 to Ctrl+F6 and data 1 to 6. Kind 7,
    // the last header column, has no view action here.
    const struct {
        const char *name;
        const char *caption;
        int key;
    } kinds[] = {{"N11", "提出LEVEL1単価を表示", Qt::Key_F1},     {"LEVEL21", "提出LEVEL2単価を表示", Qt::Key_F2},
                 {"LEVEL31", "提出LEVEL3単価を表示", Qt::Key_F3}, {"LEVEL41", "提出LEVEL4単価を表示", Qt::Key_F4},
                 {"LEVEL51", "提出LEVEL5単価を表示", Qt::Key_F5}, {"N3", "原価を表示", Qt::Key_F6}};
    for (int i = 0; i < 6; ++i) {
        priceKindActions[i] = makeAction(View1, kinds[i].name, QString::fromUtf8(kinds[i].caption),
                                         QKeySequence(Qt::CTRL | kinds[i].key));
        priceKindActions[i]->setData(i + 1);
    }
    View1->addSeparator();
    N33 = makeAction(View1, "N33", QStringLiteral("歩掛表に歩掛を表示"));
    N34 = makeAction(View1, "N34", QStringLiteral("歩掛表に計算結果を表示"));
    // Only N34 and N50 are checkable, since their check marks hold the results and adopted modes.
    // N33 and N49 are plain actions.
    N34->setCheckable(true);
    View1->addSeparator();
    N49 = makeAction(View1, "N49", QStringLiteral("複合単価表に複合単価を表示"));
    N50 = makeAction(View1, "N50", QStringLiteral("複合単価表に採用単価を表示"));
    N50->setCheckable(true);
    View1->addSeparator();
    N12 = makeAction(View1, "N12", QStringLiteral("歩掛表のセル幅を調整"));
    N14 = makeAction(View1, "N14", QStringLiteral("提出単価表のセル幅を調整"));
    N16 = makeAction(View1, "N16", QStringLiteral("複合単価表のセル幅を調整"));
    View1->addSeparator();
    // The bar toggles: checked, as every bar shows at start.
    for (auto [action, name, caption] : {std::tuple{&title_bar, "title_bar", "タイトルバーを表示する"},
                                         std::tuple{&top_bar, "top_bar", "トップバーを表示する"},
                                         std::tuple{&tree_list, "tree_list", "ツリーリストを表示する"},
                                         std::tuple{&status_bar, "status_bar", "ステータスバ－を表示する"}}) {
        *action = makeAction(View1, name, QString::fromUtf8(caption), {}, false);
        (*action)->setCheckable(true);
        (*action)->setChecked(true);
    }

    // The material selection menu gets one submenu per slot, built in buildMaterialMenu.
    N44 = makeMenu(bar, "N44", QStringLiteral("資材選択(&P)"));
    buildMaterialMenu();

    net_work = makeMenu(bar, "net_work", QStringLiteral("ネットワーク設定(&N)"));
    // The network and server menus hold only disabled actions. applyEditionMenus may hide whole
    // menus through their menuActions.
    K13 = makeAction(net_work, "K13", QStringLiteral("データファイル設定"), {}, false);
    ftp = makeMenu(bar, "ftp", QStringLiteral("サーバー設定(&G)"));
    N47 = makeAction(ftp, "N47", QStringLiteral("データベースの最適化(Vacuum Analize)"), {}, false);
    CSV2 = makeAction(ftp, "CSV2", QStringLiteral("サーバー上のデータをバックアップ"), {}, false);
    N26 = makeAction(ftp, "N26", QStringLiteral("バックアップデータをサーバ－に戻す"), {}, false);

    UTILITY1 = makeMenu(bar, "UTILITY1", QStringLiteral("Information(&I)"));
    N13 = makeAction(UTILITY1, "N13", QStringLiteral("取扱説明書（ヘルプ）"),
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1), false);
    N28 = makeAction(UTILITY1, "N28", QStringLiteral("インストールフォルダ－確認"), {}, false);
    N30 = makeAction(UTILITY1, "N30", QStringLiteral("メモ帳を起動"), {}, false);
    N31 = makeAction(UTILITY1, "N31", QStringLiteral("電卓"), {}, false);
    N36 = makeAction(UTILITY1, "N36", QStringLiteral("メモリ－確認"), {}, false);
    N38 = makeAction(UTILITY1, "N38", QStringLiteral("画面の解像度確認"), {}, false);
    About1 = makeAction(UTILITY1, "About1", QStringLiteral("バージョン情報"), {}, false);
}

// For each slot: a submenu with MaterialsPerSlot entries showing BlankMaterialName until names are
// loaded, then a separator and a naming action. Submenu and entry objectNames come from
// TreeNumbering. The submenu action's data is the slot, each entry's data is its material, and the
// naming action's data is the slot.
void TftankaRegistUi::buildMaterialMenu()
{
    for (int s = 0; s < TreeNumbering::SlotCount; ++s) {
        QMenu *slotMenu = N44->addMenu(DesignSlotCaptions[s]);
        slotMenu->setObjectName(TreeNumbering::slotEntryName(s));
        slotMenu->menuAction()->setObjectName(TreeNumbering::slotEntryName(s));
        slotMenu->menuAction()->setData(s);
        for (int m = 0; m < TreeNumbering::MaterialsPerSlot; ++m) {
            QAction *entry = slotMenu->addAction(BlankMaterialName);
            entry->setObjectName(TreeNumbering::materialEntryName(s, m));
            entry->setData(m);
            if (s == 0) {
                // Only slot 0 gets shortcuts. Materials 0 to 9 get F1 to F10, and materials 10 to
                // 19 get Shift+F1 to Shift+F10. For example, m = 3 gives F4 and m = 13 gives
                // Shift+F4. Twenty materials use up these keys exactly.
                const int key = Qt::Key_F1 + (m % 10);
                entry->setShortcut(m < 10 ? QKeySequence(key) : QKeySequence(Qt::SHIFT | key));
            }
            // materialActions[s][m] and slotMenus[s] give direct access by slot and material.
            materialActions[s][m] = entry;
        }
        slotMenu->addSeparator();
        QAction *naming = slotMenu->addAction(QStringLiteral("この分類に名称をつける"));
        naming->setObjectName(QStringLiteral("N53_%1").arg(s));
        naming->setData(s);
        namingActions[s] = naming;
        slotMenus[s] = slotMenu;
    }
}

// MenuVisibility::Unchanged keeps the visibility set at build time. Shown makes an item visible,
// and any other value hides it. dataOpen governs both file_read and SaveAs.
void TftankaRegistUi::applyEditionMenus(const kolvat::EditionMenus &menus)
{
    auto apply = [](QAction *action, kolvat::MenuVisibility visibility) {
        if (visibility != kolvat::MenuVisibility::Unchanged)
            action->setVisible(visibility == kolvat::MenuVisibility::Shown);
    };
    apply(N6, menus.groupSelect);
    apply(file_read, menus.dataOpen);
    apply(SaveAs, menus.dataOpen);
    apply(net_work->menuAction(), menus.network);
    apply(ftp->menuAction(), menus.server);
    // A five-slot edition hides slots 5 to 9 in all three places they appear: the material
    // submenu, the File slot action and the tree node. This relies on the standard tree still
    // being in place, because treeNode returns nullptr for an index it does not hold.
    if (menus.fiveSlots) {
        for (int s = 5; s < TreeNumbering::SlotCount; ++s) {
            slotMenus[s]->menuAction()->setVisible(false);
            fileSlotActions[s]->setVisible(false);
            treeNode(TreeNumbering::slotNode(s))->setHidden(true);
        }
    }
}

// Builds SlotCount top-level nodes, each followed by MaterialsPerSlot children, and appends them
// to treeNodes in that order. Slot s therefore sits at index s × (MaterialsPerSlot + 1). With 20
// materials, slot 2 is at 42 and its first material at 43.
void TftankaRegistUi::buildStandardTree()
{
    TreeView1->clear();
    treeNodes.clear();
    for (int s = 0; s < TreeNumbering::SlotCount; ++s) {
        // Slots 0 to 8 get a numbered group caption, and slot 9 gets a caption of its own.
        const QString caption = s < 9 ? QStringLiteral("ｸﾞﾙ-ﾌﾟ%1").arg(s + 1) : QStringLiteral("冷媒");
        auto *slotNode = new QTreeWidgetItem(TreeView1, {caption});
        treeNodes << slotNode;
        for (int m = 0; m < TreeNumbering::MaterialsPerSlot; ++m)
            treeNodes << new QTreeWidgetItem(slotNode, {BlankMaterialName});
    }
    // Each item stores its own list index in UserRole, so a clicked item leads back to its index
    // without searching.
    for (int i = 0; i < treeNodes.size(); ++i)
        treeNodes[i]->setData(0, Qt::UserRole, i);
}

// Replaces the tree with the outline's nodes and returns true. An empty outline returns false and
// leaves the current tree and treeNodes untouched.
bool TftankaRegistUi::buildOutlineTree(const kolvat::OutlineFile &outline)
{
    if (outline.nodes().isEmpty())
        return false;
    TreeView1->clear();
    treeNodes.clear();
    QList<QTreeWidgetItem *> parents;
    for (const auto &node : outline.nodes()) {
        // parents holds the open ancestors. Resizing it to node.level drops the deeper ones. For
        // levels 0, 1, 1, 0: the second node is a child of the first; the third cuts parents back
        // to one entry and becomes the first node's child too; the fourth empties parents and is a
        // new top-level node.
        parents.resize(node.level);
        QTreeWidgetItem *item = node.level == 0 ? new QTreeWidgetItem(TreeView1, {node.text})
                                                : new QTreeWidgetItem(parents.last(), {node.text});
        parents << item;
        // Nodes arrive in display order, so the stored index equals the position in treeNodes,
        // just as in the standard tree.
        item->setData(0, Qt::UserRole, int(treeNodes.size()));
        treeNodes << item;
    }
    return true;
}

QTreeWidgetItem *TftankaRegistUi::treeNode(int index) const
{
    // Any index outside 0 to treeNodes.size() - 1, including -1, gives nullptr.
    return index >= 0 && index < treeNodes.size() ? treeNodes[index] : nullptr;
}

// n is the edition's rows per material and becomes every grid's row count. Row 0 is the fixed
// header row. The labour grid has 5 fixed columns and both price grids have 1. StrColGrid3 lacks
// goEditing and is read-only.
void TftankaRegistUi::setupGrids(int n)
{
    // Column widths come from the design defaults of DisplaySettings. Each widths array must hold
    // at least cols entries, as the loop below reads that many.
    static constexpr kolvat::DisplaySettings design = kolvat::DisplaySettings::design();
    const struct {
        TStrColGrid *grid;
        int cols;
        int fixedCols;
        bool editable;
        const int *widths;
    } grids[] = {
        {StrColGrid1, kolvat::DisplaySettings::LabourColumns, 5, true, design.labourColumnWidths.data()},
        {StrColGrid2, kolvat::DisplaySettings::PriceColumns, 1, true, design.unitPriceColumnWidths.data()},
        {StrColGrid3, kolvat::DisplaySettings::PriceColumns, 1, false, design.compositeColumnWidths.data()},
    };
    const QFont gridFont = pixelFont(QStringLiteral("ＭＳ ゴシック"), 15);
    for (const auto &g : grids) {
        TStrColGrid *grid = g.grid;
        grid->setFont(gridFont);
        grid->setColCount(g.cols);
        grid->setRowCount(n);
        grid->setFixedRows(1);
        grid->setFixedCols(g.fixedCols);
        grid->setDefaultRowHeight(17);
        for (int c = 0; c < g.cols; ++c)
            grid->setColWidths(c, g.widths[c]);
        grid->setColor(Qt::white);
        grid->setFixedColor(colour(FixedCellColor));
        grid->setFocusCellColor(colour(FocusCellColor));
        grid->setFocusCellFontColor(Qt::white);
        grid->setFocusCellFontColorEnabled(true);
        grid->setLayout(kolvat::CellLayout::Top);
        grid->setFixedLayout(kolvat::CellLayout::Top);
        // All grids get grid lines and column sizing; goEditing is added only for the editable
        // ones.
        kolvat::GridOptions options =
            kolvat::GridOptions(kolvat::goFixedVertLine | kolvat::goFixedHorzLine | kolvat::goVertLine
                                | kolvat::goHorzLine | kolvat::goColSizing);
        if (g.editable)
            options |= kolvat::goEditing;
        grid->setOptions(options);
        // Must come after setColCount and setRowCount, because applyCellStyles reads ColCount and
        // RowCount to size its ranges.
        applyCellStyles(grid);
    }
    StrColGrid1->setToolTip(
        QStringLiteral("入力はセルをダブルクリックしてください。Shift+Enterで以降の行に同一のデータが入力されます。"));
}

// Cell styles: the header row in white, centred; in the size rows of the
// labour table the fixed columns 2 … 4 carry the prices (adopted, composite,
// material) and column 8 the labour, each in its own colours. Column 0 of the
// size rows gets one parameter per cell, because the row marker colours its
// cells one by one.
void TftankaRegistUi::applyCellStyles(TStrColGrid *grid)
{
    // lastRow is the last size row. With RowCount 21, the size rows are 1 to 20, and every column
    // range below spans rows 1 to 20.
    const int cols = grid->ColCount();
    const int lastRow = grid->RowCount() - 1;
    for (int c = 0; c < cols; ++c) {
        grid->SetCellFontColor(c, 0, Qt::white);
        grid->SetCellAlignment(c, 0, kolvat::CellAlignment::Center);
    }
    for (int r = 1; r <= lastRow; ++r) {
        grid->SetCellFontColor(0, r, Qt::white);
        grid->SetCellAlignment(0, r, kolvat::CellAlignment::Center);
    }
    struct ColumnStyle {
        QColor font;
        kolvat::CellAlignment align;
        std::optional<QColor> back;
    };
    // Adds one cell parameter covering column c from row 1 to lastRow. The background is set only
    // when a colour is given; otherwise the grid's white cell colour shows.
    auto styleColumn = [&](int c, const ColumnStyle &style) {
        TSCGCellParam *p = grid->CellParams().Add();
        p->setRange(c, 1, c, lastRow);
        p->setFontColor(style.font);
        p->setFontColorEnabled(true);
        p->setAlignment(style.align);
        if (style.back) {
            p->setCellColor(*style.back);
            p->setCellColorEnabled(true);
        }
    };
    using kolvat::CellAlignment;
    // Labour table: column 1 holds left-aligned spec text. Columns 3 and 8 use white text on the
    // fixed colour, and columns 2 and 4 black on white. Columns 5, 6, 7 and 9 are right-aligned
    // with no background of their own.
    if (grid == StrColGrid1) {
        styleColumn(1, {Qt::black, CellAlignment::Left, QColor(Qt::white)});
        styleColumn(2, {Qt::black, CellAlignment::Right, QColor(Qt::white)});
        styleColumn(3, {Qt::white, CellAlignment::Right, colour(FixedCellColor)});
        styleColumn(4, {Qt::black, CellAlignment::Right, QColor(Qt::white)});
        for (int c : {5, 6, 7, 9})
            styleColumn(c, {Qt::black, CellAlignment::Right, std::nullopt});
        styleColumn(8, {Qt::white, CellAlignment::Right, colour(FixedCellColor)});
    } else {
        // Both price tables: every column after the fixed column 0 is right-aligned in black.
        for (int c = 1; c < cols; ++c)
            styleColumn(c, {Qt::black, CellAlignment::Right, std::nullopt});
    }
}

void TftankaRegistUi::writeFixedHeaders()
{
    // Ten labour headers, with columns 6 and 7 left blank. The loop writes labour.size() columns,
    // so LabourColumns must be at least ten.
    const QStringList labour = {QStringLiteral("No"),
                                QStringLiteral("仕様"),
                                QStringLiteral("採用単価"),
                                QStringLiteral("複合単価"),
                                QStringLiteral("資材単価"),
                                QStringLiteral("資材"),
                                QString(),
                                QString(),
                                QStringLiteral("労務歩掛"),
                                QStringLiteral("その他")};
    for (int c = 0; c < labour.size(); ++c)
        StrColGrid1->setCells(c, 0, labour[c]);
    // Both price tables get the same eight headers, starting with the empty corner at column 0.
    for (int c = 0; c < PriceKindHeaders.size(); ++c) {
        StrColGrid2->setCells(c, 0, PriceKindHeaders[c]);
        StrColGrid3->setCells(c, 0, PriceKindHeaders[c]);
    }
}
