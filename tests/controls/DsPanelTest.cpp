/*
 * Tests the panel's defaults and how it paints its frame, drop shadow and text edges, by grabbing
 * it into an image and reading pixels. The frame test paints the panel on a white parent of the
 * same size, with distinct high, low, face and shadow colours, so the source of each sampled pixel
 * can be told apart. The text test turns off the frame and shadow and searches the whole image for
 * the shadow colour around bold text.
 */
#include "controls/DsPanel.h"
#include "controls/ColorRef.h"

#include <QtTest>

using kolvat::colorFromColorRef;

class DsPanelTest : public QObject {
    Q_OBJECT

private slots:
    void defaults()
    {
        TDsPanel panel;
        // A default panel is 185 by 41, which is why the frame test gives its parent the same
        // size.
        QCOMPARE(panel.size(), QSize(185, 41));
        QCOMPARE(panel.Alignment(), Qt::AlignHCenter);
        QCOMPARE(panel.BorderLine(), TDsPanel::blRaised);
        QCOMPARE(panel.Color_High(), colorFromColorRef(14739688));
        QCOMPARE(panel.Color_Low(), colorFromColorRef(6852002));
        QCOMPARE(panel.FaceColor(), colorFromColorRef(kolvat::sysColor::BtnFace));
        QCOMPARE(panel.ShadowColor(), colorFromColorRef(8421504));
        QCOMPARE(panel.ShadowWidth(), 2);
        QCOMPARE(panel.TextStyle(), TDsPanel::txRaised);
    }

    // High, low and face colours are told apart: red, blue, green; shadow grey.
    void frameAndShadow_data()
    {
        QTest::addColumn<TDsPanel::TBorderLine>("line");
        QTest::addColumn<int>("shadowWidth");
        QTest::addColumn<QColor>("topLeft");
        QTest::addColumn<QColor>("bottomRightOfFace");
        QTest::addColumn<bool>("shadowAtCorner");
        // Only face is used as a value here; high and low pick the expected colours for each row.
        const QColor high(255, 0, 0), low(0, 0, 255), face(0, 160, 0);
        QTest::newRow("raised") << TDsPanel::blRaised << 2 << high << low << true;
        QTest::newRow("lowered") << TDsPanel::blLowered << 2 << low << high << true;
        QTest::newRow("no line") << TDsPanel::blNone << 2 << face << face << true;
        QTest::newRow("no shadow") << TDsPanel::blRaised << 0 << high << low << false;
    }
    void frameAndShadow()
    {
        QFETCH(TDsPanel::TBorderLine, line);
        QFETCH(int, shadowWidth);
        QFETCH(QColor, topLeft);
        QFETCH(QColor, bottomRightOfFace);
        QFETCH(bool, shadowAtCorner);
        QWidget parent;
        // The parent is filled white, so pixels the offset shadow leaves uncovered show as white.
        parent.setAutoFillBackground(true);
        QPalette pal = parent.palette();
        pal.setColor(QPalette::Window, Qt::white);
        parent.setPalette(pal);
        parent.resize(185, 41);
        auto *panel = new TDsPanel(&parent);
        panel->setColor_High(QColor(255, 0, 0));
        panel->setColor_Low(QColor(0, 0, 255));
        panel->setFaceColor(QColor(0, 160, 0));
        panel->setShadowColor(QColor(90, 90, 90));
        panel->setBorderLine(line);
        panel->setShadowWidth(shadowWidth);
        // Grabbing the parent captures the panel child on top of the white background.
        const QImage image = parent.grab().toImage();
        const QRect face = panel->faceRect();
        // The top-left pixel is the frame's outer corner: high when raised, low when lowered, and
        // face when there is no line.
        QCOMPARE(image.pixelColor(0, 0), topLeft);
        QCOMPARE(image.pixelColor(face.bottomRight()), bottomRightOfFace);
        // Pixel (184, 40) is the bottom-right corner of the 185 by 41 area. With a shadow of width
        // 2 it is shadow grey; with width 0 it shows the same colour as the face rect's
        // bottom-right corner.
        QCOMPARE(image.pixelColor(184, 40), shadowAtCorner ? QColor(90, 90, 90) : bottomRightOfFace);
        // The shadow is offset: the corner above it shows the parent.
        if (shadowAtCorner)
            QCOMPARE(image.pixelColor(184, 0), QColor(Qt::white));
    }

    void textStyleAddsEdges_data()
    {
        QTest::addColumn<TDsPanel::TTextStyle>("style");
        QTest::addColumn<bool>("edgeColourSeen");
        QTest::newRow("txNone") << TDsPanel::txNone << false;
        QTest::newRow("txRaised") << TDsPanel::txRaised << true;
        QTest::newRow("txLowered") << TDsPanel::txLowered << true;
    }
    void textStyleAddsEdges()
    {
        QFETCH(TDsPanel::TTextStyle, style);
        QFETCH(bool, edgeColourSeen);
        // With a white face, no border and no shadow, the only place red can appear is on the text
        // edges.
        TDsPanel panel(QStringLiteral("■■"));
        panel.setFaceColor(Qt::white);
        panel.setBorderLine(TDsPanel::blNone);
        panel.setShadowWidth(0);
        // The edge colour being looked for is the shadow colour, set here to pure red.
        panel.setShadowColor(QColor(255, 0, 0));
        panel.setFont(QFont(panel.font().family(), 14, QFont::Bold));
        panel.setTextStyle(style);
        const QImage image = panel.grab().toImage();
        bool seen = false;
        // Both loops stop at the first red-dominant pixel, so one such pixel is enough to count as
        // seen.
        for (int y = 0; y < image.height() && !seen; ++y)
            for (int x = 0; x < image.width() && !seen; ++x) {
                const QColor c = image.pixelColor(x, y);
                // Red mixed with the black face or the white ground stays red-dominant.
                seen = c.red() - std::max(c.green(), c.blue()) > 40;
            }
        QCOMPARE(seen, edgeColourSeen);
    }
};

QTEST_MAIN(DsPanelTest)
#include "DsPanelTest.moc"
