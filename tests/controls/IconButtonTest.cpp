/*
 * A Qt Test suite for TIconButton that checks its defaults, the outer and inner bevels each
 * ButtonStyle shows while pressed and released, hover colours and the IELike style's tracking of
 * the mouse. It also covers space, Enter and keypad Enter, a space press cancelled by another key
 * or by losing focus, auto-repeat, the disabled state and icon stretching. IconButtonWindow puts a
 * default 36 x 36 button at (80, 40) in a 200 x 120 window and parks the mouse at (5, 5) outside
 * it, so enter and leave each make exactly one edge crossing.
 */
#include "controls/IconButton.h"
#include "controls/ColorRef.h"

#include <QSignalSpy>
#include <QtTest>

using kolvat::colorFromColorRef;

// A window with the button in the middle and room around it for the mouse to
// come from and go to.
struct IconButtonWindow {
    QWidget window;
    TIconButton *button;
    IconButtonWindow()
    {
        window.resize(200, 120);
        button = new TIconButton(&window);
        button->move(80, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Starting the mouse outside the button makes the first enter a real crossing that raises
        // an enter event.
        QTest::mouseMove(&window, QPoint(5, 5));
    }
    // (18, 18) is the centre of the 36 x 36 button.
    void enter() { QTest::mouseMove(button, QPoint(18, 18)); }
    void leave() { QTest::mouseMove(&window, QPoint(5, 5)); }
};

class IconButtonTest : public QObject {
    Q_OBJECT

private slots:
    void defaults()
    {
        TIconButton b;
        QCOMPARE(b.size(), QSize(36, 36));
        QCOMPARE(b.ButtonStyle(), TIconButton::bsFrame);
        QVERIFY(b.ColorChange());
        QVERIFY(b.Icon().isNull());
        QCOMPARE(b.InColor(), colorFromColorRef(kolvat::sysColor::ActiveCaption));
        QCOMPARE(b.OutColor(), colorFromColorRef(kolvat::sysColor::BtnFace));
        QVERIFY(!b.Stretch());
        // The default bsFrame style rests with a raised outer bevel.
        QCOMPARE(b.outerBevel(), TIconButton::bvRaised);
    }

    // Pressed and released looks by style; one bevel of each style follows
    // the button, the other stays as the style draws it.
    void mouseLooks_data()
    {
        QTest::addColumn<TIconButton::TButtonStyle>("style");
        QTest::addColumn<TIconButton::Bevel>("pressedOuter");
        QTest::addColumn<TIconButton::Bevel>("pressedInner");
        QTest::addColumn<TIconButton::Bevel>("releasedOuter");
        QTest::addColumn<TIconButton::Bevel>("releasedInner");
        using B = TIconButton;
        // Each row gives the outer and inner bevels while pressed, then after release; for bsFrame
        // the outer bevel goes flat on press and the inner one stays lowered.
        QTest::newRow("bsNone") << B::bsNone << B::bvLowered << B::bvNone << B::bvNone << B::bvNone;
        QTest::newRow("bsLowered") << B::bsLowered << B::bvLowered << B::bvLowered << B::bvLowered << B::bvNone;
        QTest::newRow("bsRaised") << B::bsRaised << B::bvLowered << B::bvNone << B::bvRaised << B::bvNone;
        QTest::newRow("bsFrame") << B::bsFrame << B::bvNone << B::bvLowered << B::bvRaised << B::bvLowered;
        QTest::newRow("bsGroove") << B::bsGroove << B::bvLowered << B::bvNone << B::bvLowered << B::bvRaised;
        // Released over the button: raised while the mouse stays on it.
        QTest::newRow("bsIELike") << B::bsIELike << B::bvLowered << B::bvNone << B::bvRaised << B::bvNone;
    }
    void mouseLooks()
    {
        QFETCH(TIconButton::TButtonStyle, style);
        QFETCH(TIconButton::Bevel, pressedOuter);
        QFETCH(TIconButton::Bevel, pressedInner);
        QFETCH(TIconButton::Bevel, releasedOuter);
        QFETCH(TIconButton::Bevel, releasedInner);
        IconButtonWindow w;
        w.button->setButtonStyle(style);
        QSignalSpy clicks(w.button, &TIconButton::clicked);
        // The mouse enters first, so styles that react to hovering see it over the button before
        // the press.
        w.enter();
        QTest::mousePress(w.button, Qt::LeftButton, {}, QPoint(18, 18));
        QCOMPARE(w.button->outerBevel(), pressedOuter);
        QCOMPARE(w.button->innerBevel(), pressedInner);
        // The pressed look shows before release, and no click has been emitted yet.
        QVERIFY(w.button->isShowingPressed());
        QCOMPARE(clicks.count(), 0);
        QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(18, 18));
        QCOMPARE(w.button->outerBevel(), releasedOuter);
        QCOMPARE(w.button->innerBevel(), releasedInner);
        QCOMPARE(clicks.count(), 1);
    }

    void releaseOutsideDoesNotClick()
    {
        IconButtonWindow w;
        QSignalSpy clicks(w.button, &TIconButton::clicked);
        QTest::mousePress(w.button, Qt::LeftButton, {}, QPoint(18, 18));
        // x = 60 is outside the 36-pixel-wide button, so the release gives no click and the bevel
        // goes back to its resting raised state.
        QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(60, 18));
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(w.button->outerBevel(), TIconButton::bvRaised);
    }

    void ieLikeBevelFollowsTheMouse()
    {
        IconButtonWindow w;
        w.button->setButtonStyle(TIconButton::bsIELike);
        // With the mouse parked outside, the IELike style shows no outer bevel.
        QCOMPARE(w.button->outerBevel(), TIconButton::bvNone);
        w.enter();
        QCOMPARE(w.button->outerBevel(), TIconButton::bvRaised);
        w.leave();
        QCOMPARE(w.button->outerBevel(), TIconButton::bvNone);
    }

    // While a button of the mouse is held, Qt keeps the mouse with the
    // widget where it went down and sends no enter event to others; the case
    // arises when the press happened outside the program. The enter event is
    // therefore given here directly, with the left button really held.
    void ieLikeEnteredWithButtonHeldShowsLowered()
    {
        IconButtonWindow w;
        w.button->setButtonStyle(TIconButton::bsIELike);
        QTest::mousePress(&w.window, Qt::LeftButton, {}, QPoint(5, 5));
        // The positions are local (18, 18), window (98, 58), which is the button's (80, 40) plus
        // (18, 18), and the matching global point.
        QEnterEvent enter(QPointF(18, 18), QPointF(98, 58), w.button->mapToGlobal(QPointF(18, 18)));
        QApplication::sendEvent(w.button, &enter);
        // Read before the release, because the release would change the bevel again.
        const TIconButton::Bevel whileHeld = w.button->outerBevel();
        QTest::mouseRelease(&w.window, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(whileHeld, TIconButton::bvLowered);
    }

    void hoverColour_data()
    {
        QTest::addColumn<bool>("colorChange");
        QTest::newRow("ColorChange on") << true;
        QTest::newRow("ColorChange off") << false;
    }
    void hoverColour()
    {
        QFETCH(bool, colorChange);
        IconButtonWindow w;
        const QColor in(200, 40, 40);
        const QColor out(40, 40, 200);
        w.button->setInColor(in);
        w.button->setOutColor(out);
        w.button->setColorChange(colorChange);
        QSignalSpy entered(w.button, &TIconButton::OnMouseEnter);
        QSignalSpy left(w.button, &TIconButton::OnMouseLeave);

        w.enter();
        QCOMPARE(entered.count(), 1);
        // With ColorChange off, the background stays at OutColor while the mouse is over the
        // button.
        QCOMPARE(w.button->backgroundColor(), colorChange ? in : out);
        // The face itself, away from the bevels and the (empty) icon.
        QCOMPARE(w.button->grab().toImage().pixelColor(4, 4), colorChange ? in : out);

        w.leave();
        QCOMPARE(left.count(), 1);
        // After the mouse leaves, the background is OutColor in both rows.
        QCOMPARE(w.button->backgroundColor(), out);
        QCOMPARE(w.button->grab().toImage().pixelColor(4, 4), out);
    }

    void keys_data()
    {
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<int>("clicks");
        // p = space down, r = space up, e = Enter, k = keypad Enter, a = key A
        QTest::newRow("space press then release") << "pr" << 1;
        QTest::newRow("enter") << "e" << 1;
        QTest::newRow("keypad enter") << "k" << 1;
        // Space down, then A, cancels the pending space, so its release does not click; in the
        // next row a fresh space press and release still clicks once.
        QTest::newRow("other key cancels space") << "par" << 0;
        QTest::newRow("space again after a cancel") << "parpr" << 1;
        QTest::newRow("other key alone") << "a" << 0;
    }
    void keys()
    {
        QFETCH(QString, sequence);
        QFETCH(int, clicks);
        IconButtonWindow w;
        w.button->setFocus();
        QSignalSpy spy(w.button, &TIconButton::clicked);
        for (QChar c : sequence) {
            switch (c.unicode()) {
            case 'p':
                QTest::keyPress(w.button, Qt::Key_Space);
                QVERIFY(w.button->isShowingPressed());
                QCOMPARE(w.button->outerBevel(), TIconButton::bvNone); // bsFrame pressed
                break;
            case 'r': QTest::keyRelease(w.button, Qt::Key_Space); break;
            case 'e': QTest::keyClick(w.button, Qt::Key_Return); break;
            case 'k': QTest::keyClick(w.button, Qt::Key_Enter, Qt::KeypadModifier); break;
            case 'a': QTest::keyClick(w.button, Qt::Key_A); break;
            }
        }
        QCOMPARE(spy.count(), clicks);
        // Every sequence must end with the button released and showing the resting raised bevel of
        // bsFrame.
        QVERIFY(!w.button->isShowingPressed());
        QCOMPARE(w.button->outerBevel(), TIconButton::bvRaised);
    }

    void enterShowsPressedLookWhileClicking()
    {
        IconButtonWindow w;
        w.button->setFocus();
        bool pressedDuringClick = false;
        // The lambda captures by reference and records the look at the moment clicked is emitted.
        connect(w.button, &TIconButton::clicked, w.button, [&] { pressedDuringClick = w.button->isShowingPressed(); });
        QTest::keyClick(w.button, Qt::Key_Return);
        QVERIFY(pressedDuringClick);
        // The pressed look from Enter lasts only while the click is handled.
        QVERIFY(!w.button->isShowingPressed());
    }

    void autoRepeatOfSpaceKeepsThePress()
    {
        IconButtonWindow w;
        w.button->setFocus();
        QSignalSpy spy(w.button, &TIconButton::clicked);
        QTest::keyPress(w.button, Qt::Key_Space);
        // The last argument marks the event as auto-repeated; the repeat must keep the press going
        // without clicking, so the single release gives one click.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(w.button, &repeat);
        QVERIFY(w.button->isShowingPressed());
        QTest::keyRelease(w.button, Qt::Key_Space);
        QCOMPARE(spy.count(), 1);
    }

    void losingFocusCancelsSpace()
    {
        IconButtonWindow w;
        auto *other = new TIconButton(&w.window);
        other->show();
        w.button->setFocus();
        QSignalSpy spy(w.button, &TIconButton::clicked);
        QTest::keyPress(w.button, Qt::Key_Space);
        // Moving focus to the other button cancels the space press, so the later release gives no
        // click.
        other->setFocus();
        QVERIFY(!w.button->isShowingPressed());
        QTest::keyRelease(w.button, Qt::Key_Space);
        QCOMPARE(spy.count(), 0);
    }

    void disabledButtonIgnoresMouseAndKeys()
    {
        IconButtonWindow w;
        w.button->setFocus();
        // The button is disabled after it took focus, so the key events below still go to it.
        w.button->setEnabled(false);
        QSignalSpy spy(w.button, &TIconButton::clicked);
        QTest::mouseClick(w.button, Qt::LeftButton, {}, QPoint(18, 18));
        QTest::keyClick(w.button, Qt::Key_Return);
        QCOMPARE(spy.count(), 0);
        // Neither the click nor Return changes the bevel from its resting raised state.
        QCOMPARE(w.button->outerBevel(), TIconButton::bvRaised);
    }

    void stretchedIconFillsTheFace_data()
    {
        QTest::addColumn<bool>("stretch");
        QTest::newRow("natural size") << false;
        QTest::newRow("stretched") << true;
    }
    void stretchedIconFillsTheFace()
    {
        QFETCH(bool, stretch);
        QPixmap red(8, 8);
        red.fill(Qt::red);
        TIconButton b;
        // bsNone draws no bevels, so the white OutColor face shows at (3, 3) unless the icon
        // covers it.
        b.setButtonStyle(TIconButton::bsNone);
        b.setOutColor(Qt::white);
        b.setIcon(QIcon(red));
        // At its natural 8 x 8 size the icon covers the centre (18, 18) but not (3, 3); stretched,
        // it fills the face, and both points turn red.
        b.setIconSize(QSize(8, 8));
        b.setStretch(stretch);
        const QImage image = b.grab().toImage();
        QCOMPARE(image.pixelColor(18, 18), QColor(Qt::red));
        QCOMPARE(image.pixelColor(3, 3), stretch ? QColor(Qt::red) : QColor(Qt::white));
    }
};

QTEST_MAIN(IconButtonTest)
#include "IconButtonTest.moc"
