#pragma once

#include <QCheckBox>

// The check box of a check group box. With AllowGrayed a click runs through
// unchecked, grayed and checked; without it, only checked and unchecked. The
// program can set any State, grayed included.
class TXCheckBox : public QCheckBox {
    Q_OBJECT

public:
    enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
    Q_ENUM(TCheckBoxState)

    explicit TXCheckBox(QWidget *parent = nullptr);
    TXCheckBox(const QString &caption, QWidget *parent = nullptr);

    bool AllowGrayed() const { return allowGrayed_; }
    void setAllowGrayed(bool on) { allowGrayed_ = on; }
    TCheckBoxState State() const;
    void setState(TCheckBoxState state);

signals:
    // Every change of State, by the user or by the program.
    void stateChange(TXCheckBox::TCheckBoxState state);

protected:
    void nextCheckState() override;

private:
    bool allowGrayed_ = false;
};
