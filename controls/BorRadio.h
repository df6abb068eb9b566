#pragma once

#include "controls/ColorRef.h"

#include <QColor>
#include <QString>
#include <QWidget>

// An owner-drawn radio button. Radio buttons with the same parent and the
// same GroupIndex form one group: checking one unchecks the others. Only the
// checked button of a group is a tab stop; the arrow keys move the choice
// within the group.
class TBorRadio : public QWidget {
    Q_OBJECT

public:
    explicit TBorRadio(QWidget *parent = nullptr);
    TBorRadio(const QString &caption, QWidget *parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString &caption);
    QColor CheckColor() const { return checkColor_; }
    void setCheckColor(const QColor &color);
    bool Checked() const { return checked_; }
    // Checking a button makes it the group's tab stop, unchecks the rest of
    // its group, fires clicked() and repaints; unchecking only clears it and
    // its tab stop. Setting the current value does nothing.
    void setChecked(bool on);
    bool Down() const { return down_; }
    void setDown(bool on);
    int GroupIndex() const { return groupIndex_; }
    void setGroupIndex(int index);
    QColor Color() const { return color_; }
    void setColor(const QColor &color);
    QColor FontColor() const { return palette().color(QPalette::WindowText); }
    void setFontColor(const QColor &color);

    // Whether the Tab key stops at this button.
    bool tabStop() const { return focusPolicy() & Qt::TabFocus; }

    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QList<TBorRadio *> groupMembers() const;
    void setPressed(bool on);

    QString caption_;
    QColor checkColor_ = kolvat::colorFromColorRef(0);
    bool checked_ = false;
    bool down_ = false;
    int groupIndex_ = 0;
    QColor color_;
    bool pressed_ = false;
};
