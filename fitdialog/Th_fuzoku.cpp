/*
 * Builds the main entry window for fittings and fixtures and runs its whole cycle. On the first
 * show it reads the launch parameter, the ten price-file slots, the remark history and the removal
 * settings. A slot click loads the material names of that price file, a material loads its sizes,
 * and a size moves focus to the quantities, which come from the keypad display or the two numeric
 * fields. 積算転記 checks the choices, builds a HostEntry (with the productivity adjusted for removal
 * work), sends it over CopyDataBus to the host window and waits for its answer. The sending_ and
 * closePending_ flags are shared by the send, the bus handler and closeEvent, so that a close
 * asked for during a send waits until the send returns.
 */
#include "fitdialog/Th_fuzoku.h"

#include "controls/CheckGroupBox.h"
#include "controls/GradBtn.h"
#include "controls/IconButton.h"
#include "controls/NValEditC.h"
#include "core/Cp932.h"
#include "core/NthField.h"
#include "core/ProgramFolder.h"
#include "fitdialog/CompanionLauncher.h"
#include "fitdialog/HeaderStrip.h"
#include "fitdialog/HostEntry.h"
#include "fitdialog/HostWait.h"
#include "fitdialog/LaunchParameter.h"
#include "fitdialog/PriceFileReader.h"
#include "fitdialog/TFKEITO_SELECT.h"
#include "fitdialog/Tffuzoku_plan.h"
#include "platform/BusWindow.h"
#include "platform/CopyDataBus.h"
#include "platform/MessageBoxes.h"
#include "platform/TextGuard.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>

using namespace kolvat;

namespace {

// Caption of every notice box here and of the code page 932 refusal on the remark box.
const QString Confirm = QStringLiteral("確認");

const QColor StatusColor(40, 44, 60);
const QColor DisplayColor(24, 32, 48);

// Captions here are written as UTF-8 literals and turned into QString through this helper.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Both the Window and Base roles get the colour, so it holds for plain widgets and for input
// widgets alike; autoFill makes a plain QWidget paint its background at all.
void setColors(QWidget *w, const QColor &background, const QColor &foreground)
{
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::Base, background);
    pal.setColor(QPalette::WindowText, foreground);
    pal.setColor(QPalette::Text, foreground);
    w->setPalette(pal);
}

// Labels are placed on the dark status line, hence the white text; vertical centring is always
// added to the alignment given.
QLabel *statusLabel(QWidget *parent, const char *name, const QRect &geometry, Qt::Alignment align = Qt::AlignLeft)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(align | Qt::AlignVCenter);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
    return label;
}

// Icon buttons take strong focus so Tab can reach them, unlike the keypad buttons, which are set
// to no focus.
TIconButton *iconButton(QWidget *parent, const char *name, const QString &caption, QStyle::StandardPixmap icon,
                        const QRect &geometry)
{
    auto *button = new TIconButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCaption(caption);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setIconSize(QSize(20, 20));
    button->setGeometry(geometry);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

TGradBtn *gradButton(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *button = new TGradBtn(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

} // namespace

// The system dialog is not owned, and a null pointer makes 系統選択 do nothing. The launch parameter
// is only stored here; FormShow parses it.
Th_fuzoku::Th_fuzoku(const QString &launchParameter, TFKEITO_SELECT *systemDialog, QWidget *parent)
    : QWidget(parent),
      launchParameter_(launchParameter),
      systemDialog_(systemDialog)
{
    setObjectName(QString::fromLatin1(WindowClass));
    setWindowTitle(QString::fromUtf8(BaseTitle));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    setFixedSize(ClientWidth, ClientHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    buildWindow();

    // The bus window is named after this window's class and hands each incoming message to
    // WMCopyData; it starts listening only in FormShow and is closed in closeEvent.
    bus_ = new BusWindow(QString::fromLatin1(WindowClass), this);
    bus_->setHandler([this](const CopyDataMessage &message) { return WMCopyData(message); });
}

Th_fuzoku::~Th_fuzoku() = default;

// ---------------------------------------------------------------- layout

void Th_fuzoku::buildWindow()
{
    // Every widget gets an absolute geometry, so the order of the builders only decides which of
    // two overlapping widgets is drawn on top.
    new HeaderStrip(text("配管付属品・器具入力"), this);
    buildStatusLine();
    buildLists();
    buildFileButtons();
    buildMiddleColumn();
    buildRightColumn();
}

void Th_fuzoku::buildStatusLine()
{
    auto *line = new QWidget(this);
    line->setObjectName(QStringLiteral("StatusLine"));
    line->setGeometry(0, HeaderStrip::Height, ClientWidth, 20);
    setColors(line, StatusColor, Qt::white);

    // The status widgets are children of the line, so their coordinates are relative to it and not
    // to the window.
    user_sel = gradButton(line, "user_sel", text("系統選択"), QRect(2, 1, 70, 18));
    connect(user_sel, &QAbstractButton::clicked, this, &Th_fuzoku::user_selClick);
    keito = statusLabel(line, "keito", QRect(78, 0, 130, 20));
    Label1 = statusLabel(line, "Label1", QRect(212, 0, 330, 20));
    FILEPL = statusLabel(line, "FILEPL", QRect(546, 0, 150, 20));
    folder_name = statusLabel(line, "folder_name", QRect(700, 0, 188, 20), Qt::AlignRight);
    // WaitText has exactly Label1's geometry and StopWait sits at FILEPL's left edge; both stay
    // hidden until a send hands them to HostWait together with Label1 and FILEPL.
    WaitText = statusLabel(line, "WaitText", QRect(212, 0, 330, 20));
    WaitText->setText(text("積算ソフトの応答を待っています…"));
    WaitText->hide();
    StopWait = gradButton(line, "StopWait", text("中止"), QRect(546, 1, 70, 18));
    StopWait->setToolTip(text("積算ソフトの応答を待つのをやめます"));
    StopWait->hide();
}

void Th_fuzoku::buildLists()
{
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(4, 54, 340, 198);
    QFont fixed(QStringLiteral("ＭＳ ゴシック"), 10);
    fixed.setStyleHint(QFont::Monospace);
    // The material list uses a fixed-pitch font.
    ListBox1->setFont(fixed);

    ListBox2 = new QListWidget(this);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    ListBox2->setGeometry(348, 54, 145, 198);
    QPalette pal = ListBox2->palette();
    pal.setColor(QPalette::Base, DisplayColor);
    pal.setColor(QPalette::Text, Qt::white);
    ListBox2->setPalette(pal);

    // A click is handled on the press, also on the line already chosen; a
    // move with the keys through the list counts as a click, as in the lists
    // the estimators know.
    for (QListWidget *list : {ListBox1, ListBox2}) {
        // The viewport filter only tracks mouseOnList_, from press to release.
        list->viewport()->installEventFilter(this);
        auto handler = list == ListBox1 ? &Th_fuzoku::ListBox1Click : &Th_fuzoku::ListBox2Click;
        connect(list, &QAbstractItemView::pressed, this, handler);
        // While the mouse is down on a list, the row change it causes is left to the pressed
        // signal, so a click runs the handler once; other row changes, such as moves with the
        // keys, run it here. Row -1, as given by a clear, is skipped.
        connect(list, &QListWidget::currentRowChanged, this, [this, handler](int row) {
            if (!mouseOnList_ && row >= 0)
                (this->*handler)();
        });
    }
}

void Th_fuzoku::buildFileButtons()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel11"));
    panel->setGeometry(4, 256, 489, 70);
    setColors(panel, QColor(214, 218, 228), Qt::black);

    // The object names are not in slot order; entry i is the name of slot i.
    static const char *const names[FileSlots::SlotCount] = {"IconButton2",  "IconButton1", "IconButton3", "IconButton4",
                                                            "IconButton5",  "IconButton7", "IconButton8", "IconButton9",
                                                            "IconButton10", "IconButton14"};
    for (int i = 0; i < FileSlots::SlotCount; ++i) {
        // Buttons sit 48 pixels apart: slot 0 at x = 10 and slot 9 at x = 442, whose 36-pixel
        // width ends at 478, inside the 489-pixel panel.
        auto *button = iconButton(panel, names[i], QString(), QStyle::SP_DriveFDIcon, QRect(4 + 48 * i + 6, 4, 36, 36));
        button->setIconSize(QSize(28, 28));
        // The tag and the click handler use the 0-based slot index; the tooltip shows it 1-based.
        button->setProperty("tag", i);
        button->setToolTip(QString::number(i + 1));
        connect(button, &TIconButton::clicked, this, [this, i] { FileButtonClick(i); });
        fileButtons[size_t(i)] = button;

        auto *caption = new QLabel(panel);
        caption->setObjectName(QStringLiteral("DISKBTN%1").arg(i + 1));
        caption->setGeometry(4 + 48 * i, 44, 46, 20);
        caption->setAlignment(Qt::AlignCenter);
        caption->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        QFont small = font();
        small.setPointSize(8);
        caption->setFont(small);
        DISKBTN[size_t(i)] = caption;
    }
}

void Th_fuzoku::buildMiddleColumn()
{
    const int left = 498;
    const int width = 192;

    auto *construction = new QGroupBox(text("施工種別"), this);
    construction->setObjectName(QStringLiteral("ConstructionGroup"));
    construction->setGeometry(left, 52, width, 80);
    constructionGroup_ = new QButtonGroup(this);
    static const char *const captions[6] = {"屋内一般", "露出", "床下", "機械室", "屋外架空", "地中配管"};
    // Two columns by three rows: i % 2 picks the column and i / 2 the row, so i = 5 lands at x =
    // 100, y = 56. The button id i is what constructionType uses to index data_opt.
    for (int i = 0; i < 6; ++i) {
        auto *radio = new QRadioButton(text(captions[i]), construction);
        radio->setObjectName(QStringLiteral("data_opt_%1").arg(i + 1));
        radio->setGeometry(8 + (i % 2) * 92, 18 + (i / 2) * 19, 88, 18);
        constructionGroup_->addButton(radio, i);
        data_opt[size_t(i)] = radio;
    }
    // 屋内一般 is the starting construction type.
    data_opt[0]->setChecked(true);

    auto *plumber = new QGroupBox(text("配管工"), this);
    plumber->setObjectName(QStringLiteral("PlumberGroup"));
    plumber->setGeometry(left, 132, width, 40);
    CALC_OPT1_1 = new QRadioButton(text("一　般"), plumber);
    CALC_OPT1_2 = new QRadioButton(text("撤　去"), plumber);
    CALC_OPT1_3 = new QRadioButton(text("撤去再"), plumber);
    // The three plumber-work radios are placed at x = 8, 69 and 130.
    int x = 8;
    for (QRadioButton *radio : {CALC_OPT1_1, CALC_OPT1_2, CALC_OPT1_3}) {
        radio->setGeometry(x, 17, 60, 18);
        x += 61;
    }
    CALC_OPT1_1->setObjectName(QStringLiteral("CALC_OPT1_1"));
    CALC_OPT1_2->setObjectName(QStringLiteral("CALC_OPT1_2"));
    CALC_OPT1_3->setObjectName(QStringLiteral("CALC_OPT1_3"));
    CALC_OPT1_1->setChecked(true);

    auto *factors = new QGroupBox(text("撤去時歩掛"), this);
    factors->setObjectName(QStringLiteral("FactorGroup"));
    factors->setGeometry(left, 172, width, 40);
    auto *removalLabel = new QLabel(text("撤去"), factors);
    removalLabel->setGeometry(8, 17, 28, 18);
    removal = new QLineEdit(factors);
    removal->setObjectName(QStringLiteral("removal"));
    removal->setGeometry(36, 16, 54, 20);
    auto *recycleLabel = new QLabel(text("撤再"), factors);
    recycleLabel->setGeometry(100, 17, 28, 18);
    Recycle = new QLineEdit(factors);
    Recycle->setObjectName(QStringLiteral("Recycle"));
    Recycle->setGeometry(128, 16, 54, 20);
    // The fields are read-only displays; a mouse release on either is caught in eventFilter and
    // opens the removal-factor dialog.
    for (QLineEdit *field : {removal, Recycle}) {
        field->setReadOnly(true);
        field->setAlignment(Qt::AlignRight);
        field->setCursor(Qt::PointingHandCursor);
        field->setToolTip(text("クリックで撤去時歩掛を設定します"));
        field->installEventFilter(this);
    }

    CheckBox1 = new QCheckBox(text("複合単価を利用する"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(left + 6, 214, width - 6, 18);

    IconButton6 =
        iconButton(this, "IconButton6", text("複単登録"), QStyle::SP_FileDialogDetailedView, QRect(left, 234, 94, 30));
    IconButton12 = iconButton(this, "IconButton12", text("単価登録"), QStyle::SP_FileDialogListView,
                              QRect(left + 98, 234, 94, 30));
    connect(IconButton6, &TIconButton::clicked, this, &Th_fuzoku::IconButton6Click);
    connect(IconButton12, &TIconButton::clicked, this, &Th_fuzoku::IconButton12Click);

    auto *levelGroup = new QGroupBox(text("単価タイプ"), this);
    levelGroup->setObjectName(QStringLiteral("LevelGroup"));
    levelGroup->setGeometry(left, 268, width, 56);
    Level_box = new QComboBox(levelGroup);
    Level_box->setObjectName(QStringLiteral("Level_box"));
    Level_box->setGeometry(8, 22, width - 16, 24);
    // Items LEVEL1..LEVEL5 have the indices 0..4 that FormShow takes from the launch parameter.
    for (int i = 1; i <= 5; ++i)
        Level_box->addItem(QStringLiteral("LEVEL%1").arg(i));
}

void Th_fuzoku::buildRightColumn()
{
    const int left = 696;
    const int width = 194;

    CheckGroupBox1 = new TCheckGroupBox(text("金額欄摘要"), this);
    CheckGroupBox1->setObjectName(QStringLiteral("CheckGroupBox1"));
    CheckGroupBox1->setGeometry(left, 52, width, 48);
    X_opt3 = new QComboBox(CheckGroupBox1);
    X_opt3->setObjectName(QStringLiteral("X_opt3"));
    X_opt3->setEditable(true);
    X_opt3->setInsertPolicy(QComboBox::NoInsert);
    X_opt3->setGeometry(8, 18, width - 16, 24);
    // The remark is kept in the history file and sent to the host in code
    // page 932: a character it cannot hold is refused as it is typed.
    TextGuard::attachCp932(X_opt3->lineEdit(), Confirm);
    // The remark box starts unchecked and disabled; the connection below keeps its enabled state
    // in step with the group's check box.
    CheckGroupBox1->setChecked(false);
    X_opt3->setEnabled(false);
    connect(CheckGroupBox1, &TCheckGroupBox::OnCheckBoxClick, this,
            [this] { X_opt3->setEnabled(CheckGroupBox1->Checked()); });

    CheckBox3 = new QCheckBox(text("備考に施工種別を付記する"), this);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox3->setGeometry(left + 4, 102, width - 4, 18);

    // Keypad: three rows of four, the display and the quantity buttons right of them.
    struct Key {
        const char *name;
        const char *caption;
    };
    // Only the "BS" caption is treated apart; every other key appends its caption to the display.
    static const Key keys[3][4] = {
        {{"GradBtn4", "7"}, {"GradBtn8", "8"}, {"GradBtn12", "9"}, {"GradBtn16", "BS"}},
        {{"GradBtn20", "4"}, {"GradBtn21", "5"}, {"GradBtn22", "6"}, {"GradBtn23", "."}},
        {{"GradBtn24", "1"}, {"GradBtn25", "2"}, {"GradBtn26", "3"}, {"GradBtn27", "0"}},
    };
    const int top = 124;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            const Key &key = keys[row][col];
            const QString caption = QString::fromLatin1(key.caption);
            // Keys sit on a 26-pixel grid, so column 3 starts at left + 78 and ends at left + 102,
            // just before the display at left + 106.
            auto *button = gradButton(this, key.name, caption, QRect(left + 26 * col, top + 26 * row, 24, 24));
            button->setFocusPolicy(Qt::NoFocus);
            if (caption == QLatin1String("BS"))
                connect(button, &QAbstractButton::clicked, this, &Th_fuzoku::GradBtn16Click);
            else
                connect(button, &QAbstractButton::clicked, this, [this, caption] { KeypadClick(caption); });
        }
    }
    const int right = left + 106;
    MANYIN = new QLabel(this);
    MANYIN->setObjectName(QStringLiteral("MANYIN"));
    // The display is left + width - right = 194 - 106 = 88 pixels wide.
    MANYIN->setGeometry(right, top, left + width - right, 24);
    MANYIN->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MANYIN->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    MANYIN->setMargin(2);
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSize(11);
    MANYIN->setFont(bold);
    setColors(MANYIN, DisplayColor, QColor(160, 255, 160));

    auto *net = gradButton(this, "GradBtn28", QStringLiteral("Net"), QRect(right, top + 26, 42, 24));
    auto *offer = gradButton(this, "GradBtn29", QStringLiteral("Offer"), QRect(right + 46, top + 26, 42, 24));
    auto *both = gradButton(this, "GradBtn30", QStringLiteral("Net=Offer"), QRect(right, top + 52, 88, 24));
    for (TGradBtn *b : {net, offer, both})
        b->setFocusPolicy(Qt::NoFocus);
    connect(net, &QAbstractButton::clicked, this, &Th_fuzoku::GradBtn28Click);
    connect(offer, &QAbstractButton::clicked, this, &Th_fuzoku::GradBtn29Click);
    connect(both, &QAbstractButton::clicked, this, &Th_fuzoku::GradBtn30Click);

    auto *quantities = new QGroupBox(text("数　量"), this);
    quantities->setObjectName(QStringLiteral("QuantityGroup"));
    quantities->setGeometry(left, 204, width, 66);
    auto *netLabel = new QLabel(text("原  価"), quantities);
    netLabel->setGeometry(8, 16, 86, 16);
    netLabel->setAlignment(Qt::AlignCenter);
    auto *offerLabel = new QLabel(text("提  出"), quantities);
    offerLabel->setGeometry(100, 16, 86, 16);
    offerLabel->setAlignment(Qt::AlignCenter);
    nmanyin = new TNValEditC(quantities);
    nmanyin->setObjectName(QStringLiteral("nmanyin"));
    nmanyin->setGeometry(8, 34, 86, 24);
    gmanyin = new TNValEditC(quantities);
    gmanyin->setObjectName(QStringLiteral("gmanyin"));
    gmanyin->setGeometry(100, 34, 86, 24);
    for (TNValEditC *field : {nmanyin, gmanyin}) {
        field->setZeroDisplay(true);
        // The filter catches Return and Enter in the quantity fields.
        field->installEventFilter(this);
    }

    IconButton15 =
        iconButton(this, "IconButton15", text("積算転記"), QStyle::SP_DialogApplyButton, QRect(left, 276, 120, 48));
    IconButton13 = iconButton(this, "IconButton13", QStringLiteral("Exit"), QStyle::SP_DialogCloseButton,
                              QRect(left + 124, 276, width - 124, 48));
    connect(IconButton15, &TIconButton::clicked, this, &Th_fuzoku::IconButton15Click);
    connect(IconButton13, &TIconButton::clicked, this, &Th_fuzoku::IconButton13Click);
}

// ---------------------------------------------------------------- start-up

void Th_fuzoku::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // FormShow runs only on the first show, so restoring or re-showing the window keeps its state.
    FormShow();
}

void Th_fuzoku::FormShow()
{
    // Listening starts only if it has not already; a failure is shown but start-up goes on.
    if (!bus_->isListening() && !bus_->listen())
        ShowError(this, QStringLiteral("積算ソフトとの通信を開始できません。\n%1").arg(bus_->errorString()));

    // Every launch value is taken from the parsed parameter.
    const LaunchParameter p = LaunchParameter::parse(launchParameter_);
    CallerMode = p.callerMode;
    GroupText = p.groupText;
    GroupNo = p.groupNo;
    // A level index outside 0..4 leaves the box with no selection, and sendEntry then sends level
    // 0.
    Level_box->setCurrentIndex(p.levelIndex >= 0 && p.levelIndex <= 4 ? p.levelIndex : -1);
    SystemIndex = p.systemIndex;
    SystemName = p.systemName;
    keito->setText(SystemName);
    // With caller mode "1" the two check boxes cannot be changed, but sendEntry still reads their
    // checked state.
    if (CallerMode == QLatin1String("1")) {
        CheckBox3->setEnabled(false);
        CheckBox1->setEnabled(false);
    }

    {
        // The blockers keep the clears from running the list click handlers.
        const QSignalBlocker b1(ListBox1);
        const QSignalBlocker b2(ListBox2);
        ListBox1->clear();
        ListBox2->clear();
    }
    // Slot loading uses GroupNo, so it must come after the parameter is parsed.
    fillFileSlots();

    MANYIN->clear();
    nmanyin->setValue(Fixed());
    gmanyin->setValue(Fixed());

    // Removal is reset to its defaults first because read fills in over the current values; a
    // missing settings file therefore gives the defaults.
    Removal = RemovalSettings();
    if (!Remarks.read(ProgramFolder::programFile(QString::fromLatin1(RemarkHistory::FileName))))
        ShowError(this, Remarks.errorString());
    // The remark items are shown even after a failed read, with whatever entries the history
    // holds.
    setRemarkItems();
    if (!Removal.read(ProgramFolder::programFile(QString::fromLatin1(RemovalSettings::FileName))))
        ShowError(this, Removal.errorString());
    // The removal fields are filled whether or not the settings file could be read.
    showRemovalFactors();
}

void Th_fuzoku::fillFileSlots()
{
    // The folder name and slot captions are shown even when loading fails, before the error.
    const bool ok = slots_.load(ProgramFolder::path(), GroupNo);
    folder_name->setText(slots_.folderName());
    for (int i = 0; i < FileSlots::SlotCount; ++i) {
        DISKBTN[size_t(i)]->setText(slots_.slot(i).caption);
        DISKBTN[size_t(i)]->setToolTip(slots_.slot(i).caption);
    }
    if (!ok)
        ShowError(this, slots_.errorString());
}

void Th_fuzoku::showRemovalFactors()
{
    removal->setText(Removal.removalFactor);
    Recycle->setText(Removal.reuseFactor);
}

void Th_fuzoku::setRemarkItems()
{
    // The text being typed is kept and put back after the items are replaced.
    const QString current = X_opt3->currentText();
    // The blocker keeps the refill from emitting change signals.
    const QSignalBlocker blocker(X_opt3);
    X_opt3->clear();
    X_opt3->addItems(Remarks.entries());
    X_opt3->setEditText(current);
}

// ---------------------------------------------------------------- choices

void Th_fuzoku::FileButtonClick(int slotIndex)
{
    if (slotIndex < 0 || slotIndex >= FileSlots::SlotCount)
        return;
    // SlotIndex and SlotNumberText change before the file check, so the companion buttons follow
    // the clicked slot even when its file is missing; FilePath and FileSlotIndex change only when
    // the file exists, so the list already loaded stays the one that is sent.
    SlotIndex = slotIndex;
    SlotNumberText = QString::number(slotIndex + 1);
    const FileSlots::Slot &slot = slots_.slot(slotIndex);
    const QString openPath = FileSlots::openPath(ProgramFolder::path(), slot.path);
    // An empty stored path, or one that is not a regular file, gives a notice naming that path and
    // loads nothing.
    if (slot.path.isEmpty() || !QFileInfo(openPath).isFile()) {
        ShowNotice(this,
                   text("単価はまだ登録されていません。Teskoraプログラムにて作成して下さい。") + QStringLiteral("\r\n")
                       + slot.path,
                   Confirm);
        return;
    }
    setWindowTitle(QString::fromUtf8(BaseTitle) + slot.caption);
    FILEPL->setText(slot.caption);
    FilePath = slot.path;
    FileSlotIndex = slotIndex;

    PriceFileReader reader(openPath);
    const QStringList names = reader.materialNames();
    // The names that were read are listed even when the reader reports an error, which is shown
    // afterwards.
    const bool ok = reader.errorString().isEmpty();
    {
        const QSignalBlocker blocker(ListBox1);
        ListBox1->clear();
        ListBox1->addItems(names);
        // No material is current or selected after loading, so one must be clicked; the blocker
        // keeps this from running the click handler.
        ListBox1->setCurrentRow(-1);
        ListBox1->clearSelection();
    }
    if (!ok)
        ShowError(this, reader.errorString());
}

void Th_fuzoku::ListBox1Click()
{
    const int m = ListBox1->currentRow();
    // Nothing happens unless the current row is also selected.
    if (m < 0 || !ListBox1->currentItem()->isSelected())
        return;
    // The price file is opened again from FilePath on each material click; nothing is cached.
    PriceFileReader reader(FileSlots::openPath(ProgramFolder::path(), FilePath));
    QStringList sizes;
    bool ok = true;
    // Each size s of material m is read at positionOf(m, s); the first record that cannot be read
    // ends the loop, and the sizes read so far are still listed.
    for (int s = 0; s < PriceFileReader::Sizes; ++s) {
        const auto record = reader.record(PriceFileReader::positionOf(m, s));
        if (!record) {
            ok = false;
            break;
        }
        sizes << record->spec();
    }
    {
        const QSignalBlocker blocker(ListBox2);
        ListBox2->clear();
        ListBox2->addItems(sizes);
        ListBox2->setCurrentRow(-1);
        ListBox2->clearSelection();
    }
    // MaterialNumberText is the 0-based material index, while SlotNumberText is 1-based.
    MaterialIndex = m;
    Label1->setText(ListBox1->currentItem()->text());
    MaterialNumberText = QString::number(m);
    if (!ok)
        ShowError(this, reader.errorString());
}

void Th_fuzoku::ListBox2Click()
{
    const int s = ListBox2->currentRow();
    if (s < 0)
        return;
    // A size click with no material selected gives a notice and changes nothing.
    if (ListBox1->selectedItems().isEmpty()) {
        ShowNotice(this, text("材料が指定されていません。"), Confirm);
        return;
    }
    SizeIndex = s;
    ChosenSizeText = ListBox2->item(s)->text();
    Label1->setText(ListBox1->currentItem()->text() + QLatin1Char(' ') + ChosenSizeText);
    // Focus moves to the cost quantity so the user can type it next.
    nmanyin->setFocus();
}

// ---------------------------------------------------------------- keypad

void Th_fuzoku::KeypadClick(const QString &caption)
{
    // The whole candidate text, display plus key, is checked before anything is shown.
    const QString typed = MANYIN->text() + caption;
    if (!keypadAccepts(typed)) {
        QApplication::beep();
        return;
    }
    MANYIN->setText(typed);
}

// A digit the quantity fields could not hold is refused, so the number on
// the display is the number that is sent: at most MaxDigits digits (leading
// zeros do not count, the "0" before a point does) and four decimals.
bool Th_fuzoku::keypadAccepts(const QString &typed) const
{
    // Worked example: "0012.5" counts whole "12" and decimals "5", three digits; ".5" counts "0"
    // and "5", two digits; "12.34567" is refused for its fifth decimal.
    const qsizetype point = typed.indexOf(u'.');
    QString whole = point < 0 ? typed : typed.left(point);
    // Any further point is left out of the decimals that are counted.
    const QString decimals = point < 0 ? QString() : typed.mid(point + 1).remove(u'.');
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.isEmpty() && !decimals.isEmpty())
        whole = QStringLiteral("0");
    constexpr int FixedDecimals = 4; // Fixed holds value x 10,000
    if (decimals.size() > FixedDecimals)
        return false;
    // The smaller of the two fields' digit limits is used, so the display always fits both
    // quantity fields; with a limit of 8, "12345678" is taken and "123456789" refused.
    return whole.size() + decimals.size() <= qMin(nmanyin->MaxDigits(), gmanyin->MaxDigits());
}

void Th_fuzoku::GradBtn16Click()
{
    // BS clears the whole display, not just the last character.
    MANYIN->clear();
}

bool Th_fuzoku::keypadValue(Fixed *value)
{
    // An empty display beeps and gives a notice; no field changes.
    if (MANYIN->text().isEmpty()) {
        QApplication::beep();
        ShowNotice(this, text("数量が入力されていません。"), Confirm);
        return false;
    }
    // A text that Fixed cannot parse is named in an error and no field changes.
    const auto parsed = Fixed::fromText(MANYIN->text());
    if (!parsed) {
        ShowError(this, QStringLiteral("'%1' は正しい数値ではありません。").arg(MANYIN->text()));
        return false;
    }
    *value = *parsed;
    return true;
}

void Th_fuzoku::GradBtn28Click()
{
    Fixed value;
    // Net sets only the cost quantity.
    if (keypadValue(&value))
        nmanyin->setValue(value);
}

void Th_fuzoku::GradBtn29Click()
{
    Fixed value;
    // Offer sets only the offer quantity.
    if (keypadValue(&value))
        gmanyin->setValue(value);
}

void Th_fuzoku::GradBtn30Click()
{
    Fixed value;
    // Net=Offer sets both quantities and then sends at once.
    if (!keypadValue(&value))
        return;
    nmanyin->setValue(value);
    gmanyin->setValue(value);
    IconButton15Click();
}

// ---------------------------------------------------------------- send

QString Th_fuzoku::constructionType() const
{
    // checkedId is -1 when no button is checked, which gives an empty type; ids are 0..5 as added
    // to the group.
    const int id = constructionGroup_->checkedId();
    return id >= 0 ? data_opt[size_t(id)]->text() : QString();
}

void Th_fuzoku::IconButton15Click()
{
    // The wait during a send handles user input, so clicks or Enter can call this again; the flag
    // drops such calls.
    if (sending_)
        return;
    sending_ = true;
    sendEntry();
    sending_ = false;
    // A close asked for during the send only set closePending_; closing now, with sending_ false,
    // lets closeEvent go ahead.
    if (closePending_) {
        closePending_ = false;
        close();
    }
}

void Th_fuzoku::sendEntry()
{
    // Checks run from slot to material to size to quantity, and the first gap found is the only
    // one reported.
    if (FilePath.isEmpty()) {
        ShowNotice(this, text("資材が選択されていません。"), Confirm);
        return;
    }
    if (ListBox1->selectedItems().isEmpty()) {
        ShowNotice(this, text("材料が指定されていません。"), Confirm);
        return;
    }
    if (ListBox2->selectedItems().isEmpty()) {
        ShowNotice(this, text("サイズが指定されていません。"), Confirm);
        return;
    }
    // Only the cost field is tested for text; the offer quantity is sent as its Value() whatever
    // it shows.
    if (nmanyin->text().isEmpty()) {
        ShowNotice(this, text("数量が入力されていません。"), Confirm);
        return;
    }

    // use gives the remark text to show; the box is refilled and set to it, so entry.remark later
    // reads this returned text and not what was typed.
    const QString shownRemark = Remarks.use(X_opt3->currentText());
    setRemarkItems();
    X_opt3->setEditText(shownRemark);

    // The record is read again at send time, at the position chosen by the material and size
    // clicks.
    PriceFileReader reader(FileSlots::openPath(ProgramFolder::path(), FilePath));
    const auto record = reader.record(PriceFileReader::positionOf(MaterialIndex, SizeIndex));
    if (!record) {
        ShowError(this, reader.errorString());
        return;
    }

    HostEntry entry;
    entry.record = *record;
    entry.materialName = ListBox1->currentItem()->text();
    entry.sizeName = ChosenSizeText;
    // A level box with no selection sends level 0.
    entry.levelIndex = Level_box->currentIndex() >= 0 ? Level_box->currentIndex() : 0;
    entry.labourProductivity = record->labourProd();
    // For removal work the factor text is parsed only now; a factor that is not a number, or an
    // adjusted value that adjust cannot return, stops the send with a message and nothing is sent.
    if (CALC_OPT1_2->isChecked() || CALC_OPT1_3->isChecked()) {
        const bool reuse = CALC_OPT1_3->isChecked();
        entry.work = reuse ? HostEntry::Work::RemovalReuse : HostEntry::Work::Removal;
        const QString factorText = reuse ? Removal.reuseFactor : Removal.removalFactor;
        const auto factor = RemovalSettings::factorValue(factorText);
        if (!factor) {
            ShowError(this, QStringLiteral("'%1' は正しい数値ではありません。").arg(factorText));
            return;
        }
        const auto adjusted = RemovalSettings::adjust(record->labourProd(), *factor, Removal.keta, Removal.cutLevel);
        if (!adjusted) {
            ShowError(this, QStringLiteral("撤去時歩掛の計算結果が大きすぎます (係数 %1)。").arg(factorText));
            return;
        }
        entry.labourProductivity = *adjusted;
    }
    entry.useComposite = CheckBox1->isChecked();
    entry.costQuantity = nmanyin->Value();
    entry.offerQuantity = gmanyin->Value();
    entry.remarkChecked = CheckGroupBox1->Checked();
    entry.remark = X_opt3->currentText();
    // The construction type goes out only when CheckBox3 is checked; otherwise it is empty.
    entry.constructionType = CheckBox3->isChecked() ? constructionType() : QString();
    entry.callerMode = CallerMode;
    entry.systemIndex = SystemIndex;
    // The item number is built from the group, the file slot, the material and the size.
    entry.itemNumber = HostEntry::itemNumberOf(GroupNo, FileSlotIndex, MaterialIndex, SizeIndex);

    // A caller mode with no host window class ends the send silently.
    const QString hostClass = HostEntry::hostWindowClass(CallerMode);
    if (hostClass.isEmpty())
        return;
    CopyDataBus bus;
    const QString host = bus.findWindow(hostClass);
    if (host.isEmpty()) {
        // No host window: nothing is sent and the quantities stay for a
        // later try. A bus folder we had to refuse is worth saying, though.
        if (bus.hasError())
            ShowError(this, QStringLiteral("積算ソフトに転記できません。\n%1").arg(bus.errorString()));
        // With no host window found, nothing is sent and the quantities stay.
        return;
    }
    CopyDataBus::SendResult sent;
    {
        // HostWait lives only in this block, so it is destroyed when send returns and before any
        // result message is shown.
        HostWait wait(WaitText, StopWait, {Label1, FILEPL}, stopOfferDelayMs);
        CopyDataBus::WaitOptions options;
        options.handleUserInput = true;
        // send calls this while it waits; it answers with wait.stopRequested().
        options.stopWaiting = [&wait] { return wait.stopRequested(); };
        sent = bus.send(host, HostEntry::MessageTag, entry.bytes(), bus_, options);
    }
    // Whatever went wrong, the quantities stay: a line sent twice can be
    // deleted in the host, a lost one is easily overlooked.
    using Status = CopyDataBus::SendResult::Status;
    switch (sent.status) {
    // Only an answered send clears the two quantities and the keypad display.
    case Status::Answered:
        nmanyin->setValue(Fixed());
        gmanyin->setValue(Fixed());
        MANYIN->clear();
        return;
    case Status::ClosedWithoutAnswer:
        ShowNotice(this,
                   text("積算ソフトは転記を確認しないまま接続を閉じました。転記されている可能性があります。"
                        "もう一度転記する前に、積算ソフトで確認して下さい。"),
                   Confirm);
        return;
    case Status::TimedOut:
        ShowNotice(this,
                   text("積算ソフトから応答がありませんでした。転記されたかどうか積算ソフトで確認して下さい。")
                       + QStringLiteral("\r\n") + sent.errorString,
                   Confirm);
        return;
    case Status::Abandoned:
        ShowNotice(this,
                   text("積算ソフトの応答を待つのを中止しました。転記されたかどうかは分かりません。"
                        "もう一度転記する前に、積算ソフトで確認して下さい。"),
                   Confirm);
        return;
    case Status::Failed:
        ShowError(this, QStringLiteral("積算ソフトに転記できません。\n%1").arg(sent.errorString));
        return;
    }
}

// ---------------------------------------------------------------- host commands

std::int64_t Th_fuzoku::WMCopyData(const CopyDataMessage &message)
{
    // Messages with any other tag are ignored and answered with 0.
    if (message.dwData != HostEntry::MessageTag)
        return 0;
    QByteArray bytes = message.data;
    // Everything from the first zero byte on is dropped before decoding.
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    // The command is field 1 of the text decoded from code page 932, as NthField counts fields.
    const QString command = NthField(Cp932::decode(bytes), 1);
    if (command == QLatin1String("WM_CLOSE")) {
        // During a send of our own the close waits until that send is done.
        if (sending_)
            closePending_ = true;
        else
            close();
    } else if (command == QLatin1String("WM_Restore")) {
        // The window brought forward is the open modal dialog if there is one, such as the system
        // or removal dialog, else the active window, else this one; a minimized window is restored
        // first.
        QApplication::beep();
        QWidget *front = QApplication::activeModalWidget();
        if (!front)
            front = QApplication::activeWindow();
        if (!front)
            front = this;
        if (front->isMinimized())
            front->showNormal();
        front->raise();
        front->activateWindow();
    }
    // Every message is answered with 0, whatever the command.
    return 0;
}

// ---------------------------------------------------------------- companions and dialogs

void Th_fuzoku::IconButton6Click()
{
    const QString folder = ProgramFolder::path();
    // The argument uses the slot and material numbers of the last clicks; they are empty until a
    // slot or a material has been clicked.
    startCompanion(CompanionLauncher::priceManagerPath(folder), CompanionLauncher::priceManagerCandidates(folder),
                   CompanionLauncher::priceManagerArgument(GroupText, SlotNumberText, MaterialNumberText));
}

void Th_fuzoku::IconButton12Click()
{
    // With no material selected, material 0 is passed.
    const int material = ListBox1->selectedItems().isEmpty() ? 0 : ListBox1->currentRow();
    const QString folder = ProgramFolder::path();
    startCompanion(CompanionLauncher::registrationToolPath(folder),
                   CompanionLauncher::registrationToolCandidates(folder),
                   CompanionLauncher::registrationToolArgument(GroupNo, SlotIndex, material));
}

void Th_fuzoku::startCompanion(const QString &program, const QStringList &lookedAt, const QString &argument)
{
    // A missing program gives a notice listing the places looked at, and nothing is started.
    if (!QFileInfo(program).isFile()) {
        ShowNotice(this,
                   QStringLiteral("プログラム「%1」が見つかりません。\r\n探した場所:\r\n%2")
                       .arg(QFileInfo(program).fileName(), lookedAt.join(QStringLiteral("\r\n"))),
                   Confirm);
        return;
    }
    if (!CompanionLauncher::start(program, argument))
        ShowError(this, QStringLiteral("プログラムを起動できません: %1").arg(program));
}

void Th_fuzoku::IconButton13Click()
{
    // close goes through closeEvent, which defers it during a send and writes the remark history.
    close();
}

void Th_fuzoku::user_selClick()
{
    if (!systemDialog_)
        return;
    // The dialog's fields are set before exec because it returns them unchanged on cancel; the
    // number is 1-based, so SystemIndex 2 becomes button 3.
    systemDialog_->chosenName = SystemName;
    systemDialog_->chosenNumber = SystemIndex + 1;
    systemDialog_->exec();
    // The values are read back whichever way the dialog closed.
    SystemName = systemDialog_->chosenName;
    SystemIndex = systemDialog_->chosenNumber - 1;
    keito->setText(SystemName);
}

void Th_fuzoku::removalClick()
{
    // The dialog works on Removal directly, so the fields are re-shown after exec whether it was
    // accepted or not.
    Tffuzoku_plan plan(Removal, this);
    plan.exec();
    showRemovalFactors();
}

// ---------------------------------------------------------------- events

bool Th_fuzoku::eventFilter(QObject *watched, QEvent *event)
{
    // On a list viewport only press and release are tracked; false lets the list handle the event
    // as usual.
    if (watched == ListBox1->viewport() || watched == ListBox2->viewport()) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            mouseOnList_ = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            mouseOnList_ = false;
        return false;
    }
    // A release on either factor field opens the removal dialog and is consumed.
    if ((watched == removal || watched == Recycle) && event->type() == QEvent::MouseButtonRelease) {
        removalClick();
        return true;
    }
    if ((watched == nmanyin || watched == gmanyin) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return or Enter in the cost field moves to the offer field; in the offer field it sends.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == nmanyin)
                gmanyin->setFocus();
            else
                IconButton15Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Th_fuzoku::closeEvent(QCloseEvent *event)
{
    // A close during a send is ignored and remembered; IconButton15Click closes once the send has
    // returned.
    if (sending_) {
        closePending_ = true;
        event->ignore();
        return;
    }
    // The remark history is written on every close that goes ahead; a write failure is shown, but
    // the close still goes on.
    if (!Remarks.write(ProgramFolder::programFile(QString::fromLatin1(RemarkHistory::FileName))))
        ShowError(this, Remarks.errorString());
    // The bus is closed so that no further host message reaches the closing window.
    bus_->close();
    event->accept();
}
