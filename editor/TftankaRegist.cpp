#include "editor/TftankaRegist.h"

#include "controls/BoxLabel.h"
#include "controls/CheckGroupBox.h"
#include "controls/ColorRef.h"
#include "controls/GradPan.h"
#include "controls/NValEdit.h"
#include "controls/StrColGrid.h"
#include "core/PriceFile.h"
#include "core/ProgramFolder.h"
#include "core/FormatMoney.h"
#include "editor/OutlineFile.h"
#include "editor/TreeNumbering.h"
#include "editor/WindowPositionFile.h"
#include "editor/editing/NormalizeNumberText.h"
#include "editor/editing/Tftankacalc.h"
#include "platform/MessageBoxes.h"
#include "settings/Tfgroup_select.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

using kolvat::Fixed;
using kolvat::FormatMoney;
using kolvat::TreeNumbering;

namespace {

// Colours of the tables (Windows colour numbers, red in the low byte).
constexpr quint32 FixedCellColor = 10652814;   // RGB(142, 140, 162)
constexpr quint32 FocusCellColor = 12615808;   // RGB(128, 128, 192)
constexpr quint32 HintColor = 65280;           // lime green

// Wide enough for every column of the labour table beside the item tree.
constexpr int DesignWidth = 1100;
constexpr int DesignHeight = 740;
constexpr int DesignTreeWidth = 177;
constexpr int DesignLabourTableHeight = 296;

const QString FileFilter = QStringLiteral("複合単価管材ファイル|*.FDA|全てのファイル|*.*");
const QString FileExtension = QStringLiteral("FDA");
const QString NoMaterialText = QStringLiteral("資材が選択されていません");
const QString ConfirmButton = QStringLiteral("確認");
const QString BlankMaterialName = QStringLiteral("----");

const QStringList PriceKindHeaders = {
    QString(),
    QStringLiteral("LEVEL1"), QStringLiteral("LEVEL2"), QStringLiteral("LEVEL3"), QStringLiteral("LEVEL4"),
    QStringLiteral("LEVEL5"), QStringLiteral("原　価"), QStringLiteral("定　価")};

const QStringList DesignSlotCaptions = {
    QStringLiteral("給水"), QStringLiteral("排水"), QStringLiteral("通気"), QStringLiteral("給湯"),
    QStringLiteral("消火"), QStringLiteral("冷温水"), QStringLiteral("冷却水"), QStringLiteral("蒸気"),
    QStringLiteral("油"), QStringLiteral("冷媒")};

QColor colour(quint32 ref) { return kolvat::colorFromColorRef(ref); }

// Material names are kept with trailing blanks in the files; the tree and the
// menu show them without (only control characters and ASCII blanks count, as
// in the files written by the program).
QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

// A menu caption shows "&" only when doubled.
QString menuCaption(const QString& text)
{
    QString t = text;
    return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

bool modeIs(Fixed mode, int value) { return mode == Fixed::fromInt(value); }

QAction* makeAction(QMenu* menu, const char* name, const QString& caption,
                    const QKeySequence& shortcut = QKeySequence(), bool enabled = true)
{
    auto* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    action->setEnabled(enabled);
    return action;
}

QMenu* makeMenu(QMenuBar* bar, const char* name, const QString& caption)
{
    auto* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction, start-up and close
// ---------------------------------------------------------------------------

TftankaRegist::TftankaRegist(kolvat::Edition edition, kolvat::DataConfig& config, const QString& commandLine,
                             QWidget* parent)
    : QMainWindow(parent)
    , edition_(edition)
    , config_(config)
    , document_(edition.rowsPerMaterial(), kolvat::ProgramFolder::path())
    , startup_(kolvat::CommandLineSelection::parse(commandLine))
    , editor_(document_)
    , copyBuffer_(edition.rowsPerMaterial())
{
    setObjectName(QStringLiteral("ftankaRegist"));
    FormCreate();
}

TftankaRegist::~TftankaRegist() = default;

void TftankaRegist::FormCreate()
{
    buildLayout();
    buildMenus();
    restorePlacement();
    applyEditionVisibility();
    setupGrids();

    const QString title = edition_.title();
    label9->setText(title);
    setWindowTitle(title);
    // The application title (the caption of every box) is the application
    // name: a display name of its own would be appended to the caption of
    // every other window by X11 window managers.
    QCoreApplication::setApplicationName(title);
    QPalette hints = QToolTip::palette();
    hints.setColor(QPalette::ToolTipBase, colour(HintColor));
    hints.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(hints);

    writeFixedHeaders();
}

void TftankaRegist::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TftankaRegist::FormShow()
{
    beginErrorBatch();
    // The edition may not offer the group named on the command line: the
    // first group then, as for a line without one.
    group_ = config_.isGroupShown(startup_.group) ? startup_.group : 1;
    BuildSlotTree(group_);

    document_.clearWorkingRows();
    document_.setDirty(false);

    // The scratch file is made anew at every start, so it never carries
    // data of an earlier run.
    const QString scratch = document_.scratchPath();
    statusPanels_[5]->setText(kolvat::LongPathOf(scratch));
    document_.setMarker(kolvat::PriceFile::ScratchMarker);
    if (QFile::exists(scratch) && !QFile::remove(scratch))
        reportError(QStringLiteral("ファイルを削除できません: %1").arg(scratch));
    else
        LoadPriceFile(scratch);
    ClearTables();
    RefreshItemHeader();
    showCurrentPath();

    document_.setMarker(0);
    syncPasteActions();

    const int slot = startup_.slot - 1;
    const QString path = slotPath(slot);
    if (!path.isEmpty() && LoadPriceFile(path))
        slot_ = slot;
    else if (path.isEmpty())
        reportError(QStringLiteral("ファイルが設定されていません: %1").arg(config_.slotName(group_, slot + 1)));
    showCurrentPath();

    SelectMaterial(startup_.material);
    if (slot_ >= 0)
        selectTreeNode(TreeNumbering::materialNode(slot_, startup_.material));

    paintRowMarker(1);
    LoadAllMaterialNames();
    endErrorBatch();
}

void TftankaRegist::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

bool TftankaRegist::FormCloseQuery()
{
    QString placementError;
    const bool placed = writePlacement(&placementError);

    // Unsaved edits are only dropped when the user says so: a save that was
    // asked for and did not happen keeps the window open.
    if (!SavePrompt()) {
        if (!placed)
            reportError(placementError);
        return false;
    }

    beginErrorBatch();
    if (!placed)
        reportError(placementError);
    if (!config_.save())
        reportError(config_.errorString());
    endErrorBatch();
    return true;
}

void TftankaRegist::restorePlacement()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect workArea = screen ? screen->availableGeometry() : QRect(0, 0, DesignWidth, DesignHeight);
    const kolvat::WindowPositionFile::Placement defaults{workArea.y(), workArea.x(), DesignWidth, DesignHeight};

    kolvat::WindowPositionFile file(
        kolvat::ProgramFolder::programFile(edition_.executableName() + QStringLiteral(".ini")));
    file.read();   // an unreadable file gives the defaults, as a missing one
    const auto p = kolvat::WindowPositionFile::placeOnWorkArea(file.placement(defaults), workArea, defaults);
    resize(p.width, p.height);
    move(p.left, p.top);
}

bool TftankaRegist::writePlacement(QString* error)
{
    kolvat::WindowPositionFile file(
        kolvat::ProgramFolder::programFile(edition_.executableName() + QStringLiteral(".ini")));
    file.read();
    const QRect frame = frameGeometry();
    if (file.write({frame.y(), frame.x(), width(), height()}))
        return true;
    *error = file.errorString();
    return false;
}

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

namespace {

// A font of the windows, sized in pixels as the layout is.
QFont pixelFont(const QString& family, int pixels, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

void TftankaRegist::buildLayout()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Panel1"));
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);

    auto* titlePan = new TGradPan(central);
    titlePan->setBackGroundEffect(TGradPan::bdRight);
    titlePan->setColorStart(QColor(255, 255, 255));
    titlePan->setColorEnd(colour(7099731));
    title_panel = titlePan;
    title_panel->setObjectName(QStringLiteral("title_panel"));
    title_panel->setFixedHeight(35);
    auto* titleRow = new QHBoxLayout(title_panel);
    titleRow->setContentsMargins(10, 0, 10, 0);
    label9 = new QLabel(title_panel);
    label9->setObjectName(QStringLiteral("label9"));
    const QFont titleFont = pixelFont(QStringLiteral("ＭＳ Ｐゴシック"), 16, true);
    label9->setFont(titleFont);
    titleRow->addWidget(label9);
    titleRow->addStretch(1);
    column->addWidget(title_panel);

    top_panel = new QWidget(central);
    top_panel->setObjectName(QStringLiteral("top_panel"));
    top_panel->setAutoFillBackground(true);
    QPalette topPalette = top_panel->palette();
    topPalette.setColor(QPalette::Window, colour(7099731));
    topPalette.setColor(QPalette::WindowText, Qt::white);
    top_panel->setPalette(topPalette);
    auto* topRow = new QHBoxLayout(top_panel);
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
    user_sel->setEnabled(false);   // the basic data dialog is not part of this window yet
    topRow->addWidget(kanname, 1);
    topRow->addWidget(maker);
    topRow->addSpacing(12);
    topRow->addWidget(user_sel);
    column->addWidget(top_panel);

    mainSplitter_ = new QSplitter(Qt::Horizontal, central);
    mainSplitter_->setObjectName(QStringLiteral("Splitter1"));
    leftSplitter_ = new QSplitter(Qt::Vertical, mainSplitter_);
    leftSplitter_->setObjectName(QStringLiteral("LeftPanel"));

    TreeView1 = new QTreeWidget(leftSplitter_);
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
    TreeView1->viewport()->installEventFilter(this);
    buildTreeNodes();

    auto* rateScroll = new QScrollArea(leftSplitter_);
    rateScroll->setObjectName(QStringLiteral("RatePanelScroll"));
    rateScroll->setWidgetResizable(true);
    rateScroll->setFrameShape(QFrame::NoFrame);
    auto* ratePanel = new QWidget;
    ratePanel->setObjectName(QStringLiteral("Panel3"));
    buildRatePanel(ratePanel);
    rateScroll->setWidget(ratePanel);
    leftSplitter_->setStretchFactor(0, 1);
    leftSplitter_->setStretchFactor(1, 0);
    // The rate panel gets the height it needs; the tree takes the rest.
    leftSplitter_->setSizes({DesignHeight - ratePanel->sizeHint().height(), ratePanel->sizeHint().height()});

    tableSplitter_ = new QSplitter(Qt::Vertical, mainSplitter_);
    tableSplitter_->setObjectName(QStringLiteral("Splitter2"));
    StrColGrid1 = new TStrColGrid(tableSplitter_);
    StrColGrid1->setObjectName(QStringLiteral("StrColGrid1"));
    PageControl1 = new QTabWidget(tableSplitter_);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* sheet1 = new QWidget;
    sheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto* sheet1Layout = new QVBoxLayout(sheet1);
    sheet1Layout->setContentsMargins(0, 0, 0, 0);
    StrColGrid2 = new TStrColGrid(sheet1);
    StrColGrid2->setObjectName(QStringLiteral("StrColGrid2"));
    sheet1Layout->addWidget(StrColGrid2);
    auto* sheet2 = new QWidget;
    sheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto* sheet2Layout = new QVBoxLayout(sheet2);
    sheet2Layout->setContentsMargins(0, 0, 0, 0);
    StrColGrid3 = new TStrColGrid(sheet2);
    StrColGrid3->setObjectName(QStringLiteral("StrColGrid3"));
    sheet2Layout->addWidget(StrColGrid3);
    PageControl1->addTab(sheet1, QStringLiteral("資材単価"));
    PageControl1->addTab(sheet2, QStringLiteral("複合単価"));
    tableSplitter_->setStretchFactor(0, 0);
    tableSplitter_->setStretchFactor(1, 1);
    tableSplitter_->setSizes({DesignLabourTableHeight, 300});

    mainSplitter_->setStretchFactor(0, 0);
    mainSplitter_->setStretchFactor(1, 1);
    mainSplitter_->setSizes({DesignTreeWidth, DesignWidth - DesignTreeWidth});
    column->addWidget(mainSplitter_, 1);
    setCentralWidget(central);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    const int panelWidths[] = {140, 100, 90, 30, 40, 0};
    for (int i = 0; i < 6; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        if (panelWidths[i] > 0) {
            panel->setMinimumWidth(panelWidths[i]);
            bar->addWidget(panel);
        } else {
            bar->addWidget(panel, 1);
        }
        statusPanels_[i] = panel;
    }
    setStatusBar(bar);
}

void TftankaRegist::buildRatePanel(QWidget* panel)
{
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(1, 2, 1, 2);
    column->setSpacing(4);
    const QFont small = pixelFont(QStringLiteral("ＭＳ Ｐゴシック"), 11);
    panel->setFont(small);

    CheckGroupBox1 = new TCheckGroupBox(panel);
    CheckGroupBox1->setObjectName(QStringLiteral("CheckGroupBox1"));
    CheckGroupBox1->setCaption(QStringLiteral("単価に掛け率を使用"));
    CheckGroupBox1->setChecked(true);
    auto* rates = new QGridLayout(CheckGroupBox1);
    rates->setContentsMargins(4, 20, 2, 4);
    rates->setHorizontalSpacing(2);
    rates->setVerticalSpacing(2);
    const char* rateNames[] = {"avr_1", "avr_2", "avr_3", "avr_4", "avr_5", "avr_N"};
    for (int i = 0; i < 6; ++i) {
        const QString caption = i < 5 ? QStringLiteral("提 出%1=定価×指定").arg(i + 1)
                                      : QStringLiteral("仕　入=定価×指定");
        auto* label = new QLabel(caption, CheckGroupBox1);
        label->setObjectName(QStringLiteral("RateLabel%1").arg(i + 1));
        rateLabels_[i] = label;
        auto* field = new TNValEdit(CheckGroupBox1);
        field->setObjectName(QString::fromLatin1(rateNames[i]));
        field->setZeroDisplay(true);
        field->setMinusColor(Qt::black);
        field->setFixedWidth(40);
        field->setOnKeyPress([this](QChar& key) { avr_1KeyPress(key); });
        rateFields_[i] = field;
        rates->addWidget(label, i, 0);
        rates->addWidget(field, i, 1);
        rates->addWidget(new QLabel(QStringLiteral("(%)"), CheckGroupBox1), i, 2);
    }
    column->addWidget(CheckGroupBox1);

    auto* rounding = new QGroupBox(QStringLiteral("単価計算処理"), panel);
    rounding->setObjectName(QStringLiteral("GroupBox1"));
    auto* roundingColumn = new QVBoxLayout(rounding);
    roundingColumn->setContentsMargins(6, 4, 6, 4);
    ComboBox2 = new QComboBox(rounding);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems({QStringLiteral("小数以下切り上げ"), QStringLiteral("小数以下切り捨て"),
                         QStringLiteral("小数以下四捨五入")});
    ComboBox1 = new QComboBox(rounding);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("有効桁1"), QStringLiteral("有効桁10"), QStringLiteral("有効桁100"),
                         QStringLiteral("有効桁1000"), QStringLiteral("有効3桁"), QStringLiteral("有効4桁")});
    ComboBox3 = new QComboBox(rounding);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->addItems({QStringLiteral("有効桁以下切り上げ"), QStringLiteral("有効桁以下切り捨て"),
                         QStringLiteral("有効桁以下四捨五入")});
    roundingColumn->addWidget(ComboBox2);
    roundingColumn->addWidget(ComboBox1);
    roundingColumn->addWidget(ComboBox3);
    column->addWidget(rounding);

    auto* labour = new QGroupBox(QStringLiteral("基礎工費"), panel);
    labour->setObjectName(QStringLiteral("GroupBox2"));
    auto* labourGrid = new QGridLayout(labour);
    labourGrid->setContentsMargins(6, 4, 6, 4);
    labourGrid->setHorizontalSpacing(3);
    labourGrid->setVerticalSpacing(2);
    const char* labourNames[] = {"GPAYDAY1", "GPAYDAY2", "GPAYDAY3", "GPAYDAY4", "GPAYDAY5", "GPAYDAY_N"};
    const QStringList labourCaptions = {QStringLiteral("LEVEL1(定)"), QStringLiteral("LEVEL2"),
                                        QStringLiteral("LEVEL3"),     QStringLiteral("LEVEL4"),
                                        QStringLiteral("LEVEL5"),     QStringLiteral("NET")};
    for (int i = 0; i < 6; ++i) {
        QWidget* label = nullptr;
        if (i == 0) {
            BoxLabel1 = new TBoxLabel(labourCaptions[i], labour);
            BoxLabel1->setObjectName(QStringLiteral("BoxLabel1"));
            BoxLabel1->setMinimumWidth(74);
            label = BoxLabel1;
        } else {
            auto* plain = new QLabel(labourCaptions[i], labour);
            plain->setObjectName(QStringLiteral("LabourLabel%1").arg(i + 1));
            label = plain;
        }
        auto* field = new TNValEdit(labour);
        field->setObjectName(QString::fromLatin1(labourNames[i]));
        field->setZeroDisplay(true);
        field->setMinusColor(Qt::black);
        field->setOnKeyPress([this, i](QChar& key) { GPAYDAY1KeyPress(i, key); });
        labourFields_[i] = field;
        labourGrid->addWidget(label, i, 0);
        labourGrid->addWidget(field, i, 1);
    }
    column->addWidget(labour);
    column->addStretch(1);

    // activated: a choice of the user, not a fill by the program.
    for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox3})
        connect(box, &QComboBox::activated, this, &TftankaRegist::ApplyRatePanel);
    connect(CheckGroupBox1, &TCheckGroupBox::OnCheckBoxClick, this, &TftankaRegist::CheckGroupBox1CheckBoxClick);
    connect(BoxLabel1, &TBoxLabel::clicked, this, &TftankaRegist::BoxLabel1Click);
}

void TftankaRegist::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    // File menu.
    QMenu* file = makeMenu(bar, "File1", QStringLiteral("ファイル(&F)"));
    file->setToolTipsVisible(true);
    connect(makeAction(file, "N1", QStringLiteral("保  存"), QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, &TftankaRegist::N1Click);
    connect(makeAction(file, "SaveAs", QStringLiteral("名前をつけて保存"), QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, this, &TftankaRegist::SaveAsClick);
    QAction* fileRead = makeAction(file, "file_read", QStringLiteral("デ－タ読込"), QKeySequence(Qt::CTRL | Qt::Key_R));
    fileRead->setVisible(false);
    connect(fileRead, &QAction::triggered, this, &TftankaRegist::file_readClick);
    file->addSeparator();
    for (int s = 0; s < TreeNumbering::SlotCount; ++s) {
        QAction* slot = makeAction(file, "", DesignSlotCaptions[s]);
        slot->setObjectName(QStringLiteral("file_slot%1").arg(s + 1));
        slot->setData(s);
        connect(slot, &QAction::triggered, this, [this, s] { FileSlotClick(s); });
        fileSlotActions_[s] = slot;
    }
    file->addSeparator();
    connect(makeAction(file, "N6", QStringLiteral("グループ選択")), &QAction::triggered, this,
            &TftankaRegist::N6Click);
    file->addSeparator();
    makeAction(file, "CSV1", QStringLiteral("表示中のデータをCSVファイルとして出力"), {}, false);
    makeAction(file, "N19", QStringLiteral("表示中のデータをクリップボ－ドへＣＳＶ形式で取り出す"), {}, false);
    makeAction(file, "N8", QStringLiteral("印  刷"), QKeySequence(Qt::CTRL | Qt::Key_P), false);
    file->addSeparator();
    makeAction(file, "N23", QStringLiteral("リリースバージョン"), {}, false);
    file->addSeparator();
    connect(makeAction(file, "N21", QStringLiteral("終  了"), QKeySequence(Qt::Key_End)), &QAction::triggered,
            this, &TftankaRegist::N21Click);

    // Edit menu.
    QMenu* edit = makeMenu(bar, "K4", QStringLiteral("編集(&E)"));
    N2 = makeAction(edit, "N2", QStringLiteral("取り消し"), QKeySequence(Qt::Key_Escape), false);
    connect(N2, &QAction::triggered, this, &TftankaRegist::N2Click);
    edit->addSeparator();
    K17 = makeAction(edit, "K17", QStringLiteral("現在の資材単価計算"));
    connect(K17, &QAction::triggered, this, &TftankaRegist::K17Click);
    edit->addSeparator();
    const QString copyCaptions[] = {QStringLiteral("表示中の資材の全内容をコピ－"), QStringLiteral("表示中の資材の単価をコピ－"),
                                    QStringLiteral("表示中の資材の全歩掛をコピ－"),
                                    QStringLiteral("表示中の資材の歩掛（工費）をコピ－")};
    const QString pasteCaptions[] = {QStringLiteral("表示中の資材へ全内容を貼付"), QStringLiteral("表示中の資材へ単価を貼付"),
                                     QStringLiteral("表示中の資材へ全歩掛を貼付"),
                                     QStringLiteral("表示中の資材へ歩掛（工費）を貼付")};
    for (int i = 0; i < 4; ++i) {
        copyActions_[i] = makeAction(edit, "", copyCaptions[i]);
        copyActions_[i]->setObjectName(QStringLiteral("all_copy_%1").arg(i + 1));
        copyActions_[i]->setData(i + 1);
        connect(copyActions_[i], &QAction::triggered, this, [this, i] { all_copyClick(i + 1); });
    }
    edit->addSeparator();
    for (int i = 0; i < 4; ++i) {
        pasteActions_[i] = makeAction(edit, "", pasteCaptions[i]);
        pasteActions_[i]->setObjectName(QStringLiteral("all_paste_%1").arg(i + 1));
        pasteActions_[i]->setData(i + 1);
        connect(pasteActions_[i], &QAction::triggered, this, [this, i] { all_pasteClick(i + 1); });
    }
    edit->addSeparator();
    N22 = makeAction(edit, "N22", QStringLiteral("表示中の資材をクリア－"));
    connect(N22, &QAction::triggered, this, &TftankaRegist::N22Click);
    edit->addSeparator();
    makeAction(edit, "N37", QStringLiteral("資材別基本データ設定"), {}, false);

    // View menu.
    QMenu* view = makeMenu(bar, "View1", QStringLiteral("表  示(&D)"));
    const struct { const char* name; const char* caption; int key; } kinds[] = {
        {"N11", "提出LEVEL1単価を表示", Qt::Key_F1}, {"LEVEL21", "提出LEVEL2単価を表示", Qt::Key_F2},
        {"LEVEL31", "提出LEVEL3単価を表示", Qt::Key_F3}, {"LEVEL41", "提出LEVEL4単価を表示", Qt::Key_F4},
        {"LEVEL51", "提出LEVEL5単価を表示", Qt::Key_F5}, {"N3", "原価を表示", Qt::Key_F6}};
    for (int i = 0; i < 6; ++i) {
        QAction* a = makeAction(view, kinds[i].name, QString::fromUtf8(kinds[i].caption),
                                QKeySequence(Qt::CTRL | kinds[i].key));
        a->setData(i + 1);
        connect(a, &QAction::triggered, this, [this, i] { N11Click(i + 1); });
    }
    view->addSeparator();
    connect(makeAction(view, "N33", QStringLiteral("歩掛表に歩掛を表示")), &QAction::triggered, this,
            &TftankaRegist::N33Click);
    N34 = makeAction(view, "N34", QStringLiteral("歩掛表に計算結果を表示"));
    N34->setCheckable(true);
    connect(N34, &QAction::triggered, this, &TftankaRegist::N34Click);
    view->addSeparator();
    connect(makeAction(view, "N49", QStringLiteral("複合単価表に複合単価を表示")), &QAction::triggered, this,
            &TftankaRegist::N49Click);
    N50 = makeAction(view, "N50", QStringLiteral("複合単価表に採用単価を表示"));
    N50->setCheckable(true);
    connect(N50, &QAction::triggered, this, &TftankaRegist::N50Click);
    view->addSeparator();
    connect(makeAction(view, "N12", QStringLiteral("歩掛表のセル幅を調整")), &QAction::triggered, this,
            [this] { ColumnWidthQuery(StrColGrid1, 9, QStringLiteral("歩掛表のセル幅を入力")); });
    connect(makeAction(view, "N14", QStringLiteral("提出単価表のセル幅を調整")), &QAction::triggered, this,
            [this] { ColumnWidthQuery(StrColGrid2, 7, QStringLiteral("提出単価表のセル幅を入力")); });
    connect(makeAction(view, "N16", QStringLiteral("複合単価表のセル幅を調整")), &QAction::triggered, this,
            [this] { ColumnWidthQuery(StrColGrid3, 7, QStringLiteral("複合単価表のセル幅を入力")); });
    view->addSeparator();
    // The bar toggles come with the display settings file; until then the
    // bars are always shown.
    for (const auto& [name, caption] : {std::pair{"title_bar", "タイトルバーを表示する"},
                                        std::pair{"top_bar", "トップバーを表示する"},
                                        std::pair{"tree_list", "ツリーリストを表示する"},
                                        std::pair{"status_bar", "ステータスバ－を表示する"}}) {
        QAction* a = makeAction(view, name, QString::fromUtf8(caption), {}, false);
        a->setCheckable(true);
        a->setChecked(true);
    }

    // Material menu.
    QMenu* materials = makeMenu(bar, "N44", QStringLiteral("資材選択(&P)"));
    buildMaterialMenu(materials);

    // Network and server menus.
    QMenu* network = makeMenu(bar, "net_work", QStringLiteral("ネットワーク設定(&N)"));
    makeAction(network, "K13", QStringLiteral("データファイル設定"), {}, false);
    QMenu* server = makeMenu(bar, "ftp", QStringLiteral("サーバー設定(&G)"));
    makeAction(server, "N47", QStringLiteral("データベースの最適化(Vacuum Analize)"), {}, false);
    makeAction(server, "CSV2", QStringLiteral("サーバー上のデータをバックアップ"), {}, false);
    makeAction(server, "N26", QStringLiteral("バックアップデータをサーバ－に戻す"), {}, false);

    // Information menu.
    QMenu* info = makeMenu(bar, "UTILITY1", QStringLiteral("Information(&I)"));
    makeAction(info, "N13", QStringLiteral("取扱説明書（ヘルプ）"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1),
               false);
    makeAction(info, "N28", QStringLiteral("インストールフォルダ－確認"), {}, false);
    makeAction(info, "N30", QStringLiteral("メモ帳を起動"), {}, false);
    makeAction(info, "N31", QStringLiteral("電卓"), {}, false);
    makeAction(info, "N36", QStringLiteral("メモリ－確認"), {}, false);
    makeAction(info, "N38", QStringLiteral("画面の解像度確認"), {}, false);
    makeAction(info, "About1", QStringLiteral("バージョン情報"), {}, false);
}

void TftankaRegist::buildMaterialMenu(QMenu* menu)
{
    for (int s = 0; s < TreeNumbering::SlotCount; ++s) {
        QMenu* slotMenu = menu->addMenu(DesignSlotCaptions[s]);
        slotMenu->setObjectName(TreeNumbering::slotEntryName(s));
        slotMenu->menuAction()->setObjectName(TreeNumbering::slotEntryName(s));
        slotMenu->menuAction()->setData(s);
        connect(slotMenu, &QMenu::aboutToShow, this, [this, s] { x1Click(s); });
        for (int m = 0; m < TreeNumbering::MaterialsPerSlot; ++m) {
            QAction* entry = slotMenu->addAction(BlankMaterialName);
            entry->setObjectName(TreeNumbering::materialEntryName(s, m));
            entry->setData(m);
            if (s == 0) {
                const int key = Qt::Key_F1 + (m % 10);
                entry->setShortcut(m < 10 ? QKeySequence(key) : QKeySequence(Qt::SHIFT | key));
            }
            connect(entry, &QAction::triggered, this, [this, m] { x2Click(m); });
            materialActions_[s][m] = entry;
        }
        slotMenu->addSeparator();
        QAction* naming = slotMenu->addAction(QStringLiteral("この分類に名称をつける"));
        naming->setObjectName(QStringLiteral("N53_%1").arg(s));
        naming->setData(s);
        connect(naming, &QAction::triggered, this, [this, s] { N53Click(s); });
        slotMenus_[s] = slotMenu;
    }
}

void TftankaRegist::applyEditionVisibility()
{
    auto show = [this](const char* name, bool visible) {
        if (auto* a = findChild<QAction*>(QString::fromLatin1(name)))
            a->setVisible(visible);
    };
    switch (edition_.number()) {
    case 0:
        show("file_read", false);
        show("SaveAs", false);
        show("net_work", false);
        show("ftp", false);
        break;
    case 1:
        show("file_read", true);
        show("SaveAs", true);
        show("net_work", true);
        show("ftp", false);
        break;
    case 2:
        show("N6", false);
        show("file_read", true);
        show("SaveAs", true);
        show("net_work", true);
        show("ftp", true);
        break;
    case 3:
    case 5:
        show("N6", false);
        break;
    case 4:
        show("N6", false);
        show("net_work", false);
        show("ftp", false);
        break;
    }
    if (edition_.isSpiralDuct()) {
        for (int s = 5; s < TreeNumbering::SlotCount; ++s) {
            slotMenus_[s]->menuAction()->setVisible(false);
            fileSlotActions_[s]->setVisible(false);
        }
        // Without its outline file the standard tree stands in; it then
        // offers the same five slots as the menus.
        if (!buildOutlineTree())
            for (int s = 5; s < TreeNumbering::SlotCount; ++s)
                treeNode(TreeNumbering::slotNode(s))->setHidden(true);
    }
}

void TftankaRegist::buildTreeNodes()
{
    TreeView1->clear();
    treeNodes_.clear();
    for (int s = 0; s < TreeNumbering::SlotCount; ++s) {
        const QString caption = s < 9 ? QStringLiteral("ｸﾞﾙ-ﾌﾟ%1").arg(s + 1) : QStringLiteral("冷媒");
        auto* slotNode = new QTreeWidgetItem(TreeView1, {caption});
        treeNodes_ << slotNode;
        for (int m = 0; m < TreeNumbering::MaterialsPerSlot; ++m)
            treeNodes_ << new QTreeWidgetItem(slotNode, {BlankMaterialName});
    }
    for (int i = 0; i < treeNodes_.size(); ++i)
        treeNodes_[i]->setData(0, Qt::UserRole, i);
}

// The spiral-duct editions take their tree from "new.item". Without a usable
// outline the standard tree stays, so the window keeps working.
bool TftankaRegist::buildOutlineTree()
{
    const QString path = kolvat::ProgramFolder::programFile(u"new.item");
    if (!QFileInfo::exists(path))
        return false;
    kolvat::OutlineFile outline;
    if (!outline.read(path) || outline.nodes().isEmpty()) {
        if (outline.hasError())
            reportError(outline.errorString());
        return false;
    }
    TreeView1->clear();
    treeNodes_.clear();
    QList<QTreeWidgetItem*> parents;
    for (const auto& node : outline.nodes()) {
        parents.resize(node.level);
        QTreeWidgetItem* item = node.level == 0 ? new QTreeWidgetItem(TreeView1, {node.text})
                                                : new QTreeWidgetItem(parents.last(), {node.text});
        parents << item;
        item->setData(0, Qt::UserRole, int(treeNodes_.size()));
        treeNodes_ << item;
    }
    return true;
}

void TftankaRegist::setupGrids()
{
    const int n = edition_.rowsPerMaterial();
    const struct { TStrColGrid* grid; int cols; int fixedCols; bool editable; std::vector<int> widths; } grids[] = {
        {StrColGrid1, 10, 5, true, {35, 200, 80, 80, 80, 80, 80, 80, 80, 80}},
        {StrColGrid2, 8, 1, true, {35, 80, 80, 80, 80, 81, 80, 80}},
        {StrColGrid3, 8, 1, false, {35, 80, 80, 80, 80, 80, 80, 80}},
    };
    const QFont gridFont = pixelFont(QStringLiteral("ＭＳ ゴシック"), 15);
    for (const auto& g : grids) {
        TStrColGrid* grid = g.grid;
        grid->setFont(gridFont);
        grid->setColCount(g.cols);
        grid->setRowCount(n);
        grid->setFixedRows(1);
        grid->setFixedCols(g.fixedCols);
        grid->setDefaultRowHeight(17);
        for (int c = 0; c < g.cols; ++c)
            grid->setColWidths(c, g.widths[size_t(c)]);
        grid->setColor(Qt::white);
        grid->setFixedColor(colour(FixedCellColor));
        grid->setFocusCellColor(colour(FocusCellColor));
        grid->setFocusCellFontColor(Qt::white);
        grid->setFocusCellFontColorEnabled(true);
        grid->setLayout(kolvat::CellLayout::Top);
        grid->setFixedLayout(kolvat::CellLayout::Top);
        kolvat::GridOptions options = kolvat::GridOptions(kolvat::goFixedVertLine | kolvat::goFixedHorzLine |
                                                          kolvat::goVertLine | kolvat::goHorzLine |
                                                          kolvat::goColSizing);
        if (g.editable)
            options |= kolvat::goEditing;
        grid->setOptions(options);
        applyCellStyles(grid);
    }
    StrColGrid1->setToolTip(
        QStringLiteral("入力はセルをダブルクリックしてください。Shift+Enterで以降の行に同一のデータが入力されます。"));

    StrColGrid1->OnClick = [this] { StrColGrid1Click(); };
    StrColGrid2->OnClick = [this] { StrColGrid2Click(); };
    StrColGrid3->OnClick = [this] { StrColGrid3Click(); };
    StrColGrid1->OnSelectCell = [this](int c, int r, bool& can) { StrColGrid1SelectCell(c, r, can); };
    StrColGrid2->OnSelectCell = [this](int c, int r, bool& can) { StrColGrid2SelectCell(c, r, can); };
    StrColGrid1->OnSetEditText = [this](int c, int r, const QString& t) { StrColGrid1SetEditText(c, r, t); };
    StrColGrid2->OnSetEditText = [this](int c, int r, const QString& t) { StrColGrid2SetEditText(c, r, t); };
    StrColGrid1->OnKeyPress = [this](QChar& key) { StrColGrid1KeyPress(key); };
    StrColGrid1->OnKeyDown = [this](int& key, Qt::KeyboardModifiers shift) { StrColGrid1KeyDown(key, shift); };
    StrColGrid2->OnKeyDown = [this](int& key, Qt::KeyboardModifiers shift) { StrColGrid2KeyDown(key, shift); };
    StrColGrid3->OnKeyPress = [this](QChar& key) { StrColGrid1KeyPress(key); };
}

// Cell styles: the header row in white, centred; in the size rows of the
// labour table the fixed columns 2 … 4 carry the prices (adopted, composite,
// material) and column 8 the labour, each in its own colours. Column 0 of the
// size rows gets one parameter per cell, because the row marker colours its
// cells one by one.
void TftankaRegist::applyCellStyles(TStrColGrid* grid)
{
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
    struct ColumnStyle { QColor font; kolvat::CellAlignment align; std::optional<QColor> back; };
    auto styleColumn = [&](int c, const ColumnStyle& style) {
        TSCGCellParam* p = grid->CellParams().Add();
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
    if (grid == StrColGrid1) {
        styleColumn(1, {Qt::black, CellAlignment::Left, QColor(Qt::white)});
        styleColumn(2, {Qt::black, CellAlignment::Right, QColor(Qt::white)});
        styleColumn(3, {Qt::white, CellAlignment::Right, colour(FixedCellColor)});
        styleColumn(4, {Qt::black, CellAlignment::Right, QColor(Qt::white)});
        for (int c : {5, 6, 7, 9})
            styleColumn(c, {Qt::black, CellAlignment::Right, std::nullopt});
        styleColumn(8, {Qt::white, CellAlignment::Right, colour(FixedCellColor)});
    } else {
        for (int c = 1; c < cols; ++c)
            styleColumn(c, {Qt::black, CellAlignment::Right, std::nullopt});
    }
}

void TftankaRegist::writeFixedHeaders()
{
    const QStringList labour = {QStringLiteral("No"), QStringLiteral("仕様"), QStringLiteral("採用単価"),
                                QStringLiteral("複合単価"), QStringLiteral("資材単価"), QStringLiteral("資材"),
                                QString(), QString(), QStringLiteral("労務歩掛"), QStringLiteral("その他")};
    for (int c = 0; c < labour.size(); ++c)
        StrColGrid1->setCells(c, 0, labour[c]);
    for (int c = 0; c < PriceKindHeaders.size(); ++c) {
        StrColGrid2->setCells(c, 0, PriceKindHeaders[c]);
        StrColGrid3->setCells(c, 0, PriceKindHeaders[c]);
    }
}

// ---------------------------------------------------------------------------
// Refresh operations
// ---------------------------------------------------------------------------

int TftankaRegist::priceKind() const
{
    const int kind = StrColGrid2->Selection().left;
    return std::clamp(kind, kolvat::PriceKind::Level1, kolvat::PriceKind::List);
}

void TftankaRegist::RefreshItemHeader()
{
    const int n = edition_.rowsPerMaterial();
    const auto text = [this](int row) { return document_.row(row).record.text(); };
    const QString name = text(1);
    kanname->setText(name);
    maker->setText(text(8));
    statusPanels_[0]->setText(name);
    statusPanels_[1]->setText(text(2));
    statusPanels_[2]->setText(text(3));
    statusPanels_[3]->clear();
    statusPanels_[4]->setText(document_.row(n).record.unit());
    kanname->setToolTip(name + QLatin1Char(' ') + text(2) + QLatin1Char(' ') + text(3));

    writeFixedHeaders();
    StrColGrid1->setCells(6, 0, text(6));
    StrColGrid1->setCells(7, 0, text(7));
    StrColGrid1->setCells(8, 0, modeIs(document_.settingsRow().record.labourMode(), 1)
                                    ? QStringLiteral("労務単価")
                                    : QStringLiteral("労務歩掛"));
    fillRatePanel();
}

// The panel shows the material settings row; the guard keeps the filling
// from being taken for a change of the user's.
void TftankaRegist::fillRatePanel()
{
    const kolvat::PriceRecord& settings = document_.settingsRow().record;
    const auto panel = kolvat::RatePanelSettings::filledFrom(settings, ratePanelSettings());
    fillingRatePanel_ = true;
    for (int i = 0; i < kolvat::RatePanelSettings::FieldCount; ++i) {
        rateFields_[i]->setValue(panel.rates[i]);
        labourFields_[i]->setValue(panel.baseLabourCosts[i]);
    }
    ComboBox1->setCurrentIndex(panel.digitModeIndex);
    ComboBox2->setCurrentIndex(panel.fractionIndex);
    ComboBox3->setCurrentIndex(panel.digitOffsetIndex);
    CheckGroupBox1->setChecked(panel.useRates);
    // Base labour costs only count while labour is entered as productivity.
    if (const auto enabled = kolvat::RatePanelSettings::baseLabourFieldsEnabled(settings))
        for (TNValEdit* field : labourFields_)
            field->setEnabled(*enabled);
    fillingRatePanel_ = false;
}

void TftankaRegist::RefreshLabourRow(int r)
{
    if (r < 1 || r >= edition_.rowsPerMaterial())
        return;
    const int k = priceKind();
    const kolvat::WorkingRow& row = document_.row(r);
    const kolvat::PriceRecord& rec = row.record;
    const kolvat::PriceRecord& settings = document_.settingsRow().record;
    const kolvat::KindAmounts& amounts = row.amounts(k);
    const bool cost = k == kolvat::PriceKind::Cost;

    StrColGrid1->setCells(1, r, rec.spec());
    StrColGrid1->setCells(2, r, FormatMoney(cost ? rec.compositeCost() : rec.adopted(k)));
    StrColGrid1->setCells(3, r, FormatMoney(rec.composite(k)));
    StrColGrid1->setCells(4, r, FormatMoney(rec.price(k)));

    const Fixed labourMode = settings.labourMode();
    if (N34->isChecked()) {
        StrColGrid1->setCells(5, r, FormatMoney(amounts.material));
        StrColGrid1->setCells(6, r, FormatMoney(amounts.extra1));
        StrColGrid1->setCells(7, r, FormatMoney(amounts.extra2));
        StrColGrid1->setCells(8, r, FormatMoney(labourMode != Fixed() ? rec.labourPrice(k) : amounts.labour));
        StrColGrid1->setCells(9, r, FormatMoney(amounts.other));
        return;
    }
    StrColGrid1->setCells(5, r, rec.materialQty().toText());
    StrColGrid1->setCells(9, r, rec.otherRate().toText());
    const Fixed extra1Mode = settings.extra1Mode();
    if (modeIs(extra1Mode, 1))
        StrColGrid1->setCells(6, r, rec.extra1(1).toText());
    else if (extra1Mode == Fixed())
        StrColGrid1->setCells(6, r, FormatMoney(rec.extra1(k)));
    StrColGrid1->setCells(7, r, settings.extra2Mode() != Fixed() ? rec.extra2(1).toText()
                                                                 : FormatMoney(rec.extra2(k)));
    StrColGrid1->setCells(8, r, labourMode != Fixed() ? FormatMoney(rec.labourPrice(k))
                                                      : rec.labourProd().toText());
}

void TftankaRegist::RefreshPriceRows(int r)
{
    if (r < 1 || r >= edition_.rowsPerMaterial())
        return;
    const kolvat::PriceRecord& rec = document_.row(r).record;
    const bool adopted = N50->isChecked();
    for (int k = kolvat::PriceKind::Level1; k <= kolvat::PriceKind::List; ++k) {
        StrColGrid2->setCells(k, r, FormatMoney(rec.price(k)));
        const Fixed shown = k == kolvat::PriceKind::Cost ? rec.compositeCost()
                            : adopted                    ? rec.adopted(k)
                                                         : rec.composite(k);
        StrColGrid3->setCells(k, r, FormatMoney(shown));
    }
}

void TftankaRegist::ClearTables()
{
    const int n = edition_.rowsPerMaterial();
    fillingRatePanel_ = true;
    for (TNValEdit* field : labourFields_)
        field->setValue(0);
    fillingRatePanel_ = false;
    for (TStrColGrid* grid : {StrColGrid1, StrColGrid2, StrColGrid3}) {
        grid->setRowCount(n);
        for (int r = 1; r < n; ++r)
            for (int c = 1; c < grid->ColCount(); ++c)
                grid->setCells(c, r, QString());
    }
}

void TftankaRegist::refreshLabourTable()
{
    for (int r = 1; r < edition_.rowsPerMaterial(); ++r)
        RefreshLabourRow(r);
}

void TftankaRegist::refreshPriceTables()
{
    for (int r = 1; r < edition_.rowsPerMaterial(); ++r)
        RefreshPriceRows(r);
}

void TftankaRegist::refreshAllRows()
{
    for (int r = 1; r < edition_.rowsPerMaterial(); ++r) {
        RefreshLabourRow(r);
        RefreshPriceRows(r);
    }
}

// ---------------------------------------------------------------------------
// View commands and grid clicks
// ---------------------------------------------------------------------------

void TftankaRegist::moveGrid(TStrColGrid* grid, int col, int row)
{
    const bool was = gridSync_;
    gridSync_ = true;
    grid->FocusCell(col, row);
    gridSync_ = was;
}

void TftankaRegist::N11Click(int column)
{
    moveGrid(StrColGrid2, column, 1);
    moveGrid(StrColGrid3, column, 1);
    refreshLabourTable();
}

void TftankaRegist::N33Click()
{
    N34->setChecked(false);
    refreshLabourTable();
}

void TftankaRegist::N34Click()
{
    N34->setChecked(true);
    refreshLabourTable();
}

void TftankaRegist::N49Click()
{
    N50->setChecked(false);
    refreshPriceTables();
}

void TftankaRegist::N50Click()
{
    N50->setChecked(true);
    refreshPriceTables();
}

// Column 0 keeps its width; letters, 0 and negative numbers change nothing.
void TftankaRegist::ColumnWidthQuery(TStrColGrid* grid, int lastColumn, const QString& prompt)
{
    const auto answer = kolvat::AskText(this, label9->text(), prompt, QString());
    if (!answer)
        return;
    bool ok = false;
    const int width = answer->trimmed().toInt(&ok);
    if (!ok || width <= 0)
        return;
    for (int c = 1; c <= lastColumn; ++c)
        grid->setColWidths(c, width);
}

void TftankaRegist::StrColGrid1Click()
{
    if (gridSync_)
        return;
    const int row = StrColGrid1->Row();
    if (document_.currentMaterial() < 0)
        kolvat::ShowNotice(this, NoMaterialText, ConfirmButton);
    moveGrid(StrColGrid2, StrColGrid2->Col(), row);
    moveGrid(StrColGrid3, StrColGrid3->Col(), row);
    showSelectedSpec(row);
    paintRowMarker(row);
}

void TftankaRegist::StrColGrid2Click()
{
    if (gridSync_)
        return;
    if (document_.currentMaterial() < 0) {
        kolvat::ShowNotice(this, NoMaterialText, ConfirmButton);
        return;
    }
    followPriceGrid(StrColGrid2, StrColGrid3);
}

void TftankaRegist::StrColGrid3Click()
{
    if (gridSync_)
        return;
    followPriceGrid(StrColGrid3, StrColGrid2);
}

// The two price tables select the same cell; the labour table keeps its
// column, moves to the row and shows the price kind now selected.
void TftankaRegist::followPriceGrid(TStrColGrid* clicked, TStrColGrid* other)
{
    const int col = clicked->Col();
    const int row = clicked->Row();
    moveGrid(other, col, row);
    moveGrid(StrColGrid1, StrColGrid1->Col(), row);
    showSelectedSpec(row);
    paintRowMarker(row);
    refreshLabourTable();
}

void TftankaRegist::showSelectedSpec(int row)
{
    const QString name = document_.row(1).record.text();
    kanname->setText(name + QLatin1Char(' ') + StrColGrid1->Cells(1, row));
}

void TftankaRegist::paintRowMarker(int row)
{
    for (TStrColGrid* grid : {StrColGrid1, StrColGrid2, StrColGrid3}) {
        for (int r = 1; r < grid->RowCount(); ++r)
            grid->SetCellColor(0, r, colour(FixedCellColor));
        if (row >= 1 && row < grid->RowCount())
            grid->SetCellColor(0, row, colour(FocusCellColor));
        grid->viewport()->update();
    }
}

// The edit cell follows the user's selections only: when the window moves a
// grid itself to keep the tables in step, the cell being edited stays.
void TftankaRegist::StrColGrid1SelectCell(int col, int row, bool&)
{
    if (gridSync_)
        return;
    editCol_ = col;
    editRow_ = row;
    labourCellTyped_ = false;
}

void TftankaRegist::StrColGrid2SelectCell(int col, int row, bool&)
{
    if (gridSync_)
        return;
    editCol_ = col;
    editRow_ = row;
}

void TftankaRegist::StrColGrid1SetEditText(int col, int row, const QString&)
{
    editCol_ = col;
    editRow_ = row;
    labourCellTyped_ = true;
}

void TftankaRegist::StrColGrid2SetEditText(int col, int row, const QString&)
{
    editCol_ = col;
    editRow_ = row;
}

// Enter never ends an edit by itself; the key handling of the tables decides.
void TftankaRegist::StrColGrid1KeyPress(QChar& key)
{
    if (key == QChar(13))
        key = QChar();
}

// ---------------------------------------------------------------------------
// Table editing and the edit menu
// ---------------------------------------------------------------------------

namespace {

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_AltGr: case Qt::Key_Meta:
    case Qt::Key_Super_L: case Qt::Key_Super_R: case Qt::Key_Hyper_L: case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock: case Qt::Key_NumLock: case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

bool isArrowKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}

bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The keys that type a number into a cell: Backspace, the digits, the point,
// the minus and the comma, of the keypad and of the main row alike (a laptop
// has no keypad).
bool isTypingKey(int key)
{
    return key == Qt::Key_Backspace || (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Period
        || key == Qt::Key_Minus || key == Qt::Key_Comma;
}

// A key that would type a character (Qt's special keys lie above the
// character range).
bool isCharacterKey(int key) { return key > 0 && key < 0x01000000; }

} // namespace

// The key filter both editable tables share. Typing keys go to the cell;
// Enter, Up and Down close the editor and commit; any other key closes the
// editor, beeps and commits. Arrows while no editor is open only move the
// selection, and a modifier on its own (Shift before Shift+Enter) is no key.
TftankaRegist::KeyRoute TftankaRegist::TableKeyFilter(TStrColGrid* grid, int key)
{
    if (isModifierKey(key))
        return KeyRoute::Ignore;
    if (isArrowKey(key) && !grid->EditorMode())
        return KeyRoute::Ignore;
    if (isTypingKey(key))
        return KeyRoute::Typing;
    grid->setEditorMode(false);
    if (isEnterKey(key) || key == Qt::Key_Up || key == Qt::Key_Down) {
        grid->viewport()->update();
        return KeyRoute::Commit;
    }
    QApplication::beep();
    return KeyRoute::Commit;
}

void TftankaRegist::StrColGrid1KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (TableKeyFilter(StrColGrid1, key) != KeyRoute::Commit)
        return;
    const int pressed = key;
    // A stray letter commits the cell; it is not typed into the table.
    if (isCharacterKey(key))
        key = 0;
    const int c = editCol_;
    const int r = editRow_;
    QString text = StrColGrid1->Cells(c, r);
    // A cell committed without being typed in keeps its stored value: money
    // columns show whole yen, and the shown text would round a stored 12.5.
    if (!labourCellTyped_ && r >= 1 && r < edition_.rowsPerMaterial() && document_.currentMaterial() >= 0
        && !N34->isChecked()) {
        if (const auto stored = kolvat::MaterialEditor::labourColumnValue(document_.row(r).record, c, priceKind(),
                                                                          document_.settingsRow().record))
            text = stored->toText();
    }
    kolvat::MaterialEditor::LabourCellCommit commit;
    commit.column = c;
    commit.row = r;
    commit.text = text;
    commit.priceKind = priceKind();
    commit.resultsMode = N34->isChecked();
    commit.fillDown = shift.testFlag(Qt::ShiftModifier);
    const kolvat::EditResult result = editor_.commitLabourCell(commit);
    labourCellTyped_ = false;
    showEditResult(result, StrColGrid1);
    if (result.applied() && isEnterKey(pressed))
        moveEditCellDown(StrColGrid1, c, r);
}

void TftankaRegist::StrColGrid2KeyDown(int& key, Qt::KeyboardModifiers)
{
    if (isModifierKey(key) || (isArrowKey(key) && !StrColGrid2->EditorMode()))
        return;
    // The markup-rate lock and the material are checked before anything is
    // typed; the refused key goes nowhere.
    if (auto refusal = editor_.unitPriceInputRefusal(editCol_, CheckGroupBox1->Checked())) {
        key = 0;
        StrColGrid2->setEditorMode(false);
        showEditResult(*refusal, StrColGrid2);
        return;
    }
    if (TableKeyFilter(StrColGrid2, key) != KeyRoute::Commit)
        return;
    const int pressed = key;
    if (isCharacterKey(key))
        key = 0;
    const int c = editCol_;
    const int r = editRow_;
    const kolvat::EditResult result =
        editor_.commitUnitPriceCell(c, r, StrColGrid2->Cells(c, r), CheckGroupBox1->Checked());
    showEditResult(result, StrColGrid2);
    if (result.applied() && isEnterKey(pressed))
        moveEditCellDown(StrColGrid2, c, r);
}

// Enter moves the edit cell down the column, from the last size row back to
// row 1; the other tables follow as for a click.
void TftankaRegist::moveEditCellDown(TStrColGrid* grid, int col, int row)
{
    const int next = kolvat::MaterialEditor::nextEditRow(row, grid->RowCount());
    editCol_ = col;
    editRow_ = next;
    grid->FocusCell(col, next);
}

// Commands that rewrite the tables close an open cell editor first, so that
// no typed text stays over the new values.
void TftankaRegist::closeCellEditors()
{
    for (TStrColGrid* grid : {StrColGrid1, StrColGrid2})
        if (grid->EditorMode())
            grid->setEditorMode(false);
}

void TftankaRegist::showEditResult(const kolvat::EditResult& result, TStrColGrid* grid)
{
    if (result.cellText && grid && editRow_ >= grid->FixedRows() && editRow_ < grid->RowCount()
        && editCol_ >= grid->FixedCols() && editCol_ < grid->ColCount())
        grid->setCells(editCol_, editRow_, *result.cellText);
    if (result.beep)
        QApplication::beep();
    if (!result.message.isEmpty()) {
        if (result.failed())
            kolvat::ShowError(this, result.message);
        else
            kolvat::ShowNotice(this, result.message, ConfirmButton);
    }
    if (result.refreshHeader)
        RefreshItemHeader();
    if (result.refreshMaterialNames && document_.currentMaterial() >= 0) {
        const int n = edition_.rowsPerMaterial();
        const int first = document_.currentMaterial() * n;
        RefreshMaterialNames(first, first + n - 1);
    }
    for (int r = result.firstRow; r <= result.lastRow; ++r) {
        RefreshLabourRow(r);
        RefreshPriceRows(r);
    }
    if (result.refreshPriceTables)
        refreshPriceTables();
    if (result.snapshotTaken)
        N2->setEnabled(true);
    if (result.undone)
        N2->setEnabled(false);
}

void TftankaRegist::N2Click()
{
    closeCellEditors();
    showEditResult(editor_.undo());
}

void TftankaRegist::K17Click()
{
    if (document_.currentMaterial() < 0) {
        kolvat::ShowNotice(this, NoMaterialText, ConfirmButton);
        return;
    }
    closeCellEditors();
    Tftankacalc dialog(this);
    // "Exit" leaves everything, the undo snapshot included, as it was.
    if (dialog.exec() != QDialog::Accepted)
        return;
    showEditResult(editor_.batchUnitPrice(dialog.settings()));
}

void TftankaRegist::all_copyClick(int pair)
{
    const kolvat::EditResult result = copyBuffer_.copy(pair, document_);
    syncPasteActions();
    showEditResult(result);
}

void TftankaRegist::all_pasteClick(int pair)
{
    closeCellEditors();
    showEditResult(copyBuffer_.paste(pair, editor_));
}

void TftankaRegist::syncPasteActions()
{
    for (int i = 0; i < int(pasteActions_.size()); ++i)
        pasteActions_[i]->setEnabled(copyBuffer_.isPasteEnabled(i + 1));
}

void TftankaRegist::N22Click()
{
    if (document_.currentMaterial() < 0) {
        kolvat::ShowNotice(this, NoMaterialText, ConfirmButton);
        return;
    }
    if (!kolvat::ShowConfirm(this, QStringLiteral("現在の内容をすべてクリア－しますか？"), QStringLiteral("実行"),
                             QStringLiteral("キャンセル")))
        return;
    closeCellEditors();
    showEditResult(editor_.clearMaterial());
}

// ---------------------------------------------------------------------------
// Rate panel
// ---------------------------------------------------------------------------

kolvat::RatePanelSettings TftankaRegist::ratePanelSettings() const
{
    kolvat::RatePanelSettings panel;
    panel.useRates = CheckGroupBox1->Checked();
    panel.digitModeIndex = ComboBox1->currentIndex();
    panel.fractionIndex = ComboBox2->currentIndex();
    panel.digitOffsetIndex = ComboBox3->currentIndex();
    for (int i = 0; i < kolvat::RatePanelSettings::FieldCount; ++i) {
        panel.rates[i] = rateFields_[i]->Value();
        panel.baseLabourCosts[i] = labourFields_[i]->Value();
    }
    return panel;
}

void TftankaRegist::ApplyRatePanel()
{
    if (fillingRatePanel_)
        return;
    kolvat::EditResult result = editor_.applyRatePanel(ratePanelSettings());
    // A change that was not made must not stay on show in the panel.
    if (!result.applied())
        result.refreshHeader = true;
    showEditResult(result);
}

void TftankaRegist::avr_1KeyPress(QChar& key)
{
    if (key != QChar(13))
        return;
    key = QChar();
    ApplyRatePanel();
}

// Enter applies and moves on through the base labour fields:
// GPAYDAY1 ... GPAYDAY5, GPAYDAY_N, and back to GPAYDAY1.
void TftankaRegist::GPAYDAY1KeyPress(int field, QChar& key)
{
    if (key != QChar(13))
        return;
    key = QChar();
    ApplyRatePanel();
    labourFields_[(field + 1) % labourFields_.size()]->setFocus(Qt::TabFocusReason);
}

void TftankaRegist::CheckGroupBox1CheckBoxClick()
{
    if (fillingRatePanel_)
        return;
    ApplyRatePanel();
    for (QLabel* label : rateLabels_)
        label->setEnabled(true);
}

void TftankaRegist::BoxLabel1Click()
{
    kolvat::ShowNotice(this, document_.settingsRow().record.digitOffset().toText(), QStringLiteral("OK"));
}

// ---------------------------------------------------------------------------
// Item tree and material categories
// ---------------------------------------------------------------------------

QTreeWidgetItem* TftankaRegist::treeNode(int index) const
{
    return index >= 0 && index < treeNodes_.size() ? treeNodes_[index] : nullptr;
}

int TftankaRegist::treeNodeIndex(const QTreeWidgetItem* item) const
{
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

QString TftankaRegist::slotPath(int s) const
{
    return s >= 0 && s < TreeNumbering::SlotCount ? fileSlotActions_[s]->property("slotPath").toString() : QString();
}

void TftankaRegist::selectTreeNode(int index)
{
    if (QTreeWidgetItem* node = treeNode(index)) {
        TreeView1->setCurrentItem(node);
        TreeView1->scrollToItem(node);
    }
}

void TftankaRegist::showLoadErrors(const QStringList& errors)
{
    for (const QString& error : errors)
        reportError(error);
}

// A command shows its failures in one box: errors met while a batch is open
// are gathered and shown when the outermost batch ends.
void TftankaRegist::reportError(const QString& text)
{
    if (errorBatchDepth_ > 0) {
        if (!batchedErrors_.contains(text))
            batchedErrors_ << text;
        return;
    }
    kolvat::ShowError(this, text);
}

void TftankaRegist::beginErrorBatch()
{
    ++errorBatchDepth_;
}

void TftankaRegist::endErrorBatch()
{
    if (--errorBatchDepth_ > 0 || batchedErrors_.isEmpty())
        return;
    const QString text = batchedErrors_.join(QStringLiteral("\n\n"));
    batchedErrors_.clear();
    kolvat::ShowError(this, text);
}

void TftankaRegist::BuildSlotTree(int group)
{
    // Names of another group's files must not stay under the new group's
    // slots, also where a slot's file is missing.
    const bool otherGroup = treeBuilt_ && group != group_;
    treeBuilt_ = true;
    group_ = group;
    for (int k = 0; k < TreeNumbering::SlotCount; ++k) {
        const int n = kolvat::DataConfig::slotNumber(group, k + 1);
        QAction* entry = fileSlotActions_[k];
        const QString path = config_.resolvedSlotPath(n);
        entry->setProperty("slotPath", path);
        entry->setToolTip(path);
        entry->setText(menuCaption(config_.slotName(n)));
        slotMenus_[k]->setTitle(menuCaption(config_.slotName(n)));
        if (k < 5 || !edition_.isSpiralDuct())
            if (QTreeWidgetItem* node = treeNode(TreeNumbering::slotNode(k)))
                node->setText(0, config_.slotName(n));
        if (otherGroup) {
            for (int m = 0; m < TreeNumbering::MaterialsPerSlot; ++m) {
                materialActions_[k][m]->setText(BlankMaterialName);
                if (QTreeWidgetItem* node = treeNode(TreeNumbering::materialNode(k, m)))
                    node->setText(0, BlankMaterialName);
            }
        }
    }
    QStringList errors;
    for (int k = 0; k < TreeNumbering::SlotCount; ++k) {
        QString error;
        if (!LoadSlotMaterialNames(slotPath(k), TreeNumbering::slotNode(k), &error))
            errors << error;
    }
    showLoadErrors(errors);
}

// The names of the twenty materials of a price file (the name text of each
// material's first record, trimmed of blanks), read in one pass.
std::optional<QStringList> TftankaRegist::materialNamesOf(const QString& path, QString* error) const
{
    const auto records = kolvat::PriceFile::readRecords(path, 0, edition_.recordsPerFile(), error);
    if (!records)
        return std::nullopt;
    QStringList names;
    for (int m = 0; m < kolvat::PriceFile::MaterialsPerFile; ++m)
        names << trimBlanks((*records)[size_t(m * edition_.rowsPerMaterial())].text());
    return names;
}

// A missing file leaves the nodes as they are. The slot's material menu
// entries get the names too, so that the menu never lists another group's
// materials.
bool TftankaRegist::LoadSlotMaterialNames(const QString& path, int base, QString* error)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return true;
    const auto names = materialNamesOf(path, error);
    if (!names)
        return false;
    const int slot = TreeNumbering::slotOfNode(base);
    for (int m = 0; m < kolvat::PriceFile::MaterialsPerFile; ++m) {
        const QString& name = (*names)[m];
        if (QTreeWidgetItem* node = treeNode(base + m + 1))
            node->setText(0, name.isEmpty() ? BlankMaterialName : name);
        materialActions_[slot][m]->setText(menuCaption(name));
    }
    return true;
}

void TftankaRegist::LoadAllMaterialNames()
{
    QStringList errors;
    for (int s = 0; s < TreeNumbering::SlotCount; ++s) {
        const QString path = slotPath(s);
        if (path.isEmpty() || !QFileInfo::exists(path))
            continue;
        QString error;
        const auto names = materialNamesOf(path, &error);
        if (!names) {
            errors << error;
            continue;
        }
        for (int m = 0; m < kolvat::PriceFile::MaterialsPerFile; ++m) {
            const QString& name = (*names)[m];
            materialActions_[s][m]->setText(menuCaption(name));
            if (QTreeWidgetItem* node = treeNode(TreeNumbering::materialNode(s, m)))
                node->setText(0, name);
        }
    }
    showLoadErrors(errors);
}

void TftankaRegist::RefreshMaterialNames(int first, int last)
{
    if (slot_ < 0)
        return;
    const int n = edition_.rowsPerMaterial();
    for (int i = std::max(first, 0); i <= last && i < edition_.recordsPerFile(); ++i) {
        if (i % n != 0)
            continue;
        const int m = i / n;
        const QString name = trimBlanks(document_.file().record(i).text());
        const QString shown = name.isEmpty() ? BlankMaterialName : name;
        if (QTreeWidgetItem* node = treeNode(TreeNumbering::materialNode(slot_, m)))
            node->setText(0, shown);
        materialActions_[slot_][m]->setText(menuCaption(shown));
    }
}

void TftankaRegist::SelectMaterial(int m)
{
    document_.selectMaterial(m);
    ClearTables();
    RefreshItemHeader();
    refreshAllRows();
    N2->setEnabled(false);
}

bool TftankaRegist::SwitchSlot(int s)
{
    // The open slot is reloaded from disk too; its unsaved edits are only
    // dropped after the save prompt, as for any other slot.
    if (!SavePrompt())
        return false;
    const QString path = slotPath(s);
    if (path.isEmpty()) {
        reportError(QStringLiteral("ファイルが設定されていません: %1").arg(config_.slotName(group_, s + 1)));
        return false;
    }
    ClearTables();
    if (!LoadPriceFile(path)) {
        // The open file stays; show it again.
        SelectMaterial(std::max(document_.currentMaterial(), 0));
        return false;
    }
    slot_ = s;
    showCurrentPath();
    ClearTables();
    RefreshItemHeader();
    return true;
}

void TftankaRegist::TreeView1Click()
{
    const int a = treeNodeIndex(TreeView1->currentItem());
    if (a < 0)
        return;
    const int s = TreeNumbering::slotOfNode(a);
    if (s != slot_) {
        if (!SwitchSlot(s)) {
            if (slot_ >= 0)
                selectTreeNode(TreeNumbering::materialNode(slot_, std::max(document_.currentMaterial(), 0)));
            return;
        }
    }
    SelectMaterial(TreeNumbering::materialOfNode(a));
}

bool TftankaRegist::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TreeView1->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && TreeView1MouseDown(mouse))
                return true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                TreeView1Click();
                TreeView1MouseUp(mouse);
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// A press beside every node keeps the selection as it was: the press is
// taken here and the tree does not see it.
bool TftankaRegist::TreeView1MouseDown(QMouseEvent* event)
{
    return TreeView1->itemAt(event->position().toPoint()) == nullptr;
}

// Shift+click renames a node. A slot node's name is the slot's caption and is
// kept in the configuration; a material node's new name is only shown, the
// file keeps the material's own name.
void TftankaRegist::TreeView1MouseUp(QMouseEvent*)
{
    if (!(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier))
        return;
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node)
        return;
    const auto text = kolvat::AskText(this, label9->text(), QStringLiteral("名称を入力してください"), node->text(0));
    if (!text)
        return;
    node->setText(0, *text);
    const int a = treeNodeIndex(node);
    if (TreeNumbering::isSlotNode(a))
        config_.setSlotName(group_, TreeNumbering::slotOfNode(a) + 1, *text);
    setSlotCaptions();
    if (!config_.save())
        reportError(config_.errorString());
}

void TftankaRegist::setSlotCaptions()
{
    for (int k = 0; k < TreeNumbering::SlotCount; ++k) {
        const QString caption = menuCaption(config_.slotName(group_, k + 1));
        slotMenus_[k]->setTitle(caption);
        fileSlotActions_[k]->setText(caption);
    }
}

void TftankaRegist::x1Click(int tag)
{
    menuSlot_ = tag;
}

void TftankaRegist::x2Click(int tag)
{
    if (slot_ != menuSlot_ && !SwitchSlot(menuSlot_))
        return;
    SelectMaterial(tag);
    selectTreeNode(TreeNumbering::materialNode(slot_, tag));
}

void TftankaRegist::N53Click(int tag)
{
    const auto text = kolvat::AskText(this, label9->text(), QStringLiteral("グル－プ名を入力してください"),
                                      config_.slotName(group_, tag + 1));
    if (!text)
        return;
    config_.setSlotName(group_, tag + 1, *text);
    if (QTreeWidgetItem* node = treeNode(TreeNumbering::slotNode(tag)))
        node->setText(0, *text);
    if (!config_.save())
        reportError(config_.errorString());
}

// ---------------------------------------------------------------------------
// File commands
// ---------------------------------------------------------------------------

void TftankaRegist::showCurrentPath()
{
    const QString path = document_.currentPath();
    statusPanels_[5]->setText(path.isEmpty() ? QString() : kolvat::LongPathOf(path));
}

QString TftankaRegist::statusText(int panel) const
{
    return panel >= 0 && panel < int(statusPanels_.size()) ? statusPanels_[panel]->text() : QString();
}

bool TftankaRegist::LoadPriceFile(const QString& path)
{
    if (document_.loadPriceFile(path))
        return true;
    reportError(document_.errorString());
    return false;
}

kolvat::PriceDocument::SaveResult TftankaRegist::SavePriceFile(const QString& path)
{
    const auto result = document_.savePriceFile(path, [this](const QString&) {
        return kolvat::AskSaveFileName(this, FileFilter, FileExtension).value_or(QString());
    });
    if (result == kolvat::PriceDocument::SaveResult::Failed)
        reportError(document_.errorString());
    showCurrentPath();
    return result;
}

// Asks whether to keep the edits of the open file. "実行" saves, "キャンセル"
// discards; false when a save was asked for and did not happen, so that the
// caller stops and nothing is lost.
bool TftankaRegist::SavePrompt()
{
    if (!document_.isDirty())
        return true;
    const QString text = QStringLiteral("現在の編集内容を保存しますか？\n") + statusPanels_[5]->text();
    if (kolvat::ShowConfirm(this, text, QStringLiteral("実行"), QStringLiteral("キャンセル"))) {
        if (SavePriceFile(document_.currentPath()) != kolvat::PriceDocument::SaveResult::Saved)
            return false;
    }
    document_.setDirty(false);
    return true;
}

void TftankaRegist::N1Click()
{
    if (SavePriceFile(document_.currentPath()) == kolvat::PriceDocument::SaveResult::Saved)
        kolvat::ShowNotice(this, QStringLiteral("保存しました。\n") + statusPanels_[5]->text(), ConfirmButton);
}

void TftankaRegist::SaveAsClick()
{
    const auto name = kolvat::AskSaveFileName(this, FileFilter, FileExtension);
    if (!name || name->isEmpty())
        return;
    if (SavePriceFile(*name) == kolvat::PriceDocument::SaveResult::Saved)
        kolvat::ShowNotice(this, QStringLiteral("保存しました。\n") + statusPanels_[5]->text(), ConfirmButton);
}

void TftankaRegist::file_readClick()
{
    if (!SavePrompt())
        return;
    const auto name = kolvat::AskOpenFileName(this, FileFilter, FileExtension);
    if (!name || name->isEmpty())
        return;
    const int marker = document_.marker();
    document_.setMarker(kolvat::PriceFile::ScratchMarker);
    ClearTables();
    if (!LoadPriceFile(kolvat::LongPathOf(*name))) {
        document_.setMarker(marker);
        SelectMaterial(std::max(document_.currentMaterial(), 0));
        return;
    }
    showCurrentPath();
    SelectMaterial(0);
}

void TftankaRegist::FileSlotClick(int slot)
{
    if (!SwitchSlot(slot))
        return;
    SelectMaterial(0);
    selectTreeNode(TreeNumbering::materialNode(slot_, 0));
}

void TftankaRegist::N6Click()
{
    // The group selection dialog is made when it is first needed: nothing of
    // it shows before, and the window opens sooner without it.
    if (!groupSelect_)
        groupSelect_ = new Tfgroup_select(config_, this);
    const int chosen = groupSelect_->chooseGroup(group_);
    // Choosing a group (or cancelling) reloads the group's first file; unsaved
    // edits are asked about first.
    if (!SavePrompt())
        return;
    beginErrorBatch();
    BuildSlotTree(chosen);
    copyBuffer_.disableAllPastes();
    syncPasteActions();
    const QString path = slotPath(0);
    slot_ = -1;
    if (!path.isEmpty() && LoadPriceFile(path))
        slot_ = 0;
    else if (path.isEmpty())
        reportError(QStringLiteral("ファイルが設定されていません: %1").arg(config_.slotName(group_, 1)));
    showCurrentPath();
    SelectMaterial(0);
    selectTreeNode(0);
    endErrorBatch();
}

void TftankaRegist::N21Click()
{
    close();
}
