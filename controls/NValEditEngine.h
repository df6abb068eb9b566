#pragma once

#include "controls/NValEditModel.h"
#include "controls/NValEditText.h"

#include <algorithm>

namespace kolvat {

// The numeric edit field's rules, written once for both value types. The
// field works like a pocket calculator: digits are appended at the right of
// the value, a point switches to the decimals, and the text is rebuilt from
// the value after every keystroke.
//
// `Number` describes the value type:
//   using Value;                       the value type
//   static constexpr int MaxDigitsLimit;   highest MaxDigits
//   static constexpr int FixDecimalLimit;  highest FixDecimal
//   static constexpr int DecimalsLimit;    most decimals the value can hold
//   static constexpr int ExponentLimit;    the smallest shown magnitude is
//                                          never below 5 x 10^-ExponentLimit
//   isNaN, isZero, isNegative, negated, magnitude
//   magnitudeText(m)   |value| as shortest decimal text
//   fromText(t)        canonical decimal text to a value; texts beyond the
//                      range give a value beyond every field's limit
//   roundedWhole(v)    halves away from zero
//   shiftedIn(w, d, negative)          10w - d or 10w + d
//   withDecimal(v, d, place, negative) v -/+ d x 10^-place
//   belowHalfUnit(m, e)                m < 5 x 10^-e
template <class Number> class NValEditEngine final : public NValEditModel {
public:
    using Value = typename Number::Value;

    Value value() const { return value_; }

    // Normalises v to the properties (sign, limits, digits) and stores it.
    void setValue(Value v)
    {
        if (Number::isNaN(v))
            v = Value{};
        minusTyped_ = false;
        if (Number::isNegative(v)) {
            if (prmtNegative_)
                minusTyped_ = true;
            else
                v = Number::negated(v);
        }
        Value mag = Number::magnitude(v);
        digitCount_ = maxDigits_;
        decimalCount_ = std::max(fixDecimal_, 0);
        if (Number::belowHalfUnit(mag, smallestExponent())) {
            // Too small to show: kept as it is, shown as zero.
            setZeroState();
            value_ = v;
            return;
        }
        const Value largest = Number::fromText(NValEditText::largest(maxDigits_, fixDecimal_));
        if (largest < mag)
            mag = largest;
        QString digits = Number::magnitudeText(mag);
        if (digits.contains(u'.') && digits.size() > maxDigits_ + 1) {
            // Decimals beyond the digits the field has are cut off, not rounded.
            mag = Number::fromText(NValEditText::shortest(QStringView(digits).left(maxDigits_ + 1)));
            digits = Number::magnitudeText(mag);
            if (Number::isZero(mag)) {
                setZeroState();
                value_ = mag;
                minusTyped_ = false;
                return;
            }
        }
        const auto point = int(digits.indexOf(u'.'));
        if (point < 0) {
            decimalCount_ = std::max(fixDecimal_, 0);
            digitCount_ = int(digits.size()) + decimalCount_;
        } else {
            decimalCount_ = fixDecimal_ < 0 ? int(digits.size()) - point - 1 : fixDecimal_;
            digitCount_ = point + decimalCount_;
        }
        pointTyped_ = decimalCount_ > 0;
        value_ = minusTyped_ ? Number::negated(mag) : mag;
    }

    bool setMaxDigits(int maxDigits) override
    {
        if (maxDigits < 1 || maxDigits > Number::MaxDigitsLimit || maxDigits <= fixDecimal_)
            return false;
        maxDigits_ = maxDigits;
        QString digits = Number::magnitudeText(Number::magnitude(value_));
        const auto point = digits.indexOf(u'.');
        const auto decimals = point < 0 ? 0 : digits.size() - point - 1;
        if (point >= 0)
            digits.remove(point, 1);
        if (fixDecimal_ > decimals)
            digits += QString(fixDecimal_ - decimals, u'0');
        if (digits.size() > maxDigits)
            setValue(value_);
        return true;
    }

    void setFixDecimal(int fixDecimal) override
    {
        fixDecimal_ = std::clamp(fixDecimal, -1, std::min(maxDigits_ - 1, Number::FixDecimalLimit));
        if (fixDecimal_ < 0) {
            setValue(value_);
            return;
        }
        const QString cut = NValEditText::truncated(Number::magnitudeText(Number::magnitude(value_)), fixDecimal_);
        const Value mag = Number::fromText(NValEditText::shortest(cut));
        setValue(Number::isNegative(value_) ? Number::negated(mag) : mag);
    }

    void setPrmtNegative(bool on) override
    {
        prmtNegative_ = on;
        // Setting the value again also drops a minus typed on zero, which
        // would otherwise make the next digit negative.
        if (!on)
            setValue(Number::magnitude(value_));
    }

    void setZeroDisplay(bool on) override
    {
        zeroDisplay_ = on;
        if (!pointTyped_ && shownAsZero())
            digitCount_ = on ? 1 : 0;
    }

    bool typeChar(QChar c, bool selection) override
    {
        if (c == u'-')
            return typeMinus(selection);
        if (c == u'.')
            return typePoint(selection);
        if (c >= u'0' && c <= u'9')
            return typeDigit(c.unicode() - u'0', selection);
        return false;
    }

    void backspace(bool selection) override
    {
        if (selection)
            resetTyped();
        if (digitCount_ <= 0)
            return;
        QString text = NValEditText::rounded(Number::magnitudeText(Number::magnitude(value_)), decimalCount_);
        if (Number::isNegative(value_))
            text.prepend(u'-');
        text.chop(1);
        --digitCount_;
        if (decimalCount_ <= 0) {
            decimalCount_ = 0;
            pointTyped_ = false;
            minusTyped_ = false;
        } else {
            --decimalCount_;
        }
        const auto number = NValEditText::canonical(text);
        value_ = number ? Number::fromText(*number) : Value{};
        // The minus goes with the last digit only: while the number is still
        // negative it stays, or "-12" would show "-1" with the value 1.
        if (Number::isNegative(value_))
            minusTyped_ = true;
    }

    void deleteKey(bool selection, bool clearAlways) override
    {
        if (selection || clearAlways)
            resetTyped();
    }

    void clearValue() override { setValue(Value{}); }

    void enterText(QStringView text) override
    {
        setValue(Number::fromText(NValEditText::parseEntered(text, leadingChar_)));
    }

    void takeSaved() override { saved_ = value_; }
    void restoreSaved() override { setValue(saved_); }
    void renormalise() override { setValue(value_); }

    QString render() override
    {
        QString text;
        if (pointTyped_ || !shownAsZero()) {
            text = NValEditText::rounded(Number::magnitudeText(Number::magnitude(value_)), decimalCount_);
            if (putAComma_)
                text = NValEditText::grouped(text);
            if (Number::isNegative(value_))
                text.prepend(u'-');
            if (pointTyped_ && decimalCount_ == 0 && digitCount_ < maxDigits_)
                text += u'.';
        } else {
            // A zero typed as the first digit shows as "0" until the next
            // digit replaces it; otherwise zero shows as ZeroDisplay says.
            digitCount_ = std::min(digitCount_, 1);
            decimalCount_ = 0;
            if (digitCount_ > 0 || zeroDisplay_)
                text = QStringLiteral("0");
        }
        if (minusTyped_ && !text.contains(u'-'))
            text.prepend(u'-');
        if (leadingChar_ > QChar(u' ') && !text.isEmpty())
            text.prepend(leadingChar_);
        return text;
    }

    bool showsNegative() const override { return Number::isNegative(value_) || minusTyped_; }

private:
    int smallestExponent() const
    {
        return std::min(fixDecimal_ < 0 ? maxDigits_ : fixDecimal_ + 1, Number::ExponentLimit);
    }

    bool shownAsZero() const
    {
        return Number::isZero(value_) || Number::belowHalfUnit(Number::magnitude(value_), smallestExponent());
    }

    void setZeroState()
    {
        digitCount_ = zeroDisplay_ ? 1 : 0;
        decimalCount_ = 0;
        pointTyped_ = false;
    }

    // A keystroke on a selection starts the number afresh.
    void resetTyped()
    {
        value_ = Value{};
        decimalCount_ = 0;
        pointTyped_ = false;
        digitCount_ = 0;
        minusTyped_ = false;
    }

    bool typeMinus(bool selection)
    {
        if (!prmtNegative_)
            return true;
        if (selection)
            resetTyped();
        minusTyped_ = !minusTyped_;
        value_ = Number::negated(value_);
        return false;
    }

    bool typePoint(bool selection)
    {
        if (fixDecimal_ == 0) {
            pointTyped_ = false;
            decimalCount_ = 0;
            return true;
        }
        // The minus goes too: ".5" typed over a selected "-12" is 0.5.
        if (selection)
            resetTyped();
        if (digitCount_ >= maxDigits_)
            return true;
        if (digitCount_ == 0)
            digitCount_ = 1;
        if (pointTyped_)
            return true;
        pointTyped_ = true;
        return false;
    }

    bool typeDigit(int digit, bool selection)
    {
        if (selection)
            resetTyped();
        const int shownDecimals = decimalCount_;
        Value candidate;
        if (pointTyped_) {
            decimalCount_ = shownDecimals + 1;
            candidate = Number::withDecimal(value_, digit, decimalCount_, Number::isNegative(value_) || minusTyped_);
        } else {
            value_ = Number::roundedWhole(value_);
            if (Number::isZero(value_) && digitCount_ == 1)
                digitCount_ = 0; // a lone zero is replaced, not followed
            candidate = Number::shiftedIn(value_, digit, Number::isNegative(value_) || minusTyped_);
        }
        const int shownDigits = digitCount_;
        digitCount_ = (decimalCount_ == 1 && Number::isZero(value_)) ? 2 : digitCount_ + 1;
        if (digitCount_ > maxDigits_) {
            digitCount_ = maxDigits_;
            if (pointTyped_)
                decimalCount_ = shownDecimals;
            return true;
        }
        if (!pointTyped_) {
            if (fixDecimal_ == -1 || maxDigits_ - fixDecimal_ >= digitCount_) {
                accept(candidate);
                return false;
            }
            digitCount_ = maxDigits_ - fixDecimal_; // the integer part is full
            return true;
        }
        const int decimalsLimit = fixDecimal_ >= 0 ? fixDecimal_ : Number::DecimalsLimit;
        if (decimalCount_ > decimalsLimit) {
            decimalCount_ = shownDecimals;
            digitCount_ = shownDigits;
            return true;
        }
        accept(candidate);
        return false;
    }

    // Stores a typed candidate as it reads with the decimals shown.
    void accept(Value candidate)
    {
        const Value mag = Number::fromText(NValEditText::shortest(
            NValEditText::rounded(Number::magnitudeText(Number::magnitude(candidate)), decimalCount_)));
        value_ = Number::isNegative(candidate) ? Number::negated(mag) : mag;
    }

    Value value_{};
    Value saved_{};
};

} // namespace kolvat
