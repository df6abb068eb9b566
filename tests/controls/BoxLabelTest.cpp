/*
 * Qt Test cases for two controls: TBoxLabel, a text box with border and bevels, and TBoxCaption,
 * which places itself beside another widget, its hook. The label cases check defaults, the text
 * rectangle inside the frame, bevel colours, text placing and word wrap, mostly by reading pixels
 * of grabbed images. They also check that only the left button emits clicked. The caption cases
 * check placement on each side, following the hook as it moves, losing a deleted hook and passing
 * enabling on. The custom main runs both classes in one application.
 */
#include "controls/BoxLabel.h"
#include "controls/BoxCaption.h"
#include "controls/ColorRef.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Bounding box of the pixels of `image` inside `area` that differ from `background`.
QRect inkBounds(const QImage &image, const QRect &area, const QColor &background)
{
    // Grows a rectangle one differing pixel at a time: uniting a null QRect with a pixel gives
    // that pixel. An area with no ink returns an empty rectangle, which textPlacing checks for.
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != background)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

class BoxLabelTest : public QObject {
    Q_OBJECT

private slots:
    // A bare label is 70 x 20 and centred, with a 5-pixel text border and one-pixel bevels, raised
    // outside and lowered inside.
    void defaults()
    {
        TBoxLabel label;
        QCOMPARE(label.size(), QSize(70, 20));
        QCOMPARE(label.Alignment(), Qt::AlignHCenter);
        QCOMPARE(label.HorizontalAlign(), TBoxLabel::haCenter);
        QCOMPARE(label.TextBorder(), 5);
        QCOMPARE(label.BevelInner(), TBoxLabel::bvLowered);
        QCOMPARE(label.BevelOuter(), TBoxLabel::bvRaised);
        QCOMPARE(label.BevelWidth(), 1);
        QCOMPARE(label.BorderStyle(), TBoxLabel::bsNone);
        QVERIFY(!label.WordWrap());
        QVERIFY(label.FormatString().isEmpty());
        QCOMPARE(label.Decimals(), 0);
        QCOMPARE(label.Color(), kolvat::colorFromColorRef(kolvat::sysColor::Window));
    }

    // The frame is the border line plus both bevels; the text keeps
    // TextBorder pixels off it at the sides.
    void textRectInsideFrame_data()
    {
        QTest::addColumn<TBoxLabel::TBorderStyle>("border");
        QTest::addColumn<TBoxLabel::TBevelCut>("outer");
        QTest::addColumn<TBoxLabel::TBevelCut>("inner");
        QTest::addColumn<int>("bevelWidth");
        QTest::addColumn<int>("textBorder");
        QTest::addColumn<QRect>("expected");
        using L = TBoxLabel;
        // On the 100 x 40 label, the sides move in by frame + TextBorder and the top and bottom by
        // frame + 1. The defaults make a 2-pixel frame: left 7, top 3, size 86 x 34. A single line
        // plus two 2-pixel bevels makes 5: left 10, top 6, size 80 x 28. With no frame at all, one
        // pixel still stays free at top and bottom.
        QTest::newRow("defaults") << L::bsNone << L::bvRaised << L::bvLowered << 1 << 5 << QRect(7, 3, 86, 34);
        QTest::newRow("single border, wide bevels")
            << L::bsSingle << L::bvRaised << L::bvLowered << 2 << 5 << QRect(10, 6, 80, 28);
        QTest::newRow("no frame, no border") << L::bsNone << L::bvNone << L::bvNone << 1 << 0 << QRect(0, 1, 100, 38);
        // A bvSpace bevel takes its width like a cut one: 3 + 2 gives left 5, while the top is 3 +
        // 1 = 4.
        QTest::newRow("space bevel counts") << L::bsNone << L::bvSpace << L::bvNone << 3 << 2 << QRect(5, 4, 90, 32);
    }
    void textRectInsideFrame()
    {
        QFETCH(TBoxLabel::TBorderStyle, border);
        QFETCH(TBoxLabel::TBevelCut, outer);
        QFETCH(TBoxLabel::TBevelCut, inner);
        QFETCH(int, bevelWidth);
        QFETCH(int, textBorder);
        QFETCH(QRect, expected);
        TBoxLabel label;
        label.resize(100, 40);
        label.setBorderStyle(border);
        label.setBevelOuter(outer);
        label.setBevelInner(inner);
        label.setBevelWidth(bevelWidth);
        label.setTextBorder(textBorder);
        QCOMPARE(label.textRect(), expected);
    }

    void bevelsAreDrawn_data()
    {
        QTest::addColumn<TBoxLabel::TBevelCut>("outer");
        QTest::addColumn<QPalette::ColorRole>("topLeft");
        QTest::addColumn<QPalette::ColorRole>("bottomRight");
        QTest::newRow("raised") << TBoxLabel::bvRaised << QPalette::Light << QPalette::Dark;
        QTest::newRow("lowered") << TBoxLabel::bvLowered << QPalette::Dark << QPalette::Light;
    }
    // With the inner bevel off, the outer bevel is the edge pixel. Column 0 shows the top-left
    // colour, and column 69, the last of the 70-pixel width, shows the bottom-right one. (3, 3)
    // lies inside the frame and shows the fill.
    void bevelsAreDrawn()
    {
        QFETCH(TBoxLabel::TBevelCut, outer);
        QFETCH(QPalette::ColorRole, topLeft);
        QFETCH(QPalette::ColorRole, bottomRight);
        TBoxLabel label;
        label.setBevelOuter(outer);
        label.setBevelInner(TBoxLabel::bvNone);
        label.setColor(QColor(128, 128, 192));
        const QImage image = label.grab().toImage();
        QCOMPARE(image.pixel(0, 10), label.palette().color(topLeft).rgb());
        QCOMPARE(image.pixel(69, 10), label.palette().color(bottomRight).rgb());
        QCOMPARE(image.pixelColor(3, 3), QColor(128, 128, 192));
    }

    // Where the text lands, seen on the picture: each placing against the
    // other two.
    void textPlacing()
    {
        // Each render draws black text on white with both bevels off, so inkBounds finds only the
        // glyphs. The second argument, HorizontalAlign, moves the text up and down, as the haTop
        // and haBottom cases show.
        const auto render = [](Qt::Alignment align, TBoxLabel::THorizontalAlign vertical) {
            TBoxLabel label(QStringLiteral("単価"));
            label.resize(160, 60);
            label.setBevelOuter(TBoxLabel::bvNone);
            label.setBevelInner(TBoxLabel::bvNone);
            label.setColor(Qt::white);
            label.setFontColor(Qt::black);
            label.setAlignment(align);
            label.setHorizontalAlign(vertical);
            return inkBounds(label.grab().toImage(), label.rect(), Qt::white);
        };
        const QRect left = render(Qt::AlignLeft, TBoxLabel::haCenter);
        const QRect centre = render(Qt::AlignHCenter, TBoxLabel::haCenter);
        const QRect right = render(Qt::AlignRight, TBoxLabel::haCenter);
        QVERIFY(!left.isEmpty());
        // With no frame and the 5-pixel text border, left-aligned ink starts between x 5 and 8.
        // Right-aligned ink ends between 151 and 154, where 160 - 1 - 5 = 154 is the last text
        // column. Centred ink lies within 2 pixels of x 80.
        QVERIFY(left.left() >= 5 && left.left() < 9);
        QVERIFY(right.right() <= 154 && right.right() > 150);
        QVERIFY(qAbs(centre.center().x() - 80) <= 2);
        const QRect top = render(Qt::AlignHCenter, TBoxLabel::haTop);
        const QRect bottom = render(Qt::AlignHCenter, TBoxLabel::haBottom);
        QVERIFY(top.top() < centre.top());
        QVERIFY(centre.bottom() < bottom.bottom());
        // Centred text sits within 3 pixels of the middle of the 60-pixel height.
        QVERIFY(qAbs(centre.center().y() - 30) <= 3);
    }

    // Wrapped in the 120-pixel width, the long caption must take more than one and a half times
    // the ink height of the unwrapped line, so at least a second line.
    void wordWrapBreaksLongCaptions()
    {
        const auto lines = [](bool wrap) {
            TBoxLabel label(QStringLiteral("ボタンの名称を入力します ボタンの名称を入力します"));
            label.resize(120, 80);
            label.setColor(Qt::white);
            label.setFontColor(Qt::black);
            label.setWordWrap(wrap);
            return inkBounds(label.grab().toImage(), label.textRect(), Qt::white).height();
        };
        QVERIFY(lines(true) > lines(false) * 3 / 2);
    }

    // Only the left button emits clicked; the right-button click leaves the count at 1.
    void clickOnTheLabel()
    {
        QWidget window;
        auto *label = new TBoxLabel(QStringLiteral("LEVEL1(定)"), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicked(label, &TBoxLabel::clicked);
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(30, 10));
        QCOMPARE(clicked.count(), 1);
        QTest::mouseClick(label, Qt::RightButton, {}, QPoint(30, 10));
        QCOMPARE(clicked.count(), 1);
    }
};

// Hook at (100, 80), 120 x 24; caption 70 x 20 starting at (5, 5).
class BoxCaptionTest : public QObject {
    Q_OBJECT

private slots:
    void placement_data()
    {
        QTest::addColumn<TBoxCaption::TAttachTo>("side");
        QTest::addColumn<QRect>("expected");
        // alNone leaves the caption where it was. alTop and alBottom keep its 70 x 20 size and
        // line its left edge up with the hook: y 80 - 20 = 60 above, or 80 + 24 = 104 below.
        // alLeft and alRight take the hook's height of 24 and place it at x 100 - 70 = 30 or x 100
        // + 120 = 220.
        QTest::newRow("alNone") << TBoxCaption::alNone << QRect(5, 5, 70, 20);
        QTest::newRow("alTop") << TBoxCaption::alTop << QRect(100, 60, 70, 20);
        QTest::newRow("alBottom") << TBoxCaption::alBottom << QRect(100, 104, 70, 20);
        QTest::newRow("alLeft") << TBoxCaption::alLeft << QRect(30, 80, 70, 24);
        QTest::newRow("alRight") << TBoxCaption::alRight << QRect(220, 80, 70, 24);
    }
    void placement()
    {
        QFETCH(TBoxCaption::TAttachTo, side);
        QFETCH(QRect, expected);
        QWidget parent;
        auto *hook = new QLineEdit(&parent);
        hook->setGeometry(100, 80, 120, 24);
        auto *caption = new TBoxCaption(QStringLiteral("仕入"), &parent);
        caption->move(5, 5);
        caption->setHook(hook);
        caption->setAttachTo(side);
        QCOMPARE(caption->geometry(), expected);
    }

    // The caption is placed again when the hook moves or resizes, and when its own size changes.
    // After the hook moves to 150, 40 at 100 x 30, a left caption becomes 80, 40 at 70 x 30. After
    // switching to alTop and shrinking to 16 high, it sits at y 40 - 16 = 24.
    void followsTheHook()
    {
        QWidget parent;
        parent.resize(300, 200);
        auto *hook = new QLineEdit(&parent);
        hook->setGeometry(100, 80, 120, 24);
        auto *caption = new TBoxCaption(&parent);
        caption->setAttachTo(TBoxCaption::alLeft);
        caption->setHook(hook);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        hook->setGeometry(150, 40, 100, 30);
        QCOMPARE(caption->geometry(), QRect(80, 40, 70, 30));
        caption->setAttachTo(TBoxCaption::alTop);
        caption->resize(70, 16);
        QCOMPARE(caption->geometry(), QRect(150, 24, 70, 16));
    }

    // Without a hook, changing the side does not move the caption. Deleting the hook clears
    // Hook(), and placeBesideHook is then called with no hook; the test passes if that call
    // returns.
    void withoutHookStaysPut()
    {
        QWidget parent;
        auto *caption = new TBoxCaption(&parent);
        caption->move(12, 34);
        caption->setAttachTo(TBoxCaption::alBottom);
        QCOMPARE(caption->pos(), QPoint(12, 34));

        auto *hook = new QLineEdit(&parent);
        caption->setHook(hook);
        delete hook;
        QVERIFY(!caption->Hook());
        caption->placeBesideHook();
    }

    // Enabling or disabling the caption directly is passed on to its hook, in both directions.
    void enablingGoesToTheHook()
    {
        QWidget parent;
        auto *hook = new QLineEdit(&parent);
        auto *caption = new TBoxCaption(&parent);
        caption->setHook(hook);
        caption->setEnabled(false);
        QVERIFY(!hook->isEnabled());
        caption->setEnabled(true);
        QVERIFY(hook->isEnabled());
    }

    // A whole panel turned off and on again leaves the hook as the program
    // set it, even when that differs from the caption.
    void panelEnablingLeavesTheHookAlone()
    {
        QWidget window;
        auto *panel = new QWidget(&window);
        // The hook is a child of window, not of panel, so only the caption inherits the panel's
        // state. An inherited change is not passed on to the hook, unlike an explicit setEnabled.
        auto *hook = new QLineEdit(&window);
        auto *caption = new TBoxCaption(panel);
        caption->setHook(hook);
        hook->setEnabled(false);
        panel->setEnabled(false);
        QVERIFY(!caption->isEnabled());
        panel->setEnabled(true);
        QVERIFY(caption->isEnabled());
        QVERIFY(!hook->isEnabled());
    }
};

// One QApplication serves both classes, which QTEST_MAIN cannot do for two classes. The qExec
// results are added, so a failure in either class gives a non-zero exit status.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BoxLabelTest labels;
    BoxCaptionTest captions;
    int failures = QTest::qExec(&labels, argc, argv);
    failures += QTest::qExec(&captions, argc, argv);
    return failures;
}

#include "BoxLabelTest.moc"
