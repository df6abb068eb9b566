/*
 * A Qt Test suite for TGradPan that checks its defaults, including its built-in 50 x 50 picture,
 * and how hitTest sorts points into border bands and caption for a moveable panel. PanelWindow
 * places a moveable panel in a shown window and drags through the window handle, so dragging tests
 * see the real press-then-capture routing as the panel moves or resizes under a fixed mouse. Other
 * tests paint standalone panels and sample grabbed pixels for each background effect, or measure
 * the caption's ink bounds to check rotation, vertical alignment and text effects. Each row builds
 * its own panel.
 */
#include "controls/GradPan.h"
#include "controls/ColorRef.h"

#include <QSignalSpy>
#include <QtTest>

using kolvat::colorFromColorRef;

namespace {

bool near(const QColor &a, const QColor &b, int tolerance)
{
    // Each channel is checked separately; for example (250, 5, 0) is within 12 of pure red, and
    // (240, 0, 0) is not.
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// The result is the bounding box of every pixel that differs from the background; it is an empty
// QRect when the whole image is background.
QRect inkBounds(const QImage &image, const QColor &background)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// A moveable panel at (50, 50), 100 x 60, inside a shown 400 x 300 window;
// the mouse works in window coordinates so that it stays put while the panel
// moves under it.
struct PanelWindow {
    QWidget window;
    TGradPan *panel;
    PanelWindow()
    {
        window.resize(400, 300);
        // Owned by the window, which deletes it with the fixture.
        panel = new TGradPan(&window);
        panel->setGeometry(50, 50, 100, 60);
        // Moveable makes hitTest report border areas and the caption, so dragging can move or
        // resize the panel.
        panel->setMoveable(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // Through the window, as the window system delivers it: the press picks
    // the widget under the mouse, which then keeps the mouse until release.
    void drag(QPoint from, QPoint to)
    {
        // Events sent to the QWindow go through Qt's own routing, so the press picks the widget
        // under the mouse and that widget keeps the mouse until release.
        QWindow *handle = window.windowHandle();
        QTest::mouseMove(handle, from);
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        // The midpoint step makes two move events while the button is held, which
        // panelMoveFiredOnEveryMove counts.
        QTest::mouseMove(handle, (from + to) / 2);
        QTest::mouseMove(handle, to);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
    }
};

} // namespace

class GradPanTest : public QObject {
    Q_OBJECT

private slots:
    void defaults()
    {
        TGradPan panel;
        // The default picture is 50 x 50 with a white inside and a black border, as pixel (0, 0)
        // and the right-edge pixel (49, 20) show.
        const QImage picture = panel.Bitmap().toImage();
        QCOMPARE(picture.size(), QSize(50, 50));
        QCOMPARE(picture.pixelColor(25, 25), QColor(Qt::white));
        QCOMPARE(picture.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(picture.pixelColor(49, 20), QColor(Qt::black));
        QCOMPARE(panel.BackGroundEffect(), TGradPan::bdVertIn);
        QCOMPARE(panel.ColorStart(), colorFromColorRef(8421376));
        QCOMPARE(panel.ColorEnd(), colorFromColorRef(16777215));
        QCOMPARE(panel.ColorShadow(), colorFromColorRef(8421504));
        QCOMPARE(panel.TextEffect(), TGradPan::teShadow);
        QCOMPARE(panel.TextRotation(), TGradPan::trNone);
        QCOMPARE(panel.VertAlign(), TGradPan::vlCenter);
        // Marge is the border width that hitTest and resizing use.
        QCOMPARE(panel.Marge(), 6);
        QVERIFY(!panel.Moveable());
    }

    // Panel 100 x 60, Marge 6; the rule is tried in order, corners first.
    void hitTest_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<TGradPan::HitArea>("expected");
        using P = TGradPan;
        // With Marge 6 on a 100 x 60 panel the bands are x below 6, x above 94, y below 6 and y
        // above 54, as the 5/6, 94/95 and 54/55 rows pin down; a point in two bands is a corner.
        QTest::newRow("top-left") << QPoint(2, 2) << P::htTopLeft;
        QTest::newRow("bottom-left") << QPoint(5, 55) << P::htBottomLeft;
        QTest::newRow("left") << QPoint(5, 30) << P::htLeft;
        QTest::newRow("top-right") << QPoint(95, 5) << P::htTopRight;
        QTest::newRow("bottom-right") << QPoint(99, 59) << P::htBottomRight;
        QTest::newRow("right") << QPoint(95, 30) << P::htRight;
        QTest::newRow("top") << QPoint(50, 5) << P::htTop;
        QTest::newRow("bottom") << QPoint(50, 55) << P::htBottom;
        QTest::newRow("just inside left margin") << QPoint(6, 30) << P::htCaption;
        QTest::newRow("just inside right margin") << QPoint(94, 30) << P::htCaption;
        QTest::newRow("just inside bottom margin") << QPoint(50, 54) << P::htCaption;
        QTest::newRow("middle") << QPoint(50, 30) << P::htCaption;
    }
    void hitTest()
    {
        QFETCH(QPoint, point);
        QFETCH(TGradPan::HitArea, expected);
        TGradPan panel;
        panel.resize(100, 60);
        // A panel that is not moveable reports htClient for every point, border or not.
        QCOMPARE(panel.hitTest(point), TGradPan::htClient);
        panel.setMoveable(true);
        QCOMPARE(panel.hitTest(point), expected);
    }

    void dragging_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("expected");
        // Window coordinates: the panel spans 50..149 x 50..109.
        QTest::newRow("face moves it") << QPoint(100, 80) << QPoint(130, 100) << QRect(80, 70, 100, 60);
        // Dragging the right edge 20 pixels to the right widens the panel from 100 to 120 and
        // keeps its left side at 50.
        QTest::newRow("right edge") << QPoint(147, 80) << QPoint(167, 80) << QRect(50, 50, 120, 60);
        // The left edge moves only horizontally: x goes from 50 to 40 and the width from 100 to
        // 110, and the 10-pixel vertical motion is ignored.
        QTest::newRow("left edge") << QPoint(52, 80) << QPoint(42, 90) << QRect(40, 50, 110, 60);
        QTest::newRow("bottom edge") << QPoint(100, 107) << QPoint(100, 127) << QRect(50, 50, 100, 80);
        // A corner moves both its edges: a drag of (10, 20) gives x 60 and y 70, and shrinks the
        // size to 90 x 40.
        QTest::newRow("top-left corner") << QPoint(52, 52) << QPoint(62, 72) << QRect(60, 70, 90, 40);
        QTest::newRow("bottom-right corner") << QPoint(148, 108) << QPoint(158, 98) << QRect(50, 50, 110, 50);
        // Never smaller than the two margins.
        QTest::newRow("shrunk to the minimum") << QPoint(147, 80) << QPoint(0, 80) << QRect(50, 50, 13, 60);
    }
    void dragging()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QRect, expected);
        PanelWindow w;
        w.drag(from, to);
        // geometry is in the window's coordinates, the same ones the drag points use.
        QCOMPARE(w.panel->geometry(), expected);
    }

    void panelMoveFiredOnEveryMove()
    {
        PanelWindow w;
        QSignalSpy moved(w.panel, &TGradPan::OnPanelMove);
        w.drag(QPoint(100, 80), QPoint(120, 80));
        // Two moves while held give two signals, one per move event.
        QCOMPARE(moved.count(), 2);
        w.panel->move(0, 0);
        // A programmatic move fires the signal as well, so it is not limited to mouse drags.
        QCOMPARE(moved.count(), 3);
    }

    void notMoveableStaysPut()
    {
        PanelWindow w;
        w.panel->setMoveable(false);
        // Neither a face drag nor an edge drag changes anything once Moveable is off.
        w.drag(QPoint(100, 80), QPoint(130, 100));
        w.drag(QPoint(147, 80), QPoint(167, 80));
        QCOMPARE(w.panel->geometry(), QRect(50, 50, 100, 60));
    }

    // Start colour red, end colour blue; a 100 x 60 panel.
    void backgrounds_data()
    {
        QTest::addColumn<TGradPan::TBackGroundEffect>("effect");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QColor>("expected");
        using P = TGradPan;
        const QColor red(255, 0, 0), blue(0, 0, 255), green(0, 160, 0);
        // The flat effect fills with the panel's Color, not with the start or end colour.
        QTest::newRow("flat") << P::bdFlat << QPoint(50, 30) << green;
        QTest::newRow("down: start at top") << P::bdDown << QPoint(50, 0) << red;
        QTest::newRow("down: end at bottom") << P::bdDown << QPoint(50, 59) << blue;
        QTest::newRow("up: start at bottom") << P::bdUp << QPoint(50, 59) << red;
        QTest::newRow("up: end at top") << P::bdUp << QPoint(50, 0) << blue;
        QTest::newRow("right: start at left") << P::bdRight << QPoint(0, 30) << red;
        QTest::newRow("left: start at right") << P::bdLeft << QPoint(99, 30) << red;
        // The "in" effects have the start colour at both edges and the end colour in the middle;
        // the "out" effects reverse this.
        QTest::newRow("vert in: start at top") << P::bdVertIn << QPoint(50, 0) << red;
        QTest::newRow("vert in: end in the middle") << P::bdVertIn << QPoint(50, 30) << blue;
        QTest::newRow("vert in: start at bottom") << P::bdVertIn << QPoint(50, 59) << red;
        QTest::newRow("vert out: end at top") << P::bdVertOut << QPoint(50, 0) << blue;
        QTest::newRow("vert out: start in the middle") << P::bdVertOut << QPoint(50, 30) << red;
        QTest::newRow("horz in: start at left") << P::bdHorzIn << QPoint(0, 30) << red;
        QTest::newRow("horz in: end in the middle") << P::bdHorzIn << QPoint(50, 30) << blue;
        QTest::newRow("horz out: end at right") << P::bdHorzOut << QPoint(99, 30) << blue;
        QTest::newRow("stretched picture: frame at the edge")
            << P::bdStretchImage << QPoint(99, 59) << QColor(Qt::black);
        QTest::newRow("stretched picture: white inside") << P::bdStretchImage << QPoint(50, 30) << QColor(Qt::white);
        // Tiles are 50 wide, so x = 50 is the left border of the second tile, and x = 75 is that
        // tile's white inside.
        QTest::newRow("tiled picture: next tile's frame") << P::bdTileImage << QPoint(50, 30) << QColor(Qt::black);
        QTest::newRow("tiled picture: white inside") << P::bdTileImage << QPoint(75, 30) << QColor(Qt::white);
    }
    void backgrounds()
    {
        QFETCH(TGradPan::TBackGroundEffect, effect);
        QFETCH(QPoint, point);
        QFETCH(QColor, expected);
        TGradPan panel;
        panel.resize(100, 60);
        panel.setColor(QColor(0, 160, 0));
        panel.setColorStart(QColor(255, 0, 0));
        panel.setColorEnd(QColor(0, 0, 255));
        panel.setBackGroundEffect(effect);
        const QColor actual = panel.grab().toImage().pixelColor(point);
        // The tolerance of 12 allows for gradient stepping and scaling at the sampled points.
        QVERIFY2(near(actual, expected, 12), qPrintable(actual.name()));
    }

    void rotatedCaptionStandsUp_data()
    {
        QTest::addColumn<TGradPan::TTextRotation>("rotation");
        QTest::addColumn<bool>("upright");
        QTest::newRow("trNone") << TGradPan::trNone << false;
        QTest::newRow("TrUp") << TGradPan::TrUp << true;
        QTest::newRow("TrDown") << TGradPan::TrDown << true;
    }
    void rotatedCaptionStandsUp()
    {
        QFETCH(TGradPan::TTextRotation, rotation);
        QFETCH(bool, upright);
        TGradPan panel;
        panel.resize(160, 160);
        panel.setBackGroundEffect(TGradPan::bdFlat);
        panel.setColor(Qt::white);
        // With no text effect only the caption itself leaves ink on the white background.
        panel.setTextEffect(TGradPan::tenone);
        panel.setCaption(QStringLiteral("配管付属品"));
        panel.setTextRotation(rotation);
        const QRect ink = inkBounds(panel.grab().toImage(), Qt::white);
        QVERIFY(!ink.isEmpty());
        // A rotated caption is taller than it is wide; the unrotated one is wider than it is tall.
        QCOMPARE(ink.height() > ink.width(), upright);
    }

    void captionPlacedByVertAlign()
    {
        // Each alignment gets a fresh panel, so the three pictures differ only in VertAlign.
        const auto inkTop = [](TGradPan::TVertAlign align) {
            TGradPan panel;
            panel.resize(160, 80);
            panel.setBackGroundEffect(TGradPan::bdFlat);
            panel.setColor(Qt::white);
            panel.setCaption(QStringLiteral("登録"));
            panel.setVertAlign(align);
            return inkBounds(panel.grab().toImage(), Qt::white);
        };
        const QRect top = inkTop(TGradPan::vlTop);
        const QRect centre = inkTop(TGradPan::vlCenter);
        const QRect bottom = inkTop(TGradPan::VlBottom);
        // The top-aligned caption starts no higher than the margin of 6 and above the centred one.
        QVERIFY(top.top() >= 6 && top.top() < centre.top());
        // The bottom-aligned caption ends lower than the centred one and still inside the 80-pixel
        // height.
        QVERIFY(centre.bottom() < bottom.bottom() && bottom.bottom() < 80);
    }

    void shadowEffectDrawsTheShadowColour_data()
    {
        QTest::addColumn<TGradPan::TTextEffect>("effect");
        QTest::addColumn<bool>("shadowSeen");
        QTest::newRow("tenone") << TGradPan::tenone << false;
        QTest::newRow("teShadow") << TGradPan::teShadow << true;
        QTest::newRow("teRaised") << TGradPan::teRaised << true;
        QTest::newRow("teLowered") << TGradPan::teLowered << true;
        QTest::newRow("teEmbossed") << TGradPan::teEmbossed << true;
    }
    void shadowEffectDrawsTheShadowColour()
    {
        QFETCH(TGradPan::TTextEffect, effect);
        QFETCH(bool, shadowSeen);
        TGradPan panel;
        panel.resize(120, 40);
        panel.setBackGroundEffect(TGradPan::bdFlat);
        panel.setColor(Qt::white);
        // Against a white background, any pixel near pure red can only come from the shadow
        // colour.
        panel.setColorShadow(QColor(255, 0, 0));
        // A bold 14-point font gives the glyph enough area for its shadow to show.
        panel.setFont(QFont(panel.font().family(), 14, QFont::Bold));
        panel.setCaption(QStringLiteral("■"));
        panel.setTextEffect(effect);
        const QImage image = panel.grab().toImage();
        bool seen = false;
        for (int y = 0; y < image.height() && !seen; ++y)
            for (int x = 0; x < image.width() && !seen; ++x)
                seen = near(image.pixelColor(x, y), QColor(255, 0, 0), 60);
        QCOMPARE(seen, shadowSeen);
    }
};

QTEST_MAIN(GradPanTest)
#include "GradPanTest.moc"
