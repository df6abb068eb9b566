/*
 * Tests the gradient box: its defaults, the static bands calculation, painting along either
 * direction, and OnChange firing only on real changes. As the row comments show, bands splits a
 * length into gradStep + 1 steps of rounded, at-least-one-pixel length, colouring band i start +
 * (end - start) * i / S per channel. It stops at the far edge and fills any leftover with the last
 * band's colour.
 */
#include "controls/GradBox.h"
#include "controls/ColorRef.h"

#include <QSignalSpy>
#include <QtTest>

using Band = TGradBox::Band;
using Bands = QList<TGradBox::Band>;
// Registering the list type lets it be used as a data column and read back with QFETCH.
Q_DECLARE_METATYPE(Bands)

namespace QTest {
// QCOMPARE uses this to print both lists when they differ, for example "{0+25 #000000} {25+25
// #32190a}". The qstrdup buffer is freed by QTest.
template <> char *toString(const Bands &bands)
{
    QStringList parts;
    for (const Band &b : bands)
        parts << QStringLiteral("{%1+%2 %3}").arg(b.offset).arg(b.length).arg(b.color.name());
    return qstrdup(parts.join(QLatin1Char(' ')).toUtf8().constData());
}
} // namespace QTest

class GradBoxTest : public QObject {
    Q_OBJECT

private slots:
    void defaults()
    {
        TGradBox box;
        QCOMPARE(box.size(), QSize(128, 128));
        QCOMPARE(box.StartColor(), kolvat::colorFromColorRef(16777215));
        QCOMPARE(box.EndColor(), kolvat::colorFromColorRef(0));
        QCOMPARE(box.GradStep(), 128);
        QCOMPARE(box.Direction(), TGradBox::gdVertical);
    }

    void bands_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("gradStep");
        QTest::addColumn<QColor>("start");
        QTest::addColumn<QColor>("end");
        QTest::addColumn<Bands>("expected");

        // S = 4, bands of 25: the fifth band (the end colour) starts at the
        // far edge and is not drawn.
        QTest::newRow("bands fill the length exactly") << 100 << 3 << QColor(0, 0, 0) << QColor(200, 100, 40)
                                                       << Bands{{0, 25, QColor(0, 0, 0)},
                                                                {25, 25, QColor(50, 25, 10)},
                                                                {50, 25, QColor(100, 50, 20)},
                                                                {75, 25, QColor(150, 75, 30)}};

        // S = 10, band round(1.4) = 1: eleven bands cover 11 pixels, the
        // last 3 take the colour of the last band.
        Bands short_;
        for (int i = 0; i <= 10; ++i)
            short_.append({i, 1, QColor(25 * i, 10 * i, 5 * i)});
        short_.append({11, 3, QColor(250, 100, 50)});
        // Eleven one-pixel bands up to the end colour at offset 10, then one 3-pixel band in the
        // last colour, which makes 12 entries covering 14 pixels.
        QTest::newRow("rest filled with the last band") << 14 << 9 << QColor(0, 0, 0) << QColor(250, 100, 50) << short_;

        // S = 256 over 10 pixels: bands are at least one pixel; white to
        // black, 255 - 255 / 256 * i rounded.
        Bands many;
        // Each band is raised to one pixel because 10 / 256 rounds to 0. The levels are 255 - 255
        // * i / 256, rounded: for i = 9 that is 246.04, which rounds to 246.
        const int levels[] = {255, 254, 253, 252, 251, 250, 249, 248, 247, 246};
        for (int i = 0; i < 10; ++i)
            many.append({i, 1, QColor(levels[i], levels[i], levels[i])});
        QTest::newRow("more steps than pixels") << 10 << 255 << QColor(255, 255, 255) << QColor(0, 0, 0) << many;

        // S = 2, band round(3.5) = 4; the second band is cut at the edge.
        QTest::newRow("band cut at the far edge") << 7 << 1 << QColor(0, 0, 0) << QColor(100, 60, 20)
                                                  << Bands{{0, 4, QColor(0, 0, 0)}, {4, 3, QColor(50, 30, 10)}};

        // Channels can fall as well as rise, each rounded on its own:
        // 200 + (10 - 200) / 3 = 136.67 -> 137; 0 + 255 / 3 = 85.
        QTest::newRow("falling and rising channels")
            << 12 << 2 << QColor(200, 0, 90) << QColor(10, 255, 90)
            << Bands{{0, 4, QColor(200, 0, 90)}, {4, 4, QColor(137, 85, 90)}, {8, 4, QColor(73, 170, 90)}};

        // A zero length gives no bands at all.
        QTest::newRow("no length") << 0 << 128 << QColor(0, 0, 0) << QColor(255, 255, 255) << Bands{};
    }
    void bands()
    {
        QFETCH(int, length);
        QFETCH(int, gradStep);
        QFETCH(QColor, start);
        QFETCH(QColor, end);
        QFETCH(Bands, expected);
        // The step is passed as a byte, so 255 is the largest step a row can use.
        QCOMPARE(TGradBox::bands(length, quint8(gradStep), start, end), expected);
    }

    void paintsBandsAlongTheDirection_data()
    {
        QTest::addColumn<TGradBox::TDirection>("direction");
        QTest::newRow("vertical") << TGradBox::gdVertical;
        QTest::newRow("horizontal") << TGradBox::gdHorizontal;
    }
    void paintsBandsAlongTheDirection()
    {
        QFETCH(TGradBox::TDirection, direction);
        TGradBox box;
        box.resize(100, 100);
        box.setStartColor(QColor(0, 0, 0));
        box.setEndColor(QColor(200, 100, 40));
        box.setGradStep(3);
        box.setDirection(direction);
        // Grabbing renders the box without showing it.
        const QImage image = box.grab().toImage();
        const bool vertical = direction == TGradBox::gdVertical;
        // Along the direction: band 1 at 25..49. Across it: one colour.
        const auto at = [&](int along, int across) {
            return vertical ? image.pixelColor(across, along) : image.pixelColor(along, across);
        };
        QCOMPARE(at(0, 0), QColor(0, 0, 0));
        // Pixel 24 along is the last one of band 0, and across=99 checks that the far side has the
        // same colour.
        QCOMPARE(at(24, 99), QColor(0, 0, 0));
        QCOMPARE(at(25, 0), QColor(50, 25, 10));
        QCOMPARE(at(60, 50), QColor(100, 50, 20));
        // Pixel 99 falls in the fourth band; the fifth, in the end colour, is never drawn.
        QCOMPARE(at(99, 99), QColor(150, 75, 30));
    }

    void changeSignalOnlyOnChange()
    {
        TGradBox box;
        QSignalSpy changed(&box, &TGradBox::OnChange);
        // 128 and vertical are the defaults, and the start colour is set to itself, so none of
        // these three setters changes anything.
        box.setGradStep(128);
        box.setDirection(TGradBox::gdVertical);
        box.setStartColor(box.StartColor());
        QCOMPARE(changed.count(), 0);
        box.setGradStep(64);
        box.setDirection(TGradBox::gdHorizontal);
        box.setStartColor(Qt::red);
        box.setEndColor(Qt::blue);
        // Each of the four real changes emits exactly once.
        QCOMPARE(changed.count(), 4);
    }
};

QTEST_MAIN(GradBoxTest)
#include "GradBoxTest.moc"
