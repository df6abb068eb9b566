#include "fitdialog/Tffuzoku_plan.h"

#include "controls/NValEditC.h"
#include "core/ProgramFolder.h"
#include "fitdialog/HeaderStrip.h"
#include "platform/MessageBoxes.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

using namespace kolvat;

Tffuzoku_plan::Tffuzoku_plan(RemovalSettings &settings, QWidget *parent)
    : QDialog(parent),
      settings_(settings)
{
    setObjectName(QStringLiteral("Tffuzoku_plan"));
    setWindowTitle(QStringLiteral("付属品入力ダイアログ"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    setFixedSize(ClientWidth, ClientHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    new HeaderStrip(QStringLiteral("QUANTIX EX"), this);
    HeaderStrip::addCaptionBar(QStringLiteral("撤去時歩掛設定:配管工掛率（新設×）を入力して下さい。"), ClientWidth,
                               this);

    auto *factors = new QGroupBox(QStringLiteral("掛率"), this);
    factors->setGeometry(10, 60, 150, 130);
    auto *removalLabel = new QLabel(QStringLiteral("撤　去"), factors);
    removalLabel->setGeometry(10, 24, 130, 16);
    NValEditC1 = new TNValEditC(factors);
    NValEditC1->setObjectName(QStringLiteral("NValEditC1"));
    NValEditC1->setGeometry(10, 42, 130, 24);
    auto *reuseLabel = new QLabel(QStringLiteral("撤去再利用"), factors);
    reuseLabel->setGeometry(10, 72, 130, 16);
    NValEditC2 = new TNValEditC(factors);
    NValEditC2->setObjectName(QStringLiteral("NValEditC2"));
    NValEditC2->setGeometry(10, 90, 130, 24);
    for (TNValEditC *field : {NValEditC1, NValEditC2}) {
        field->setZeroDisplay(true);
        field->setEnterNext(true);
        // The text shown is stored as the factor and read back as a number
        // when an entry is sent: no thousands separators in it.
        field->setPutAComma(false);
    }

    auto *keta = new QGroupBox(QStringLiteral("計算後の小数有効桁"), this);
    keta->setGeometry(170, 60, 125, 130);
    ba1 = new QRadioButton(QStringLiteral("第１位まで"), keta);
    ba2 = new QRadioButton(QStringLiteral("第２位まで"), keta);
    ba3 = new QRadioButton(QStringLiteral("第３位まで"), keta);
    // The button group keeps exactly one of ba1..ba3 checked as one set; ba1 stays the choice
    // until FormShow sets the stored KETA.
    auto *ketaGroup = new QButtonGroup(this);
    int y = 28;
    // Radios are stacked 30 pixels apart from y = 28, at 28, 58 and 88 inside the group box.
    for (QRadioButton *radio : {ba1, ba2, ba3}) {
        radio->setGeometry(12, y, 105, 20);
        ketaGroup->addButton(radio);
        y += 30;
    }
    ba1->setObjectName(QStringLiteral("ba1"));
    ba2->setObjectName(QStringLiteral("ba2"));
    ba3->setObjectName(QStringLiteral("ba3"));
    ba1->setChecked(true);

    auto *cut = new QGroupBox(QStringLiteral("有効桁以下処理"), this);
    cut->setGeometry(305, 60, 126, 130);
    aa1 = new QRadioButton(QStringLiteral("四捨五入"), cut);
    aa2 = new QRadioButton(QStringLiteral("切り上げ"), cut);
    aa3 = new QRadioButton(QStringLiteral("切り捨て"), cut);
    auto *cutGroup = new QButtonGroup(this);
    y = 28;
    for (QRadioButton *radio : {aa1, aa2, aa3}) {
        radio->setGeometry(12, y, 105, 20);
        cutGroup->addButton(radio);
        y += 30;
    }
    aa1->setObjectName(QStringLiteral("aa1"));
    aa2->setObjectName(QStringLiteral("aa2"));
    aa3->setObjectName(QStringLiteral("aa3"));
    aa1->setChecked(true);

    Button1 = new QPushButton(QStringLiteral("確　定"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(ClientWidth - 200, 204, 90, 30);
    Button2 = new QPushButton(QStringLiteral("キャンセル"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(ClientWidth - 100, 204, 90, 30);
    connect(Button1, &QPushButton::clicked, this, &Tffuzoku_plan::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tffuzoku_plan::Button2Click);
}

void Tffuzoku_plan::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs on the first show only, so a second show of the same object keeps the user's
    // edits instead of reloading the settings.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    FormShow();
}

void Tffuzoku_plan::FormShow()
{
    QStringList bad;
    // Factor texts are parsed here; one that is not a number gives a zero value in its field, and
    // its text is collected for a single message.
    const auto removal = RemovalSettings::factorValue(settings_.removalFactor);
    const auto reuse = RemovalSettings::factorValue(settings_.reuseFactor);
    NValEditC1->setValue(removal.value_or(Fixed()));
    NValEditC2->setValue(reuse.value_or(Fixed()));
    if (!removal)
        bad << settings_.removalFactor;
    if (!reuse)
        bad << settings_.reuseFactor;

    // A KETA outside 1..3 matches no case and leaves ba1 checked from the constructor, so it is
    // shown as 1, and Button1Click would write it as 1.
    switch (settings_.keta) {
    case 2: ba2->setChecked(true); break;
    case 3: ba3->setChecked(true); break;
    case 1: ba1->setChecked(true); break;
    default: break;
    }
    // Any CUTLEVEL outside 1..3 leaves aa1 checked in the same way, and it is shown as rounding
    // half up.
    switch (settings_.cutLevel) {
    case 2: aa2->setChecked(true); break;
    case 3: aa3->setChecked(true); break;
    case 1: aa1->setChecked(true); break;
    default: break;
    }
    // A factor that is no number is said once; its field starts at 0 so that
    // the user can put it right here.
    if (!bad.isEmpty())
        ShowError(this, QStringLiteral("'%1' は正しい数値ではありません。").arg(bad.join(QStringLiteral("', '"))));
}

void Tffuzoku_plan::Button1Click()
{
    // The field text is stored as the factor exactly as shown; it becomes a number only through
    // factorValue when an entry is sent.
    settings_.removalFactor = NValEditC1->Text();
    settings_.reuseFactor = NValEditC2->Text();
    // Only ba2 or ba3 give 2 or 3; ba1, or no checked button, gives 1, and the rounding choice
    // maps the same way.
    settings_.keta = ba2->isChecked() ? 2 : ba3->isChecked() ? 3 : 1;
    settings_.cutLevel = aa2->isChecked() ? 2 : aa3->isChecked() ? 3 : 1;
    // The settings object is already changed at this point, so a failed write still leaves the new
    // values in use for the session.
    if (!settings_.write(ProgramFolder::programFile(QString::fromLatin1(RemovalSettings::FileName)))) {
        // The values are taken for this session; the dialog stays open so
        // that the user sees the file was not written.
        ShowError(this, settings_.errorString());
        return;
    }
    // The dialog accepts only after the file was written.
    accept();
}

void Tffuzoku_plan::Button2Click()
{
    reject();
}
