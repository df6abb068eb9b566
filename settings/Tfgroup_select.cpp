/*
 * Lets the user pick one of five price groups, or rename one. The dialog is a fixed-size column: a
 * title band, a band label, a 2 × 3 grid of gradient buttons (five groups and cancel) and a status
 * bar with a hint. chooseGroup presets the answer to the current group, shows the configured names
 * and runs the dialog. A plain click on a group sets the answer and closes the dialog, and cancel
 * closes it with the preset answer. A Shift-click renames the group and saves the configuration at
 * once while the dialog stays open.
 */
#include "settings/Tfgroup_select.h"

#include "controls/CaptionBand.h"
#include "controls/ColorRef.h"
#include "controls/GradBox.h"
#include "controls/GradBtn.h"
#include "controls/IconButton.h"
#include "controls/LiteralCaption.h"
#include "core/DataConfig.h"
#include "platform/MessageBoxes.h"
#include "platform/TextGuard.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString DialogTitle = QStringLiteral("Teskora（付属品・器具編）");

struct ButtonLook {
    const char *name;
    const char *caption;
    quint32 face;
    quint32 highlight;
    quint32 shadow;
};

// Order matters: the first five entries become groups 1 to 5, and the sixth becomes the cancel
// button.
const ButtonLook Looks[] = {
    {"group_name1", "付属品1", 12615808, 14928072, 9849675},  {"group_name2", "付属品2", 12615808, 14928072, 9849675},
    {"group_name3", "器具類1", 12615808, 14928072, 9849675},  {"group_name4", "器具類2", 16744576, 16764622, 16714507},
    {"group_name5", "器具類3", 16744576, 16764622, 16714507}, {"GradBtn10", "キャンセル", 10652814, 13879754, 6771798},
};

TGradBtn *makeButton(QWidget *parent, const ButtonLook &look)
{
    auto *button = new TGradBtn(QString::fromUtf8(look.caption), parent);
    button->setObjectName(QString::fromLatin1(look.name));
    button->setFixedSize(97, 24);
    button->setCursor(Qt::PointingHandCursor);
    button->setBeginColor(kolvat::colorFromColorRef(look.face));
    // The highlight value serves as both the gradient's end colour and the button highlight.
    button->setEndColor(kolvat::colorFromColorRef(look.highlight));
    button->setBtnHiliteClr(kolvat::colorFromColorRef(look.highlight));
    button->setBtnShadowClr(kolvat::colorFromColorRef(look.shadow));
    return button;
}

} // namespace

Tfgroup_select::Tfgroup_select(kolvat::DataConfig &config, QWidget *parent)
    : QDialog(parent),
      config_(config)
{
    setObjectName(QStringLiteral("fgroup_select"));
    setWindowTitle(QStringLiteral("Teskora（配管付属品・器具編）"));
    setModal(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *titleBand = new TCaptionBand(DialogTitle, TCaptionBand::Icon::Computer, this);
    titleBand->setObjectName(QStringLiteral("Panel1"));
    titleBand->iconButton()->setObjectName(QStringLiteral("IconButton1"));
    titleBand->titleLabel()->setObjectName(QStringLiteral("Label1"));
    titleBand->gradient()->setObjectName(QStringLiteral("GradBox1"));
    column->addWidget(titleBand);

    auto *band = new QLabel(QStringLiteral("グル－プ選択"), this);
    band->setObjectName(QStringLiteral("Label2"));
    band->setFixedHeight(22);
    band->setAutoFillBackground(true);
    band->setIndent(8);
    QPalette bandPalette = band->palette();
    bandPalette.setColor(QPalette::Window, kolvat::colorFromColorRef(kolvat::BandColor));
    bandPalette.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(bandPalette);
    column->addWidget(band);

    auto *buttons = new QWidget(this);
    auto *grid = new QGridLayout(buttons);
    grid->setContentsMargins(40, 16, 40, 12);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(12);
    for (int i = 0; i < 6; ++i) {
        TGradBtn *button = makeButton(buttons, Looks[i]);
        // i / 3 and i % 3 fill two rows of three, e.g. i = 4 lands in row 1, column 1.
        grid->addWidget(button, i / 3, i % 3);
        if (i < 5) {
            groupButtons_[size_t(i)] = button;
            // Tag i + 1 makes the button at index 0 group 1.
            connect(button, &TGradBtn::clicked, this, [this, i] { group_name1Click(i + 1); });
        } else {
            GradBtn10 = button;
            connect(button, &TGradBtn::clicked, this, &Tfgroup_select::GradBtn10Click);
        }
    }
    column->addWidget(buttons, 1);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);
    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    auto *first = new QLabel(status);
    first->setObjectName(QStringLiteral("StatusPanel0"));
    first->setMinimumWidth(60);
    auto *second = new QLabel(QStringLiteral("グループ名変更は、SHIFTキーを押しながら左クリック"), status);
    second->setObjectName(QStringLiteral("StatusPanel1"));
    status->addWidget(first);
    status->addWidget(second, 1);
    column->addWidget(status);

    setFixedSize(440, 195);
}

int Tfgroup_select::chooseGroup(int current)
{
    // Presetting group_ means cancelling or closing the window returns current unchanged.
    group_ = current;
    showGroupNames();
    exec();
    // The exec() result is ignored; group_ alone carries the answer.
    return group_;
}

// The buttons show the names the configuration holds, so that a name given
// by a rename is what the user sees the next time too.
void Tfgroup_select::showGroupNames()
{
    for (int k = 1; k <= 5; ++k)
        groupButtons_[size_t(k - 1)]->setText(kolvat::literalCaption(config_.groupName(k)));
}

void Tfgroup_select::group_name1Click(int tag)
{
    // The modifier state is read from the keyboard at the time of the click.
    if (!(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier)) {
        group_ = tag;
        accept();
        return;
    }
    TGradBtn *button = groupButton(tag);
    const auto name = kolvat::AskText(this, DialogTitle, QStringLiteral("グル－プ名を入力してください"),
                                      config_.groupName(tag), &kolvat::TextGuard::cp932Refusal);
    if (!name)
        return;
    config_.setGroupName(tag, *name);
    button->setText(kolvat::literalCaption(*name));
    // The rename is saved at once; if saving fails, the error is shown but the new name stays in
    // the configuration and on the button.
    if (!config_.save())
        kolvat::ShowError(this, config_.errorString());
}

void Tfgroup_select::GradBtn10Click()
{
    // Rejecting leaves group_ as chooseGroup preset it.
    reject();
}
