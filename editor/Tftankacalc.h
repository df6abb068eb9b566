#pragma once

#include "core/PriceCalc.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QRadioButton;
class QPushButton;
class QGroupBox;
class TNValEdit;

// The batch unit-price dialog "単価計算" of the command "現在の資材単価計算":
// how the five level prices are computed (list price x rate, or cost x
// markup), the five rates in percent, the unit to round to and the rounding.
// "実 行" accepts, "Exit" and closing reject; settings() hands the choices to
// PriceCalc::BatchUnitPrice.
class Tftankacalc : public QDialog {
    Q_OBJECT

public:
    explicit Tftankacalc(QWidget *parent = nullptr);

    kolvat::PriceCalc::BatchSettings settings() const;

    // Group "計算方法と掛率": the method pair (one of the two is checked)
    // and the rates Lev1..Lev5.
    QGroupBox *GroupBox1 = nullptr;
    QCheckBox *CheckBox1 = nullptr; // "提 出=定価×掛 率％" (default)
    QCheckBox *CheckBox2 = nullptr; // "提 出=原 価×割増率％"
    TNValEdit *Lev1 = nullptr;
    TNValEdit *Lev2 = nullptr;
    TNValEdit *Lev3 = nullptr;
    TNValEdit *Lev4 = nullptr;
    TNValEdit *Lev5 = nullptr;
    // Group "有効桁": units 1 (default), 10, 100, 1000, 10000.
    QGroupBox *GroupBox2 = nullptr;
    QRadioButton *bd1 = nullptr;
    QRadioButton *bd2 = nullptr;
    QRadioButton *bd3 = nullptr;
    QRadioButton *bd4 = nullptr;
    QRadioButton *bd5 = nullptr;
    // Group "端数処理".
    QGroupBox *GroupBox3 = nullptr;
    QRadioButton *bc1 = nullptr;    // "四捨五入" (default)
    QRadioButton *bc2 = nullptr;    // "切り上げ"
    QRadioButton *bc3 = nullptr;    // "切り捨て"
    QPushButton *Button1 = nullptr; // "実 行"
    QPushButton *Button2 = nullptr; // "Exit"

private slots:
    void Button1Click();
    void Button2Click();
    void CheckBox1Click();
    void CheckBox2Click();

private:
    std::array<TNValEdit *, 5> levFields() const { return {Lev1, Lev2, Lev3, Lev4, Lev5}; }
};
