#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

namespace kolvat {

// What a numeric edit field knows besides its widget: the properties that
// shape the number, the editing state that builds it keystroke by keystroke,
// and the value itself (held by NValEditEngine in the value type of the
// variant). NValEditBase drives it and shows what render() returns.
class NValEditModel {
public:
    virtual ~NValEditModel() = default;

    int maxDigits() const { return maxDigits_; }
    int fixDecimal() const { return fixDecimal_; }
    bool prmtNegative() const { return prmtNegative_; }
    bool putAComma() const { return putAComma_; }
    QChar leadingChar() const { return leadingChar_; }
    bool zeroDisplay() const { return zeroDisplay_; }

    // Editing state: digits shown (integer and decimal together), decimals
    // shown, whether a point is shown, whether a minus is shown.
    int digitCount() const { return digitCount_; }
    int decimalCount() const { return decimalCount_; }
    bool pointTyped() const { return pointTyped_; }
    bool minusTyped() const { return minusTyped_; }

    // Property setters with their run-time rules. setMaxDigits returns false
    // when the value is refused (out of range, or not above FixDecimal).
    virtual bool setMaxDigits(int maxDigits) = 0;
    virtual void setFixDecimal(int fixDecimal) = 0;
    virtual void setPrmtNegative(bool on) = 0;
    virtual void setZeroDisplay(bool on) = 0;
    void setPutAComma(bool on) { putAComma_ = on; }
    void setLeadingChar(QChar c) { leadingChar_ = c < QChar(u' ') ? QChar(u' ') : c; }

    // A typed character ("-", ".", a digit; anything else is swallowed).
    // `selection` tells whether any text of the field is selected. Returns
    // true when the keystroke is refused and the field should beep.
    virtual bool typeChar(QChar c, bool selection) = 0;
    virtual void backspace(bool selection) = 0;
    virtual void deleteKey(bool selection, bool clearAlways) = 0;

    // Cut and clear: the value becomes zero.
    virtual void clearValue() = 0;
    // Pasted or undone text, or text set from outside: parsed and set.
    virtual void enterText(QStringView text) = 0;

    // The saved value is the one the field had when it last got or lost the
    // focus; Esc goes back to it.
    virtual void takeSaved() = 0;
    virtual void restoreSaved() = 0;
    // Sets the value again, normalised to the current properties.
    virtual void renormalise() = 0;

    // The text to show; brings the counts in line with a zero display.
    virtual QString render() = 0;
    // The value is negative or a minus has been typed (the minus colour).
    virtual bool showsNegative() const = 0;

protected:
    int maxDigits_ = 9;
    int fixDecimal_ = -1;
    bool prmtNegative_ = true;
    bool putAComma_ = true;
    QChar leadingChar_ = u' ';
    bool zeroDisplay_ = false;

    int digitCount_ = 0;
    int decimalCount_ = 0;
    bool pointTyped_ = false;
    bool minusTyped_ = false;
};

} // namespace kolvat
