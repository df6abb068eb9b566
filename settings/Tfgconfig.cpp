/*
 * Builds the data file settings dialog: one tab per group, each with a row of two read-only boxes
 * per slot. All slot boxes sit in flat arrays indexed by the global slot number minus one. The
 * dialog catches left clicks on the boxes in its event filter and sends them to the name or path
 * actions. Every action writes to the shared DataConfig at once and updates its box; only the
 * register button saves the file. showConfig refills every control from the configuration each
 * time the dialog is shown.
 */
#include "settings/Tfgconfig.h"

#include "controls/BoxLabel.h"
#include "controls/ColorRef.h"
#include "controls/IconButton.h"
#include "core/DataConfig.h"
#include "core/ProgramFolder.h"
#include "platform/MessageBoxes.h"
#include "settings/DialogButtonBar.h"

#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

namespace {

constexpr quint32 HeaderColor = 12615808;
// Row j sits at y = 20 + 25 * (j - 1); row 10 lands at 245, inside the group box 276 high.
constexpr int RowPitch = 25;

const QString DesignCaption = QStringLiteral("Teskora（配管付属品・器具編）");
const QString NameHint = QStringLiteral("ボタンの名称を入力します");
const QString PathHint =
    QStringLiteral("割り当てるファイルをクリックして指定します。ファイルは先に存在している必要があります");
const QString RegisteredNotice = QStringLiteral("フォルダ－の変更にはソフトウェアの再起動が必要です。\nVersion2.00");
const QString ConfirmButton = QStringLiteral("確認");

QPalette whiteOn(QWidget *w, quint32 background)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, kolvat::colorFromColorRef(background));
    p.setColor(QPalette::WindowText, Qt::white);
    return p;
}

// Read-only and without focus, so text changes only through the click actions, never by typing.
QLineEdit *clickBox(QWidget *parent, const QString &name, const QRect &geometry, const QString &hint)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setReadOnly(true);
    box->setFrame(true);
    box->setCursor(Qt::PointingHandCursor);
    box->setToolTip(hint);
    box->setFocusPolicy(Qt::NoFocus);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, Qt::white);
    box->setPalette(p);
    return box;
}

// A tab caption shows "&" only when doubled.
QString tabCaption(QString name)
{
    // Example: "A&B" becomes "A&&B", which shows as "A&B" instead of underlining B.
    return name.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

Tfgconfig::Tfgconfig(const kolvat::Edition &edition, kolvat::DataConfig &config, QWidget *parent, bool loadConfig)
    : QDialog(parent),
      edition_(edition),
      config_(config)
{
    setObjectName(QStringLiteral("fgconfig"));
    setWindowTitle(DesignCaption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(680, 417);

    BoxLabel1 = new TBoxLabel(this);
    BoxLabel1->setObjectName(QStringLiteral("BoxLabel1"));
    BoxLabel1->setGeometry(6, 6, 420, 22);
    BoxLabel1->setAlignment(Qt::AlignLeft);
    BoxLabel1->setColor(kolvat::colorFromColorRef(HeaderColor));
    BoxLabel1->setFontColor(Qt::white);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 33, 665, 345);
    // Pages are added in group order, so tab index k - 1 is group k, which showConfig relies on.
    for (int k = 1; k <= kolvat::DataConfig::GroupCount; ++k)
        buildPage(k);

    auto *bar = new DialogButtonBar(this, QRect(0, 382, 680, 35));
    bar->addDecoration("IconButton1", QStyle::SP_DirHomeIcon, QRect(3, 2, 31, 31));
    IconButton2 =
        bar->addButton("IconButton2", QStringLiteral("登  録"), QStyle::SP_DialogSaveButton, QRect(470, 2, 100, 31));
    IconButton2->setToolTip(QStringLiteral("設定を保存します"));
    IconButton3 =
        bar->addButton("IconButton3", QStringLiteral("Exit"), QStyle::SP_DialogCloseButton, QRect(574, 2, 100, 31));
    IconButton3->setToolTip(QStringLiteral("閉じます"));
    connect(IconButton2, &TIconButton::clicked, this, &Tfgconfig::IconButton2Click);
    connect(IconButton3, &TIconButton::clicked, this, &Tfgconfig::IconButton3Click);

    // A failed load does not stop the dialog: the message is kept for loadError() and the controls
    // show whatever the configuration holds.
    if (loadConfig && !config_.load())
        loadError_ = config_.errorString();
    showConfig();
}

void Tfgconfig::buildPage(int k)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet%1").arg(k));
    auto *box = new QGroupBox(QStringLiteral("ボタン名(ファイル名)"), page);
    box->setObjectName(QStringLiteral("GroupBox%1").arg(k));
    box->setGeometry(6, 4, 647, 276);
    for (int j = 1; j <= kolvat::DataConfig::SlotsPerGroup; ++j) {
        const int n = kolvat::DataConfig::slotNumber(k, j);
        const int y = 20 + RowPitch * (j - 1);
        auto *number = new QLabel(QString::number(j), box);
        number->setObjectName(QStringLiteral("Label%1").arg(n));
        number->setGeometry(10, y + 2, 15, 17);
        number->setAlignment(Qt::AlignCenter);
        number->setAutoFillBackground(true);
        number->setPalette(whiteOn(number, HeaderColor));
        // slotNumber maps group k and row j to the global number n, and the arrays of 50 are
        // indexed by n - 1.
        nameBoxes_[size_t(n - 1)] = clickBox(box, QStringLiteral("BN%1").arg(n), QRect(30, y, 105, 21), NameHint);
        pathBoxes_[size_t(n - 1)] = clickBox(box, QStringLiteral("fn%1").arg(n), QRect(140, y, 495, 21), PathHint);
        // The dialog filters the boxes' events so that a click on a read-only box can start its
        // action.
        nameBoxes_[size_t(n - 1)]->installEventFilter(this);
        pathBoxes_[size_t(n - 1)]->installEventFilter(this);
    }
    auto *folder = new QPushButton(QStringLiteral("フォルダ－で指定"), page);
    folder->setObjectName(QStringLiteral("Button%1").arg(k));
    folder->setGeometry(527, 285, 126, 25);
    folder->setCursor(Qt::PointingHandCursor);
    folder->setToolTip(QStringLiteral("フォルダ－を選んで、このページの10ファイルをまとめて割り当てます"));
    // The lambda captures k, so one handler serves the folder button of every page.
    connect(folder, &QPushButton::clicked, this, [this, k] { Button1Click(k); });
    folderButtons_[size_t(k - 1)] = folder;
    // The tab caption is left empty here; showConfig sets it from the group name.
    PageControl1->addTab(page, QString());
}

// The controls mirror the configuration; they are filled again at every
// showing, since the editor window and the group dialog change names too.
void Tfgconfig::showConfig()
{
    for (int k = 1; k <= kolvat::DataConfig::GroupCount; ++k) {
        PageControl1->setTabText(k - 1, tabCaption(config_.groupName(k)));
        // A group the configuration hides keeps its page but hides its tab.
        PageControl1->setTabVisible(k - 1, config_.isGroupShown(k));
    }
    for (int n = 1; n <= kolvat::DataConfig::SlotCount; ++n) {
        nameBoxes_[size_t(n - 1)]->setText(config_.slotName(n));
        pathBoxes_[size_t(n - 1)]->setText(config_.slotPath(n));
        // Caret at 0 shows the start of a path too long for the box.
        pathBoxes_[size_t(n - 1)]->setCursorPosition(0);
    }
}

int Tfgconfig::execFor(const QString &titleText)
{
    // The title is set again at every call, and showConfig brings in names changed elsewhere since
    // the last showing.
    setWindowTitle(titleText);
    BoxLabel1->setCaption(titleText + QStringLiteral("データファイル設定"));
    showConfig();
    PageControl1->setCurrentIndex(0);
    return exec();
}

bool Tfgconfig::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release starts an action; returning true consumes it, and every other
    // event goes on to QDialog.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (int n = 1; n <= kolvat::DataConfig::SlotCount; ++n) {
            if (watched == nameBoxes_[size_t(n - 1)]) {
                BN1Click(n);
                return true;
            }
            if (watched == pathBoxes_[size_t(n - 1)]) {
                fn1Click(n);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString Tfgconfig::slotNameInputTitle()
{
    return QStringLiteral("ボタン名の設定");
}

void Tfgconfig::BN1Click(int n)
{
    // No check is passed, so any text is taken as the name; the prompt is the window title, and
    // cancelling leaves the name as it was.
    const auto name = kolvat::AskText(this, slotNameInputTitle(), windowTitle(), config_.slotName(n));
    if (!name)
        return;
    config_.setSlotName(n, *name);
    nameBoxes_[size_t(n - 1)]->setText(*name);
}

QString Tfgconfig::fileFilter(const kolvat::Edition &edition)
{
    switch (edition.family()) {
    case kolvat::EditionFamily::Piping:
        return QStringLiteral("複合単価器具、配管付属品ファイル(*.FDB)|*.FDB|全てのファイル|*.*");
    case kolvat::EditionFamily::DuctFixture:
        return QStringLiteral("複合単価ダクト器具、付属品ファイル(*.FDB)|*.FDB|全てのファイル|*.*");
    case kolvat::EditionFamily::SpiralDuct: break;
    }
    return QStringLiteral("複合単価スパイラルダクトファイル(*.FDD)|*.FDD|全てのファイル|*.*");
}

QString Tfgconfig::defaultExtension(const kolvat::Edition &edition)
{
    // Matches the filter above: FDD only for spiral duct, FDB otherwise.
    return edition.isSpiralDuct() ? QStringLiteral("FDD") : QStringLiteral("FDB");
}

void Tfgconfig::fn1Click(int n)
{
    // The file need not exist yet: opening the slot creates a blank price file.
    const auto path = kolvat::AskOpenFileName(this, fileFilter(edition_), defaultExtension(edition_), false);
    if (!path)
        return;
    // Native separators become "/" and the path is cleaned, e.g. "C:/data/../prices/a.FDB" is
    // stored as "C:/prices/a.FDB".
    const QString stored = QDir::cleanPath(QDir::fromNativeSeparators(*path));
    config_.setSlotPath(n, stored);
    pathBoxes_[size_t(n - 1)]->setText(stored);
    pathBoxes_[size_t(n - 1)]->setCursorPosition(0);
}

QString Tfgconfig::folderSlotPath(const kolvat::Edition &edition, const QString &folder, int k, int j)
{
    const int n = kolvat::DataConfig::slotNumber(k, j);
    QString name;
    switch (edition.family()) {
    // Piping uses the row number j, so every group gets ftanka1 … ftanka10; the other families use
    // the global number n.
    case kolvat::EditionFamily::Piping: name = QStringLiteral("ftanka%1.FDB").arg(j); break;
    case kolvat::EditionFamily::DuctFixture: name = QStringLiteral("kigu%1.dxa").arg(n); break;
    case kolvat::EditionFamily::SpiralDuct: name = QStringLiteral("spilal%1.dxa").arg(n); break;
    }
    QString base = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    // cleanPath drops a trailing "/" except at a root, so "D:/data/" becomes "D:/data/ftanka1.FDB"
    // and a root keeps its single slash.
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + name;
}

void Tfgconfig::Button1Click(int k)
{
    // The caption is empty and the browser opens at the program folder.
    const auto folder = kolvat::AskFolder(this, QString(), kolvat::ProgramFolder::path());
    if (!folder)
        return;
    // Overwrites every path of group k with a generated name, whether or not those files exist.
    for (int j = 1; j <= kolvat::DataConfig::SlotsPerGroup; ++j) {
        const int n = kolvat::DataConfig::slotNumber(k, j);
        config_.setSlotPath(n, folderSlotPath(edition_, *folder, k, j));
        pathBoxes_[size_t(n - 1)]->setText(config_.slotPath(n));
        pathBoxes_[size_t(n - 1)]->setCursorPosition(0);
    }
}

void Tfgconfig::IconButton2Click()
{
    // On a failed save the error box replaces the restart notice.
    if (!config_.save()) {
        kolvat::ShowError(this, config_.errorString());
        return;
    }
    kolvat::ShowNotice(this, RegisteredNotice, ConfirmButton);
}

void Tfgconfig::IconButton3Click()
{
    // Exit only closes the dialog; unsaved changes stay in the shared configuration but are not
    // written to the file.
    accept();
}
