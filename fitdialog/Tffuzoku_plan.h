#pragma once

#include "fitdialog/RemovalSettings.h"

#include <QDialog>

class QPushButton;
class QRadioButton;
class TNValEditC;

// The removal-work plan dialog: the two factors applied to the plumber's
// labour productivity for removal and removal-and-reuse work, and how the
// adjusted productivity is rounded. Created for each opening from the main
// window; "確　定" takes the values into the main window's settings and
// rewrites "kolvat_f.adv".
class Tffuzoku_plan : public QDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 441;
    static constexpr int ClientHeight = 244;

    Tffuzoku_plan(kolvat::RemovalSettings &settings, QWidget *parent = nullptr);

    TNValEditC *NValEditC1 = nullptr; // 撤　去
    TNValEditC *NValEditC2 = nullptr; // 撤去再利用
    QRadioButton *ba1 = nullptr;
    QRadioButton *ba2 = nullptr;
    QRadioButton *ba3 = nullptr;
    QRadioButton *aa1 = nullptr;
    QRadioButton *aa2 = nullptr;
    QRadioButton *aa3 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    void FormShow();
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    kolvat::RemovalSettings &settings_;
    bool shownOnce_ = false;
};
