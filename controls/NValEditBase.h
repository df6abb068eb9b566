#pragma once

#include "controls/NValEditModel.h"

#include <QColor>
#include <QLineEdit>
#include <functional>
#include <memory>

class QMenu;

namespace kolvat {

// The widget side of the numeric edit fields TNValEdit and TNValEditC: a
// right-aligned line edit that never inserts what is typed but hands every
// keystroke to its model and shows the text the model builds, with the caret
// kept at the end. The variants add the Value property in their value type.
class NValEditBase : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int MaxDigits READ MaxDigits WRITE setMaxDigits)
    Q_PROPERTY(int FixDecimal READ FixDecimal WRITE setFixDecimal)
    Q_PROPERTY(bool PrmtNegative READ PrmtNegative WRITE setPrmtNegative)
    Q_PROPERTY(bool PutAComma READ PutAComma WRITE setPutAComma)
    Q_PROPERTY(QChar LeadingChar READ LeadingChar WRITE setLeadingChar)
    Q_PROPERTY(bool ZeroDisplay READ ZeroDisplay WRITE setZeroDisplay)
    Q_PROPERTY(QColor MinusColor READ MinusColor WRITE setMinusColor)
    Q_PROPERTY(bool EnterNext READ EnterNext WRITE setEnterNext)
    Q_PROPERTY(bool ArrowNext READ ArrowNext WRITE setArrowNext)
    Q_PROPERTY(bool DelAllClear READ DelAllClear WRITE setDelAllClear)
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE setAutoSelect)
    Q_PROPERTY(QString Text READ Text)

public:
    // Runs first for every character typed (Enter and Esc included), before
    // the field's own handling; it may change the character or swallow it by
    // setting it to a null QChar. Backspace acts on key-down and is reported
    // afterwards; what the handler does with it changes nothing.
    using KeyPressHandler = std::function<void(QChar &key)>;

    ~NValEditBase() override;

    void setOnKeyPress(KeyPressHandler handler);

    int MaxDigits() const { return model_->maxDigits(); }
    void setMaxDigits(int maxDigits);
    int FixDecimal() const { return model_->fixDecimal(); }
    void setFixDecimal(int fixDecimal);
    bool PrmtNegative() const { return model_->prmtNegative(); }
    void setPrmtNegative(bool on);
    bool PutAComma() const { return model_->putAComma(); }
    void setPutAComma(bool on);
    QChar LeadingChar() const { return model_->leadingChar(); }
    void setLeadingChar(QChar c);
    bool ZeroDisplay() const { return model_->zeroDisplay(); }
    void setZeroDisplay(bool on);
    QColor MinusColor() const { return minusColor_; }
    void setMinusColor(const QColor &color);
    bool EnterNext() const { return enterNext_; }
    void setEnterNext(bool on) { enterNext_ = on; }
    bool ArrowNext() const { return arrowNext_; }
    void setArrowNext(bool on) { arrowNext_ = on; }
    bool DelAllClear() const { return delAllClear_; }
    void setDelAllClear(bool on) { delAllClear_ = on; }
    bool AutoSelect() const { return autoSelect_; }
    void setAutoSelect(bool on) { autoSelect_ = on; }
    QString Text() const { return text(); }

    // The editing state behind the text.
    int DigitCount() const { return model_->digitCount(); }
    int DecimalCount() const { return model_->decimalCount(); }
    bool PointTyped() const { return model_->pointTyped(); }
    bool MinusTyped() const { return model_->minusTyped(); }

    // The field's edit menu (undo, cut, copy, paste, delete, select all),
    // owned by the caller; the context menu shows it.
    QMenu *createEditMenu();

public slots:
    // QLineEdit's paste, cut and undo are not virtual: these take their place
    // for callers that hold the field as itself. Text that reaches the field
    // by any other route is parsed like set text (see adoptText).
    void paste();
    void cut();
    void undo();
    // Clears a selection: the value becomes zero.
    void deleteSelection();

signals:
    // The text shown has changed.
    void OnChange();
    // A keystroke was refused (the field beeped).
    void beeped();

protected:
    NValEditBase(std::unique_ptr<NValEditModel> model, QWidget *parent);

    NValEditModel &model() { return *model_; }
    const NValEditModel &model() const { return *model_; }

    // Shows the model's text and colour. `byUser` tells an edit the user
    // made (which the undo command can take back) from a set value.
    void refresh(bool byUser);

    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    void keyWithoutCharacter(QKeyEvent *event);
    void typeCharacter(QChar key, QKeyEvent *event);
    void adoptText(const QString &text);
    void applyTextColor();
    void beep();
    bool wholeTextSelected() const;

    std::unique_ptr<NValEditModel> model_;
    KeyPressHandler onKeyPress_;
    QColor normalColor_;
    QColor minusColor_;
    QColor appliedColor_;
    bool applyingColor_ = false;
    bool enterNext_ = false;
    bool arrowNext_ = false;
    bool delAllClear_ = false;
    bool autoSelect_ = true;
    bool loading_ = true;
    QString shownText_;
    QString undoText_;
    bool canUndo_ = false;
};

} // namespace kolvat
