/*
 * Builds the batch unit-price dialog in code and turns its choices into PriceCalc::BatchSettings.
 * The constructor lays out the method pair with the five rate fields, the rounding-unit group and
 * the rounding group. It sets their defaults (list price times rate, unit 1, round half) and
 * connects the two buttons and the two checkboxes. The checkbox slots keep one method checked, and
 * "実 行" accepts while "Exit" rejects. settings() reads the widgets afresh on each call.
 */
#include "editor/Tftankacalc.h"

#include "controls/NValEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using kolvat::Fixed;
using kolvat::PriceCalc;

Tftankacalc::Tftankacalc(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ftankacalc"));
    setWindowTitle(QStringLiteral("単価計算"));
    setModal(true);
    // The face and 12-pixel size are set on the dialog so the child widgets inherit them.
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    setFont(font);

    auto *column = new QVBoxLayout(this);

    GroupBox1 = new QGroupBox(QStringLiteral("計算方法と掛率"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *method = new QGridLayout(GroupBox1);
    CheckBox1 = new QCheckBox(QStringLiteral("提 出=定価×掛 率％"), GroupBox1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(QStringLiteral("提 出=原 価×割増率％"), GroupBox1);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    method->addWidget(CheckBox1, 0, 0, 1, 5);
    method->addWidget(CheckBox2, 1, 0, 1, 5);
    // Pointers to the Lev1..Lev5 members let one loop create the five fields and store each in its
    // member; field i goes in column i, its caption in row 2 and the field in row 3.
    TNValEdit **fields[] = {&Lev1, &Lev2, &Lev3, &Lev4, &Lev5};
    for (int i = 0; i < 5; ++i) {
        auto *label = new QLabel(QStringLiteral("Level%1").arg(i + 1), GroupBox1);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setAlignment(Qt::AlignCenter);
        auto *field = new TNValEdit(GroupBox1);
        field->setObjectName(QStringLiteral("Lev%1").arg(i + 1));
        field->setZeroDisplay(true);
        field->setFixedWidth(60);
        label->setBuddy(field);
        *fields[i] = field;
        method->addWidget(label, 2, i);
        method->addWidget(field, 3, i);
    }
    column->addWidget(GroupBox1);

    auto *choices = new QHBoxLayout;
    GroupBox2 = new QGroupBox(QStringLiteral("有効桁"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *units = new QVBoxLayout(GroupBox2);
    // Same pattern for bd1..bd5; all five share GroupBox2 as parent, so Qt's auto-exclusive radio
    // buttons keep at most one of them checked.
    QRadioButton **unitButtons[] = {&bd1, &bd2, &bd3, &bd4, &bd5};
    const char *unitCaptions[] = {"1", "10", "100", "1000", "10000"};
    for (int i = 0; i < 5; ++i) {
        auto *button = new QRadioButton(QString::fromLatin1(unitCaptions[i]), GroupBox2);
        button->setObjectName(QStringLiteral("bd%1").arg(i + 1));
        *unitButtons[i] = button;
        units->addWidget(button);
    }
    bd1->setChecked(true);
    choices->addWidget(GroupBox2);

    GroupBox3 = new QGroupBox(QStringLiteral("端数処理"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto *rounding = new QVBoxLayout(GroupBox3);
    bc1 = new QRadioButton(QStringLiteral("四捨五入"), GroupBox3);
    bc1->setObjectName(QStringLiteral("bc1"));
    bc2 = new QRadioButton(QStringLiteral("切り上げ"), GroupBox3);
    bc2->setObjectName(QStringLiteral("bc2"));
    bc3 = new QRadioButton(QStringLiteral("切り捨て"), GroupBox3);
    bc3->setObjectName(QStringLiteral("bc3"));
    bc1->setChecked(true);
    for (QRadioButton *b : {bc1, bc2, bc3})
        rounding->addWidget(b);
    rounding->addStretch(1);
    choices->addWidget(GroupBox3);
    column->addLayout(choices);

    auto *buttons = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("実 行"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Push buttons in a QDialog are auto-default otherwise, so Enter typed in a rate field could
    // press one; with both turned off, Enter presses neither.
    Button1->setAutoDefault(false);
    Button2 = new QPushButton(QStringLiteral("Exit"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    column->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &Tftankacalc::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tftankacalc::Button2Click);
    connect(CheckBox1, &QCheckBox::clicked, this, &Tftankacalc::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::clicked, this, &Tftankacalc::CheckBox2Click);
}

// The two methods exclude each other; clicking the checked one keeps it.
void Tftankacalc::CheckBox1Click()
{
    // The clicked signal comes after Qt has already toggled the box, so clicking the checked box
    // first unchecks it and this line checks it again.
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(false);
}

// Mirror of CheckBox1Click for the cost-times-markup method.
void Tftankacalc::CheckBox2Click()
{
    CheckBox2->setChecked(true);
    CheckBox1->setChecked(false);
}

void Tftankacalc::Button1Click()
{
    accept();
}

void Tftankacalc::Button2Click()
{
    reject();
}

// Copies the five rates in field order into lev[0..4] and maps the checked radio buttons to a
// rounding unit and an offset.
PriceCalc::BatchSettings Tftankacalc::settings() const
{
    PriceCalc::BatchSettings s;
    const auto fields = levFields();
    for (int k = 0; k < 5; ++k)
        s.lev[k] = fields[k]->Value();
    // Only CheckBox2 is tested, so every state without CheckBox2 checked yields ListTimesRate.
    s.base = CheckBox2->isChecked() ? PriceCalc::BatchBase::CostTimesMarkup : PriceCalc::BatchBase::ListTimesRate;
    // Tested from the largest unit down: with bd3 checked the unit is 100, and with no button
    // checked it falls through to 1.
    s.unit = bd5->isChecked() ? 10000 : bd4->isChecked() ? 1000 : bd3->isChecked() ? 100 : bd2->isChecked() ? 10 : 1;
    // bc2 gives raw offset 9000, bc3 a zero offset, and bc1 or no checked button raw 5000.
    s.offset = bc2->isChecked() ? Fixed::fromRaw(9000) : bc3->isChecked() ? Fixed() : Fixed::fromRaw(5000);
    return s;
}
