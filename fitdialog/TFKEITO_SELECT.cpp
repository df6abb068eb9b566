/*
 * Builds a fixed-size dialog of ten rows, each a numbered button beside a name box, and fills both
 * from the names file when it is built and again on each show the program asks for. A click on a
 * button or box stores the row's name and number in the public fields and closes the dialog with
 * accept. A Shift-click on a box asks for a new name instead, puts it into the box, the button
 * property and the SystemNames copy, and rewrites the whole names file at once. Clicks on the
 * boxes reach the dialog's event filter, which finds the row from each box's "tag" property.
 */
#include "fitdialog/TFKEITO_SELECT.h"

#include "controls/GradBtn.h"
#include "core/ProgramFolder.h"
#include "fitdialog/HeaderStrip.h"
#include "platform/MessageBoxes.h"
#include "platform/TextGuard.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

using namespace kolvat;

namespace {
// The name held by a numbered button travels with the button, apart from the
// name box, as the two copies are kept.
constexpr const char *NameProperty = "systemName";

QString namesFile()
{
    return ProgramFolder::programFile(QString::fromLatin1(SystemNames::FileName));
}
} // namespace

TFKEITO_SELECT::TFKEITO_SELECT(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFKEITO_SELECT"));
    setWindowTitle(QString::fromLatin1(HostTitle));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    setFixedSize(ClientWidth, ClientHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    new HeaderStrip(QStringLiteral("QUANTIX EX"), this);

    HeaderStrip::addCaptionBar(QStringLiteral("系統名選択"), ClientWidth, this);

    // Rows are 24 pixels apart from y = 58, so row 10 starts at 58 + 216 = 274 and its 22-pixel
    // height ends at 296, just above the status line at 300.
    for (int n = 1; n <= SystemNames::Count; ++n) {
        const int top = 58 + 24 * (n - 1);
        auto *button = new TGradBtn(QString::number(n), this);
        button->setObjectName(QStringLiteral("GradBtn%1").arg(n));
        button->setProperty("tag", n);
        button->setGeometry(10, top, 40, 22);
        // n is captured by value, so each button reports its own row.
        connect(button, &QAbstractButton::clicked, this, [this, n] { GradBtnClick(n); });
        GradBtn[size_t(n - 1)] = button;

        auto *box = new QLabel(this);
        box->setObjectName(QStringLiteral("StaticText%1").arg(n));
        // eventFilter reads this tag back as the row number of the clicked box.
        box->setProperty("tag", n);
        box->setGeometry(56, top, ClientWidth - 66, 22);
        box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        box->setIndent(6);
        box->setAutoFillBackground(true);
        QPalette boxPal = box->palette();
        boxPal.setColor(QPalette::Window, Qt::white);
        box->setPalette(boxPal);
        box->setCursor(Qt::PointingHandCursor);
        box->setToolTip(QStringLiteral("クリックで選択、Shift+クリックで名称を変更します"));
        // A QLabel emits no click signal, so mouse releases on the box are routed to this dialog's
        // eventFilter.
        box->installEventFilter(this);
        StaticText[size_t(n - 1)] = box;
    }

    StatusLine = new QLabel(QStringLiteral("系統を選んで下さい。Shift+クリックで系統名を変更できます。"), this);
    StatusLine->setObjectName(QStringLiteral("StatusBar"));
    StatusLine->setGeometry(6, 300, ClientWidth - 12, 20);

    Button1 = new QPushButton(QStringLiteral("キャンセル"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(ClientWidth - 100, 326, 90, 28);
    connect(Button1, &QPushButton::clicked, this, &TFKEITO_SELECT::Button1Click);

    // Loading here fills the boxes before the first show as well.
    loadNames();
}

QString TFKEITO_SELECT::buttonName(int n) const
{
    if (n < 1 || n > SystemNames::Count)
        return {};
    // Returns the property copy, which loadNames and a rename keep equal to the box text; a button
    // click reports this copy, a box click reports the box text.
    return GradBtn[size_t(n - 1)]->property(NameProperty).toString();
}

void TFKEITO_SELECT::loadNames()
{
    // read keeps the names it could decode even when it fails, so the boxes are filled before the
    // error is shown.
    const bool ok = names_.read(namesFile());
    for (int n = 1; n <= SystemNames::Count; ++n) {
        StaticText[size_t(n - 1)]->setText(names_.name(n));
        GradBtn[size_t(n - 1)]->setProperty(NameProperty, names_.name(n));
    }
    if (!ok)
        ShowError(this, names_.errorString());
}

void TFKEITO_SELECT::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only shows the program asks for, such as exec from the main window, reload the file; a
    // spontaneous show from the window system keeps what is on screen.
    if (!event->spontaneous())
        loadNames();
}

void TFKEITO_SELECT::StaticTextClick(int n, bool shiftHeld)
{
    if (n < 1 || n > SystemNames::Count)
        return;
    QLabel *box = StaticText[size_t(n - 1)];
    // A plain click picks the row and accepts, even when its name is empty.
    if (!shiftHeld) {
        chosenName = box->text();
        chosenNumber = n;
        accept();
        return;
    }
    // A cancelled prompt yields no value, and the return below then leaves the box, the button and
    // the file unchanged.
    const auto renamed = AskText(this, QString::fromLatin1(HostTitle), QStringLiteral("系統名を入力してください"),
                                 box->text(), &TextGuard::cp932Refusal);
    if (!renamed)
        return;
    box->setText(*renamed);
    GradBtn[size_t(n - 1)]->setProperty(NameProperty, *renamed);
    names_.setName(n, *renamed);
    // The file is rewritten on each rename; if writing fails the new name still stays in the box,
    // on the button and in names_ for this session.
    if (!names_.write(namesFile()))
        ShowError(this, names_.errorString());
}

void TFKEITO_SELECT::GradBtnClick(int n)
{
    chosenName = buttonName(n);
    chosenNumber = n;
    accept();
}

void TFKEITO_SELECT::Button1Click()
{
    // Nothing is stored on cancel, so chosenName and chosenNumber keep the values the caller set
    // before exec.
    reject();
}

bool TFKEITO_SELECT::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // An object without a "tag" property reads as 0, so the n >= 1 test lets only the name
        // boxes through.
        const int n = watched->property("tag").toInt();
        if (mouse->button() == Qt::LeftButton && n >= 1) {
            // Shift as it is held at the moment of the click.
            const bool shift = (mouse->modifiers() | QGuiApplication::queryKeyboardModifiers()) & Qt::ShiftModifier;
            StaticTextClick(n, shift);
            // The release is consumed, so the label does no further handling of it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
