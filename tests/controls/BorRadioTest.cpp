/*
 * Qt Test cases for TBorRadio. Most cases build RadioPanels and show its window so that mouse and
 * key events are delivered. They check three linked rules: a click checks one radio and unchecks
 * only those with the same parent and group index; clicked fires only when a radio becomes
 * checked; and a radio is a tab stop exactly while it is checked. The last two cases grab the
 * painted widget and compare single pixels.
 */
#include "controls/BorRadio.h"
#include "controls/ColorRef.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Two panels in one window. Panel 1 holds a, b (group 0) and c (group 1);
// panel 2 holds d (group 0).
struct RadioPanels {
    QWidget window;
    QWidget *panel1;
    QWidget *panel2;
    TBorRadio *a, *b, *c, *d;
    RadioPanels()
    {
        window.resize(400, 200);
        panel1 = new QWidget(&window);
        panel1->setGeometry(0, 0, 200, 200);
        panel2 = new QWidget(&window);
        panel2->setGeometry(200, 0, 200, 200);
        a = new TBorRadio(QStringLiteral("屋内一般"), panel1);
        b = new TBorRadio(QStringLiteral("露出"), panel1);
        c = new TBorRadio(QStringLiteral("一　般"), panel1);
        d = new TBorRadio(QStringLiteral("床下"), panel2);
        a->move(10, 10);
        b->move(10, 40);
        c->move(10, 100);
        // c alone is in group 1, so it is not exclusive with a and b although it shares panel1.
        c->setGroupIndex(1);
        d->move(10, 10);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

// Clicks at (5, 10), inside a radio of the default 98 x 20 size and next to the dot centre that
// dotShowsCheckColour samples at (6, 10).
void click(TBorRadio *radio)
{
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(5, 10));
}

} // namespace

class BorRadioTest : public QObject {
    Q_OBJECT

private slots:
    // A bare radio is 98 x 20 and unchecked, and being unchecked it is not a tab stop.
    void defaults()
    {
        TBorRadio radio;
        QCOMPARE(radio.size(), QSize(98, 20));
        QVERIFY(radio.Caption().isEmpty());
        QCOMPARE(radio.CheckColor(), kolvat::colorFromColorRef(0));
        QVERIFY(!radio.Checked());
        QVERIFY(!radio.Down());
        QCOMPARE(radio.GroupIndex(), 0);
        QCOMPARE(radio.Color(), kolvat::colorFromColorRef(kolvat::sysColor::BtnFace));
        QVERIFY(!radio.tabStop());
    }

    // c is checked in group 1 of the same panel and d in the other panel. Clicking b unchecks a
    // only, and the tab stop moves from a to b.
    void clickChecksWithinParentAndGroup()
    {
        RadioPanels p;
        p.a->setChecked(true);
        p.c->setChecked(true);
        p.d->setChecked(true);
        QSignalSpy clickedB(p.b, &TBorRadio::clicked);
        QSignalSpy clickedA(p.a, &TBorRadio::clicked);

        click(p.b);
        QVERIFY(p.b->Checked());
        QVERIFY(!p.a->Checked());
        QVERIFY(p.c->Checked()); // other group index
        QVERIFY(p.d->Checked()); // other parent
        QCOMPARE(clickedB.count(), 1);
        QCOMPARE(clickedA.count(), 0);
        QVERIFY(p.b->tabStop());
        QVERIFY(!p.a->tabStop());
    }

    void releasingOutsideDoesNotCheck()
    {
        RadioPanels p;
        QTest::mousePress(p.b, Qt::LeftButton, {}, QPoint(5, 10));
        // The release at y 60 lies outside the 20-pixel-high radio, so the press does not check
        // it.
        QTest::mouseRelease(p.b, Qt::LeftButton, {}, QPoint(5, 60));
        QVERIFY(!p.b->Checked());
    }

    // clicked fires only when setChecked turns an unchecked radio on. Repeats and unchecking emit
    // nothing, and tabStop follows the final state.
    void settingChecked_data()
    {
        QTest::addColumn<bool>("initially");
        QTest::addColumn<bool>("value");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<bool>("tabStop");
        QTest::newRow("check") << false << true << 1 << true;
        QTest::newRow("check again: nothing") << true << true << 0 << true;
        QTest::newRow("uncheck: no click") << true << false << 0 << false;
        QTest::newRow("uncheck again: nothing") << false << false << 0 << false;
    }
    void settingChecked()
    {
        QFETCH(bool, initially);
        QFETCH(bool, value);
        QFETCH(int, clicks);
        QFETCH(bool, tabStop);
        RadioPanels p;
        p.b->setChecked(initially);
        QSignalSpy clicked(p.b, &TBorRadio::clicked);
        p.b->setChecked(value);
        QCOMPARE(p.b->Checked(), value);
        QCOMPARE(clicked.count(), clicks);
        QCOMPARE(p.b->tabStop(), tabStop);
    }

    // Clicking the radio that is already checked is no change, so clicked stays silent.
    void clickingTheCheckedOneDoesNothing()
    {
        RadioPanels p;
        p.a->setChecked(true);
        QSignalSpy clicked(p.a, &TBorRadio::clicked);
        click(p.a);
        QVERIFY(p.a->Checked());
        QCOMPARE(clicked.count(), 0);
    }

    // Focus is on a and nothing is checked. Space checks a, and Down or Right moves to b. Up from
    // a, the first radio, wraps to the last of its parent and group, which is b because c is in
    // group 1. Focus moves with the check.
    void keys_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("checkedAfter");
        QTest::newRow("space checks the focused one") << Qt::Key_Space << "a";
        QTest::newRow("down moves to the next") << Qt::Key_Down << "b";
        QTest::newRow("right moves to the next") << Qt::Key_Right << "b";
        QTest::newRow("up wraps to the last") << Qt::Key_Up << "b";
    }
    void keys()
    {
        QFETCH(Qt::Key, key);
        QFETCH(QString, checkedAfter);
        RadioPanels p;
        p.a->setFocus();
        QTest::keyClick(p.a, key);
        QCOMPARE(p.a->Checked(), checkedAfter == QLatin1String("a"));
        QCOMPARE(p.b->Checked(), checkedAfter == QLatin1String("b"));
        QVERIFY(!p.c->Checked());
        QCOMPARE(QApplication::focusWidget(), checkedAfter == QLatin1String("a") ? p.a : p.b);
    }

    // Only checked radios take Tab focus, so Tab from b passes over the unchecked ones and lands
    // on c, the checked radio of group 1.
    void tabGoesToTheCheckedOneOnly()
    {
        RadioPanels p;
        p.b->setChecked(true);
        p.c->setChecked(true);
        QVERIFY(!p.a->tabStop());
        QVERIFY(p.b->tabStop());
        QVERIFY(p.c->tabStop());
        p.b->setFocus();
        QTest::keyClick(p.b, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), p.c);
    }

    // The dot centre at (6, 10) shows the check colour only once the radio is checked.
    void dotShowsCheckColour()
    {
        TBorRadio radio(QStringLiteral("撤　去"));
        radio.setCheckColor(QColor(255, 0, 0));
        const QPoint centre(6, 10);
        QVERIFY(radio.grab().toImage().pixelColor(centre) != QColor(255, 0, 0));
        radio.setChecked(true);
        QCOMPARE(radio.grab().toImage().pixelColor(centre), QColor(255, 0, 0));
    }

    // Down changes the painted face at (6, 8) without checking the radio.
    void downShowsThePressedFace()
    {
        TBorRadio radio;
        const QColor face = radio.grab().toImage().pixelColor(6, 8);
        radio.setDown(true);
        QVERIFY(radio.Down());
        QVERIFY(radio.grab().toImage().pixelColor(6, 8) != face);
        QVERIFY(!radio.Checked());
    }
};

QTEST_MAIN(BorRadioTest)
#include "BorRadioTest.moc"
