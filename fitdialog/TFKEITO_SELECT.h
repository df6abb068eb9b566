#pragma once

#include "fitdialog/SystemNames.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class TGradBtn;

// The system-name dialog: choose one of ten named piping systems for the
// entries, or give one a new name (Shift-click on its name box). Created once
// at program start and shown modally by the main window; the main window sets
// the chosen name and number before it opens the dialog and reads them back
// afterwards, whichever way the dialog was closed.
class TFKEITO_SELECT : public QDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 344;
    static constexpr int ClientHeight = 361;
    static constexpr const char *HostTitle = "QUANTIX EX VERSION2";

    explicit TFKEITO_SELECT(QWidget *parent = nullptr);

    QString chosenName;
    int chosenNumber = 1;

    std::array<QLabel *, kolvat::SystemNames::Count> StaticText{}; // name boxes 1..10
    std::array<TGradBtn *, kolvat::SystemNames::Count> GradBtn{};  // numbered buttons 1..10
    QPushButton *Button1 = nullptr;
    QLabel *StatusLine = nullptr;

    // The name held by numbered button n (1..10).
    QString buttonName(int n) const;

    void StaticTextClick(int n, bool shiftHeld);
    void GradBtnClick(int n);
    void Button1Click();

    // Reads "keito_name.conf" into both copies of every name.
    void loadNames();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    kolvat::SystemNames names_;
};
