/*
 * A Qt Test suite for TGradBtn that checks its default property values, the rule that turns a
 * caption's ampersands into displayed text, and what the button paints, read back from grabbed
 * images. ButtonWindow puts one button in a shown window with a red-to-blue vertical gradient and
 * a white-and-black frame, so pixel probes can tell the face from the frame. Tests then drive that
 * button with simulated mouse and key events and compare pixels, painted colours and
 * clicked-signal counts. Each test or data row builds its own fixture, so no state carries from
 * one row to the next.
 */
#include "controls/GradBtn.h"
#include "controls/ColorRef.h"

#include <QSignalSpy>
#include <QtTest>

using kolvat::colorFromColorRef;

namespace {

// A button with a plain vertical gradient, red on top, blue at the bottom,
// and a frame whose two colours are told apart.
struct ButtonWindow {
    // The window is the button's Qt parent, so destroying the fixture also deletes the button.
    QWidget window;
    TGradBtn *button;
    ButtonWindow()
    {
        window.resize(200, 100);
        // Parented to the window and moved to (50, 30), so it shows and receives events inside the
        // shown window.
        button = new TGradBtn(QStringLiteral("付属品1"), &window);
        button->move(50, 30);
        // Red begin and blue end on a vertical gradient make the top row of the face reddish while
        // the button is up, which faceTop relies on.
        button->setGradientStyle(TGradBtn::gsVertical);
        button->setBeginColor(QColor(255, 0, 0));
        button->setEndColor(QColor(0, 0, 255));
        // White highlight and black shadow make pixel (0, 0) of the frame show white at rest and
        // black while pressed.
        button->setBtnHiliteClr(QColor(255, 255, 255));
        button->setBtnShadowClr(QColor(0, 0, 0));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // grab renders only the button, so every pixel position used with this image is relative to
    // the button, not the window.
    QImage picture() const { return button->grab().toImage(); }
    // Top of the face, just inside the frame; red when not swapped.
    QColor faceTop() const { return picture().pixelColor(4, 1); }
};

bool reddish(const QColor &c)
{
    // Loose bounds let blended gradient pixels pass; for example (230, 0, 25) counts as reddish,
    // while (128, 0, 128) does not.
    return c.red() > 200 && c.blue() < 60;
}
bool bluish(const QColor &c)
{
    return c.blue() > 200 && c.red() < 60;
}

} // namespace

class GradBtnTest : public QObject {
    Q_OBJECT

private slots:
    void defaults()
    {
        // Default-constructed with no parent and never shown; only its property values are read
        // here.
        TGradBtn b;
        QCOMPARE(b.size(), QSize(75, 25));
        QCOMPARE(b.FontColor(), QColor(Qt::black));
        QVERIFY(b.focusPolicy() & Qt::TabFocus);
        QCOMPARE(b.BeginColor(), colorFromColorRef(8388608));
        QCOMPARE(b.EndColor(), colorFromColorRef(16776960));
        QCOMPARE(b.GradientStyle(), TGradBtn::gsVertCenter);
        // SwapColors is on by default, so a pressed button paints the swapped gradient unless the
        // property is turned off.
        QVERIFY(b.SwapColors());
        QVERIFY(b.ShowFocus());
        QCOMPARE(b.BtnHiliteClr(), colorFromColorRef(kolvat::sysColor::BtnHighlight));
        QCOMPARE(b.BtnShadowClr(), colorFromColorRef(kolvat::sysColor::BtnShadow));
        QCOMPARE(b.BtnFrameSize(), 1);
        QCOMPARE(b.TextStyle(), TGradBtn::tsRaised);
        QCOMPARE(b.TextShadeType(), TGradBtn::stLight);
        QCOMPARE(b.TxtHiliteClr(), colorFromColorRef(kolvat::sysColor::BtnHighlight));
        QCOMPARE(b.TxtShadowClr(), colorFromColorRef(kolvat::sysColor::BtnShadow));
        QCOMPARE(b.Presets(), TGradBtn::TPresets::None);
    }

    void displayText_data()
    {
        // Each row pairs a caption with the text the button is expected to display for it.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "Net=Offer"
                               << "Net=Offer";
        // A single ampersand is dropped from the displayed text.
        QTest::newRow("single dropped") << "&Cancel"
                                        << "Cancel";
        QTest::newRow("double shown once") << "A&&B"
                                           << "A&B";
        // The pair gives one '&' and the lone third '&' is dropped before 'x', which leaves "&x".
        QTest::newRow("double then single") << "&&&x"
                                            << "&x";
        QTest::newRow("trailing single") << "BS&"
                                         << "BS";
        // Two pairs give two literal ampersands.
        QTest::newRow("two doubles") << "&&&&"
                                     << "&&";
        QTest::newRow("Japanese") << "キャンセル(&C)"
                                  << "キャンセル(C)";
        QTest::newRow("empty") << ""
                               << "";
    }
    void displayText()
    {
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        // displayText is static, so no widget is needed to check the rule.
        QCOMPARE(TGradBtn::displayText(caption), shown);
    }

    void pressSwapsColoursAndFrame_data()
    {
        QTest::addColumn<bool>("swap");
        QTest::newRow("SwapColors on") << true;
        QTest::newRow("SwapColors off") << false;
    }
    void pressSwapsColoursAndFrame()
    {
        QFETCH(bool, swap);
        ButtonWindow w;
        w.button->setSwapColors(swap);
        // The spy starts before the press, so it counts only the click made by this press and
        // release.
        QSignalSpy clicked(w.button, &TGradBtn::clicked);
        QVERIFY(reddish(w.faceTop()));
        QCOMPARE(w.picture().pixelColor(0, 0), QColor(255, 255, 255));

        // (30, 12) lies inside the 75 x 25 face, away from the frame.
        QTest::mousePress(w.button, Qt::LeftButton, {}, QPoint(30, 12));
        QVERIFY(w.button->isDown());
        // With swapping on, the top of the face takes the end colour, blue; with it off, the top
        // stays red.
        QVERIFY(swap ? bluish(w.faceTop()) : reddish(w.faceTop()));
        // The frame swaps highlight and shadow whether or not SwapColors is set.
        QCOMPARE(w.picture().pixelColor(0, 0), QColor(0, 0, 0));
        // The properties keep their values; only the painting swaps.
        QCOMPARE(w.button->BeginColor(), QColor(255, 0, 0));

        QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(30, 12));
        QVERIFY(!w.button->isDown());
        QVERIFY(reddish(w.faceTop()));
        QCOMPARE(w.picture().pixelColor(0, 0), QColor(255, 255, 255));
        // Exactly one click is expected from the single press and release.
        QCOMPARE(clicked.count(), 1);
    }

    // A double click delivers two presses and two releases; the colours must
    // end where they started.
    void doubleClickLeavesColoursInPlace()
    {
        ButtonWindow w;
        QTest::mouseDClick(w.button, Qt::LeftButton, {}, QPoint(30, 12));
        // A further release after the double click must not swap the colours once more.
        QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(30, 12));
        QVERIFY(!w.button->isDown());
        // paintedBeginColor reports the colour actually used for painting, which can differ from
        // the BeginColor property while the button is down.
        QCOMPARE(w.button->paintedBeginColor(), QColor(255, 0, 0));
        QCOMPARE(w.button->paintedEndColor(), QColor(0, 0, 255));
        QVERIFY(reddish(w.faceTop()));
    }

    void swapColorsTurnedOffWhilePressed()
    {
        ButtonWindow w;
        QTest::mousePress(w.button, Qt::LeftButton, {}, QPoint(30, 12));
        // Changing SwapColors while the button is down, then releasing and turning it back on,
        // must not leave the painted colours inverted.
        w.button->setSwapColors(false);
        QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(30, 12));
        w.button->setSwapColors(true);
        QCOMPARE(w.button->paintedBeginColor(), QColor(255, 0, 0));
        QVERIFY(reddish(w.faceTop()));
    }

    void keysClick_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Return") << Qt::Key_Return << 1;
        QTest::newRow("keypad Enter") << Qt::Key_Enter << 1;
        QTest::newRow("space") << Qt::Key_Space << 1;
        // Any key other than Return, Enter or space gives no click.
        QTest::newRow("other") << Qt::Key_X << 0;
    }
    void keysClick()
    {
        QFETCH(Qt::Key, key);
        QFETCH(int, clicks);
        ButtonWindow w;
        w.button->setFocus();
        QSignalSpy clicked(w.button, &TGradBtn::clicked);
        // keyClick sends a press and a release, so a count of 1 shows the key is acted on once,
        // not once per event.
        QTest::keyClick(w.button, key);
        QCOMPARE(clicked.count(), clicks);
    }

    void gradientStyles_data()
    {
        QTest::addColumn<TGradBtn::TGradientStyle>("style");
        QTest::addColumn<QPoint>("beginAt");
        QTest::addColumn<QPoint>("endAt");
        // 75 x 25 button; points just inside the 1-pixel frame.
        QTest::newRow("horizontal") << TGradBtn::gsHorizontal << QPoint(1, 12) << QPoint(73, 12);
        // The points assume the 75 x 25 default size and a 1-pixel frame: x runs 1 to 73, y runs 1
        // to 23, and the centre is at about (37, 12).
        QTest::newRow("vertical") << TGradBtn::gsVertical << QPoint(37, 1) << QPoint(37, 23);
        // The centre styles put the begin colour at the edges and the end colour in the middle
        // row.
        QTest::newRow("vertical centre") << TGradBtn::gsVertCenter << QPoint(37, 1) << QPoint(37, 12);
        QTest::newRow("horizontal centre") << TGradBtn::gsHorizCenter << QPoint(1, 12) << QPoint(37, 12);
        // The elliptic style has the begin colour at the corner (1, 1) and the end colour at the
        // centre.
        QTest::newRow("elliptic") << TGradBtn::gsElliptic << QPoint(1, 1) << QPoint(37, 12);
        QTest::newRow("rectangle") << TGradBtn::gsRectangle << QPoint(1, 5) << QPoint(37, 12);
    }
    void gradientStyles()
    {
        QFETCH(TGradBtn::TGradientStyle, style);
        QFETCH(QPoint, beginAt);
        QFETCH(QPoint, endAt);
        TGradBtn b;
        b.setBeginColor(QColor(255, 0, 0));
        b.setEndColor(QColor(0, 0, 255));
        b.setGradientStyle(style);
        // An empty caption keeps text ink off the probe points.
        b.setText(QString());
        const QImage image = b.grab().toImage();
        // On failure the message shows the colour actually found.
        QVERIFY2(reddish(image.pixelColor(beginAt)), qPrintable(image.pixelColor(beginAt).name()));
        QVERIFY2(bluish(image.pixelColor(endAt)), qPrintable(image.pixelColor(endAt).name()));
    }

    void focusRectangleOnlyWithShowFocus()
    {
        ButtonWindow w;
        // A second button gives focus somewhere else to go, so the first button can be
        // photographed unfocused.
        auto *other = new TGradBtn(QStringLiteral("キャンセル"), &w.window);
        other->show();
        other->setFocus();
        QVERIFY(!w.button->hasFocus());
        const QImage unfocused = w.picture();
        w.button->setFocus();
        QVERIFY(w.button->hasFocus());
        const QImage focused = w.picture();
        w.button->setShowFocus(false);
        const QImage hidden = w.picture();
        // The focus rectangle must change the picture, while with ShowFocus off the focused button
        // must match the unfocused one pixel for pixel.
        QVERIFY(focused != unfocused);
        QCOMPARE(hidden, unfocused);
    }

    void presetsChangeNothingAtRunTime()
    {
        ButtonWindow w;
        const QImage before = w.picture();
        // Setting a preset at run time stores the value but leaves the colours and the painting
        // unchanged.
        w.button->setPresets(TGradBtn::TPresets::GoldCoast);
        QCOMPARE(w.button->Presets(), TGradBtn::TPresets::GoldCoast);
        QCOMPARE(w.button->BeginColor(), QColor(255, 0, 0));
        QCOMPARE(w.picture(), before);
    }

    void mouseEnterAndLeave()
    {
        ButtonWindow w;
        QSignalSpy entered(w.button, &TGradBtn::OnMouseEnter);
        QSignalSpy left(w.button, &TGradBtn::OnMouseLeave);
        // (5, 5) lies outside the button at (50, 30), so moving there and then onto the button
        // crosses its edge once.
        QTest::mouseMove(&w.window, QPoint(5, 5));
        QTest::mouseMove(w.button, QPoint(30, 12));
        QCOMPARE(entered.count(), 1);
        // Moving back out to the window crosses the edge again, which must raise exactly one leave
        // signal.
        QTest::mouseMove(&w.window, QPoint(5, 5));
        QCOMPARE(left.count(), 1);
    }
};

QTEST_MAIN(GradBtnTest)
#include "GradBtnTest.moc"
