#pragma once

#include "controls/XCheckBox.h"

#include <QWidget>

// A group box whose caption is a check box. The controls inside the box are
// enabled only while the box is checked; a control the program disabled
// itself stays disabled when the box is checked again.
class TCheckGroupBox : public QWidget {
    Q_OBJECT

public:
    explicit TCheckGroupBox(QWidget *parent = nullptr);
    TCheckGroupBox(const QString &caption, QWidget *parent = nullptr);

    // Where the check box sits on the top edge of the frame: Qt::AlignLeft,
    // Qt::AlignHCenter or Qt::AlignRight.
    Qt::Alignment BoxAlignment() const { return boxAlignment_; }
    void setBoxAlignment(Qt::Alignment alignment);
    QString Caption() const;
    void setCaption(const QString &caption);
    bool Checked() const;
    void setChecked(bool on);

    TXCheckBox *checkBox() const { return checkBox_; }

signals:
    // The check box changed, by a click, a key or the program; the controls
    // inside are already enabled or disabled to match.
    void OnCheckBoxClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void childEvent(QChildEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void placeCheckBox();
    void enableContents(bool on);
    void enableContent(QWidget *child, bool on);

    TXCheckBox *checkBox_ = nullptr;
    Qt::Alignment boxAlignment_ = Qt::AlignLeft;
};
