/*
 * Tests the check group box and its check box by sending real mouse clicks and key presses to
 * shown windows. RemarkGroup gives each group test a fresh window whose group box starts unchecked
 * and holds a combo box and a label. The group tests check four things: the contents are enabled
 * and disabled with the check mark; OnCheckBoxClick fires once per actual change, whether that
 * comes from a click, the space key or setChecked; a handler sees the contents already updated;
 * and the check box sits in the right place for each alignment. The check-box tests step through
 * click cycles with and without the grayed state allowed.
 */
#include "controls/CheckGroupBox.h"
#include "controls/XCheckBox.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The remark group: a check group box holding a combo box and a label.
struct RemarkGroup {
    // The window owns the box through its parent, and the box owns the combo box and the label, so
    // the raw pointers below are freed with the window when the struct goes out of scope.
    QWidget window;
    TCheckGroupBox *box;
    QComboBox *remark;
    QLabel *label;
    RemarkGroup()
    {
        window.resize(300, 160);
        box = new TCheckGroupBox(QStringLiteral("金額欄摘要"), &window);
        box->setGeometry(10, 10, 260, 120);
        remark = new QComboBox(box);
        remark->setGeometry(12, 40, 200, 24);
        label = new QLabel(QStringLiteral("摘要"), box);
        label->setGeometry(12, 70, 100, 20);
        window.show();
        // Waiting for exposure means the widgets are mapped and sized before any test sends mouse
        // or key events to them.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // A click on the check mark itself.
    void clickCheckBox()
    {
        // The point is local to the check box widget, not the group box: 8 pixels in from its left
        // edge and half its height down.
        QTest::mouseClick(box->checkBox(), Qt::LeftButton, {}, QPoint(8, box->checkBox()->height() / 2));
    }
};

} // namespace

class CheckGroupBoxTest : public QObject {
    Q_OBJECT

private slots:
    // A box built without a parent or contents still reports its caption and starts unchecked,
    // left-aligned and two-state.
    void defaults()
    {
        TCheckGroupBox box(QStringLiteral("単価に掛け率を使用"));
        QCOMPARE(box.Caption(), QStringLiteral("単価に掛け率を使用"));
        QVERIFY(!box.Checked());
        QCOMPARE(box.BoxAlignment(), Qt::AlignLeft);
        QVERIFY(!box.checkBox()->AllowGrayed());
        QCOMPARE(box.checkBox()->State(), TXCheckBox::cbUnchecked);
    }

    void contentsFollowTheCheckBox()
    {
        RemarkGroup g;
        // The box starts unchecked, so its contents start disabled.
        QVERIFY(!g.remark->isEnabled());
        QVERIFY(!g.label->isEnabled());
        // The spy is attached after construction, so any signal from setup is not counted.
        QSignalSpy clicks(g.box, &TCheckGroupBox::OnCheckBoxClick);

        g.clickCheckBox();
        QVERIFY(g.box->Checked());
        QCOMPARE(clicks.count(), 1);
        QVERIFY(g.remark->isEnabled());
        QVERIFY(g.label->isEnabled());

        // The second click toggles back, which makes two signals in all, one per toggle.
        g.clickCheckBox();
        QVERIFY(!g.box->Checked());
        QCOMPARE(clicks.count(), 2);
        QVERIFY(!g.remark->isEnabled());
    }

    void spaceTogglesTheFocusedCheckBox()
    {
        RemarkGroup g;
        // The key event goes to the check box itself, and it must have focus for the space key to
        // toggle it.
        g.box->checkBox()->setFocus();
        QTest::keyClick(g.box->checkBox(), Qt::Key_Space);
        QVERIFY(g.box->Checked());
        QVERIFY(g.remark->isEnabled());
    }

    // The handler runs with the contents already matching the check box, so
    // it can enable some of them again (the rate labels of the rate panel).
    void handlerSeesContentsAlreadyUpdated()
    {
        RemarkGroup g;
        g.box->setChecked(true);
        // Starting at true makes the check at the end fail if the handler never ran, because only
        // the handler can set it to false.
        bool remarkEnabledInHandler = true;
        // The connection uses the box as its context object, so it is dropped if the box is
        // destroyed.
        connect(g.box, &TCheckGroupBox::OnCheckBoxClick, g.box, [&] {
            remarkEnabledInHandler = g.remark->isEnabled();
            g.label->setEnabled(true);
        });
        // The box starts checked, so this click unchecks it. The handler then finds the remark
        // already disabled, and its re-enabling of the label is not undone afterwards.
        g.clickCheckBox();
        QVERIFY(!remarkEnabledInHandler);
        QVERIFY(g.label->isEnabled());
        QVERIFY(!g.remark->isEnabled());
    }

    void programSettingCheckedActsTheSame()
    {
        RemarkGroup g;
        QSignalSpy clicks(g.box, &TCheckGroupBox::OnCheckBoxClick);
        g.box->setChecked(true);
        QVERIFY(g.remark->isEnabled());
        QCOMPARE(clicks.count(), 1);
        // Setting the value the box already has emits nothing, so the count stays at 1.
        g.box->setChecked(true);
        QCOMPARE(clicks.count(), 1);
        g.box->setChecked(false);
        QVERIFY(!g.remark->isEnabled());
        QCOMPARE(clicks.count(), 2);
    }

    void controlDisabledByTheProgramStaysDisabled()
    {
        RemarkGroup g;
        g.box->setChecked(true);
        // The label is disabled by the program while the box is checked. After an uncheck and
        // recheck, only the remark comes back enabled.
        g.label->setEnabled(false);
        g.box->setChecked(false);
        g.box->setChecked(true);
        QVERIFY(g.remark->isEnabled());
        QVERIFY(!g.label->isEnabled());
    }

    void controlAddedLaterFollowsTheBox()
    {
        RemarkGroup g;
        // A child added after the box is built is disabled at once while the box is unchecked, and
        // it follows the next setChecked.
        auto *late = new QComboBox(g.box);
        late->show();
        QVERIFY(!late->isEnabled());
        g.box->setChecked(true);
        QVERIFY(late->isEnabled());
    }

    void boxAlignmentPlacesTheCheckBox_data()
    {
        QTest::addColumn<Qt::Alignment>("alignment");
        QTest::addColumn<int>("side"); // -1 left, 0 centre, 1 right
        QTest::newRow("left") << Qt::Alignment(Qt::AlignLeft) << -1;
        QTest::newRow("centre") << Qt::Alignment(Qt::AlignHCenter) << 0;
        QTest::newRow("right") << Qt::Alignment(Qt::AlignRight) << 1;
    }
    void boxAlignmentPlacesTheCheckBox()
    {
        QFETCH(Qt::Alignment, alignment);
        QFETCH(int, side);
        TCheckGroupBox box(QStringLiteral("摘要"));
        box.resize(300, 100);
        box.setBoxAlignment(alignment);
        // The box is 300 wide. Each row expects the top at 0; left expects the left edge at 8;
        // centre expects the centre x within 1 of 150; right expects right() to be 291, because
        // QRect::right is left + width - 1, which leaves an 8-pixel margin.
        const QRect r = box.checkBox()->geometry();
        QCOMPARE(r.top(), 0);
        switch (side) {
        case -1: QCOMPARE(r.left(), 8); break;
        case 0: QVERIFY(qAbs(r.center().x() - 150) <= 1); break;
        case 1: QCOMPARE(r.right(), 300 - 8 - 1); break;
        }
    }
};

class XCheckBoxTest : public QObject {
    Q_OBJECT

private slots:
    void clickCycle_data()
    {
        QTest::addColumn<bool>("allowGrayed");
        QTest::addColumn<QList<TXCheckBox::TCheckBoxState>>("states");
        using X = TXCheckBox;
        // Two-state clicks from unchecked go checked, unchecked, checked. Three-state clicks go
        // unchecked to grayed, checked, unchecked and back to grayed.
        QTest::newRow("two states") << false << QList<X::TCheckBoxState>{X::cbChecked, X::cbUnchecked, X::cbChecked};
        QTest::newRow("three states") << true
                                      << QList<X::TCheckBoxState>{X::cbGrayed, X::cbChecked, X::cbUnchecked,
                                                                  X::cbGrayed};
    }
    void clickCycle()
    {
        QFETCH(bool, allowGrayed);
        QFETCH(QList<TXCheckBox::TCheckBoxState>, states);
        QWidget window;
        auto *box = new TXCheckBox(QStringLiteral("備考"), &window);
        box->setAllowGrayed(allowGrayed);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy changes(box, &TXCheckBox::stateChange);
        for (TXCheckBox::TCheckBoxState expected : states) {
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            QCOMPARE(box->State(), expected);
        }
        // Each click changes the state, so exactly one stateChange is expected per click.
        QCOMPARE(changes.count(), states.size());
    }

    // The program may set grayed even when the user cannot; the next click
    // then goes on to checked and the user never gets grayed back.
    void grayedSetByTheProgram()
    {
        QWidget window;
        auto *box = new TXCheckBox(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->setState(TXCheckBox::cbGrayed);
        QCOMPARE(box->State(), TXCheckBox::cbGrayed);
        // Setting grayed from code does not turn on AllowGrayed.
        QVERIFY(!box->AllowGrayed());
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QCOMPARE(box->State(), TXCheckBox::cbChecked);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QCOMPARE(box->State(), TXCheckBox::cbUnchecked);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QCOMPARE(box->State(), TXCheckBox::cbChecked);
    }
};

// Both test objects run under one QApplication with the same arguments. The exit code is their
// summed failure count, so it is non-zero if either fails.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    CheckGroupBoxTest groupBox;
    XCheckBoxTest checkBox;
    int failures = QTest::qExec(&groupBox, argc, argv);
    failures += QTest::qExec(&checkBox, argc, argv);
    return failures;
}

#include "CheckGroupBoxTest.moc"
