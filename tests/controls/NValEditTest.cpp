/*
 * Qt data-driven tests of the numeric edit field, run against both the long double field TNValEdit
 * ("ld") and the Fixed field TNValEditC ("fixed") through their common base NValEditBase. Helpers
 * build a field from a variant name, set its value from decimal text, and compare its value
 * exactly against decimal text. FieldWindow puts the field in a dialog between two plain edits,
 * with a default OK button, so focus can arrive by Tab or by click and Enter, Esc and arrow keys
 * can reach the window. Each test sets properties by name, then types, pastes or sets values, and
 * checks the shown text, value, beeps, caret, focus and OnChange count.
 */
#include "controls/NValEdit.h"
#include "controls/NValEditC.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <charconv>
#include <memory>

using kolvat::Fixed;
using kolvat::NValEditBase;

using Props = QList<QPair<QByteArray, QVariant>>;

namespace {

// "ld" is TNValEdit, "fixed" is TNValEditC.
const QStringList Variants = {QStringLiteral("ld"), QStringLiteral("fixed")};

// Any variant name other than "ld" gives the Fixed field. The new field is parented to the given
// widget, which deletes it.
NValEditBase *makeField(const QString &variant, QWidget *parent)
{
    if (variant == QLatin1String("ld"))
        return new TNValEdit(parent);
    return new TNValEditC(parent);
}

// Parses the decimal text straight to long double with std::from_chars. Going through double would
// not do, because valueIs compares exactly. On text from_chars cannot parse, such as an empty
// string, it leaves v alone, so the result is 0.
long double longDoubleOf(const QString &text)
{
    const QByteArray latin = text.toLatin1();
    long double v = 0;
    std::from_chars(latin.constBegin(), latin.constEnd(), v);
    return v;
}

// Chooses the setter from the field's real type with qobject_cast, because each variant's setValue
// takes its own value type. The Fixed branch needs text that Fixed::fromText can read.
void setValueText(NValEditBase *field, const QString &text)
{
    if (auto *ld = qobject_cast<TNValEdit *>(field))
        ld->setValue(longDoubleOf(text));
    else
        qobject_cast<TNValEditC *>(field)->setValue(Fixed::fromText(text).value());
}

// Exact equality for both variants. For the ld field this means the field must hold exactly the
// long double nearest the expected decimals.
bool valueIs(NValEditBase *field, const QString &expected)
{
    if (auto *ld = qobject_cast<TNValEdit *>(field))
        return ld->Value() == longDoubleOf(expected);
    return qobject_cast<TNValEditC *>(field)->Value() == Fixed::fromText(expected).value();
}

// Used only in failure messages. The ld value is printed through double with 17 significant
// digits, so long double digits past double precision are not shown.
QString valueString(NValEditBase *field)
{
    if (auto *ld = qobject_cast<TNValEdit *>(field))
        return QString::number(double(ld->Value()), 'g', 17);
    return qobject_cast<TNValEditC *>(field)->Value().toText();
}

// QVERIFY2 rather than QCOMPARE, because the two variants hold different value types. The message
// shows both values as text.
#define CHECK_VALUE(field, expected)                                                                                   \
    QVERIFY2(valueIs(field, expected),                                                                                 \
             qPrintable(QStringLiteral("value %1, expected %2").arg(valueString(field), expected)))

// A window with a plain edit before and after the field, so that focus can
// arrive by Tab or by a click and leave again.
struct FieldWindow {
    // The dialog owns every widget built below as a child, so the raw pointers in the other
    // members stay valid for as long as this struct lives.
    std::unique_ptr<QDialog> window = std::make_unique<QDialog>();
    QLineEdit *before = nullptr;
    NValEditBase *field = nullptr;
    QLineEdit *after = nullptr;
    QPushButton *ok = nullptr;

    // The tab chain is before, field, after, so Tab, Backtab and the arrow keys with ArrowNext
    // move between these three. OK is the default button, so an Enter that the field passes on
    // accepts the dialog.
    explicit FieldWindow(const QString &variant)
    {
        auto *layout = new QVBoxLayout(window.get());
        before = new QLineEdit(window.get());
        field = makeField(variant, window.get());
        after = new QLineEdit(window.get());
        ok = new QPushButton(QStringLiteral("OK"), window.get());
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, window.get(), &QDialog::accept);
        layout->addWidget(before);
        layout->addWidget(field);
        layout->addWidget(after);
        layout->addWidget(ok);
        QWidget::setTabOrder(before, field);
        QWidget::setTabOrder(field, after);
    }
    // Tests QVERIFY this result, because key clicks and hasFocus checks depend on the window being
    // active.
    bool show()
    {
        window->show();
        return QTest::qWaitForWindowActive(window.get());
    }
    // Focus arrives by Tab from the edit before, or by a click.
    void enter(const QString &how)
    {
        before->setFocus();
        if (how == QLatin1String("click"))
            QTest::mouseClick(field, Qt::LeftButton);
        else
            QTest::keyClick(before, Qt::Key_Tab);
    }
};

// Keys of a typing row: the characters themselves, and
// B Backspace, D Delete, H Home, E Esc, L Left.
void typeKeys(QWidget *w, const QString &keys)
{
    // The capital letters B, D, H, E and L are commands, so they can never be typed as characters.
    // Rows that need a refused letter use a lower-case "a".
    for (const QChar k : keys) {
        switch (k.unicode()) {
        case u'B': QTest::keyClick(w, Qt::Key_Backspace); break;
        case u'D': QTest::keyClick(w, Qt::Key_Delete); break;
        case u'H': QTest::keyClick(w, Qt::Key_Home); break;
        case u'E': QTest::keyClick(w, Qt::Key_Escape); break;
        case u'L': QTest::keyClick(w, Qt::Key_Left); break;
        // Only ASCII characters are typed here. QChar::toLatin1 gives 0 for characters outside
        // Latin-1.
        default: QTest::keyClick(w, char(k.toLatin1())); break;
        }
    }
}

// QObject::setProperty returns false for a name that is not a declared property and then adds a
// dynamic one instead. Checking the result turns a misspelled property name into a failure.
// Because QVERIFY2 sits in a helper, a failure returns only from the helper, and the test records
// it and goes on.
void applyProps(NValEditBase *field, const Props &props)
{
    for (const auto &[name, value] : props)
        QVERIFY2(field->setProperty(name.constData(), value), name.constData());
}

// The yen sign, used as a leading character and as pasted currency text.
const QChar Yen(0x00A5);

} // namespace

class NValEditTest : public QObject {
    Q_OBJECT

private slots:
    // Clears the clipboard so that text left from an earlier run cannot reach a paste or a
    // menu-state check.
    void initTestCase() { QGuiApplication::clipboard()->clear(); }

    // --- typing --------------------------------------------------------

    void typing_data()
    {
        // entry is "tab" or "click". keys follows typeKeys. text is the expected shown text. value
        // is the expected value as decimal text. beeps counts refused keys.
        QTest::addColumn<QString>("variant");
        QTest::addColumn<Props>("props");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("beeps");

        const Props none;
        const QString tab = QStringLiteral("tab");
        const QString click = QStringLiteral("click");
        // Adds one row per listed variant, named "<variant> <name>". Limits that differ between
        // the variants go to ld-only or fixed-only rows.
        auto row = [&](const QStringList &variants, const char *name, const Props &props, const QString &initial,
                       const QString &entry, const QString &keys, const QString &text, const QString &value,
                       int beeps) {
            for (const QString &v : variants)
                QTest::newRow(qPrintable(v + QLatin1Char(' ') + QLatin1String(name)))
                    << v << props << initial << entry << keys << text << value << beeps;
        };
        const QStringList both = Variants;
        const QStringList ld = {QStringLiteral("ld")};
        const QStringList fixed = {QStringLiteral("fixed")};
        using P = Props;

        // With default properties the field takes nine digits and groups them in threes with
        // commas: "12345" is shown as "12,345".
        row(both, "digits grouped in threes", none, "", tab, "12345", "12,345", "12345", 0);
        // A trailing point stays in the text while the value stays whole, 12345.
        row(both, "point after the integer", none, "", tab, "12345.", "12,345.", "12345", 0);
        row(both, "first decimal", none, "", tab, "12345.6", "12,345.6", "12345.6", 0);
        row(both, "without separators", P{{"PutAComma", false}}, "", tab, "12345.6", "12345.6", "12345.6", 0);
        row(both, "lone zero shown", none, "", tab, "0", "0", "0", 0);
        // A lone zero is replaced by the next digit ("07" gives "7"), and more zeros do not add to
        // it.
        row(both, "lone zero replaced", none, "", tab, "07", "7", "7", 0);
        row(both, "zeros stay one", none, "", tab, "000", "0", "0", 0);
        // A minus on an empty field shows "-0" with ZeroDisplay and "-" without it. In both cases
        // the value is 0.
        row(both, "minus on empty with ZeroDisplay", P{{"ZeroDisplay", true}}, "", tab, "-", "-0", "0", 0);
        row(both, "minus on empty", none, "", tab, "-", "-", "0", 0);
        row(both, "minus then digit", none, "", tab, "-3", "-3", "-3", 0);
        // Minus toggles the sign wherever it is typed. "-3-" gives 3, and "12-" gives -12.
        row(both, "minus toggles back", none, "", tab, "-3-", "3", "3", 0);
        row(both, "minus after digits", none, "", tab, "12-", "-12", "-12", 0);
        // The tenth digit is refused with one beep, which pins the default limit of nine digits.
        row(both, "tenth digit refused", none, "", tab, "1234567890", "123,456,789", "123456789", 1);
        row(both, "third decimal refused with FixDecimal 2", P{{"FixDecimal", 2}}, "", tab, "1.234", "1.23", "1.23", 1);
        // MaxDigits 5 with FixDecimal 2 leaves three integer digits, so in "1234" the 4 is
        // refused.
        row(both, "integer part full with FixDecimal 2", P{{"MaxDigits", 5}, {"FixDecimal", 2}}, "", tab, "1234", "123",
            "123", 1);
        // With FixDecimal 0 the point is refused with a beep, but the digits after it are still
        // typed: "12.5" gives 125.
        row(both, "point refused with FixDecimal 0", P{{"FixDecimal", 0}}, "", tab, "12.5", "125", "125", 1);
        row(ld, "fifth decimal accepted", none, "", tab, "0.12345", "0.12345", "0.12345", 0);
        // The Fixed variant holds at most four decimals, so the fifth decimal beeps there but is
        // taken by ld.
        row(fixed, "fifth decimal refused", none, "", tab, "0.12345", "0.1234", "0.1234", 1);
        row(both, "second point refused", none, "", tab, "1.2.3", "1.23", "1.23", 1);
        row(both, "point at full digits refused", P{{"MaxDigits", 3}}, "", tab, "123.", "123", "123", 1);
        // Decimals count towards MaxDigits: with 3 digits, "1.234" stops at 1.23 and the 4 beeps.
        row(both, "decimals count towards MaxDigits", P{{"MaxDigits", 3}}, "", tab, "1.234", "1.23", "1.23", 1);
        row(both, "point first", none, "", tab, ".5", "0.5", "0.5", 0);
        row(both, "negative decimal", none, "", tab, "-.5", "-0.5", "-0.5", 0);
        row(both, "zero decimals", none, "", tab, "0.05", "0.05", "0.05", 0);
        // "0.0" stays as typed while the value is 0.
        row(both, "zero decimal kept", none, "", tab, "0.0", "0.0", "0", 0);
        row(both, "backspace keeps the point", none, "", tab, "12.5B", "12.", "12", 0);
        // The first Backspace removes the 5 and leaves "12.". The second removes the point
        // together with the 2, which gives "1".
        row(both, "backspace takes point and digit", none, "", tab, "12.5BB", "1", "1", 0);
        row(both, "backspace to empty", none, "", tab, "5B", "", "0", 0);
        row(both, "backspace keeps the sign", none, "", tab, "-12B", "-1", "-1", 0);
        row(both, "minus after backspace", none, "", tab, "-12B-", "1", "1", 0);
        // A minus sign goes with the last digit: "-5" and Backspace leave an empty field, not "-".
        row(both, "backspace takes sign with last digit", none, "", tab, "-5B", "", "0", 0);
        row(both, "backspace negative decimal", none, "", tab, "-0.5B", "-0.", "0", 0);
        // The grouping comma is not a character to Backspace: "1,234" loses its 4 and is regrouped
        // as "123".
        row(both, "backspace in grouped number", none, "", tab, "1234B", "123", "123", 0);
        row(both, "letters swallowed", none, "", tab, "1a2", "12", "12", 0);
        // Left does not move the caret, so the 3 is still added at the end. The typing test checks
        // that the caret ends at the end of the text in every row.
        row(both, "left ignored", none, "", tab, "12L3", "123", "123", 0);
        // After a click Home selects the whole text rather than moving the caret, and the next
        // digit replaces it.
        row(both, "home selects, digit replaces", none, "456", click, "H9", "9", "9", 0);
        row(both, "tab selects, digit replaces", none, "456", tab, "9", "9", "9", 0);
        row(both, "click leaves caret at end", none, "456", click, "7", "4,567", "4567", 0);
        // Tab selects "-12". The point replaces the selection as "0." and the 5 completes 0.5, so
        // the old sign is gone.
        row(both, "point over selected negative", none, "-12", tab, ".5", "0.5", "0.5", 0);
        row(both, "minus over selection", none, "12", tab, "-", "-", "0", 0);
        // Delete with no selection does nothing unless DelAllClear is set, in which case it clears
        // the field.
        row(both, "delete without selection", none, "123", click, "D", "123", "123", 0);
        row(both, "delete with DelAllClear", P{{"DelAllClear", true}}, "123", click, "D", "", "0", 0);
        row(both, "delete on selection", none, "123", tab, "D", "", "0", 0);
        row(both, "backspace on selection", none, "123", tab, "B", "", "0", 0);
        // Esc throws away the typed "12" and restores 5, the value the field had when focus
        // arrived.
        row(both, "esc restores value at focus", none, "5", tab, "12E", "5", "5", 0);
        // The leading character is put in front of the text, even in front of a lone minus, and is
        // never part of the value.
        row(both, "leading character", P{{"LeadingChar", Yen}}, "", tab, "12", QString(Yen) + "12", "12", 0);
        row(both, "leading character with minus", P{{"LeadingChar", Yen}}, "", tab, "-", QString(Yen) + "-", "0", 0);
        row(both, "minus refused", P{{"PrmtNegative", false}}, "", tab, "-5", "5", "5", 1);
        // Setting 1.2 with FixDecimal 2 shows "1.20". The padded zero counts as a typed decimal,
        // so a clicked-in 3 is refused and the value stays 1.2.
        row(both, "decimals full after set value", P{{"FixDecimal", 2}}, "1.2", click, "3", "1.20", "1.2", 1);
        // Without FixDecimal, text set by setValue is continued like typed text: 1.5 followed by 2
        // gives 1.52.
        row(both, "decimal after set value", none, "1.5", click, "2", "1.52", "1.52", 0);
        row(both, "digit after set value", none, "12", click, "3", "123", "123", 0);
        // The highest MaxDigits each variant takes: 13 digits for fixed, with four of them
        // decimals, and 15 for ld.
        row(fixed, "thirteen digits four decimals", P{{"MaxDigits", 13}, {"FixDecimal", 4}}, "", tab, "123456789.1234",
            "123,456,789.1234", "123456789.1234", 0);
        row(ld, "fifteen digits", P{{"MaxDigits", 15}}, "", tab, "123456789012345", "123,456,789,012,345",
            "123456789012345", 0);
        row(ld, "fourteen decimals", P{{"MaxDigits", 15}}, "", tab, "0.12345678901234", "0.12345678901234",
            "0.12345678901234", 0);
    }
    // The order matters. Properties come before the initial value so that it is shown with them.
    // The spy is attached after entry, so only beeps caused by the keys are counted.
    void typing()
    {
        QFETCH(QString, variant);
        QFETCH(Props, props);
        QFETCH(QString, initial);
        QFETCH(QString, entry);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(QString, value);
        QFETCH(int, beeps);

        FieldWindow w(variant);
        QVERIFY(w.show());
        applyProps(w.field, props);
        if (!initial.isEmpty())
            setValueText(w.field, initial);
        w.enter(entry);
        QVERIFY(w.field->hasFocus());
        QSignalSpy beeped(w.field, &NValEditBase::beeped);
        typeKeys(w.field, keys);
        QCOMPARE(w.field->text(), text);
        CHECK_VALUE(w.field, value);
        QCOMPARE(beeped.size(), beeps);
        QCOMPARE(w.field->cursorPosition(), int(text.size()));
    }

    // --- setting Value ---------------------------------------------------

    void setValue_data()
    {
        // input is decimal text given to setValue. text and value are what the field then shows
        // and holds.
        QTest::addColumn<QString>("variant");
        QTest::addColumn<Props>("props");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");

        const Props none;
        using P = Props;
        auto row = [&](const QStringList &variants, const char *name, const Props &props, const QString &input,
                       const QString &text, const QString &value) {
            for (const QString &v : variants)
                QTest::newRow(qPrintable(v + QLatin1Char(' ') + QLatin1String(name)))
                    << v << props << input << text << value;
        };
        const QStringList both = Variants;
        const QStringList ld = {QStringLiteral("ld")};
        const QStringList fixed = {QStringLiteral("fixed")};

        // A value past nine integer digits is clamped to all nines, keeping its sign, rather than
        // refused.
        row(both, "clamped to MaxDigits", none, "1234567890", "999,999,999", "999999999");
        row(both, "negative clamped", none, "-1234567890", "-999,999,999", "-999999999");
        row(both, "FixDecimal pads", P{{"FixDecimal", 2}}, "1.2", "1.20", "1.2");
        row(both, "FixDecimal on a whole number", P{{"FixDecimal", 2}}, "12", "12.00", "12");
        // MaxDigits 5 with FixDecimal 2 leaves three integer digits, so 12345 is clamped to 999.99
        // in both text and value.
        row(both, "clamped with FixDecimal", P{{"MaxDigits", 5}, {"FixDecimal", 2}}, "12345", "999.99", "999.99");
        // Decimals that do not fit MaxDigits are cut, not rounded. 12345678.95 has eight integer
        // digits, so one decimal fits and it becomes 12345678.9. 123456789.5 has no room left and
        // becomes 123456789.
        row(both, "decimals beyond MaxDigits cut", none, "12345678.95", "12,345,678.9", "12345678.9");
        row(both, "decimals beyond MaxDigits cut to whole", none, "123456789.5", "123,456,789", "123456789");
        // FixDecimal rounds only what is shown, half up: 1.235 is shown as "1.24" while the value
        // keeps 1.235.
        row(both, "shown decimals round half up", P{{"FixDecimal", 2}}, "1.235", "1.24", "1.235");
        // Zero is shown as empty unless ZeroDisplay is on.
        row(both, "zero is empty", none, "0", "", "0");
        row(both, "zero with ZeroDisplay", P{{"ZeroDisplay", true}}, "0", "0", "0");
        // A value below half a unit of the last shown decimal is shown as zero (empty, or "0" with
        // ZeroDisplay) but kept. 0.004 is shown as nothing, while 0.005 is shown as "0.01".
        row(both, "below half of FixDecimal shown as zero", P{{"FixDecimal", 2}}, "0.004", "", "0.004");
        row(both, "below half with ZeroDisplay", P{{"FixDecimal", 2}, {"ZeroDisplay", true}}, "0.004", "0", "0.004");
        row(both, "half of FixDecimal shown", P{{"FixDecimal", 2}}, "0.005", "0.01", "0.005");
        // A value too small to show within MaxDigits is shown as empty but is still kept in full.
        row(ld, "below half of MaxDigits kept", none, "0.0000000001", "", "0.0000000001");
        row(fixed, "below half of MaxDigits kept", P{{"MaxDigits", 3}}, "0.001", "", "0.001");
        // With PrmtNegative off, a negative value that is set becomes positive.
        row(both, "negative made positive", P{{"PrmtNegative", false}}, "-5", "5", "5");
        row(both, "negative", none, "-5.25", "-5.25", "-5.25");
        row(both, "leading character", P{{"LeadingChar", Yen}}, "1234", QString(Yen) + "1,234", "1234");
        row(both, "leading character and minus", P{{"LeadingChar", Yen}}, "-1234", QString(Yen) + "-1,234", "-1234");
        row(fixed, "thirteen digits", P{{"MaxDigits", 13}}, "12345678901234", "9,999,999,999,999", "9999999999999");
        row(ld, "fifteen digits", P{{"MaxDigits", 15}}, "1234567890123456", "999,999,999,999,999", "999999999999999");
    }
    // setValue needs no shown window; text and value are checked straight after setValue.
    void setValue()
    {
        QFETCH(QString, variant);
        QFETCH(Props, props);
        QFETCH(QString, input);
        QFETCH(QString, text);
        QFETCH(QString, value);

        QWidget parent;
        NValEditBase *field = makeField(variant, &parent);
        applyProps(field, props);
        setValueText(field, input);
        QCOMPARE(field->text(), text);
        CHECK_VALUE(field, value);
    }

    // The field shows the value rounded to fewer significant digits than the long double carries,
    // so the binary error of a double 0.1, or of 0.1L + 0.2L, does not appear in the text.
    void longDoubleNoiseNotShown()
    {
        TNValEdit field;
        field.setValue(0.1); // a double: 0.1000000000000000055...
        QCOMPARE(field.text(), QStringLiteral("0.1"));
        field.setValue(0.1L + 0.2L);
        QCOMPARE(field.text(), QStringLiteral("0.3"));
    }

    // NaN becomes a value of 0 with an empty text. Infinity is clamped like any value that is too
    // large, to nine nines.
    void notANumberBecomesZero()
    {
        TNValEdit field;
        field.setValue(12);
        field.setValue(std::numeric_limits<long double>::quiet_NaN());
        QCOMPARE(field.Value(), 0.0L);
        QCOMPARE(field.text(), QString());
        field.setValue(std::numeric_limits<long double>::infinity());
        QCOMPARE(field.text(), QStringLiteral("999,999,999"));
    }

    // The Value property carries each variant's own type. Fixed::fromRaw(12345) is shown as
    // "1.2345", four decimals. The Text property reads back the shown text.
    void valueProperty()
    {
        TNValEditC c;
        QVERIFY(c.setProperty("Value", QVariant::fromValue(Fixed::fromRaw(12345))));
        QCOMPARE(c.text(), QStringLiteral("1.2345"));
        QCOMPARE(c.property("Value").value<Fixed>(), Fixed::fromRaw(12345));
        TNValEdit ld;
        QVERIFY(ld.setProperty("Value", QVariant::fromValue<long double>(2.5L)));
        QCOMPARE(ld.text(), QStringLiteral("2.5"));
        QCOMPARE(ld.property("Text").toString(), QStringLiteral("2.5"));
    }

    // --- pasted and set text -----------------------------------------------

    void paste_data()
    {
        // leading is set as LeadingChar before the paste. clip is the clipboard text. value is
        // what the field holds after Ctrl+V, and is 0 when the paste is refused.
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QChar>("leading");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("value");

        const QChar blank(u' ');
        auto row = [&](const QStringList &variants, const char *name, QChar leading, const QString &clip,
                       const QString &value) {
            for (const QString &v : variants)
                QTest::newRow(qPrintable(v + QLatin1Char(' ') + QLatin1String(name))) << v << leading << clip << value;
        };
        const QStringList both = Variants;
        // Commas are taken only as proper groups of three from the integer digits. A comma
        // elsewhere, doubled, at the start, after the sign, or among the decimals makes the whole
        // paste come out as 0.
        row(both, "grouped with decimals", blank, "1,234.5", "1234.5");
        row(both, "grouped millions", blank, "1,234,567", "1234567");
        row(both, "plain", blank, "1234.5", "1234.5");
        row(both, "comma off the groups", blank, "12,34", "0");
        row(both, "comma at the start", blank, ",123", "0");
        row(both, "comma after the sign", blank, "-,123", "0");
        row(both, "separators missing", blank, "1234,567", "0");
        row(both, "comma in the decimals", blank, "1,234.5,6", "0");
        row(both, "double comma", blank, "1,,234", "0");
        // Full-width digits, separators and minus, and the Unicode minus sign are all read as
        // their ASCII forms.
        row(both, "full-width digits", blank, QStringLiteral("１２３"), "123");
        row(both, "full-width separators", blank, QStringLiteral("１，２３４．５"), "1234.5");
        row(both, "full-width minus", blank, QStringLiteral("－５"), "-5");
        row(both, "minus sign", blank, QStringLiteral("\u22125"), "-5");
        // With a blank leading character, a currency sign in front of the number ($, backslash, ¥
        // or full-width ¥) is skipped. With a yen leading character a dollar sign is refused,
        // while the field's own shown text pastes back to its value.
        row(both, "dollar", blank, "$12", "12");
        row(both, "backslash as yen", blank, "\\12", "12");
        row(both, "yen", blank, QString(Yen) + "12", "12");
        row(both, "full-width yen", blank, QStringLiteral("￥1,234"), "1234");
        row(both, "own text with leading character", Yen, QString(Yen) + "-1,234", "-1234");
        row(both, "dollar with another leading character", Yen, "$12", "0");
        row(both, "letter", blank, "12a", "0");
        row(both, "double-byte text", blank, QStringLiteral("漢字"), "0");
        row(both, "blank inside", blank, "12 34", "0");
        // Blanks and a CR LF around the number are trimmed, but a blank inside the number is
        // refused.
        row(both, "line end of a spreadsheet cell", blank, " 12\r\n", "12");
        row(both, "empty clipboard", blank, "", "0");
        row(both, "two points", blank, "1.2.3", "0");
        row(both, "minus inside", blank, "1-2", "0");
        row(both, "plus sign", blank, "+5", "5");
        row(both, "point first", blank, ".5", "0.5");
        row(both, "point last", blank, "5.", "5");
        row(both, "leading zeros", blank, "007", "7");
        // A pasted number too large for every limit is clamped to nine nines rather than refused.
        row(both, "beyond every limit", blank, "99999999999999999999", "999999999");
        // The Fixed variant rounds pasted text to its four decimals: 1.23456 becomes 1.2346.
        row({QStringLiteral("fixed")}, "rounded to four decimals", blank, "1.23456", "1.2346");
    }
    // The starting value 77 shows that a paste replaces the whole value even though the click left
    // the caret at the end with nothing selected. It also shows that a refused paste gives 0, not
    // the old value.
    void paste()
    {
        QFETCH(QString, variant);
        QFETCH(QChar, leading);
        QFETCH(QString, clip);
        QFETCH(QString, value);

        FieldWindow w(variant);
        QVERIFY(w.show());
        w.field->setLeadingChar(leading);
        setValueText(w.field, QStringLiteral("77"));
        w.enter(QStringLiteral("click"));
        QGuiApplication::clipboard()->setText(clip);
        QTest::keyClick(w.field, Qt::Key_V, Qt::ControlModifier);
        CHECK_VALUE(w.field, value);
    }

    // The same full-width text must come out the same by each route: Ctrl+V, Shift+Insert, the
    // paste action of the edit menu, and QLineEdit::setText and QLineEdit::insert.
    void pasteRoutes_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("route");
        for (const QString &v : Variants) {
            for (const char *route : {"ctrl+v", "shift+insert", "menu", "setText", "insert"})
                QTest::newRow(qPrintable(v + QLatin1Char(' ') + QLatin1String(route)))
                    << v << QString::fromLatin1(route);
        }
    }
    void pasteRoutes()
    {
        QFETCH(QString, variant);
        QFETCH(QString, route);

        FieldWindow w(variant);
        QVERIFY(w.show());
        w.enter(QStringLiteral("tab"));
        const QString number = QStringLiteral("１，２３４．５");
        QGuiApplication::clipboard()->setText(number);
        // OnChange is counted to check that each route gives exactly one change, not one for the
        // raw text and another for the normalised text.
        QSignalSpy changed(w.field, &NValEditBase::OnChange);
        if (route == QLatin1String("ctrl+v")) {
            QTest::keyClick(w.field, Qt::Key_V, Qt::ControlModifier);
        } else if (route == QLatin1String("shift+insert")) {
            QTest::keyClick(w.field, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (route == QLatin1String("menu")) {
            // createEditMenu gives a menu the caller deletes. The paste action is found by its
            // caption.
            std::unique_ptr<QMenu> menu(w.field->createEditMenu());
            const auto actions = menu->actions();
            auto it = std::find_if(actions.begin(), actions.end(),
                                   [](QAction *a) { return a->text() == QStringLiteral("貼り付け(&P)"); });
            QVERIFY(it != actions.end());
            QVERIFY((*it)->isEnabled());
            (*it)->trigger();
        } else if (route == QLatin1String("setText")) {
            // The call goes through a QLineEdit pointer, so QLineEdit's own non-virtual setText
            // and insert run. The field must still normalise text that arrives this way.
            static_cast<QLineEdit *>(w.field)->setText(number);
        } else {
            static_cast<QLineEdit *>(w.field)->insert(number);
        }
        CHECK_VALUE(w.field, QStringLiteral("1234.5"));
        QCOMPARE(w.field->text(), QStringLiteral("1,234.5"));
        QCOMPARE(changed.size(), 1);
    }

    // Undo reaches one edit back, and a second Undo brings the pasted value back again. An Undo
    // before any edit leaves the set value alone.
    void undoTakesBackLastEdit()
    {
        for (const QString &variant : Variants) {
            FieldWindow w(variant);
            QVERIFY(w.show());
            setValueText(w.field, QStringLiteral("12"));
            w.enter(QStringLiteral("click"));
            QTest::keyClick(w.field, Qt::Key_Z, Qt::ControlModifier); // nothing to undo yet
            QCOMPARE(w.field->text(), QStringLiteral("12"));
            QGuiApplication::clipboard()->setText(QStringLiteral("3,000"));
            QTest::keyClick(w.field, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(w.field->text(), QStringLiteral("3,000"));
            QTest::keyClick(w.field, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(w.field->text(), QStringLiteral("12"));
            CHECK_VALUE(w.field, QStringLiteral("12"));
            QTest::keyClick(w.field, Qt::Key_Z, Qt::ControlModifier); // undo of the undo
            CHECK_VALUE(w.field, QStringLiteral("3000"));
        }
    }

    // Ctrl+X with no selection changes neither the clipboard nor the value. After Home selects
    // everything, it copies the shown, grouped text and leaves the field empty with value 0.
    void cutCopiesAndClears()
    {
        for (const QString &variant : Variants) {
            FieldWindow w(variant);
            QVERIFY(w.show());
            setValueText(w.field, QStringLiteral("1234"));
            w.enter(QStringLiteral("click"));
            QGuiApplication::clipboard()->setText(QStringLiteral("before"));
            QTest::keyClick(w.field, Qt::Key_X, Qt::ControlModifier); // no selection: nothing happens
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
            CHECK_VALUE(w.field, QStringLiteral("1234"));
            QTest::keyClick(w.field, Qt::Key_Home);
            QTest::keyClick(w.field, Qt::Key_X, Qt::ControlModifier);
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1,234"));
            CHECK_VALUE(w.field, QStringLiteral("0"));
            QCOMPARE(w.field->text(), QString());
        }
    }

    // The edit menu is rebuilt for each check, so it reflects the current state. With the whole
    // text selected, Undo is off, Cut and Delete are on, and Select All is off. After Delete, Undo
    // comes on and Cut goes off. Read-only turns Paste off even with text on the clipboard.
    void editMenuFollowsState()
    {
        FieldWindow w(QStringLiteral("fixed"));
        QVERIFY(w.show());
        setValueText(w.field, QStringLiteral("56"));
        w.enter(QStringLiteral("tab")); // whole text selected
        QGuiApplication::clipboard()->setText(QStringLiteral("1"));
        auto enabled = [&](const QString &caption) {
            std::unique_ptr<QMenu> menu(w.field->createEditMenu());
            for (QAction *a : menu->actions()) {
                if (a->text() == caption)
                    return a->isEnabled();
            }
            return false;
        };
        QVERIFY(!enabled(QStringLiteral("元に戻す(&U)")));
        QVERIFY(enabled(QStringLiteral("切り取り(&T)")));
        QVERIFY(enabled(QStringLiteral("削除(&D)")));
        QVERIFY(!enabled(QStringLiteral("すべて選択(&A)")));
        std::unique_ptr<QMenu> menu(w.field->createEditMenu());
        for (QAction *a : menu->actions()) {
            if (a->text() == QStringLiteral("削除(&D)"))
                a->trigger();
        }
        CHECK_VALUE(w.field, QStringLiteral("0"));
        QVERIFY(enabled(QStringLiteral("元に戻す(&U)")));
        QVERIFY(!enabled(QStringLiteral("切り取り(&T)")));
        w.field->setReadOnly(true);
        QVERIFY(!enabled(QStringLiteral("貼り付け(&P)")));
    }

    // --- keys the window wants -------------------------------------------

    void enterAndEsc_data()
    {
        // dialogOpen and result give the dialog's state after the key. result stays Rejected for a
        // dialog that was never accepted. focusMoved tells whether the edit after the field got
        // focus.
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("enterNext");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("dialogOpen");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("focusMoved");
        for (const QString &v : Variants) {
            QTest::newRow(qPrintable(v + " enter to default button"))
                << v << false << int(Qt::Key_Return) << false << int(QDialog::Accepted) << false;
            QTest::newRow(qPrintable(v + " keypad enter to default button"))
                << v << false << int(Qt::Key_Enter) << false << int(QDialog::Accepted) << false;
            // With EnterNext, Enter moves focus to the next field instead of pressing the default
            // button, so the dialog stays open.
            QTest::newRow(qPrintable(v + " enter to next field"))
                << v << true << int(Qt::Key_Return) << true << int(QDialog::Rejected) << true;
            QTest::newRow(qPrintable(v + " esc to cancel"))
                << v << false << int(Qt::Key_Escape) << false << int(QDialog::Rejected) << false;
            // With EnterNext, Esc still restores the value but no longer closes the dialog.
            QTest::newRow(qPrintable(v + " esc kept with EnterNext"))
                << v << true << int(Qt::Key_Escape) << true << int(QDialog::Rejected) << false;
        }
    }
    // Tab selects the set "5" and "12" replaces it. Esc must bring 5 back, while Enter keeps 12
    // whether it closes the dialog or moves focus.
    void enterAndEsc()
    {
        QFETCH(QString, variant);
        QFETCH(bool, enterNext);
        QFETCH(int, key);
        QFETCH(bool, dialogOpen);
        QFETCH(int, result);
        QFETCH(bool, focusMoved);

        FieldWindow w(variant);
        QVERIFY(w.show());
        w.field->setEnterNext(enterNext);
        setValueText(w.field, QStringLiteral("5"));
        w.enter(QStringLiteral("tab"));
        typeKeys(w.field, QStringLiteral("12"));
        QTest::keyClick(w.field, Qt::Key(key));
        QCOMPARE(w.window->isVisible(), dialogOpen);
        QCOMPARE(w.window->result(), result);
        QCOMPARE(w.after->hasFocus(), focusMoved);
        if (key == Qt::Key_Escape)
            CHECK_VALUE(w.field, QStringLiteral("5"));
        else
            CHECK_VALUE(w.field, QStringLiteral("12"));
    }

    // With ArrowNext, Down and Up follow the tab chain to the edit after or before the field.
    // Without it, focus stays in the field.
    void arrows_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("arrowNext");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focused");
        for (const QString &v : Variants) {
            QTest::newRow(qPrintable(v + " down to next")) << v << true << int(Qt::Key_Down) << "after";
            QTest::newRow(qPrintable(v + " up to previous")) << v << true << int(Qt::Key_Up) << "before";
            QTest::newRow(qPrintable(v + " down stays")) << v << false << int(Qt::Key_Down) << "field";
            QTest::newRow(qPrintable(v + " up stays")) << v << false << int(Qt::Key_Up) << "field";
        }
    }
    void arrows()
    {
        QFETCH(QString, variant);
        QFETCH(bool, arrowNext);
        QFETCH(int, key);
        QFETCH(QString, focused);

        FieldWindow w(variant);
        QVERIFY(w.show());
        w.field->setArrowNext(arrowNext);
        w.enter(QStringLiteral("tab"));
        QTest::keyClick(w.field, Qt::Key(key));
        QWidget *expected = focused == QLatin1String("after") ? static_cast<QWidget *>(w.after)
            : focused == QLatin1String("before")              ? static_cast<QWidget *>(w.before)
                                                              : static_cast<QWidget *>(w.field);
        QVERIFY(expected->hasFocus());
    }

    // The hook gets each character by reference and may change it or clear it to swallow it.
    // Tracing "19,5": 1 is typed, 9 is cleared, the comma becomes a point, 5 is typed, giving
    // "1.5". Backspace still removes the 5, giving "1.", and the cleared Enter never reaches the
    // default button.
    void keyPressHook()
    {
        FieldWindow w(QStringLiteral("ld"));
        QVERIFY(w.show());
        QString seen;
        int enters = 0;
        w.field->setOnKeyPress([&](QChar &key) {
            seen += key;
            if (key == u'\r') {
                ++enters;
                key = QChar(); // the window takes Enter itself
            } else if (key == u',') {
                key = u'.';
            } else if (key == u'9' || key == u'\b') {
                key = QChar(); // Backspace acts on key-down: swallowing it here is too late
            }
        });
        w.enter(QStringLiteral("tab"));
        QTest::keyClicks(w.field, QStringLiteral("19,5"));
        QTest::keyClick(w.field, Qt::Key_Backspace);
        QTest::keyClick(w.field, Qt::Key_Return);
        QCOMPARE(seen, QStringLiteral("19,5\b\r"));
        QCOMPARE(enters, 1);
        QVERIFY(w.window->isVisible()); // Enter swallowed: no default button
        QCOMPARE(w.field->text(), QStringLiteral("1."));
    }

    // --- focus and mouse ---------------------------------------------------

    void focusSelection_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("autoSelect");
        QTest::addColumn<bool>("selected");
        for (const QString &v : Variants) {
            QTest::newRow(qPrintable(v + " tab selects")) << v << "tab" << true << true;
            QTest::newRow(qPrintable(v + " tab without AutoSelect")) << v << "tab" << false << false;
            QTest::newRow(qPrintable(v + " click does not select")) << v << "click" << true << false;
        }
    }
    void focusSelection()
    {
        QFETCH(QString, variant);
        QFETCH(QString, entry);
        QFETCH(bool, autoSelect);
        QFETCH(bool, selected);

        FieldWindow w(variant);
        QVERIFY(w.show());
        w.field->setAutoSelect(autoSelect);
        setValueText(w.field, QStringLiteral("1234"));
        w.enter(entry);
        QCOMPARE(w.field->hasSelectedText(), selected);
        if (selected)
            QCOMPARE(w.field->selectedText(), QStringLiteral("1,234"));
        QCOMPARE(w.field->cursorPosition(), 5);
    }

    // A click while the whole text is selected keeps the selection instead of placing the caret
    // where it lands, so the 8 replaces everything. With no whole selection, a click at the left
    // still leaves the caret after the only character.
    void clickKeepsWholeSelection()
    {
        FieldWindow w(QStringLiteral("fixed"));
        QVERIFY(w.show());
        setValueText(w.field, QStringLiteral("1234"));
        w.enter(QStringLiteral("tab"));
        QTest::mouseClick(w.field, Qt::LeftButton, {}, QPoint(5, w.field->height() / 2));
        QCOMPARE(w.field->selectedText(), QStringLiteral("1,234"));
        typeKeys(w.field, QStringLiteral("8"));
        QCOMPARE(w.field->text(), QStringLiteral("8"));
        // Without a whole selection a click anywhere leaves the caret at the end.
        QTest::mouseClick(w.field, Qt::LeftButton, {}, QPoint(5, w.field->height() / 2));
        QVERIFY(!w.field->hasSelectedText());
        QCOMPARE(w.field->cursorPosition(), 1);
    }

    // Leaving the field drops the trailing point: "12." becomes 12. The value on re-entry becomes
    // what Esc restores: after Backtab, the 9 replaces the selected text and Esc brings back 12.
    void focusOutNormalisesAndSaves()
    {
        for (const QString &variant : Variants) {
            FieldWindow w(variant);
            QVERIFY(w.show());
            w.enter(QStringLiteral("tab"));
            typeKeys(w.field, QStringLiteral("12."));
            QCOMPARE(w.field->text(), QStringLiteral("12."));
            QTest::keyClick(w.field, Qt::Key_Tab);
            QVERIFY(w.after->hasFocus());
            QCOMPARE(w.field->text(), QStringLiteral("12"));
            // Back in the field, Esc returns to the value it had on entry.
            QTest::keyClick(w.after, Qt::Key_Backtab);
            QVERIFY(w.field->hasFocus());
            typeKeys(w.field, QStringLiteral("9E"));
            QCOMPARE(w.field->text(), QStringLiteral("12"));
            CHECK_VALUE(w.field, QStringLiteral("12"));
        }
    }

    // Read-only refuses typing, Backspace, Delete, paste and cut. Copy still works once Home has
    // selected the text.
    void readOnlyIgnoresEdits()
    {
        for (const QString &variant : Variants) {
            FieldWindow w(variant);
            QVERIFY(w.show());
            setValueText(w.field, QStringLiteral("42"));
            w.field->setReadOnly(true);
            w.enter(QStringLiteral("tab"));
            QGuiApplication::clipboard()->setText(QStringLiteral("7"));
            typeKeys(w.field, QStringLiteral("5-.BD"));
            QTest::keyClick(w.field, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(w.field, Qt::Key_X, Qt::ControlModifier);
            QCOMPARE(w.field->text(), QStringLiteral("42"));
            QTest::keyClick(w.field, Qt::Key_Home);
            QTest::keyClick(w.field, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("42"));
        }
    }

    // --- colour ------------------------------------------------------------

    void minusColor()
    {
        // MinusColor starts as the palette's text colour. Setting it changes nothing until the
        // text is negative, and a lone "-0" already counts as negative.
        for (const QString &variant : Variants) {
            FieldWindow w(variant);
            QVERIFY(w.show());
            const QColor normal = w.field->palette().color(QPalette::Text);
            QCOMPARE(w.field->MinusColor(), normal);
            const QColor red(Qt::red);
            w.field->setMinusColor(red);
            auto textColor = [&] { return w.field->palette().color(QPalette::Active, QPalette::Text); };
            QCOMPARE(textColor(), normal);
            w.field->setZeroDisplay(true);
            w.enter(QStringLiteral("tab"));
            QTest::keyClick(w.field, '-');
            QCOMPARE(w.field->text(), QStringLiteral("-0"));
            QCOMPARE(textColor(), red);
            QTest::keyClick(w.field, '3');
            QCOMPARE(w.field->text(), QStringLiteral("-3"));
            QCOMPARE(textColor(), red);
            // The user's own text colour becomes the colour of non-negative values.
            QPalette p = w.field->palette();
            p.setColor(QPalette::Text, Qt::blue);
            w.field->setPalette(p);
            QCOMPARE(textColor(), red);
            QTest::keyClick(w.field, '-');
            QCOMPARE(w.field->text(), QStringLiteral("3"));
            QCOMPARE(textColor(), QColor(Qt::blue));
            // A palette change that leaves the text colour alone changes nothing.
            QTest::keyClick(w.field, '-');
            p = w.field->palette();
            p.setColor(QPalette::Base, Qt::yellow);
            w.field->setPalette(p);
            QTest::keyClick(w.field, '-');
            QCOMPARE(textColor(), QColor(Qt::blue));
        }
    }

    // --- property setters --------------------------------------------------

    void setters_data()
    {
        // name is the property set. input is the value written. stored is what the property reads
        // back afterwards. text and value are checked after the change.
        QTest::addColumn<QString>("variant");
        QTest::addColumn<Props>("props");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");

        using P = Props;
        const Props none;
        auto row = [&](const QStringList &variants, const char *rowName, const Props &props, const QString &initial,
                       const char *name, const QVariant &input, const QVariant &stored, const QString &text,
                       const QString &value) {
            for (const QString &v : variants)
                QTest::newRow(qPrintable(v + QLatin1Char(' ') + QLatin1String(rowName)))
                    << v << props << initial << QByteArray(name) << input << stored << text << value;
        };
        const QStringList both = Variants;
        const QStringList ld = {QStringLiteral("ld")};
        const QStringList fixed = {QStringLiteral("fixed")};

        // A refused MaxDigits keeps the default of 9. The upper limits are 15 for ld and 13 for
        // fixed, and MaxDigits must be greater than FixDecimal.
        row(both, "MaxDigits 0 refused", none, "12", "MaxDigits", 0, 9, "12", "12");
        row(ld, "MaxDigits 16 refused", none, "12", "MaxDigits", 16, 9, "12", "12");
        row(ld, "MaxDigits 15 taken", none, "12", "MaxDigits", 15, 15, "12", "12");
        row(fixed, "MaxDigits 14 refused", none, "12", "MaxDigits", 14, 9, "12", "12");
        row(fixed, "MaxDigits 13 taken", none, "12", "MaxDigits", 13, 13, "12", "12");
        row(both, "MaxDigits not above FixDecimal refused", P{{"FixDecimal", 2}}, "1.5", "MaxDigits", 2, 9, "1.50",
            "1.5");
        // Lowering MaxDigits clamps the current value: 12345 becomes 999. With FixDecimal 2 and
        // four digits, 123 becomes 99.99.
        row(both, "MaxDigits clamps a longer value", none, "12345", "MaxDigits", 3, 3, "999", "999");
        row(both, "MaxDigits counts padded decimals", P{{"FixDecimal", 2}}, "123", "MaxDigits", 4, 4, "99.99", "99.99");
        row(both, "MaxDigits keeps a value that fits", none, "123", "MaxDigits", 3, 3, "123", "123");
        // FixDecimal is clamped to the range that can be held: ld to 8, one less than the default
        // nine digits; fixed to 4; and any negative number to -1, which means floating decimals.
        row(ld, "FixDecimal clamped to MaxDigits", none, "1.5", "FixDecimal", 20, 8, "1.50000000", "1.5");
        row(fixed, "FixDecimal clamped to four", none, "1.5", "FixDecimal", 20, 4, "1.5000", "1.5");
        row(both, "FixDecimal clamped to floating", none, "1.5", "FixDecimal", -5, -1, "1.5", "1.5");
        // Setting FixDecimal cuts the value itself, without rounding: 1.239 becomes 1.23, and
        // -1.239 becomes -1.2.
        row(both, "FixDecimal cuts decimals", none, "1.239", "FixDecimal", 2, 2, "1.23", "1.23");
        row(both, "FixDecimal cuts negative", none, "-1.239", "FixDecimal", 1, 1, "-1.2", "-1.2");
        row(both, "FixDecimal back to floating", P{{"FixDecimal", 2}}, "1.2", "FixDecimal", -1, -1, "1.2", "1.2");
        row(both, "PrmtNegative off makes positive", none, "-5", "PrmtNegative", false, false, "5", "5");
        // A leading character below a blank, such as a tab, is stored as a blank.
        row(both, "LeadingChar below blank is blank", none, "5", "LeadingChar", QChar(u'\t'), QChar(u' '), "5", "5");
        row(both, "LeadingChar shown", none, "5", "LeadingChar", QChar(u'$'), QChar(u'$'), "$5", "5");
        row(both, "ZeroDisplay on", none, "0", "ZeroDisplay", true, true, "0", "0");
        row(both, "ZeroDisplay off", P{{"ZeroDisplay", true}}, "0", "ZeroDisplay", false, false, "", "0");
        row(both, "PutAComma off", none, "1234", "PutAComma", false, false, "1234", "1234");
    }
    void setters()
    {
        QFETCH(QString, variant);
        QFETCH(Props, props);
        QFETCH(QString, initial);
        QFETCH(QByteArray, name);
        QFETCH(QVariant, input);
        QFETCH(QVariant, stored);
        QFETCH(QString, text);
        QFETCH(QString, value);

        QWidget parent;
        NValEditBase *field = makeField(variant, &parent);
        applyProps(field, props);
        setValueText(field, initial);
        QVERIFY(field->setProperty(name.constData(), input));
        QCOMPARE(field->property(name.constData()), stored);
        QCOMPARE(field->text(), text);
        CHECK_VALUE(field, value);
    }

    // A lone minus on an empty field is dropped when PrmtNegative is switched off, so the next
    // digit starts a positive value.
    void minusOnZeroDroppedWithPrmtNegative()
    {
        FieldWindow w(QStringLiteral("ld"));
        QVERIFY(w.show());
        w.enter(QStringLiteral("tab"));
        QTest::keyClick(w.field, '-');
        QCOMPARE(w.field->text(), QStringLiteral("-"));
        w.field->setPrmtNegative(false);
        QCOMPARE(w.field->text(), QString());
        QTest::keyClick(w.field, '3');
        CHECK_VALUE(w.field, QStringLiteral("3"));
    }

    // --- OnChange ----------------------------------------------------------

    void onChangeFollowsText()
    {
        FieldWindow w(QStringLiteral("fixed"));
        QVERIFY(w.show());
        QSignalSpy changed(w.field, &NValEditBase::OnChange);
        w.enter(QStringLiteral("tab"));
        QCOMPARE(changed.size(), 0);
        typeKeys(w.field, QStringLiteral("12"));
        QCOMPARE(changed.size(), 2);
        typeKeys(w.field, QStringLiteral("a"));
        QCOMPARE(changed.size(), 2); // swallowed: no change
        w.field->setMaxDigits(2);
        typeKeys(w.field, QStringLiteral("3"));
        QCOMPARE(changed.size(), 2); // refused: no change
        static_cast<TNValEditC *>(w.field)->setValue(Fixed::fromInt(12));
        QCOMPARE(changed.size(), 2); // same text
        static_cast<TNValEditC *>(w.field)->setValue(Fixed::fromInt(-12));
        QCOMPARE(changed.size(), 3);
    }

    // --- how it looks ------------------------------------------------------

    void renderStates()
    {
        QDialog window;
        auto *form = new QFormLayout(&window);
        auto add = [&](const QString &label, NValEditBase *field) {
            field->setMinimumWidth(180);
            form->addRow(label, field);
            return field;
        };
        auto *empty = add(QStringLiteral("空欄"), new TNValEdit(&window));
        auto *grouped = add(QStringLiteral("桁区切り"), new TNValEdit(&window));
        grouped->setProperty("Value", QVariant::fromValue<long double>(12345.6L));
        auto *negative = add(QStringLiteral("負の値"), new TNValEditC(&window));
        negative->setMinusColor(Qt::red);
        static_cast<TNValEditC *>(negative)->setValue(Fixed::fromText(u"-1234.5").value());
        auto *yen = add(QStringLiteral("通貨記号"), new TNValEditC(&window));
        yen->setLeadingChar(Yen);
        yen->setFixDecimal(2);
        static_cast<TNValEditC *>(yen)->setValue(Fixed::fromInt(980000));
        auto *typing = add(QStringLiteral("入力中"), new TNValEdit(&window));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // TabFocusReason gives the last field focus as Tab would, before "0.5" is typed into it.
        typing->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(typing, QStringLiteral("0.5"));
        QCOMPARE(empty->text(), QString());
        QCOMPARE(grouped->text(), QStringLiteral("12,345.6"));
        QCOMPARE(negative->text(), QStringLiteral("-1,234.5"));
        QCOMPARE(yen->text(), QString(Yen) + QStringLiteral("980,000.00"));
        QCOMPARE(typing->text(), QStringLiteral("0.5"));

        const QImage image = window.grab().toImage();
        QVERIFY(!image.isNull());
        // The image goes to the directory named by KOLVAT_TEST_OUTPUT, or the current directory
        // when that is unset. mkpath creates the directory if needed.
        QString dir = qEnvironmentVariable("KOLVAT_TEST_OUTPUT");
        if (dir.isEmpty())
            dir = QDir::currentPath();
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(image.save(QDir(dir).filePath(QStringLiteral("nvaledit_states.png"))));
        // The number sits at the right edge of its field.
        const QRect r = negative->geometry();
        const QImage field = image.copy(r);
        // The scan looks for the leftmost column holding a strongly red pixel (red above 180,
        // green and blue below 90) inside the negative field. That column must lie in the right
        // half of the field.
        int leftmostRed = field.width();
        for (int x = 0; x < field.width(); ++x) {
            for (int y = 0; y < field.height(); ++y) {
                const QColor c = field.pixelColor(x, y);
                if (c.red() > 180 && c.green() < 90 && c.blue() < 90)
                    leftmostRed = std::min(leftmostRed, x);
            }
        }
        QVERIFY2(leftmostRed > field.width() / 2, "negative number not right-aligned in red");
    }
};

// Creates the application object and runs every private slot. The moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(NValEditTest)
#include "NValEditTest.moc"
