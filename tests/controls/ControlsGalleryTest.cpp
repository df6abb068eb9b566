/*
 * Checks the controls gallery window as a whole: that it shows each library control inside its
 * bounds, that controls with the same parent do not overlap, that captions are not clipped, that
 * named controls start in their set states, and that the grabbed picture has the expected colours.
 * initTestCase builds one gallery, focuses one button and hovers the mouse over another. Every
 * later test reads that same instance and its live state until cleanupTestCase deletes it. The
 * picture test saves a PNG to the output folder, then samples colours at points taken from named
 * children and mapped to gallery coordinates.
 */
#include "tools/controls-gallery/ControlsGallery.h"

#include "controls/BorRadio.h"
#include "controls/BoxCaption.h"
#include "controls/BoxLabel.h"
#include "controls/CheckGroupBox.h"
#include "controls/ColorRef.h"
#include "controls/DsPanel.h"
#include "controls/GradBox.h"
#include "controls/GradBtn.h"
#include "controls/GradPan.h"
#include "controls/IconButton.h"
#include "controls/NValEdit.h"
#include "controls/NValEditC.h"
#include "controls/StrColGrid.h"
#include "controls/XCheckBox.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QtTest>

using kolvat::colorFromColorRef;
using kolvat::ControlsGallery;

namespace {

// Compares red, green and blue separately and ignores alpha. With the default tolerance of 6,
// (250, 250, 250) counts as white but (240, 240, 240) does not.
bool near(const QColor &a, const QColor &b, int tolerance = 6)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

QString outputFolder()
{
    // An unset or empty KOLVAT_TEST_OUTPUT falls back to a test-output folder under the current
    // directory.
    const QString env = qEnvironmentVariable("KOLVAT_TEST_OUTPUT");
    return env.isEmpty() ? QDir::current().filePath(QStringLiteral("test-output")) : env;
}

// The widgets a reader looks at: every control of the library.
QList<QWidget *> controlsOf(const QWidget &gallery)
{
    QList<QWidget *> all;
    // findChildren searches recursively, so controls nested inside panels or boxes are included.
    for (QWidget *w : gallery.findChildren<QWidget *>()) {
        // A TXCheckBox is kept only when its parent widget is not a TCheckGroupBox, so check boxes
        // inside a group box are left out. A null parent casts to null, so a check box without a
        // parent is kept.
        if (qobject_cast<TGradBtn *>(w) || qobject_cast<TIconButton *>(w) || qobject_cast<TBoxLabel *>(w)
            || qobject_cast<TGradPan *>(w) || qobject_cast<TGradBox *>(w) || qobject_cast<TDsPanel *>(w)
            || qobject_cast<TCheckGroupBox *>(w) || qobject_cast<TBorRadio *>(w) || qobject_cast<TNValEdit *>(w)
            || qobject_cast<TNValEditC *>(w) || qobject_cast<TStrColGrid *>(w)
            || (qobject_cast<TXCheckBox *>(w) && !qobject_cast<TCheckGroupBox *>(w->parentWidget())))
            all << w;
    }
    return all;
}

} // namespace

class ControlsGalleryTest : public QObject {
    Q_OBJECT

    ControlsGallery *gallery = nullptr;

private slots:
    void initTestCase()
    {
        // The gallery has no parent, so it is a top-level window that this test must delete.
        gallery = new ControlsGallery;
        gallery->show();
        QVERIFY(QTest::qWaitForWindowExposed(gallery));
        // Two live states for the picture: a focused button and a button
        // under the mouse.
        gallery->findChild<TGradBtn *>(QStringLiteral("focusedGradBtn"))->setFocus();
        // The point lies inside the button, so the button stays under the mouse for the picture
        // test.
        QTest::mouseMove(gallery->findChild<TIconButton *>(QStringLiteral("iconButton_bsRaised")), QPoint(30, 28));
    }
    void cleanupTestCase() { delete gallery; }

    void everyControlIsShown_data()
    {
        QTest::addColumn<QString>("className");
        for (const char *name :
             {"TGradBtn", "TIconButton", "TBoxLabel", "TBoxCaption", "TGradPan", "TGradBox", "TDsPanel",
              "TCheckGroupBox", "TXCheckBox", "TBorRadio", "TNValEdit", "TNValEditC", "TStrColGrid"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // Matching uses the exact meta-object class name, so a widget is counted only under its own
    // most-derived class.
    void everyControlIsShown()
    {
        QFETCH(QString, className);
        int shown = 0;
        for (QWidget *w : gallery->findChildren<QWidget *>()) {
            if (QString::fromLatin1(w->metaObject()->className()) != className)
                continue;
            QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
            // The widget's rectangle is mapped into gallery coordinates, so a control nested at
            // any depth is measured against the gallery's own rect.
            const QRect inGallery(w->mapTo(gallery, QPoint(0, 0)), w->size());
            QVERIFY2(gallery->rect().contains(inGallery), qPrintable(className + QLatin1Char(' ') + w->objectName()));
            ++shown;
        }
        // Each listed class must appear at least once.
        QVERIFY(shown > 0);
    }

    // Controls side by side never cover each other.
    void controlsDoNotOverlap()
    {
        const QList<QWidget *> controls = controlsOf(*gallery);
        for (QWidget *a : controls)
            for (QWidget *b : controls) {
                // Comparing pointers with >= checks each unordered pair once and never a control
                // against itself. Only siblings are compared, because geometry() is given in
                // parent coordinates.
                if (a >= b || a->parentWidget() != b->parentWidget())
                    continue;
                QVERIFY2(!a->geometry().intersects(b->geometry()),
                         qPrintable(QStringLiteral("%1 / %2").arg(a->metaObject()->className(),
                                                                  b->metaObject()->className())));
            }
    }

    // Captions fit their controls: nothing is cut off.
    void captionsFit()
    {
        for (TGradBtn *b : gallery->findChildren<TGradBtn *>()) {
            // A button needs the width of its displayed text plus 4 pixels of slack.
            const int needed = b->fontMetrics().horizontalAdvance(TGradBtn::displayText(b->text())) + 4;
            QVERIFY2(needed <= b->width(), qPrintable(b->text()));
        }
        for (TIconButton *b : gallery->findChildren<TIconButton *>()) {
            const int needed = b->fontMetrics().horizontalAdvance(b->Caption()) + 4;
            QVERIFY2(needed <= b->width(), qPrintable(b->Caption()));
        }
        // A radio passes if its size hint is at most 4 pixels wider than the radio itself.
        for (TBorRadio *r : gallery->findChildren<TBorRadio *>())
            QVERIFY2(r->sizeHint().width() <= r->width() + 4, qPrintable(r->Caption()));
        for (TBoxLabel *l : gallery->findChildren<TBoxLabel *>()) {
            // Word-wrapped labels may spread over several lines, so a single-line width check does
            // not apply to them.
            if (l->WordWrap())
                continue;
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->Caption()) <= l->textRect().width(),
                     qPrintable(l->Caption()));
        }
    }

    void statesAsSet()
    {
        QVERIFY(gallery->findChild<TCheckGroupBox *>(QStringLiteral("checkedGroup"))
                    ->findChild<QComboBox *>()
                    ->isEnabled());
        QVERIFY(!gallery->findChild<TCheckGroupBox *>(QStringLiteral("uncheckedGroup"))
                     ->findChild<QLineEdit *>()
                     ->isEnabled());
        QVERIFY(gallery->findChild<TBorRadio *>(QStringLiteral("data_opt_1"))->Checked());
        QVERIFY(!gallery->findChild<TBorRadio *>(QStringLiteral("data_opt_2"))->Checked());
        QVERIFY(gallery->findChild<TBorRadio *>(QStringLiteral("CALC_OPT1_2"))->Checked());
        auto *top = gallery->findChild<TBoxCaption *>(QStringLiteral("topCaption"));
        // A caption must touch its hook with no gap and no overlap: the top caption's last row
        // plus one is the hook's first row, and the left caption's last column plus one is the
        // hook's first column.
        QCOMPARE(top->geometry().bottom() + 1, top->Hook()->geometry().top());
        auto *left = gallery->findChild<TBoxCaption *>(QStringLiteral("leftCaption"));
        QCOMPARE(left->geometry().right() + 1, left->Hook()->geometry().left());
    }

    void pictureIsWrittenAndDrawn()
    {
        // The grab is taken with the focus and hover states still set from initTestCase.
        const QImage picture = gallery->grab().toImage();
        QVERIFY(QDir().mkpath(outputFolder()));
        const QString file = QDir(outputFolder()).filePath(QStringLiteral("controls-gallery.png"));
        QVERIFY(picture.save(file));
        const QImage reread(file);
        // The grabbed image is in device pixels, so the saved size is the widget size times the
        // device pixel ratio.
        QCOMPARE(reread.size(), gallery->size() * gallery->devicePixelRatio());

        // Maps a point local to the named child into gallery coordinates and reads that pixel from
        // the grabbed picture.
        const auto at = [&](const char *name, QPoint p) {
            auto *w = gallery->findChild<QWidget *>(QString::fromLatin1(name));
            return picture.pixelColor(w->mapTo(gallery, p));
        };
        // Title gradient: white at the left, the band colour at the right.
        QVERIFY(near(at("titleGradient", QPoint(0, 10)), Qt::white));
        QVERIFY(near(at("titleGradient", QPoint(679, 10)), colorFromColorRef(7099731)));
        // Vertical box: white top, black bottom.
        QVERIFY(near(at("verticalGradBox", QPoint(50, 0)), Qt::white));
        // The bottom row is allowed a wider tolerance of 10.
        QVERIFY(near(at("verticalGradBox", QPoint(50, 129)), Qt::black, 10));
        // Eight bands of the stepped box: its first band is the start colour.
        QCOMPARE(at("steppedGradBox", QPoint(3, 60)), colorFromColorRef(12615808));
        // The pressed button shows its frame turned over.
        auto *pressed = gallery->findChild<TGradBtn *>(QStringLiteral("pressedGradBtn"));
        // The top-left pixel of the pressed button is drawn in its shadow colour.
        QCOMPARE(at("pressedGradBtn", QPoint(0, 0)), pressed->BtnShadowClr());
        // The button under the mouse has its InColor.
        auto *hovered = gallery->findChild<TIconButton *>(QStringLiteral("iconButton_bsRaised"));
        // Confirms that the mouse move from initTestCase still counts before the hover colour is
        // checked.
        QVERIFY(hovered->isMouseOver());
        QCOMPARE(at("iconButton_bsRaised", QPoint(3, 3)), hovered->InColor());
        // The bottom bar is flat in the band colour.
        QCOMPARE(at("bottomBar", QPoint(200, 30)), colorFromColorRef(7099731));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The program look is applied before the test object and the gallery are built, so everything
    // measured uses it.
    ControlsGallery::applyProgramLook(app);
    ControlsGalleryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ControlsGalleryTest.moc"
