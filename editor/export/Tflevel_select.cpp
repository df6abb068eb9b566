#include "editor/export/Tflevel_select.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Tflevel_select::Tflevel_select(const QString &caption, bool printMode, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("flevel_select"));
    setWindowTitle(caption);
    setModal(true);

    auto *column = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("出力設定"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont headingFont = Label1->font();
    headingFont.setBold(true);
    headingFont.setPixelSize(16);
    Label1->setFont(headingFont);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAutoFillBackground(true);
    QPalette headingPalette = Label1->palette();
    headingPalette.setColor(QPalette::Window, QColor(128, 128, 192));
    headingPalette.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(headingPalette);
    Label1->setMinimumHeight(28);
    column->addWidget(Label1);

    GroupBox1 = new QGroupBox(QStringLiteral("出力単価LEVEL"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *levels = new QVBoxLayout(GroupBox1);
    // Pointers to the member pointers let one loop create each button and store it in its named
    // member; index i becomes kind i + 1, and the sixth button is labelled as the cost.
    QRadioButton **buttons[] = {&level1, &level2, &level3, &level4, &level5, &level6};
    for (int i = 0; i < 6; ++i) {
        const QString text = i < 5 ? QStringLiteral("LEVEL%1").arg(i + 1) : QStringLiteral("原　価");
        auto *button = new QRadioButton(text, GroupBox1);
        button->setObjectName(QStringLiteral("level%1").arg(i + 1));
        *buttons[i] = button;
        levels->addWidget(button);
    }
    // Radio buttons sharing a parent are exclusive, and checking level1 here means one kind is
    // selected from the start.
    level1->setChecked(true);
    column->addWidget(GroupBox1);

    CheckBox7 = new QCheckBox(QStringLiteral("見出しを出力"), this);
    CheckBox7->setObjectName(QStringLiteral("CheckBox7"));
    CheckBox8 = new QCheckBox(QStringLiteral("計算結果を出力"), this);
    CheckBox8->setObjectName(QStringLiteral("CheckBox8"));
    column->addWidget(CheckBox7);
    column->addWidget(CheckBox8);
    // The boxes are created even in print mode, so the accessors need no null check and return
    // false.
    if (printMode) {
        CheckBox7->hide();
        CheckBox8->hide();
    }

    auto *row = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("実　行"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("キャンセル"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    row->addWidget(Button1);
    row->addWidget(Button2);
    column->addLayout(row);
    // The dialog takes the layout's size hint, so hiding the check boxes makes it shorter.
    column->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(220);

    connect(Button1, &QPushButton::clicked, this, &Tflevel_select::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tflevel_select::Button2Click);
}

int Tflevel_select::level() const
{
    const QRadioButton *buttons[] = {level1, level2, level3, level4, level5, level6};
    for (int i = 0; i < 6; ++i) {
        if (buttons[i]->isChecked())
            return i + 1;
    }
    // Fallback for when no button is checked.
    return 1;
}

bool Tflevel_select::headingChecked() const
{
    return CheckBox7->isChecked();
}

bool Tflevel_select::resultsChecked() const
{
    return CheckBox8->isChecked();
}

void Tflevel_select::Button1Click()
{
    // Kept apart from exec()'s result, so closing from the title bar leaves go_ false.
    go_ = true;
    accept();
}

void Tflevel_select::Button2Click()
{
    go_ = false;
    reject();
}
